// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/OFXParser.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "readers/TextFileReader.h"
#include "recognition/RegionalSettings.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// One read into a workspace of its own, which owns what was read.
struct TRead {
    // Held by pointer so that the workspace keeps its address when a TRead is returned or moved;
    // the pointers in delivered lead into it.
    std::unique_ptr<TWorkspace> workspace = std::make_unique<TWorkspace>();
    // The parser's own count, kept apart from the size of delivered. A test that checks only one
    // of them says nothing about the other.
    int count = 0;
    QStringList errors;
    TReadNotes notes;
    // Not owned: these pointers are good only as long as the workspace of the same TRead lives, so
    // they must not be kept beyond it.
    QList<TParsedTransaction*> delivered;
    // The mode and progress of each call of the load callback, in the order they came, including
    // the call that was answered with false.
    QList<std::pair<int, int>> progress;
};

// Parses the text as lines in memory and gathers what the parser returns and what its two
// callbacks receive. A load callback given by the test decides whether reading goes on; without
// one the answer is true throughout.
TRead Read(const QString& text, const TLoadCallback& load = {})
{
    TRead read;
    // The pair is noted before the test's callback is asked, so a call that stops the reading is
    // in the list as well.
    const TLoadCallback record = [&](int mode, int progress) {
        read.progress.append({mode, progress});
        return load ? load(mode, progress) : true;
    };
    // The path names no file on disk, since the lines are handed over directly. Its last part
    // comes back as the account's file name, which Describe puts into its last entry.
    TOFXReadResult result =
        TOFXParser::ParseStrings(TTextFileReader::SplitLines(text), QStringLiteral("/in/stmt.qfx"),
                                 read.workspace->Accounts(), read.workspace->Securities(), record,
                                 [&](TParsedTransaction* t) { read.delivered.append(t); });
    read.count = result.Count;
    read.errors = std::move(result.Errors);
    read.notes = std::move(result.Notes);
    return read;
}

// The date as the parser gives it: whole days since 30 December 1899 plus the part of the day gone
// by. Noon on 6 January 2024 is 45297.5, because 12 hours are 43200000 of the day's 86400000
// milliseconds.
double Day(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0, int ms = 0)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) +
           QTime(hh, mm, ss, ms).msecsSinceStartOfDay() / 86400000.0;
}

// Each delivered transaction's fields, and the first one's account.
QStringList Describe(const TRead& read)
{
    // One entry per transaction with its fields parted by bars, then one for the account. Two
    // reads that give equal lists agree in row numbers, dates, amounts, texts and balances, which
    // is how the tests compare two forms of one statement.
    QStringList out;
    for (const TParsedTransaction* t : read.delivered) {
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(t->Row())
                   .arg(t->Date())
                   .arg(t->Amount())
                   .arg(t->Payee(), t->Memo(), t->Reference(), t->CheckNum(), t->Reference2())
                   .arg(t->Balance());
    }
    // Needs a read that delivered at least one transaction, since value(0) of an empty list is a
    // null pointer.
    const TParsedAccount* account = read.delivered.value(0)->Account();
    // The parts are joined without separators, so account 222 at bank 111 in EUR reads
    // "222111EURCHECKING" followed by the file name.
    out << account->AccountID() + account->BankID() + account->Currency() +
               account->AccountRawType() + account->FileName();
    return out;
}

const QString Header = QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n");

// A whole bank statement with one element per line around the given transactions. The available
// balance of 999 after the ledger balance is there to be ignored: if it were taken for the closing
// balance, the balance checks would see it.
QString BankStatement(const QString& transactions, const QString& ledger = QStringLiteral("0"))
{
    // The final arg belongs to the last literal alone, because the call binds tighter than the
    // plus signs. A percent sign within the transactions is therefore left as it is.
    return Header +
           QStringLiteral("<OFX>\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0\n"
                          "<SEVERITY>INFO</STATUS><DTSERVER>20240201</SONRS>"
                          "</SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
                          "<CURDEF>EUR\n<BANKACCTFROM>\n<BANKID>111\n<ACCTID>222\n"
                          "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n") +
           transactions +
           QStringLiteral("</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>%1\n<DTASOF>20240131\n"
                          "</LEDGERBAL>\n<AVAILBAL><BALAMT>999</AVAILBAL>\n</STMTRS>\n"
                          "</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n")
               .arg(ledger);
}

// One transaction, seven lines long without extra fields. Those go in before the closing tag and
// have to bring their own line ends. The FITID is made of date and amount, so rows that agree in
// both share it.
QString Transaction(const QString& posted, const QString& amount, const QString& name,
                    const QString& extra = QString())
{
    // The four texts are filled in by one call, which does not look for place markers inside the
    // values it has just put in.
    return QStringLiteral("<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>%1\n<TRNAMT>%2\n<FITID>F%1%2\n"
                          "<NAME>%3\n%4</STMTTRN>\n")
        .arg(posted, amount, name, extra);
}

TEST(OFXParserTest, BodyOnOneLineReadsLikeOneElementPerLine)
{
    const QString multiLine = BankStatement(
        Transaction(QStringLiteral("20240105"), QStringLiteral("-12.50"), QStringLiteral("Grocer"),
                    QStringLiteral("<MEMO>weekly\n")) +
            Transaction(QStringLiteral("20240106120000"), QStringLiteral("100"),
                        QStringLiteral("Salary"), QStringLiteral("<CHECKNUM>77\n<REFNUM>R1\n")),
        QStringLiteral("87.50"));
    const qsizetype body = multiLine.indexOf(QStringLiteral("<OFX>"));
    // Only the body loses its line breaks. The header is read line by line and has to keep them,
    // along with the blank line that ends it.
    const QString oneLine = multiLine.left(body) + QString(multiLine.mid(body)).remove(u'\n');

    const TRead a = Read(multiLine);
    ASSERT_EQ(a.count, 2);
    // The time part 120000 is noon and adds half a day to the date.
    EXPECT_EQ(a.delivered.at(1)->Date(), Day(2024, 1, 6, 12));
    // The ledger balance belongs to the later row, and the earlier one is reckoned back from it:
    // 87.50 less the 100 of the later row is -12.50.
    EXPECT_EQ(a.delivered.at(1)->Balance(), 87.5);
    EXPECT_EQ(a.delivered.at(0)->Balance(), -12.5);
    const QStringList expected = Describe(a);
    EXPECT_EQ(expected.last(), QStringLiteral("222111EURCHECKINGstmt.qfx"));

    const TRead b = Read(oneLine);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(Describe(b), expected);
}

// A file far longer than the blocks it is read in, with tags and values broken over lines, reads
// as its lines do.
TEST(OFXParserTest, AFileReadAsItComesReadsLikeItsLines)
{
    QString transactions;
    // The day runs from 01 to 28 and so exists in January. Each third name is broken by a line end
    // and each fifth memo tag is split in two, so breaks fall at ever different distances from the
    // start of the file.
    for (int i = 0; i < 3000; ++i) {
        transactions +=
            Transaction(QStringLiteral("202401%1").arg(i % 28 + 1, 2, 10, QChar(u'0')),
                        QStringLiteral("-%1.%2").arg(i).arg(i % 100),
                        i % 3 == 0 ? QStringLiteral("Mer\r\nchant %1").arg(i)
                                   : QStringLiteral("Shop %1").arg(i),
                        i % 5 == 0 ? QStringLiteral("<ME\nMO>card %1\n").arg(i) : QString());
    }
    const QString text = BankStatement(transactions);
    QTemporaryDir dir;
    // The same last part as the path Read passes on; Describe includes the file name, and the two
    // lists could not be equal otherwise.
    const QString path = dir.filePath(QStringLiteral("stmt.qfx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closed before parsing, so that buffered bytes reach the disk and the parser sees the whole
    // text.
    file.close();
    // Makes sure the text is longer than 262144 bytes; a shorter one might fit into too few blocks
    // to put a break inside a tag or a value.
    ASSERT_GT(file.size(), 4 * 65536);

    TRead streamed;
    const TOFXReadResult result = TOFXParser::ParseFile(
        path, streamed.workspace->Accounts(), streamed.workspace->Securities(), {},
        [&](TParsedTransaction* t) { streamed.delivered.append(t); });
    EXPECT_EQ(result.Count, 3000);
    EXPECT_TRUE(result.Errors.isEmpty());
    // Row 3 is one of those with a broken name. Carriage return and line feed together become a
    // single space.
    EXPECT_EQ(streamed.delivered.at(3)->Payee(), u"Mer chant 3");
    EXPECT_EQ(Describe(streamed), Describe(Read(text)));
}

TEST(OFXParserTest, MissingClosingTagsStillCompleteEveryTransaction)
{
    // No </STMTTRN> at all: the next <STMTTRN> and the statement's end complete them.
    const QString text =
        Header + QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD"
                                "<BANKACCTFROM><ACCTID>9</BANKACCTFROM><BANKTRANLIST>"
                                "<STMTTRN><DTPOSTED>20240101<TRNAMT>-1<NAME>One"
                                "<STMTTRN><DTPOSTED>20240102<TRNAMT>-2<NAME>Two"
                                "<STMTTRN><DTPOSTED>20240103<TRNAMT>-3<NAME>Three"
                                "</BANKTRANLIST><LEDGERBAL><BALAMT>5</LEDGERBAL></STMTRS>");
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 3);
    QStringList names;
    for (const TParsedTransaction* t : read.delivered) {
        names << t->Payee() + QString::number(t->Amount());
    }
    // Name and amount are joined to show that each row kept its own fields, and that none ran into
    // the row whose opening tag completed it.
    EXPECT_EQ(names, QStringList({"One-1", "Two-2", "Three-3"}));
}

// A value whose line ends in "<", which might start a CDATA section on the next line: reading
// that line moves the buffer the value stands in, and the value is taken after, not from the old
// place (found by fuzzing the OFX reader; AddressSanitizer sees the old read).
TEST(OFXParserTest, AValueEndingItsLineIsReadWholeWhateverTheNextLineBrings)
{
    // The name ends its line in "<" and the tag goes on with "/NAME>" on the next. The 20000
    // letters of the memo make that next line long enough that the buffer has to grow to take it
    // in.
    const QString text = Header +
                         QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD"
                                        "<BANKACCTFROM><ACCTID>9</BANKACCTFROM><BANKTRANLIST>"
                                        "<STMTTRN><DTPOSTED>20240101<TRNAMT>-1<NAME>A &amp; B<\n"
                                        "/NAME><MEMO>") +
                         QString(20000, u'm') +
                         QStringLiteral("</STMTTRN></BANKTRANLIST></STMTRS></OFX>\n");
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.delivered.at(0)->RawName(), u"A & B");
    // The memo has no closing tag either: </STMTTRN> ends it, and its length shows that nothing
    // was lost or added.
    EXPECT_EQ(read.delivered.at(0)->RawMemo().size(), 20000);
}

TEST(OFXParserTest, TextValuesAreDecoded)
{
    const QString text = BankStatement(Transaction(QStringLiteral("20240105"), QStringLiteral("-1"),
                                                   QStringLiteral("Marks &amp; Spencer &AMP; Co"),
                                                   QStringLiteral("<MEMO>Fish &amp;amp; chips\n")) +
                                       Transaction(QStringLiteral("20240106"), QStringLiteral("-2"),
                                                   QStringLiteral("<![CDATA[ALDI <STORE>  ]]>"),
                                                   QStringLiteral("<MEMO><![CDATA[multi\n]]>\n")));
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 2);
    // The entity is recognised in capitals too.
    EXPECT_EQ(read.delivered.at(0)->Payee(), QStringLiteral("Marks & Spencer & Co"));
    EXPECT_EQ(read.delivered.at(0)->RawName(), QStringLiteral("Marks & Spencer & Co"));
    // Decoding happens once: "&amp;amp;" gives "&amp;", and that result is not decoded a second
    // time.
    EXPECT_EQ(read.delivered.at(0)->Memo(), QStringLiteral("Fish &amp; chips"));
    // A CDATA section is text, "<" included, even across a line break.
    EXPECT_EQ(read.delivered.at(1)->Payee(), QStringLiteral("ALDI <STORE>"));
    // The line break inside the section stands at the end of the value and is trimmed, as are the
    // two spaces after the shop's name above.
    EXPECT_EQ(read.delivered.at(1)->Memo(), QStringLiteral("multi"));
}

// Every entity the OFX (SGML) and XML rules allow is read as its character, in every value;
// what no rule defines stays as written, and a CDATA section is taken as it stands.
TEST(OFXParserTest, EntitiesAreReadAsTheirCharacters)
{
    // Pairs of the text written and the text expected. The long row near the end holds what must
    // stay untouched: unknown names, character 0, a lone surrogate, a number above the last
    // Unicode character, a negative one, and ampersands with no name after them.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("&lt;B&gt;"), QStringLiteral("<B>")},
        {QStringLiteral("O&#39;Brien &apos;"), QStringLiteral("O'Brien '")},
        {QStringLiteral("&quot;Q&quot;"), QStringLiteral("\"Q\"")},
        {QStringLiteral("&#x41;&#X42;&#67;&#128512;"), QStringLiteral("ABC\U0001F600")},
        {QStringLiteral("a&nbsp;b"), QStringLiteral("a\u00A0b")},
        {QStringLiteral("&AMP;&Lt;"), QStringLiteral("&<")},
        // SGML lets the ";" go before a character that cannot continue the name
        {QStringLiteral("S&amp P &lt"), QStringLiteral("S& P <")},
        {QStringLiteral("&amp;lt;"), QStringLiteral("&lt;")},
        {QStringLiteral("AT&T &foo; &#0; &#xD800; &#x110000; &#-1; &#x; & ;"),
         QStringLiteral("AT&T &foo; &#0; &#xD800; &#x110000; &#-1; &#x; & ;")},
        {QStringLiteral("<![CDATA[&lt;]]>&lt;"), QStringLiteral("&lt;<")},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        // The case's text goes into seven elements at once, since a single arg call replaces each
        // occurrence of %1. An element that skipped the decoding would show up by itself.
        const QString statement =
            Header + QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>%1"
                                    "<BANKACCTFROM><BANKID>1<ACCTID>%1</BANKACCTFROM>"
                                    "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105"
                                    "<TRNAMT>-1<FITID>%1<CHECKNUM>%1<REFNUM>%1<NAME>%1<MEMO>%1"
                                    "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
                                    "</BANKMSGSRSV1></OFX>")
                         .arg(text);
        const TRead read = Read(statement);
        ASSERT_EQ(read.count, 1);
        const TParsedTransaction* t = read.delivered.at(0);
        for (const QString& value :
             {t->RawName(), t->RawMemo(), t->Reference(), t->CheckNum(), t->Reference2(),
              t->Account()->AccountID(), t->Account()->Currency()}) {
            // Compared as UTF-8 strings, which GoogleTest can print legibly when a case fails.
            EXPECT_EQ(value.toStdString(), expected.toStdString());
        }
    }
}

// The line (from 1) of the first occurrence of `marker` in `text`.
int LineOf(const QString& text, const QString& marker)
{
    // The line breaks before the marker are counted and one is added, so text on the first line
    // gives 1. The first occurrence counts, so a marker has to be long enough not to match an
    // earlier row. One that is missing fails the test but does not end it.
    const qsizetype at = text.indexOf(marker);
    EXPECT_GE(at, 0) << marker.toStdString();
    return static_cast<int>(text.left(at).count(u'\n')) + 1;
}

// A value that does not read as written keeps the reading rules (0.00, today's date, another date
// of the transaction) and is told with its line, tag and text.
struct TValueNoteCase {
    // Becomes the name of the test, so it has to be unique and made of letters and digits.
    const char* name;
    // Written as it stands after <DTPOSTED>; an empty text leaves the tag without a value, which
    // is not the same as leaving the tag out.
    const char* posted;
    const char* amount;
    const char* extra; // further fields of the transaction
    double readAmount;
    double readDate;    // 0: no date (the writer uses today's)
    const char* marker; // where the note points; empty: no note
    // The message without its leading line number, which the test works out from the marker; empty
    // when the value has to be read silently.
    const char* note;
};

void PrintTo(const TValueNoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class OFXValueNoteTest : public ::testing::TestWithParam<TValueNoteCase> {};

TEST_P(OFXValueNoteTest, ReadsByTheRulesAndSaysWhereAValueChanged)
{
    const TValueNoteCase& c = GetParam();
    // The damaged row stands between two good ones, so the count of 3 shows that reading goes on
    // after it. Their amounts, -1 and -3, also limit which markers are unambiguous.
    const QString text = BankStatement(
        Transaction(QStringLiteral("20240105"), QStringLiteral("-1"), QStringLiteral("Before")) +
        Transaction(QString::fromUtf8(c.posted), QString::fromUtf8(c.amount),
                    QStringLiteral("Damaged"), QString::fromUtf8(c.extra)) +
        Transaction(QStringLiteral("20240107"), QStringLiteral("-3"), QStringLiteral("After")));
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 3);
    const TParsedTransaction* t = read.delivered.at(1);
    // Allows a difference of four steps between neighbouring doubles. For "BeyondAnInteger" the
    // note gives -9223372036854779904, which is 4096 from the expected value; doubles of that size
    // lie 2048 apart, so the two are two steps from each other.
    EXPECT_DOUBLE_EQ(t->Amount(), c.readAmount);
    EXPECT_DOUBLE_EQ(t->Date(), c.readDate);
    // A value that cannot be read is a note and not an error; errors are kept for statements that
    // failed or broke off.
    EXPECT_TRUE(read.errors.isEmpty()) << read.errors.join(u'\n').toStdString();
    // Without a note there is no marker to look for either, so the test ends here.
    if (!*c.note) {
        EXPECT_EQ(read.notes.Count(), 0) << read.notes.Kept().join(u'\n').toStdString();
        return;
    }
    const QString expected = QStringLiteral("line %1: %2")
                                 .arg(LineOf(text, QString::fromUtf8(c.marker)))
                                 .arg(QString::fromUtf8(c.note));
    EXPECT_EQ(read.notes.Kept(), QStringList{expected});
    // The number of notes is checked besides the kept texts, so one that was counted but not kept
    // would be seen.
    EXPECT_EQ(read.notes.Count(), 1);
}

// A single comma marks decimals, so "1,234" is 1.234 and needs no note. With both marks present
// the last one is the decimal mark, so "1,234.56" is 1234.56 and is told. "1,,2" forms no number
// and gives 0.00. In "FieldTwice" the marker is the second <TRNAMT>: the note points to the value
// that was kept, and the replaced -2 is named in its text.
INSTANTIATE_TEST_SUITE_P(
    Values, OFXValueNoteTest,
    ::testing::Values(
        TValueNoteCase{"Plain", "20240106", "-12.50", "", -12.5, Day(2024, 1, 6), "", ""},
        TValueNoteCase{"DecimalComma", "20240106", "-12,50", "", -12.5, Day(2024, 1, 6), "", ""},
        TValueNoteCase{"Exponent", "20240106", "1e3", "", 0, Day(2024, 1, 6), "<TRNAMT>1e3",
                       "<TRNAMT> \"1e3\" could not be read (0.00 used)"},
        TValueNoteCase{"NotANumber", "20240106", "NaN", "", 0, Day(2024, 1, 6), "<TRNAMT>NaN",
                       "<TRNAMT> \"NaN\" could not be read (0.00 used)"},
        TValueNoteCase{"ReferenceSized", "20240106", "12345678901234.56", "", 0, Day(2024, 1, 6),
                       "<TRNAMT>1", "<TRNAMT> \"12345678901234.56\" could not be read (0.00 used)"},
        TValueNoteCase{"ThirtyDigits", "20240106", "123456789012345678901234567890", "", 0,
                       Day(2024, 1, 6), "<TRNAMT>1",
                       "<TRNAMT> \"123456789012345678901234567890\" could not be read (0.00 used)"},
        TValueNoteCase{"DoubleMinus", "20240106", "--5", "", 5, Day(2024, 1, 6), "<TRNAMT>--5",
                       "<TRNAMT> \"--5\" was read as 5.00"},
        TValueNoteCase{"TextAroundTheNumber", "20240106", "12.00 approx", "", 12, Day(2024, 1, 6),
                       "<TRNAMT>12", "<TRNAMT> \"12.00 approx\" was read as 12.00"},
        TValueNoteCase{"BeyondAnInteger", "20240106", "-9223372036854775809", "",
                       -9223372036854775808.0, Day(2024, 1, 6), "<TRNAMT>-9",
                       "<TRNAMT> \"-9223372036854775809\" has more digits than are kept "
                       "(-9223372036854779904.00 used)"},
        TValueNoteCase{"NoSuchDay", "20230229", "-2", "", -2, 0, "<DTPOSTED>20230229",
                       "<DTPOSTED> \"20230229\" is not a valid date (today's date used)"},
        TValueNoteCase{"EmptyDate", "", "-2", "", -2, 0, "<DTPOSTED>\n<TRNAMT>-2",
                       "<DTPOSTED> \"\" is not a valid date (today's date used)"},
        TValueNoteCase{"AnotherDateTakesItsPlace", "20230229", "-2", "<DTUSER>20230228\n", -2,
                       Day(2023, 2, 28), "<DTPOSTED>20230229",
                       "<DTPOSTED> \"20230229\" is not a valid date (<DTUSER> used)"},
        TValueNoteCase{"NoAmount", "20240106", "", "", 0, Day(2024, 1, 6), "<TRNAMT>\n<FITID>",
                       "<TRNAMT> \"\" could not be read (0.00 used)"},
        // OFX marks decimals with "." or ","; a number written otherwise is read when its digits
        // form one, and told.
        TValueNoteCase{"CommaMarksTheDecimals", "20240106", "1,234", "", 1.234, Day(2024, 1, 6), "",
                       ""},
        TValueNoteCase{"CreditSuffix", "20240106", "100.00 CR", "", 100, Day(2024, 1, 6),
                       "<TRNAMT>100", "<TRNAMT> \"100.00 CR\" was read as 100.00"},
        TValueNoteCase{"DebitSuffix", "20240106", "100.00DR", "", -100, Day(2024, 1, 6),
                       "<TRNAMT>100", "<TRNAMT> \"100.00DR\" was read as -100.00"},
        TValueNoteCase{"Grouped", "20240106", "1,234.56", "", 1234.56, Day(2024, 1, 6),
                       "<TRNAMT>1,", "<TRNAMT> \"1,234.56\" was read as 1234.56"},
        TValueNoteCase{"SpaceGrouped", "20240106", "-1 234,56", "", -1234.56, Day(2024, 1, 6),
                       "<TRNAMT>-1 ", "<TRNAMT> \"-1 234,56\" was read as -1234.56"},
        TValueNoteCase{"Parentheses", "20240106", "(5.00)", "", -5, Day(2024, 1, 6), "<TRNAMT>(",
                       "<TRNAMT> \"(5.00)\" was read as -5.00"},
        TValueNoteCase{"TwoMarks", "20240106", "1,,2", "", 0, Day(2024, 1, 6), "<TRNAMT>1,,",
                       "<TRNAMT> \"1,,2\" could not be read (0.00 used)"},
        TValueNoteCase{"LetterAmongDigits", "20240106", "1R2.00", "", 0, Day(2024, 1, 6),
                       "<TRNAMT>1R", "<TRNAMT> \"1R2.00\" could not be read (0.00 used)"},
        TValueNoteCase{"CurrencyAmongDigits", "20240106", "1USD0", "", 0, Day(2024, 1, 6),
                       "<TRNAMT>1U", "<TRNAMT> \"1USD0\" could not be read (0.00 used)"},
        // SGML text: a "<" before a space is text, comments are left out, a line break between
        // words is a space, and of a field given twice the later value is kept.
        TValueNoteCase{"RawLessThan", "20240106", "-2", "<MEMO>A < B\n", -2, Day(2024, 1, 6), "",
                       ""},
        TValueNoteCase{"FieldTwice", "20240106", "-2", "<TRNAMT>-3\n", -3, Day(2024, 1, 6),
                       "<TRNAMT>-3",
                       "<TRNAMT> given again in one transaction (\"-3\" used, \"-2\" left out)"}),
    [](const ::testing::TestParamInfo<TValueNoteCase>& p) { return std::string(p.param.name); });

// Text values are read whole as SGML has them, whatever stands within them.
TEST(OFXParserTest, TextValuesAreReadWhole)
{
    // A "<" followed by a space opens no tag, a comment or processing instruction vanishes without
    // leaving a space, and line breaks at the end of a value are dropped while one between words
    // becomes a space.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("A < B"), QStringLiteral("A < B")},
        {QStringLiteral("AB<!-- a comment -->CD"), QStringLiteral("ABCD")},
        {QStringLiteral("AB<?pi x?>CD"), QStringLiteral("ABCD")},
        {QStringLiteral("JOHN\nSMITH\n\n"), QStringLiteral("JOHN SMITH")},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        const TRead read = Read(BankStatement(Transaction(
            QStringLiteral("20240105"), QStringLiteral("-1"), text, QStringLiteral("<MEMO>m\n"))));
        ASSERT_EQ(read.count, 1);
        EXPECT_EQ(read.delivered.at(0)->RawName(), expected);
        // The memo that follows is checked as well: a name read too far would have swallowed it.
        EXPECT_EQ(read.delivered.at(0)->RawMemo(), u"m");
        EXPECT_EQ(read.notes.Count(), 0) << read.notes.Kept().join(u'\n').toStdString();
    }
}

// A balance is read by the rules of amounts; one that is not written as OFX writes numbers is
// told.
TEST(OFXParserTest, BalancesAreReadAsAmounts)
{
    struct TCase {
        const char* balance;
        double read;
        const char* note;
    };
    const TCase cases[] = {
        {"1234,5", 1234.5, ""},
        {"1,234.56", 1234.56, "<BALAMT> \"1,234.56\" was read as 1234.56"},
        {"(5.00)", -5, "<BALAMT> \"(5.00)\" was read as -5.00"},
        {"NaN", 0, "<BALAMT> \"NaN\" could not be read (0.00 used)"},
        {"", 0, "<BALAMT> \"\" could not be read (0.00 used)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.balance);
        const QString text = BankStatement(
            Transaction(QStringLiteral("20240105"), QStringLiteral("-1"), QStringLiteral("A")),
            QString::fromUtf8(c.balance));
        const TRead read = Read(text);
        // With a single transaction the closing balance is that transaction's balance, so it can
        // be compared with the ledger value directly.
        ASSERT_EQ(read.count, 1);
        EXPECT_DOUBLE_EQ(read.delivered.at(0)->Balance(), c.read);
        // The marker includes the line end, so for the empty balance it finds the ledger's bare
        // "<BALAMT>". The available balance cannot match, because a closing tag follows its figure
        // on the same line.
        const QStringList notes =
            *c.note ? QStringList{QStringLiteral("line %1: %2")
                                      .arg(LineOf(text, QStringLiteral("<BALAMT>%1\n")
                                                            .arg(QString::fromUtf8(c.balance))))
                                      .arg(QString::fromUtf8(c.note))}
                    : QStringList();
        EXPECT_EQ(read.notes.Kept(), notes);
    }
}

// Rows standing where no statement is open, or in a statement opened within another, are read
// into the statement they belong to, or told when there is none.
TEST(OFXParserTest, RowsOutsideTheirStatementAreReadOrTold)
{
    // Each row has the same date and an amount of -1, so the balances expected below differ only
    // by a row's place in its statement. The second parameter replaces the opening tag.
    const auto row = [](const char* name, const char* opening = "<STMTTRN>") {
        return QStringLiteral("%1\n<DTPOSTED>20240105\n<TRNAMT>-1\n<NAME>%2\n</STMTTRN>\n")
            .arg(QString::fromUtf8(opening), QString::fromUtf8(name));
    };
    const QString bankStart = QStringLiteral("<STMTRS>\n<CURDEF>EUR\n<BANKACCTFROM>\n<ACCTID>1\n"
                                             "</BANKACCTFROM>\n<BANKTRANLIST>\n");
    const QString cardStart = QStringLiteral("<CCSTMTRS>\n<CURDEF>EUR\n<CCACCTFROM>\n<ACCTID>2\n"
                                             "</CCACCTFROM>\n<BANKTRANLIST>\n");
    // Closes the transaction list and gives a closing balance of 7, but leaves the statement open;
    // the cases add its closing tag themselves.
    const QString end = QStringLiteral("</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>7\n</LEDGERBAL>\n");
    struct TCase {
        const char* name;
        QString body;
        // The last figure is the balance. Among rows of one date the later one takes the closing
        // 7, and the row before it gets 7 less -1, which is 8. In "RowAfterItsStatement" the late
        // row B has 7 and A has 8, so a row added after the closing tag still takes part in the
        // reckoning.
        QStringList rows; // account id and payee, in the order delivered
        QString marker;   // where the note points
        // Holds %1 where the message names the line of another statement tag; that line is found
        // from the text when the case runs.
        QString note;
    };
    const TCase cases[] = {
        {"CardStatementWithinABankStatement",
         bankStart + row("A") + cardStart + row("B") + end + QStringLiteral("</CCSTMTRS>\n") +
             row("C") + end + QStringLiteral("</STMTRS>\n"),
         {"1 A 8", "1 C 7", "2 B 7"},
         QStringLiteral("<CCSTMTRS>"),
         QStringLiteral("<CCSTMTRS> opens within the <STMTRS> of line %1 (read as a statement of "
                        "its own)")},
        {"RowAfterItsStatement",
         bankStart + row("A") + end + QStringLiteral("</STMTRS>\n") + row("B"),
         {"1 A 8", "1 B 7"},
         QStringLiteral("<STMTTRN>\n<DTPOSTED>20240105\n<TRNAMT>-1\n<NAME>B"),
         QStringLiteral("<STMTTRN> after the end of its statement (line %1), read into that "
                        "statement")},
        {"RowWithAnAttribute",
         bankStart + row("A", "<STMTTRN id=\"1\">") + end + QStringLiteral("</STMTRS>\n"),
         {"1 A 7"},
         QStringLiteral("<STMTTRN id"),
         QStringLiteral("\"<STMTTRN ID=\"1\">\" read as <STMTTRN> (OFX elements have no "
                        "attributes)")},
        {"RowInTheSignOn",
         QStringLiteral("<SIGNONMSGSRSV1>\n<SONRS>\n") + row("X") +
             QStringLiteral("</SONRS>\n</SIGNONMSGSRSV1>\n") + bankStart + row("A") + end +
             QStringLiteral("</STMTRS>\n"),
         {"1 A 7"},
         QStringLiteral("<STMTTRN>"),
         QStringLiteral("<STMTTRN> outside any statement, not read")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text =
            Header + QStringLiteral("<OFX>\n") + c.body + QStringLiteral("</OFX>\n");
        const TRead read = Read(text);
        QStringList rows;
        for (const TParsedTransaction* t : read.delivered)
            rows << QStringLiteral("%1 %2 %3")
                        .arg(t->Account()->AccountID(), t->Payee())
                        .arg(t->Balance());
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(read.errors.isEmpty()) << read.errors.join(u'\n').toStdString();
        // The statement the note names: the one open, or the one closed before.
        const int named = c.note.contains(u'%')
                              ? LineOf(text, c.marker == QStringLiteral("<CCSTMTRS>")
                                                 ? QStringLiteral("<STMTRS>")
                                                 : QStringLiteral("</STMTRS>"))
                              : 0;
        // Filled in only where there is a place for it: Qt warns about an arg call on a text
        // without a place marker.
        QString note = c.note;
        if (named)
            note = note.arg(named);
        // The comparison is with a list of one, so a second note about the same oddity would fail
        // the case too.
        EXPECT_EQ(read.notes.Kept(),
                  QStringList{QStringLiteral("line %1: %2").arg(LineOf(text, c.marker)).arg(note)});
    }
}

TEST(OFXParserTest, EmptyAndBareTransactionsAreKeptAndTold)
{
    // The first transaction opens and closes on one line, the second takes two lines, and the
    // third begins three lines below the first.
    const QString text =
        BankStatement(QStringLiteral("<STMTTRN></STMTTRN>\n<STMTTRN>\n</STMTTRN>\n"
                                     "<STMTTRN>\n<TRNTYPE>DEBIT\n<NAME>Shop\n</STMTTRN>\n"));
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 3);
    for (const TParsedTransaction* t : read.delivered) {
        // Amount and date stay at zero in the transaction itself; the notes speak of today's date,
        // which is not stored here.
        EXPECT_EQ(t->Amount(), 0.0);
        EXPECT_EQ(t->Date(), 0.0);
    }
    const int first = LineOf(text, QStringLiteral("<STMTTRN></STMTTRN>"));
    const QString empty = QStringLiteral("<STMTTRN> is empty (a transaction of 0.00 dated today "
                                         "was made)");
    // An empty transaction gets one note for both missing values. The third has a type and a name,
    // so its missing amount and its missing date are told one by one, both at the line of its
    // opening tag.
    EXPECT_EQ(
        read.notes.Kept(),
        QStringList(
            {QStringLiteral("line %1: %2").arg(first).arg(empty),
             QStringLiteral("line %1: %2").arg(first + 1).arg(empty),
             QStringLiteral("line %1: <STMTTRN> has no <TRNAMT> (0.00 used)").arg(first + 3),
             QStringLiteral("line %1: <STMTTRN> has no date (today's date used)").arg(first + 3)}));
}

// Line numbers count the file's lines, wherever the body starts and however long the file.
TEST(OFXParserTest, NotesNameTheLineOfALongFileAndOfOneLineBodies)
{
    QString transactions;
    // A row takes seven lines, so the bad amount lies more than 17500 lines into the file. The
    // other rows share one FITID, and since a single note is expected, such repeats are not told.
    for (int i = 0; i < 3000; ++i) {
        transactions += Transaction(QStringLiteral("20240105"),
                                    i == 2500 ? QStringLiteral("oops") : QStringLiteral("-1.00"),
                                    QStringLiteral("Shop %1").arg(i));
    }
    const QString text = BankStatement(transactions);
    const TRead read = Read(text);
    EXPECT_EQ(read.notes.Kept(),
              QStringList{QStringLiteral("line %1: <TRNAMT> \"oops\" could not be read (0.00 used)")
                              .arg(LineOf(text, QStringLiteral("<TRNAMT>oops")))});

    const QString oneLine = Header + QStringLiteral("<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
                                                    "<BANKTRANLIST><STMTTRN><DTPOSTED>20240101"
                                                    "<TRNAMT>x</STMTTRN></BANKTRANLIST></STMTRS>"
                                                    "</STMTTRNRS></BANKMSGSRSV1></OFX>");
    EXPECT_EQ(Read(oneLine).notes.Kept(),
              QStringList{QStringLiteral("line 5: <TRNAMT> \"x\" could not be read (0.00 used)")});
}

// A file cut short keeps the transactions before the cut and says it ends early; a file read to
// its end, or a reading stopped on purpose, says nothing.
TEST(OFXParserTest, AFileCutShortSaysSo)
{
    QString transactions;
    for (int i = 1; i <= 5; ++i) {
        transactions += Transaction(QStringLiteral("2024010%1").arg(i), QStringLiteral("-1"),
                                    QStringLiteral("T%1").arg(i));
    }
    const QString whole = BankStatement(transactions);
    struct TCut {
        // The first place where this text occurs counts, so cutting at "<STMTTRN>" leaves no
        // transaction at all.
        const char* before; // the file is cut just before this text
        int count;
        const char* error;
    };
    // Before "<NAME>T4" the fourth row already has its date and amount, yet it is left out because
    // neither its end nor that of its list was seen. Before "<LEDGERBAL>" the list is complete but
    // the statement is open. Before "</BANKMSGSRSV1>" the statement is closed too, so the other
    // message applies.
    const TCut cuts[] = {
        {"<NAME>T4", 3, "the file ends before its statement closes; 3 transactions were read"},
        {"<STMTTRN>", 0, "the file ends before its statement closes; 0 transactions were read"},
        {"<LEDGERBAL>", 5, "the file ends before its statement closes; 5 transactions were read"},
        {"</BANKMSGSRSV1>", 5,
         "the file ends before its closing </OFX> tag; 5 transactions were "
         "read"},
    };
    for (const TCut& cut : cuts) {
        SCOPED_TRACE(cut.before);
        const TRead read = Read(whole.left(whole.indexOf(QString::fromUtf8(cut.before))));
        EXPECT_EQ(read.count, cut.count);
        EXPECT_EQ(read.errors, QStringList{QString::fromUtf8(cut.error)});
    }
    // The uncut text is the control: it shows that the errors above come from the cuts and not
    // from the statement itself.
    EXPECT_TRUE(Read(whole).errors.isEmpty());
    // A transaction list alone, as some files give it, is whole once its list closes.
    EXPECT_TRUE(Read(Header + QStringLiteral("<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20240101"
                                             "<TRNAMT>1</STMTTRN></BANKTRANLIST></OFX>"))
                    .errors.isEmpty());
    // Answers false at the third transaction of the delivery phase, position 2. The transactions
    // not delivered must not be taken for a file that ends early.
    const TRead stopped =
        Read(whole, [](int mode, int count) { return !(mode == 1 && count == 2); });
    EXPECT_TRUE(stopped.errors.isEmpty()) << stopped.errors.join(u'\n').toStdString();
}

struct TDateCase {
    const char* text;
    // Days since 30 December 1899 as Day gives them; 0 stands for a text that is no date.
    double expected;
};

// The quotes make the empty text visible in a message.
void PrintTo(const TDateCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class OFXStrToDateTest : public ::testing::TestWithParam<TDateCase> {};

// Calls the conversion directly, without a statement around it, and compares it with a date worked
// out by Qt.
TEST_P(OFXStrToDateTest, ReadsDateAndTimeIgnoringTheZone)
{
    EXPECT_DOUBLE_EQ(TOFXParser::OFXStrToDate(QString::fromUtf8(GetParam().text)),
                     GetParam().expected);
}

// The zone in brackets is skipped and not applied: 23:59:58.250 stays on 31 January. A fraction
// with a stray letter is dropped while its second is kept, so "01.5x" gives 1 second and "01.5"
// gives 1.5. An impossible time spoils the whole value: "048208" would be minute 82 of hour 4, and
// the result is 0, not the bare day.
INSTANTIATE_TEST_SUITE_P(
    Dates, OFXStrToDateTest,
    ::testing::Values(TDateCase{"20240131235958.250[-5:EST]", Day(2024, 1, 31, 23, 59, 58, 250)},
                      TDateCase{"20240131", Day(2024, 1, 31)},
                      TDateCase{"20240131[+2]", Day(2024, 1, 31)},
                      TDateCase{"202401311230", Day(2024, 1, 31, 12, 30)},
                      TDateCase{"20010103120000.000[-5:EST]", Day(2001, 1, 3, 12)},
                      TDateCase{"20240131000001.5", Day(2024, 1, 31, 0, 0, 1, 500)},
                      TDateCase{"20240131000001.5x", Day(2024, 1, 31, 0, 0, 1)},
                      // an impossible minute, a missing day, no digits
                      TDateCase{"20230310048208.398", 0}, TDateCase{"202401", 0},
                      TDateCase{"2024013x", 0}, TDateCase{"", 0}, TDateCase{"20240230", 0}));

TEST(OFXParserTest, MillisecondsNeedTheProcessDecimalSeparator)
{
    // With a comma as the separator the ".500" is not taken as a fraction, so the time stays at
    // the full second. The date and the rest of the time do not depend on the setting.
    TRegionalSettings::SetDecimalSeparator(u',');
    EXPECT_DOUBLE_EQ(TOFXParser::OFXStrToDate(QStringLiteral("20240131000001.500")),
                     Day(2024, 1, 31, 0, 0, 1));
}

TEST(OFXParserTest, ClosingBalanceLandsOnTheNewestTransaction)
{
    // Both orders have to give the same balances, because the newest row is found by its date and
    // not by its place in the file.
    for (const bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        const QString older =
            Transaction(QStringLiteral("20240101"), QStringLiteral("-10"), QStringLiteral("Old"));
        const QString newer =
            Transaction(QStringLiteral("20240102"), QStringLiteral("30"), QStringLiteral("New"));
        const TRead read =
            Read(BankStatement(newestFirst ? newer + older : older + newer, "100.00"));
        ASSERT_EQ(read.count, 2);
        for (const TParsedTransaction* t : read.delivered) {
            // The newer row gets the closing 100.00, and the older one 100 less the 30 of the
            // newer, which is 70. The rows are told apart by payee, as their positions change with
            // the order.
            EXPECT_DOUBLE_EQ(t->Balance(), t->Payee() == QLatin1String("New") ? 100.0 : 70.0)
                << t->Payee().toStdString();
        }
    }
}

TEST(OFXParserTest, LedgerBalanceFollowsTheProcessDecimalSeparator)
{
    TRegionalSettings::SetDecimalSeparator(u',');
    const TRead read = Read(BankStatement(
        Transaction(QStringLiteral("20240101"), QStringLiteral("-10.25"), QStringLiteral("A")),
        QStringLiteral("1234.50")));
    ASSERT_EQ(read.count, 1);
    // The raw text is rewritten with the separator of the process, while the numbers checked below
    // are read correctly from values written with a point.
    EXPECT_EQ(read.delivered.at(0)->Account()->RawBalance(), QStringLiteral("1234,50"));
    EXPECT_DOUBLE_EQ(read.delivered.at(0)->Balance(), 1234.5);
    EXPECT_DOUBLE_EQ(read.delivered.at(0)->Amount(), -10.25);
}

TEST(OFXParserTest, EachCardNumberOfACardStatementBecomesAnAccount)
{
    // A row whose transfer target carries the number of a card; %1 fills both the shop's name and
    // the target's account.
    const auto card = [](const QString& number, const QString& amount) {
        return QStringLiteral("<STMTTRN><DTPOSTED>20240101<TRNAMT>%2<NAME>Shop %1"
                              "<CCACCTTO><ACCTID>%1</CCACCTTO></STMTTRN>")
            .arg(number, amount);
    };
    const QString text =
        Header +
        QStringLiteral("<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CURDEF>USD"
                       "<CCACCTFROM><ACCTID>5000</CCACCTFROM><BANKTRANLIST>") +
        card("11", "-1") + card("11", "-2") + card("22", "-3") + card("22", "-4") +
        QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>-10</LEDGERBAL></CCSTMTRS>"
                       "</CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>");
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 4);
    QStringList accounts;
    for (const TParsedTransaction* t : read.delivered) {
        // Joins row number, account id, account type and payee. The id is the statement's account
        // and the card number with a hyphen between them, "5000-11", and the row numbers run on
        // from one card to the next.
        accounts << QString::number(t->Row()) + u':' + t->AccountID() + u':' +
                        QString::number(t->AccountType()) + t->Payee();
    }
    // The card number in the first transfer target opens the second account; the pending
    // transaction goes with it.
    EXPECT_EQ(accounts, QStringList({"1:5000-11:2Shop 11", "2:5000-11:2Shop 11",
                                     "3:5000-22:2Shop 22", "4:5000-22:2Shop 22"}));
    // Two different account objects, not one whose id was changed on the way.
    EXPECT_NE(read.delivered.at(1)->Account(), read.delivered.at(2)->Account());
    // The currency stands once, at the head of the statement, and has to be carried over to the
    // account opened for the second card.
    EXPECT_EQ(read.delivered.at(2)->Account()->Currency(), QStringLiteral("USD"));
}

TEST(OFXParserTest, StatementsOfOneFileKeepTheirOwnTransactions)
{
    // Four statements: one without rows, one whose second row names a transfer target, one that
    // breaks off without closing tags, and one that follows it directly.
    const QString text =
        Header + QStringLiteral(
                     "<OFX><BANKMSGSRSV1>"
                     "<STMTTRNRS><STMTRS><CURDEF>GBP<BANKACCTFROM><ACCTID>1<ACCTTYPE>CHECKING"
                     "</BANKACCTFROM><BANKTRANLIST></BANKTRANLIST></STMTRS></STMTTRNRS>"
                     "<STMTTRNRS><STMTRS><CURDEF>GBP<BANKACCTFROM><ACCTID>2<ACCTTYPE>CHECKING"
                     "</BANKACCTFROM><BANKTRANLIST>"
                     "<STMTTRN><DTPOSTED>20240101<TRNAMT>1<NAME>a</STMTTRN>"
                     "<STMTTRN><DTPOSTED>20240102<TRNAMT>2<NAME>b"
                     "<BANKACCTTO><BANKID>9<ACCTID>777<ACCTTYPE>SAVINGS</BANKACCTTO></STMTTRN>"
                     "</BANKTRANLIST></STMTRS></STMTTRNRS>"
                     // a statement closed without its closing tags: the next one completes it
                     "<STMTTRNRS><STMTRS><CURDEF>GBP<BANKACCTFROM><ACCTID>3<ACCTTYPE>SAVINGS"
                     "</BANKACCTFROM><BANKTRANLIST><STMTTRN><DTPOSTED>20240103<TRNAMT>3<NAME>c"
                     "<STMTRS><CURDEF>GBP<BANKACCTFROM><ACCTID>4<ACCTTYPE>MONEYMRKT</BANKACCTFROM>"
                     "<BANKTRANLIST><STMTTRN><DTPOSTED>20240104<TRNAMT>4<NAME>d</STMTTRN>"
                     "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>");
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 4);
    QStringList rows;
    for (const TParsedTransaction* t : read.delivered) {
        // Row numbers run on through the file and do not start again with each statement.
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(t->Row())
                    .arg(t->Payee(), t->AccountID(), t->AccountRawType());
    }
    // The transfer target's ACCTID belongs to another account and leaves this one alone.
    EXPECT_EQ(rows, QStringList(
                        {"1 a 2 CHECKING", "2 b 2 CHECKING", "3 c 3 SAVINGS", "4 d 4 MONEYMRKT"}));
    // The raw type "SAVINGS" is kept as text and also translated into the parser's own account
    // type.
    EXPECT_EQ(read.delivered.at(2)->AccountType(), TParsedAccount::kTypeSaving);
    // The empty first statement leaves no account behind.
    EXPECT_EQ(read.workspace->Accounts().Accounts().size(), 3u);
}

TEST(OFXParserTest, InvestmentTransactionsAndSecurities)
{
    // A purchase and a cash deposit in one investment account, then the list of securities. The
    // purchase names its security only by UNIQUEID 123; the name and ticker are in the list.
    const QString text =
        Header + QStringLiteral(
                     "<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><CURDEF>USD"
                     "<INVACCTFROM><BROKERID>b.com<ACCTID>55</INVACCTFROM><INVTRANLIST>"
                     "<BUYSTOCK><INVBUY><INVTRAN><FITID>B1<DTTRADE>20240105<DTSETTLE>20240108"
                     "<MEMO>YOU BOUGHT</INVTRAN><SECID><UNIQUEID>123<UNIQUEIDTYPE>CUSIP</SECID>"
                     "<UNITS>+10.000<UNITPRICE>25.5<COMMISSION>7.95<FEES>0.05<TOTAL>-263.00"
                     "<CURRENCY><CURRATE>1.25<CURSYM>CAD</CURRENCY></INVBUY><BUYTYPE>BUY</BUYSTOCK>"
                     "<INVBANKTRAN><STMTTRN><TRNTYPE>DEP<DTPOSTED>20240110<TRNAMT>500<FITID>D1"
                     "<NAME>DEPOSIT</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>"
                     "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>"
                     "<SECLISTMSGSRSV1><SECLIST>"
                     "<STOCKINFO><SECINFO><SECID><UNIQUEID>123<UNIQUEIDTYPE>CUSIP</SECID>"
                     "<SECNAME>Acme &amp; Sons<TICKER>ACME</SECINFO></STOCKINFO>"
                     "<STOCKINFO><SECINFO><SECID><UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Nameless"
                     "</SECINFO></STOCKINFO></SECLIST></SECLISTMSGSRSV1></OFX>");
    const TRead read = Read(text);
    ASSERT_EQ(read.count, 2);
    const TParsedTransaction* buy = read.delivered.at(0);
    // The action is the name of the element around the purchase; the BUYTYPE inside it is "BUY"
    // and is not what is reported.
    EXPECT_EQ(buy->InvestmentAction(), QStringLiteral("BUYSTOCK"));
    // The amount comes from <TOTAL>. It agrees with the other figures: 10 units at 25.50 are
    // 255.00, and with 7.95 commission and 0.05 fees that makes 263.00 paid out.
    EXPECT_DOUBLE_EQ(buy->Amount(), -263.0);
    EXPECT_DOUBLE_EQ(buy->Date(), Day(2024, 1, 8)); // settle date when there is no posted one
    EXPECT_DOUBLE_EQ(buy->TradeDate(), Day(2024, 1, 5));
    // The quantity is written "+10.000"; the plus sign is accepted.
    EXPECT_DOUBLE_EQ(buy->Quantity(), 10.0);
    EXPECT_DOUBLE_EQ(buy->StoredPrice(), 25.5);
    EXPECT_DOUBLE_EQ(buy->Commission(), 7.95);
    EXPECT_DOUBLE_EQ(buy->Fees(), 0.05);
    EXPECT_DOUBLE_EQ(buy->Rate(), 1.25);
    // The currency given inside the purchase goes before the USD of the statement.
    EXPECT_EQ(buy->Currency(), QStringLiteral("CAD"));
    EXPECT_EQ(buy->SecurityID(), QStringLiteral("123"));
    EXPECT_EQ(buy->SecurityType(), QStringLiteral("CUSIP"));
    // The security list comes after the statement; the securities still reach it.
    EXPECT_EQ(buy->SecurityName(), QStringLiteral("Acme & Sons"));
    EXPECT_EQ(buy->Ticker(), QStringLiteral("ACME"));
    EXPECT_EQ(buy->AccountType(), TParsedAccount::kTypeInvestment);

    const TParsedTransaction* deposit = read.delivered.at(1);
    // An ordinary bank row inside the investment list has no action, which is how it can be told
    // from a trade.
    EXPECT_TRUE(deposit->InvestmentAction().isEmpty());
    EXPECT_EQ(deposit->TransType(), QStringLiteral("DEP"));
    EXPECT_DOUBLE_EQ(deposit->Amount(), 500.0);

    // An entry without UNIQUEID is not registered.
    EXPECT_EQ(read.workspace->Securities().Count(), 1);
}

TEST(OFXParserTest, FilesWithoutABodyOrWithABankErrorReportIt)
{
    // The opening tag is looked for in capitals, so the transaction inside a lower-case <ofx> is
    // not read, and the one error is what remains of the file.
    const TRead lower = Read(Header + QStringLiteral("<ofx><STMTRS><BANKTRANLIST><STMTTRN>"
                                                     "<DTPOSTED>20240101<TRNAMT>1</STMTTRN>"));
    EXPECT_EQ(lower.count, 0);
    EXPECT_TRUE(lower.workspace->Accounts().Accounts().empty());
    EXPECT_EQ(lower.errors.size(), 1);

    // Two status blocks: the sign-on's with code 0 reports nothing, the statement's with severity
    // ERROR does. The message is built from its code and text.
    const TRead failed =
        Read(Header + QStringLiteral("<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO"
                                     "</STATUS></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS>"
                                     "<TRNUID>1<STATUS><CODE>2000<SEVERITY>ERROR<MESSAGE>General "
                                     "Server Error</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>"));
    EXPECT_EQ(failed.count, 0);
    EXPECT_TRUE(failed.workspace->Accounts().Accounts().empty());
    EXPECT_EQ(failed.errors,
              QStringList({"The bank reported an error (code 2000): General Server Error"}));

    // Each read reports its own: a clean read after them reports nothing.
    EXPECT_TRUE(Read(BankStatement(QString())).errors.isEmpty());
}

TEST(OFXParserTest, ProgressIsReportedAndAFalseAnswerStopsReading)
{
    QString transactions;
    for (int i = 1; i <= 5; ++i) {
        transactions += Transaction(QStringLiteral("2024010%1").arg(i), QStringLiteral("-1"),
                                    QStringLiteral("T%1").arg(i));
    }
    const TRead all = Read(BankStatement(transactions));
    ASSERT_EQ(all.count, 5);
    // Mode 0 is the first phase, the reading of the text. Mode 1 covers the delivery, and a single
    // call with mode 2 ends the run.
    EXPECT_EQ(all.progress.first(), std::make_pair(0, 0));
    EXPECT_EQ(all.progress.last(), std::make_pair(2, 0));
    // The delivery phase reports each transaction's position in its account.
    const QList<std::pair<int, int>> tail = all.progress.mid(all.progress.size() - 6, 5);
    EXPECT_EQ(tail, (QList<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}));

    bool stopped = false;
    // Once set, the flag keeps the answer at false for later calls as well, so the reading cannot
    // be taken up again.
    const TRead stopped2 = Read(BankStatement(transactions), [&](int mode, int count) {
        stopped = stopped || (mode == 1 && count == 2);
        return !stopped;
    });
    // Position 2 is announced before that transaction is delivered. Refusing it leaves the two at
    // positions 0 and 1.
    EXPECT_EQ(stopped2.count, 2);
    // The closing call comes after a stop too, so a progress display that waits for it is finished
    // either way.
    EXPECT_EQ(stopped2.progress.last(), std::make_pair(2, 0));
}

} // namespace
