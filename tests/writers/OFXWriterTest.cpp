// SPDX-License-Identifier: AGPL-3.0-or-later
#include "OFXTestFile.h"

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/CurrencyList.h"
#include "recognition/RegionalSettings.h"
#include "writers/OFXWriter.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <deque>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// 31 January 2024, 13:00.
constexpr double Jan31 = 45322.0 + 13.0 / 24.0;

// Checks OFX output line by line: a test builds accounts and transactions, has a writer put them
// into an output buffer, and compares the decoded lines with literal OFX text. The options member
// is the shared input, and writers are built from it on demand, so a test changes an option first
// and asks for a writer afterwards. A writer carries state for its file, such as the counter in
// generated FITIDs, the repeats seen and the changes made to identifiers; tests of that state hold
// on to one writer, while the others take a fresh one per call. The pinned clock makes generated
// dates and references predictable. Some tests save through the whole conversion workflow instead,
// where group, statement and transactions must agree.
class OFXWriterTest : public ::testing::Test {
protected:
    // A writer for one file, made from m_options.
    TOFXWriter Writer() const { return TOFXWriter(m_options); }

    // The registry keeps ownership of the returned account, so callers must not delete it. Tests
    // that need several accounts at once pass different ids; the default, 12-345, contains a
    // hyphen so that the statement test also shows that account numbers keep their punctuation.
    TParsedAccount* Account(quint8 type, const QString& id = QStringLiteral("12-345"))
    {
        TParsedAccount* account = m_accounts.Add(QStringLiteral("stmt.ofx"));
        account->SetAccountType(type);
        // The raw type is derived from the numeric one so that the two agree. A test that wants
        // them to differ sets the target raw type afterwards, as the mapped-card case does.
        account->SetAccountRawType(TParsedAccount::GetAccountRawType(type));
        account->SetAccountID(id);
        return account;
    }

    // Building the transaction with its account also lists it there, which is why it is never
    // deleted here and why a caller may ignore the result: the bank statement test calls this only
    // to give the statement a date range. Payee and memo default to null strings, which the writer
    // leaves out.
    TParsedTransaction* Transaction(TParsedAccount* account, double amount,
                                    const QString& payee = QString(),
                                    const QString& memo = QString())
    {
        auto* t = new TParsedTransaction(account);
        t->SetDate(Jan31);
        t->SetAmount(amount);
        t->SetPayee(payee);
        t->SetMemo(memo);
        // The row number reaches the output only where a check number is made up from date and
        // row: 20240131 followed by 7 gives the 202401317 expected in the Domínio Contábil test.
        // Changing it breaks that literal.
        t->SetRow(7);
        return t;
    }

    // The lines `write` writes with `writer`.
    template <typename TWrite> static QStringList Lines(TOFXWriter& writer, TWrite write)
    {
        // The buffer takes its encoding from the same options as the writer. With two different
        // encodings the header would name one character set and the bytes would be in another.
        TOFXOutput out(writer.Options().Encoding);
        write(writer, out);
        return OFXTestFile::Lines(out.Bytes());
    }

    // The lines `write` writes with a writer for one file made from m_options.
    template <typename TWrite> QStringList Lines(TWrite write) const
    {
        // A new writer for each call means that counters and remembered references start over. Use
        // the overload that takes a writer when a test depends on what was written before.
        TOFXWriter writer = Writer();
        return Lines(writer, write);
    }

    // The lines of one transaction.
    static QStringList Write(TOFXWriter& writer, TParsedTransaction* t)
    {
        return Lines(writer, [t](TOFXWriter& w, TOFXOutput& out) { w.AddTransaction(out, t); });
    }

    // The lines of one transaction, as the first of a file written with m_options.
    QStringList Write(TParsedTransaction* t) const
    {
        // Writing the same transaction twice through this overload gives the same generated FITID
        // both times, because each call acts as the start of a new file.
        TOFXWriter writer = Writer();
        return Write(writer, t);
    }

    // Takes the first line that begins with the tag and returns what follows it, still escaped as
    // written. The tag must include its closing bracket, or a longer element name could match. The
    // text "(none)" stands for a missing element, which keeps it apart from an element written
    // with an empty value. With CloseAllTags on, the result would include the end tag.
    static QString Value(const QStringList& lines, const QString& tag)
    {
        for (const QString& line : lines) {
            if (line.startsWith(tag)) {
                return line.mid(tag.size());
            }
        }
        return QStringLiteral("(none)");
    }

    // Change this before asking for a writer. Only the clock differs from the defaults, so a test
    // that sets nothing else also checks the default options.
    TOFXWriterOptions m_options = OFXTestFile::PinnedOptions();

    // Owns the accounts made here and the transactions listed in them.
    TAccountRegistry m_accounts;
};

// The whole list is compared, so an extra, missing or misplaced element fails the test. It also
// shows several conversions at once: -12.345 rounds away from zero to -12.35, the ampersand is
// escaped, the BR tag vanishes without leaving a space ("line oneline two"), and the brackets
// around "two" go while the word stays. The first reference becomes FITID and the second REFNUM.
TEST_F(OFXWriterTest, TransactionElementsComeInTheOrderOfTheDTD)
{
    TParsedTransaction* t =
        Transaction(Account(TParsedAccount::kTypeChequing), -12.345,
                    QStringLiteral("Marks & Spencer"), QStringLiteral("line one<BR>line <two>"));
    t->SetReference(QStringLiteral("F1"));
    t->SetReference2(QStringLiteral("R2"));
    t->SetCheckNum(QStringLiteral("1001"));
    EXPECT_EQ(Write(t),
              QStringList({"<STMTTRN>", "<TRNTYPE>CHECK", "<DTPOSTED>20240131130000.000[-5]",
                           "<TRNAMT>-12.35", "<FITID>F1", "<CHECKNUM>1001", "<REFNUM>R2",
                           "<NAME>Marks &amp; Spencer", "<MEMO>line oneline two", "</STMTTRN>"}));
}

// CHECK is expected only when several things hold together: a negative amount, a bank account, an
// accepted check number and a target other than Xero. Otherwise the sign decides, and zero counts
// as DEBIT. CHECKNUM is decided separately, so a deposit or a Xero payment can carry a number
// without being typed CHECK.
TEST_F(OFXWriterTest, TransactionTypeAndCheckNumber)
{
    struct TCase {
        const char* name;
        quint8 accountType;
        double amount;
        const char* checkNum;
        int target;
        bool nonNumericChecks;
        const char* type;
        const char* checkNumWritten;
    };
    // Account type 1 is the bank account and 2 the card. The sixteen-digit number is cut to its
    // first twelve, 123456789012, and still makes the payment a CHECK. With non-numeric checks
    // refused, "0" is treated like "ATM": neither CHECKNUM nor the CHECK type is written, whereas
    // "42" gives both.
    const TCase cases[] = {
        {"payment by check", 1, -50, "1001", TOFXWriterOptions::kRegularOFX, true, "CHECK", "1001"},
        {"deposit with a number", 1, 50, "1001", TOFXWriterOptions::kRegularOFX, true, "CREDIT",
         "1001"},
        {"zero amount", 1, 0, "", TOFXWriterOptions::kRegularOFX, true, "DEBIT", "(none)"},
        {"card payment", 2, -50, "1001", TOFXWriterOptions::kRegularOFX, true, "DEBIT", "(none)"},
        {"Xero never CHECK", 1, -50, "1001", TOFXWriterOptions::kXero, true, "DEBIT", "1001"},
        {"long number cut", 1, -5, "1234567890123456", 0, true, "CHECK", "123456789012"},
        {"text accepted", 1, -5, "ATM", TOFXWriterOptions::kRegularOFX, true, "CHECK", "ATM"},
        {"text refused", 1, -5, "ATM", TOFXWriterOptions::kRegularOFX, false, "DEBIT", "(none)"},
        {"zero refused", 1, -5, "0", TOFXWriterOptions::kRegularOFX, false, "DEBIT", "(none)"},
        {"number kept", 1, -5, "42", TOFXWriterOptions::kRegularOFX, false, "CHECK", "42"},
    };
    // The options are set again in every round, so a case does not inherit the target or check
    // setting of the one before it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_options.Target = c.target;
        m_options.NonNumericChecks = c.nonNumericChecks;
        TParsedTransaction* t = Transaction(Account(c.accountType), c.amount);
        t->SetCheckNum(QString::fromUtf8(c.checkNum));
        const QStringList lines = Write(t);
        EXPECT_EQ(Value(lines, "<TRNTYPE>"), QString::fromUtf8(c.type));
        EXPECT_EQ(Value(lines, "<CHECKNUM>"), QString::fromUtf8(c.checkNumWritten));
    }
    // What CHECKNUM cannot take is kept whole as the reference, unless the row has one.
    TParsedTransaction* t = Transaction(Account(1), -5);
    // CHECKNUM holds only twelve of these sixteen digits, so the complete number moves to REFNUM
    // and nothing is lost. The second half sets a reference of the row's own, which takes
    // precedence; the fallback must not overwrite it.
    t->SetCheckNum(QStringLiteral("1234567890123456"));
    EXPECT_EQ(Value(Write(t), "<REFNUM>"), u"1234567890123456");
    t->SetReference2(QStringLiteral("R2"));
    EXPECT_EQ(Value(Write(t), "<REFNUM>"), u"R2");
}

// Rounding has to follow the decimal digits a user sees, not the binary value behind them. The
// double nearest to 2.675 lies slightly below it, so plain formatting to two places gives 2.67,
// while 2.68 is expected; 1.005 behaves the same way. A negative amount that rounds to nothing
// loses its sign, so -0.001 is "0.00" and not "-0.00".
TEST_F(OFXWriterTest, AmountsAreRoundedAsWritten)
{
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00"},
        {2.675, "2.68"},
        {-2.675, "-2.68"},
        {1.005, "1.01"},
        {-0.001, "0.00"},
        {1234567.8, "1234567.80"},
        {-35.4, "-35.40"},
        // ties round away from zero, however large the amount
        {999999999999.995, "1000000000000.00"},
        {1234567890123.445, "1234567890123.45"},
        {-1234567890123.445, "-1234567890123.45"}};
    for (const auto& [amount, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Value(Write(Transaction(Account(1), amount)), "<TRNAMT>"),
                  QString::fromUtf8(text));
    }
    // OFX has one decimal mark, whatever the regional one.
    TRegionalSettings::SetDecimalSeparator(u',');
    EXPECT_EQ(Value(Write(Transaction(Account(1), -12.5)), "<TRNAMT>"), QStringLiteral("-12.50"));
}

// The number of decimals comes from the currency the statement is written in, and the transaction
// amount and the ledger balance must use the same number. Otherwise a dinar statement could show
// movements in thousandths and a balance in hundredths.
TEST_F(OFXWriterTest, AmountsKeepTheMinorUnitsOfTheStatementCurrency)
{
    struct TCase {
        const char* currency;
        bool forced;
        double amount;
        const char* text;
    };
    // The code is matched whatever its case, so "bhd" gets three decimals and 1.2345 becomes
    // 1.235. JPY still gets two decimals: the count is raised for three-decimal currencies but not
    // lowered for the yen. In the last case the forced default currency, USD, replaces KWD, so
    // -0.001 is rounded to hundredths and becomes "0.00".
    const TCase cases[] = {
        {"KWD", false, -0.001, "-0.001"}, {"bhd", false, 1.2345, "1.235"},
        {"OMR", false, -0.0004, "0.000"}, {"JOD", false, 12, "12.000"},
        {"JPY", false, 1234, "1234.00"},  {"KWD", true, -0.001, "0.00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.currency);
        m_options.ForceCurrency = c.forced;
        TParsedAccount* account = Account(1);
        account->SetCurrency(QString::fromUtf8(c.currency));
        // Balance and transaction share one amount, so a single expected text serves for both
        // TRNAMT and BALAMT.
        account->SetBalance(c.amount);
        EXPECT_EQ(Value(Write(Transaction(account, c.amount)), "<TRNAMT>"),
                  QString::fromUtf8(c.text));
        const QStringList footer =
            Lines([account](TOFXWriter& w, TOFXOutput& out) { w.AddAccountFooter(out, account); });
        EXPECT_EQ(Value(footer, "<BALAMT>"), QString::fromUtf8(c.text));
    }
}

// One input is used as both payee and memo, which shows where the two elements part ways: NAME has
// a length limit that depends on the target, while the memo is written in full unless MemoLimit is
// set. Cleaning and escaping are the same for both.
TEST_F(OFXWriterTest, NameAndMemoAreCutCleanedAndEscaped)
{
    struct TCase {
        const char* name;
        const char* encoding;
        int target;
        QString payee;
        QString written;
        QString memo;
    };
    const QString forty = QStringLiteral("0123456789012345678901234567890123456789");
    // In the last case 31 characters precede the ampersand. Its entity needs five more, 36 in all
    // against a limit of 32, so NAME stops after the 31 and drops the x as well instead of ending
    // in a broken entity. The limit therefore applies to the escaped text. The literal with the
    // sharp s is split because the following "e" is a hexadecimal digit and would be read as part
    // of the escape.
    const TCase cases[] = {
        {"cut to 32", "Western", TOFXWriterOptions::kRegularOFX, forty, forty.left(32), forty},
        {"YNAB keeps 255", "Western", TOFXWriterOptions::kYNAB, forty, forty, forty},
        {"accents dropped", "Western", 0,
         QString::fromUtf8("Caf\xC3\xA9 Stra\xC3\x9F"
                           "e"),
         "Cafe Strasse", "Cafe Strasse"},
        {"no best fit", "Western", 0, QString::fromUtf8("5 \xE2\x82\xAC \xD0\x96"), "5 ? ?",
         "5 ? ?"},
        {"control characters", "Western", 0, QStringLiteral("a\tb"), "a b", "a b"},
        {"Unicode keeps accents", "Unicode", 0, QString::fromUtf8("Caf\xC3\xA9"),
         QString::fromUtf8("Caf\xC3\xA9"), QString::fromUtf8("Caf\xC3\xA9")},
        {"one entity per ampersand", "Western", 0, QStringLiteral("A&B & <C>"), "A&amp;B &amp; C",
         "A&amp;B &amp; C"},
        // an entity that does not fit is left out whole
        {"entity not cut", "Western", 0, QStringLiteral("0123456789012345678901234567890&x"),
         "0123456789012345678901234567890", "0123456789012345678901234567890&amp;x"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_options.Encoding = QString::fromUtf8(c.encoding);
        m_options.Target = c.target;
        // The same string goes in twice, as payee and as memo; the struct's last two texts are
        // what each must become.
        const QStringList lines = Write(Transaction(Account(1), -1, c.payee, c.payee));
        EXPECT_EQ(Value(lines, "<NAME>"), c.written);
        EXPECT_EQ(Value(lines, "<MEMO>"), c.memo);
    }
}

// Whatever element a value lands in, and wherever it came from (a file, the options), it is
// written the way NAME is: no markup, no control characters, "&" as "&amp;", reduced to what
// the output's encoding holds.
TEST_F(OFXWriterTest, EveryElementWritesItsValueTheSameWay)
{
    // There is a single expected text for all elements, unlike the name and memo test, because the
    // rule under test is that the element makes no difference.
    struct TCase {
        const char* name;
        const char* encoding;
        QString value;
        QString written;
    };
    // Breaks turn into spaces one character at a time, so a CR LF pair leaves two spaces, while
    // other control characters disappear. Text that already looks like an entity is escaped again,
    // so it reads back as the same text and not as a bracket. The NUL is added as a QChar, and the
    // literal is split after \x01 because "B" is a hexadecimal digit.
    const TCase cases[] = {
        {"ampersand", "Western", QStringLiteral("7&AB"), QStringLiteral("7&amp;AB")},
        {"entity text kept as text", "UTF8", QStringLiteral("1&LT;2"),
         QStringLiteral("1&amp;LT;2")},
        {"markup", "Western", QStringLiteral("X]]></A><B>Y"), QStringLiteral("X]]/ABY")},
        {"controls dropped", "UTF8",
         QStringLiteral("A") + QChar(0) +
             QStringLiteral("\x01"
                            "B\x1F\x7F\u0080C\u009F"),
         QStringLiteral("ABC")},
        {"breaks as spaces", "Western", QStringLiteral("A\tB\r\nC\u0085D"),
         QStringLiteral("A B  C D")},
        {"reduced to ASCII", "Western", QString::fromUtf8("CAF\xC3\x89 \xD0\x96"),
         QStringLiteral("CAFE ?")},
        {"kept in UTF-8", "Unicode", QString::fromUtf8("CAF\xC3\x89 \xD0\x96"),
         QString::fromUtf8("CAF\xC3\x89 \xD0\x96")},
        {"code page", "Hebrew", QString::fromUtf8("\xD7\xA9&1"),
         QString::fromUtf8("\xD7\xA9&amp;1")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_options.Encoding = QString::fromUtf8(c.encoding);
        // The bank id and branch id come from the options and the remaining values from the
        // account and the transaction, so both sources pass through the same cleaning.
        m_options.DefaultBankID = c.value;
        m_options.BranchID = c.value;
        TParsedAccount* account = Account(TParsedAccount::kTypeChequing, c.value);
        account->SetCurrency(c.value);
        TParsedTransaction* t = Transaction(account, -1, c.value, c.value);
        t->SetReference(c.value);
        t->SetReference2(c.value);
        // CHECKNUM takes twelve characters, so the values in the table have to stay short. The
        // longest written one, 1&amp;LT;2, has ten; a longer value would be cut there and fail for
        // a reason this test is not about.
        t->SetCheckNum(c.value);
        // Decoded as written: the encodings here write these characters as UTF-8 does or not at
        // all.
        const QString file =
            c.encoding == std::string_view("Hebrew")
                ? QStringDecoder("windows-1255").decode(OFXTestFile::SavedFile(m_options, {t}))
                : OFXTestFile::Lines(OFXTestFile::SavedFile(m_options, {t}))
                      .join(QStringLiteral("\r\n"));
        // The Hebrew file is decoded from windows-1255 first, because the shin is the single byte
        // F9 there and would not survive being read as UTF-8. That path skips the check on line
        // endings made by the shared Lines helper.
        const QStringList lines = file.split(QStringLiteral("\r\n"));
        // Identifiers and the values checked for what they are have tests of their own.
        for (const char* tag : {"<CHECKNUM>", "<REFNUM>", "<NAME>", "<MEMO>", "<BRANCHID>"}) {
            // Comparing standard strings makes a failure print readable text; the tag is added
            // because the same value is tested in five elements.
            EXPECT_EQ(Value(lines, QString::fromUtf8(tag)).toStdString(), c.written.toStdString())
                << tag;
        }
        // Securities are not part of the saved statement, so they are written separately, with the
        // same value in all four fields.
        const QStringList securities = Lines([&c](TOFXWriter& w, TOFXOutput& out) {
            w.OFXSecurities(out, {{c.value, c.value, c.value, c.value}});
        });
        // The Lines helper decodes as UTF-8, which cannot read the code page bytes of the Hebrew
        // case; that case is covered by the saved file above.
        if (c.encoding != std::string_view("Hebrew")) {
            for (const char* tag : {"<UNIQUEID>", "<UNIQUEIDTYPE>", "<SECNAME>", "<TICKER>"}) {
                EXPECT_EQ(Value(securities, QString::fromUtf8(tag)).toStdString(),
                          c.written.toStdString())
                    << tag;
            }
        }
    }
}

TEST_F(OFXWriterTest, MemoLimitAndMissingValues)
{
    // The limit counts characters and is optional: 5 turns "abcdefg" into "abcde", and resetting
    // it to no value, as further down, lifts the limit. A test for zero would be a different case.
    m_options.MemoLimit = 5;
    const QStringList cut =
        Write(Transaction(Account(1), -1, QString(), QStringLiteral("abcdefg")));
    EXPECT_EQ(Value(cut, "<MEMO>"), QStringLiteral("abcde"));
    // Nothing is written for what the transaction does not have.
    EXPECT_EQ(Value(cut, "<NAME>"), QStringLiteral("(none)"));
    // A missing REFNUM is left out and not made up. FITID is the one that gets a generated value,
    // as the next test shows.
    EXPECT_EQ(Value(cut, "<REFNUM>"), QStringLiteral("(none)"));
    m_options.MemoLimit.reset();
    EXPECT_EQ(
        Value(Write(Transaction(Account(1), -1, QString(), QStringLiteral("abcdefg"))), "<MEMO>"),
        QStringLiteral("abcdefg"));
}

// Covers the sources of a FITID in rising order of precedence: clock and counter by default, a
// hash of the content when DeterministicReference is on, and the transaction's own reference,
// which wins over both. Clock-based ids change with each conversion; the hashed ones stay the
// same, so a statement converted again yields the same ids.
TEST_F(OFXWriterTest, MissingReferencesAreMadeFromTheClockOrTheTransaction)
{
    TParsedAccount* account = Account(1);
    TParsedTransaction* t = Transaction(account, -12.35, QStringLiteral("Marks & Spencer"));
    TOFXWriter writer = Writer();
    // The id is R, then 20240315, 102030 and 456 from the pinned clock, then the counter 1. The
    // second write with the same writer changes only the last digit, although it is the same
    // transaction.
    EXPECT_EQ(Value(Write(writer, t), "<FITID>"), QStringLiteral("R202403151020304561"));
    EXPECT_EQ(Value(Write(writer, t), "<FITID>"), QStringLiteral("R202403151020304562"));
    // The counter belongs to the file: the next one starts again, at its own time.
    m_options.Clock = [] {
        return QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3, 7), QTimeZone(-5 * 3600));
    };
    // Hour, minute, second and milliseconds are padded with zeros: 01:02:03.007 gives 010203007,
    // followed by the counter 1. Without padding, different times could run together into the same
    // digits.
    EXPECT_EQ(Value(Write(t), "<FITID>"), QStringLiteral("R202403050102030071"));

    m_options.DeterministicReference = true;
    // FNV-1a, 64 bits, of "20240131|-12.35|MARKS &AMP; SPENCER|": day, amount, name, check number.
    const QString stable = QStringLiteral("R9538766677107543875");
    EXPECT_EQ(Value(Write(t), "<FITID>"), stable);
    // The same transaction again in the same account of a file is another one just like it.
    TOFXWriter file = Writer();
    // One writer is kept for the next three writes because the count of identical transactions
    // lives in it. The first occurrence has the same id as in a file of its own; the second must
    // get another, or the two would share one id within the account.
    EXPECT_EQ(Value(Write(file, t), "<FITID>"), stable);
    EXPECT_EQ(Value(Write(file, t), "<FITID>"), QStringLiteral("R8522326891403181718"));
    // Another account counts its own repeats.
    TParsedTransaction* other =
        Transaction(Account(1, QStringLiteral("999")), -12.35, QStringLiteral("Marks & Spencer"));
    // The account is not part of the hashed text, so the first occurrence in account 999 gets the
    // same id as in the other account. Ids are kept apart within an account, not across the file.
    EXPECT_EQ(Value(Write(file, other), "<FITID>"), stable);
    // The time of day and the target do not count; the check number does.
    t->SetDate(t->Date() + 0.25);
    // Adding 0.25 moves 13:00 to 19:00 on the same day, so the hashed day stays 20240131. The
    // target changes how dates are written in the file, but the hash must not depend on that, or
    // switching targets would give every transaction a new id.
    m_options.Target = TOFXWriterOptions::kPeachTree;
    EXPECT_EQ(Value(Write(t), "<FITID>"), stable);
    t->SetCheckNum(QStringLiteral("101"));
    EXPECT_NE(Value(Write(t), "<FITID>"), stable);
    t->SetCheckNum(QString());
    t->SetAmount(-12.36);
    EXPECT_NE(Value(Write(t), "<FITID>"), stable);
    t->SetReference(QStringLiteral("OWN"));
    EXPECT_EQ(Value(Write(t), "<FITID>"), QStringLiteral("OWN"));
}

// The parent has two parts but yields a single STMTTRN: the part worth zero is skipped, and the
// parent is not written beside its parts, which would count the amount twice. The part has no
// date, payee or memo of its own, so these come from the parent, with the category put in front:
// "Food- Shop" in NAME and "Food - receipt" in MEMO.
TEST_F(OFXWriterTest, SplitPartsAreWrittenInsteadOfTheirParent)
{
    TParsedAccount* account = Account(1);
    TParsedTransaction* parent = Transaction(account, -10, QStringLiteral("Shop"));
    parent->SetRawMemo(QStringLiteral("receipt"));
    TParsedTransaction* food = new TParsedTransaction(account);
    food->SetRawCategory(QStringLiteral("Food"));
    food->SetSplitAmount(-10);
    TParsedTransaction* nothing = new TParsedTransaction(account);
    nothing->SetRawCategory(QStringLiteral("Misc"));
    nothing->SetSplitAmount(0);
    parent->AddSplitTransaction(food);
    parent->AddSplitTransaction(nothing);

    const QStringList lines = Write(parent);
    EXPECT_EQ(lines.count(QStringLiteral("<STMTTRN>")), 1);
    EXPECT_EQ(Value(lines, "<TRNAMT>"), QStringLiteral("-10.00"));
    EXPECT_EQ(Value(lines, "<DTPOSTED>"), QStringLiteral("20240131130000.000[-5]"));
    EXPECT_EQ(Value(lines, "<NAME>"), QStringLiteral("Food- Shop"));
    EXPECT_EQ(Value(lines, "<MEMO>"), QStringLiteral("Food - receipt"));

    // With the option off the parent is written as one transaction, and the categories of its
    // parts no longer show in the name.
    m_options.SplitTransactionsSeparate = false;
    EXPECT_EQ(Value(Write(parent), "<NAME>"), QStringLiteral("Shop"));
}

// Dates are day counts from 30 December 1899 with the time as the fraction, and the target chooses
// how much is written: the day alone, seconds, seconds with zone, or milliseconds with zone.
TEST_F(OFXWriterTest, DatesFollowTheTarget)
{
    struct TCase {
        int target;
        double date;
        const char* text;
    };
    // Zero means "no date": the regular target replaces it with the clock's time, while the
    // Peachtree target writes day zero itself, 18991230. Day -693593 is 1 January of year 1; a
    // quarter day earlier falls on 31 December of the year before, which is -1 because the Qt
    // calendar has no year 0. Day 2958466 is 1 January 10000, so its year takes five digits.
    const TCase cases[] = {
        {TOFXWriterOptions::kRegularOFX, Jan31, "20240131130000.000[-5]"},
        {TOFXWriterOptions::kPeachTree, Jan31, "20240131"},
        {TOFXWriterOptions::kMSMoney99, Jan31, "20240131130000"},
        {TOFXWriterOptions::kDominioContabil, Jan31, "20240131130000[-5]"},
        {TOFXWriterOptions::kRegularOFX, 0, "20240315102030.000[-5]"},
        {TOFXWriterOptions::kPeachTree, 0, "18991230"},
        // years are four digits from 1 to 9999 and as many as they need outside
        {TOFXWriterOptions::kRegularOFX, -693593, "00010101000000.000[-5]"},
        {TOFXWriterOptions::kRegularOFX, 2958466, "100000101000000.000[-5]"},
        {TOFXWriterOptions::kPeachTree, -693593.25, "-00011231"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        m_options.Target = c.target;
        EXPECT_EQ(Writer().OFXDateToStr(c.date), QString::fromUtf8(c.text));
    }
    // The suffix holds whole hours only. Fourteen hours ahead is capped at 12, and three and a
    // half hours behind becomes -3, cut toward zero and not rounded down to -4.
    const std::pair<int, const char*> offsets[] = {
        {14 * 3600, "[12]"}, {-12 * 3600, "[-12]"}, {-(3 * 3600 + 1800), "[-3]"}, {0, "[0]"}};
    m_options.Target = TOFXWriterOptions::kRegularOFX;
    for (const auto& [offset, suffix] : offsets) {
        // The offset is copied into the lambda under a name of its own, since capturing a
        // structured binding directly is not allowed before C++20.
        m_options.Clock = [offset = offset] {
            return QDateTime(QDate(2024, 3, 15), QTime(1, 2, 3), QTimeZone(offset));
        };
        EXPECT_TRUE(Writer().OFXDateToStr(Jan31).endsWith(QString::fromUtf8(suffix))) << suffix;
    }
}

// The header must describe the bytes that follow. For code page encodings ENCODING stays USASCII
// and CHARSET carries the page number; both UTF-8 choices give the same two lines and differ only
// in the byte-order mark.
TEST_F(OFXWriterTest, HeaderNamesTheEncoding)
{
    const auto header = [](TOFXWriter& w, TOFXOutput& out) {
        w.AddOFXHeader(out, QStringLiteral("3000"));
    };
    // An encoding name that is not recognised, such as Klingon, falls back to the values of
    // Western and is not refused.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Western", "ENCODING:USASCII", "CHARSET:1252"},
        {"Unicode", "ENCODING:UTF-8", "CHARSET:CSUNICODE"},
        {"UTF8", "ENCODING:UTF-8", "CHARSET:CSUNICODE"},
        {"Hebrew", "ENCODING:USASCII", "CHARSET:1255"},
        {"Japanese", "ENCODING:USASCII", "CHARSET:932"},
        {"Klingon", "ENCODING:USASCII", "CHARSET:1252"},
    };
    for (const auto& [encoding, encodingLine, charsetLine] : cases) {
        SCOPED_TRACE(encoding);
        m_options.Encoding = QString::fromUtf8(encoding);
        // Four fixed lines come first, so positions 4 and 5 are ENCODING and CHARSET.
        EXPECT_EQ(Lines(header).mid(4, 2), QStringList({encodingLine, charsetLine}));
    }

    m_options.Encoding = QStringLiteral("Western");
    // The empty line separates the plain key and value header from the SGML body and has to stay.
    // DTSERVER comes from the clock, so this exact comparison depends on the pinned time.
    EXPECT_EQ(Lines(header), QStringList({"OFXHEADER:100",
                                          "DATA:OFXSGML",
                                          "VERSION:102",
                                          "SECURITY:NONE",
                                          "ENCODING:USASCII",
                                          "CHARSET:1252",
                                          "COMPRESSION:NONE",
                                          "OLDFILEUID:NONE",
                                          "NEWFILEUID:NONE",
                                          "",
                                          "<OFX>",
                                          "<SIGNONMSGSRSV1>",
                                          "<SONRS>",
                                          "<STATUS>",
                                          "<CODE>0",
                                          "<SEVERITY>INFO",
                                          "<MESSAGE>OK",
                                          "</STATUS>",
                                          "<DTSERVER>20240315102030.000[-5]",
                                          "<LANGUAGE>ENG",
                                          "</SONRS>",
                                          "</SIGNONMSGSRSV1>"}));
}

// This target omits MESSAGE, declares Portuguese and gives a transaction without a check number
// one made of its date and row: 20240131 and 7.
TEST_F(OFXWriterTest, DominioContabilDialect)
{
    m_options.Target = TOFXWriterOptions::kDominioContabil;
    const QStringList header =
        Lines([](TOFXWriter& w, TOFXOutput& out) { w.AddOFXHeader(out, QString()); });
    EXPECT_FALSE(header.contains(QStringLiteral("<MESSAGE>OK")));
    EXPECT_TRUE(header.contains(QStringLiteral("<LANGUAGE>POR")));

    TParsedAccount* account = Account(1);
    // The payee "PIX" opens the memo "PIX Maria" and is left out of NAME as a repetition. In the
    // second transaction "Maria" also occurs in the memo, but at its end, and is kept, so merely
    // being contained in the memo is not enough to drop it.
    const QStringList same =
        Write(Transaction(account, -1, QStringLiteral("PIX"), QStringLiteral("PIX Maria")));
    EXPECT_EQ(Value(same, "<CHECKNUM>"), QStringLiteral("202401317"));
    EXPECT_EQ(Value(same, "<NAME>"), QStringLiteral("(none)"));
    const QStringList other =
        Write(Transaction(account, -1, QStringLiteral("Maria"), QStringLiteral("PIX Maria")));
    EXPECT_EQ(Value(other, "<NAME>"), QStringLiteral("Maria"));
}

// An identifier is compared, not read: two that differ are never written equal. One the encoding
// holds is written as it is (escaped); any other is written as a hash of the whole of it, and
// the change is told.
TEST_F(OFXWriterTest, DistinctIdentifiersAreWrittenDistinct)
{
    // Each pair is chosen so that ordinary cleaning, trimming or cutting would make its two
    // members equal.
    struct TCase {
        const char* name;
        const char* encoding;
        QString first;
        QString second;
        QString firstWritten; // "#" for a hash
        QString secondWritten;
    };
    const QString longID(300, u'7');
    // Unlike names, identifiers keep their angle brackets as entities, since dropping one would
    // turn X<1 into X1. The two long values share their first 300 characters and differ in the
    // last, so their hashes must cover the whole text. "A " is hashed because a reader may drop
    // the final space and take it for "A".
    const TCase cases[] = {
        {"accent", "Western", QString::fromUtf8("CAF\xC3\x89"), QStringLiteral("CAFE"), "#",
         "CAFE"},
        {"ring", "Western",
         QString::fromUtf8("\xC3\x85"
                           "B"),
         QStringLiteral("AB"), "#", "AB"},
        {"hyphen", "Western", QStringLiteral("12-34"), QStringLiteral("1234"), "12-34", "1234"},
        {"markup", "Western", QStringLiteral("X<1"), QStringLiteral("X1"), "X&lt;1", "X1"},
        {"entity text", "Western", QStringLiteral("X&lt;1"), QStringLiteral("X<1"), "X&amp;lt;1",
         "X&lt;1"},
        {"control", "Western", QStringLiteral("Z\x01"), QStringLiteral("Z"), "#", "Z"},
        {"space at the end", "Western", QStringLiteral("A "), QStringLiteral("A"), "#", "A"},
        {"too long", "Western", longID + u'1', longID + u'2', "#", "#"},
        {"accent in UTF-8", "UTF8", QString::fromUtf8("CAF\xC3\x89"), QStringLiteral("CAFE"),
         QString::fromUtf8("CAF\xC3\x89"), "CAFE"},
        {"not in the code page", "Hebrew", QString::fromUtf8("\xE6\x97\xA5"), QStringLiteral("AB"),
         "#", "AB"},
    };
    // A hash is recognised by its shape, H and sixteen uppercase hexadecimal digits, or 64 bits.
    // Its value is not fixed here; that it differs from the other identifier is checked
    // separately.
    const auto expect = [](const QString& written, const QString& expected) {
        if (expected == u"#")
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^H[0-9A-F]{16}$")).match(written).hasMatch())
                << written.toStdString();
        else
            EXPECT_EQ(written.toStdString(), expected.toStdString());
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_options.Encoding = QString::fromUtf8(c.encoding);
        // Both references go through one writer, because the record of identifiers already used
        // and the list of changes belong to it.
        TOFXWriter writer = Writer();
        TParsedAccount* account = Account(TParsedAccount::kTypeChequing);
        TParsedTransaction* first = Transaction(account, -1);
        first->SetReference(c.first);
        TParsedTransaction* second = Transaction(account, -1);
        second->SetReference(c.second);
        const QString firstID = Value(Write(writer, first), "<FITID>");
        const QString secondID = Value(Write(writer, second), "<FITID>");
        EXPECT_NE(firstID, secondID);
        expect(firstID, c.firstWritten);
        expect(secondID, c.secondWritten);
        // The same reference again (the source repeats it) is written the same.
        EXPECT_EQ(Value(Write(writer, first), "<FITID>"), firstID);
        // The booleans add up to the number of hashed values: none for the hyphen pair, one for
        // the accent pair, two for the long pair. The first reference has been written twice by
        // now, so this also proves that a repeat is not reported again.
        EXPECT_EQ(writer.Changes().size(), (c.firstWritten == u"#") + (c.secondWritten == u"#"));

        // Writes an account header with a writer of its own, so these ids do not add to the
        // changes counted above.
        const auto accountID = [this](const QString& id) {
            TParsedAccount* a = Account(TParsedAccount::kTypeChequing, id);
            return Value(Lines([a](TOFXWriter& w, TOFXOutput& out) { w.AddAccountHeader(out, a); }),
                         "<ACCTID>");
        };
        // An account number is trimmed first: "A " is the account "A".
        if (c.first == c.first.trimmed()) {
            // The 301-character value is compared only for being distinct, because account numbers
            // longer than 22 characters follow a rule of their own, shown by the card token below.
            if (c.first.size() <= 22)
                expect(accountID(c.first), c.firstWritten);
            EXPECT_NE(accountID(c.first), accountID(c.second));
        }
    }
    // An account number past OFX's 22 characters (a card token) is the number importers know
    // the account by: written whole.
    m_options.Encoding = QStringLiteral("Western");
    const QString token = QStringLiteral("11111111UUIDUUIDUUID111111111111");
    TParsedAccount* tokenAccount = Account(TParsedAccount::kTypeCreditCard, token);
    EXPECT_EQ(Value(Lines([tokenAccount](TOFXWriter& w, TOFXOutput& out) {
                        w.AddAccountHeader(out, tokenAccount);
                    }),
                    "<ACCTID>")
                  .toStdString(),
              token.toStdString());

    // A reference that reads as the hash written for another one still gets one of its own.
    TOFXWriter writer = Writer();
    // The order matters: the accented reference is written first and takes the hash. The second
    // reference is that very text, plain ASCII that would normally be written unchanged, and it
    // has to give way because the id is already in use in this file.
    TParsedAccount* account = Account(TParsedAccount::kTypeChequing);
    TParsedTransaction* accented = Transaction(account, -1);
    accented->SetReference(QString::fromUtf8("CAF\xC3\x89"));
    const QString hashed = Value(Write(writer, accented), "<FITID>");
    TParsedTransaction* lookalike = Transaction(account, -1);
    lookalike->SetReference(hashed);
    EXPECT_NE(Value(Write(writer, lookalike), "<FITID>"), hashed);
    EXPECT_EQ(writer.Changes().first().toStdString(),
              QString::fromUtf8("FITID \"CAF\xC3\x89\" written as %1").arg(hashed).toStdString());
}

// Fixes the complete block for a bank account. Each value shows a rule: "eur" is written in
// capitals, the bank and branch ids are trimmed but keep their leading zero, and the account's own
// bank id 999 does not appear.
TEST_F(OFXWriterTest, BankStatementBlock)
{
    TParsedAccount* account = Account(TParsedAccount::kTypeChequing);
    account->SetBankID(QStringLiteral("999"));
    account->SetCurrency(QStringLiteral("eur"));
    account->SetBalance(250.5);
    // Gives the statement its date range: DTSTART, DTEND and DTASOF all come from this one
    // transaction. It is not written itself, since AddTransaction is not called.
    Transaction(account, -1);
    m_options.DefaultBankID = QStringLiteral(" 026009593 ");
    m_options.BranchID = QStringLiteral(" 77 ");
    // The calls must come in this order, as each footer closes what its header opened, the type
    // group outside and the statement inside. Transactions belong between AddAccountHeader and
    // AddAccountFooter.
    const auto statement = [account](TOFXWriter& w, TOFXOutput& out) {
        w.AddAccountTypeHeader(out, account);
        w.AddAccountHeader(out, account);
        w.AddAccountFooter(out, account);
        w.AddAccountTypeFooter(out, account);
    };
    // The source's own bank id gives way to the default one; the number is written as it is.
    EXPECT_EQ(Lines(statement), QStringList({"<BANKMSGSRSV1>",
                                             "<STMTTRNRS>",
                                             "<TRNUID>0",
                                             "<STATUS>",
                                             "<CODE>0",
                                             "<SEVERITY>INFO",
                                             "<MESSAGE>OK",
                                             "</STATUS>",
                                             "<STMTRS>",
                                             "<CURDEF>EUR",
                                             "<BANKACCTFROM>",
                                             "<BANKID>026009593",
                                             "<BRANCHID>77",
                                             "<ACCTID>12-345",
                                             "<ACCTTYPE>CHECKING",
                                             "</BANKACCTFROM>",
                                             "<BANKTRANLIST>",
                                             "<DTSTART>20240131130000.000[-5]",
                                             "<DTEND>20240131130000.000[-5]",
                                             "</BANKTRANLIST>",
                                             "<LEDGERBAL>",
                                             "<BALAMT>250.50",
                                             "<DTASOF>20240131130000.000[-5]",
                                             "</LEDGERBAL>",
                                             "</STMTRS>",
                                             "</STMTTRNRS>",
                                             "</BANKMSGSRSV1>"}));

    // A blank default bank id counts as none and gives the built-in 122000661, not the account's
    // 999. The balance in the options replaces the account's 250.50, and the forced currency
    // replaces EUR.
    m_options.DefaultBankID = QStringLiteral("  ");
    m_options.Balance = -3;
    m_options.ForceCurrency = true;
    m_options.DefaultCurrency = QStringLiteral("cad");
    const QStringList lines = Lines(statement);
    EXPECT_TRUE(lines.contains(QStringLiteral("<BANKID>122000661")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<CURDEF>CAD")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<BALAMT>-3.00")));
}

// The account type selects a whole family of tags, from the message group down to the account
// block. Whole lines are compared, so the absence of STMTRS can be checked although CCSTMTRS
// contains the same letters.
TEST_F(OFXWriterTest, StatementTagsFollowTheAccountType)
{
    struct TCase {
        const char* name;
        quint8 type;
        const char* targetRawType;
        QStringList expected;
        QStringList absent;
    };
    // An empty target type leaves the account unmapped. An investment statement has its DTASOF but
    // no LEDGERBAL, and a card has neither a bank id nor an ACCTTYPE. The last case is a checking
    // account mapped to a card, and nothing of the checking form may remain.
    const TCase cases[] = {
        {"savings", 8, "", {"<BANKMSGSRSV1>", "<STMTRS>", "<ACCTTYPE>SAVINGS"}, {}},
        {"credit line", 7, "", {"<STMTRS>", "<ACCTTYPE>CREDITLINE"}, {}},
        {"cash", 3, "", {"<STMTRS>", "<ACCTTYPE>CHECKING"}, {}},
        {"credit card",
         2,
         "",
         {"<CREDITCARDMSGSRSV1>", "<CCSTMTTRNRS>", "<CCSTMTRS>", "<CCACCTFROM>", "<BANKTRANLIST>",
          "<LEDGERBAL>"},
         {"<BANKID>122000661", "<ACCTTYPE>CHECKING"}},
        {"investment",
         4,
         "",
         {"<INVSTMTMSGSRSV1>", "<INVSTMTTRNRS>", "<INVSTMTRS>", "<DTASOF>20240131130000.000[-5]",
          "<INVACCTFROM>", "<BROKERID>1", "<INVTRANLIST>", "<INVBANKTRAN>", "<SUBACCTFUND>CASH"},
         {"<LEDGERBAL>", "<ACCTTYPE>CHECKING"}},
        // mapped to a card: group and statement agree on the mapped kind
        {"checking mapped to card",
         1,
         "CREDITCARD",
         {"<CREDITCARDMSGSRSV1>", "<CCSTMTRS>", "<ACCTID>44-44"},
         {"<STMTRS>", "<ACCTTYPE>CHECKING"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TParsedAccount* account = Account(c.type);
        account->SetTargetAccountRawType(QString::fromUtf8(c.targetRawType));
        // Only a mapped account gets a target id; the 44-44 expected in ACCTID shows that it
        // replaces the account's own 12-345.
        if (*c.targetRawType) {
            account->SetTargetAccountID(QStringLiteral("44-44"));
        }
        // Goes through the workflow and not through single writer calls, so the tags around the
        // statement are chosen by the same code that saves a real file.
        const QStringList lines =
            OFXTestFile::Lines(OFXTestFile::SavedFile(m_options, {Transaction(account, -1)}));
        for (const QString& line : c.expected) {
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        }
        for (const QString& line : c.absent) {
            EXPECT_FALSE(lines.contains(line)) << line.toStdString();
        }
    }
    // An account without a type is written as the default type, a checking account.
    TParsedAccount* untyped = Account(TParsedAccount::kTypeNone);
    const QStringList lines =
        Lines([untyped](TOFXWriter& w, TOFXOutput& out) { w.AddAccountHeader(out, untyped); });
    EXPECT_TRUE(lines.contains(QStringLiteral("<STMTRS>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<ACCTTYPE>CHECKING")));
}

TEST_F(OFXWriterTest, CloseAllTagsClosesEveryLeaf)
{
    // The buffer is shared by the four calls, but each of them makes a new writer, so a change to
    // CloseAllTags takes effect with the next tag. The last argument closes a single tag even when
    // the option is off. Values are trimmed, and a blank one writes no line at all, which is why
    // four calls give three lines.
    TOFXOutput out(m_options.Encoding);
    m_options.CloseAllTags = true;
    Writer().AddOFXTag(out, u"<CODE>", u" 0 ", false);
    Writer().AddOFXTag(out, u"<NAME>", u"  ", true);
    m_options.CloseAllTags = false;
    Writer().AddOFXTag(out, u"<CODE>", u"1", false);
    Writer().AddOFXTag(out, u"<CODE>", u"2", true);
    EXPECT_EQ(OFXTestFile::Lines(out.Bytes()),
              QStringList({"<CODE>0</CODE>", "<CODE>1", "<CODE>2</CODE>"}));
}

// The two list wrappers appear once around all securities. The second security has an empty
// ticker, so its TICKER line is left out, while the other elements keep their order.
TEST_F(OFXWriterTest, SecurityList)
{
    const QStringList lines = Lines([](TOFXWriter& w, TOFXOutput& out) {
        w.OFXSecurities(out, {{"0", "CUSIP", "Acme & Sons", "ACME"}, {"1", "X", "B", ""}});
    });
    EXPECT_EQ(lines, QStringList({"<SECLISTMSGSRSV1>",
                                  "<SECLIST>",
                                  "<MFINFO>",
                                  "<SECINFO>",
                                  "<SECID>",
                                  "<UNIQUEID>0",
                                  "<UNIQUEIDTYPE>CUSIP",
                                  "</SECID>",
                                  "<SECNAME>Acme &amp; Sons",
                                  "<TICKER>ACME",
                                  "</SECINFO>",
                                  "<MFTYPE>OTHER",
                                  "</MFINFO>",
                                  "<MFINFO>",
                                  "<SECINFO>",
                                  "<SECID>",
                                  "<UNIQUEID>1",
                                  "<UNIQUEIDTYPE>X",
                                  "</SECID>",
                                  "<SECNAME>B",
                                  "</SECINFO>",
                                  "<MFTYPE>OTHER",
                                  "</MFINFO>",
                                  "</SECLIST>",
                                  "</SECLISTMSGSRSV1>"}));
}

// Tests the encoder alone, without the writer's cleaning. That is why Western gives the euro sign
// as byte 80 here, although a name containing it is written with a question mark: the writer
// reduces values to ASCII before they get this far.
TEST_F(OFXWriterTest, LinesAreWrittenInTheChosenEncoding)
{
    // A euro sign, two Hebrew letters and a Japanese character, so that each code page can hold
    // some of the text but not all of it.
    const QString text = QString::fromUtf8("\xE2\x82\xAC \xD7\xA9\xD7\x9C \xE6\x97\xA5");
    const QString ascii = QStringLiteral("a\x7f\\~");
    const QString emoji = QStringLiteral("\U0001F600");
    // ASCII stays as it is but in Japanese, whose code page moves DEL.
    const QByteArray asIs("a\x7f\\~");
    // A character that a code page lacks becomes one question mark, even the emoji, which takes
    // two UTF-16 units. Only "Unicode" starts with a byte-order mark; "UTF8" writes the same text
    // without one.
    const struct {
        const char* encoding;
        QByteArray mark, text, ascii, emoji;
    } cases[] = {
        {"Western", "", "\x80 ?? ?", asIs, "?"},
        {"Unicode", "\xEF\xBB\xBF", text.toUtf8(), asIs, emoji.toUtf8()},
        {"UTF8", "", text.toUtf8(), asIs, emoji.toUtf8()},
        {"Hebrew", "", "\x80 \xF9\xEC ?", asIs, "?"},
        {"Japanese", "", "? ?? \x93\xFA", "a\x1c\\~", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        TOFXOutput out{QString::fromUtf8(c.encoding)};
        out.AddLine(text);
        // A line in pieces gives the bytes of the line whole; a character the code page lacks
        // changes neither the rest of its line nor the lines after it.
        out.AddLine({QStringView(text).left(3), QStringView(text).mid(3)});
        // The emoji ends this line and plain ASCII follows on the next, so an encoder left in a
        // bad state by the failed character would show up there.
        out.AddLine({ascii, emoji});
        out.AddLine(ascii);
        EXPECT_EQ(out.Bytes(), c.mark + c.text + "\r\n" + c.text + "\r\n" + c.ascii + c.emoji +
                                   "\r\n" + c.ascii + "\r\n");
    }
}

// Handed to a file as they come, the bytes are those kept without one; a write that fails is
// reported at the end.
TEST_F(OFXWriterTest, LinesGoToAFileInBlocks)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("out.ofx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    TOFXOutput kept(QStringLiteral("Unicode"));
    TOFXOutput written(QStringLiteral("Unicode"), &file);
    // Around 369,000 bytes in total, enough to make the output pass blocks on to the file before
    // the end. With only a few lines everything could still be in the buffer, and the size
    // comparison below would fail.
    for (int i = 0; i < 20000; ++i) {
        const QString line = QStringLiteral("<MEMO>Caf\u00e9 %1").arg(i);
        kept.AddLine(line);
        written.AddLine(line);
    }
    EXPECT_LT(written.Bytes().size(), kept.Bytes().size());
    // Flush hands over the rest and empties the buffer. Until it has been called the file may lack
    // its last lines, so it must come before the file is closed.
    EXPECT_TRUE(written.Flush());
    EXPECT_TRUE(written.Bytes().isEmpty());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kept.Bytes());
    // An output without a file has nothing to hand over, and its Flush reports success.
    EXPECT_TRUE(kept.Flush());

    // The file is open for reading only at this point, so every write to it fails. Adding a line
    // reports nothing by itself; the caller learns of the failure from Flush, and still does after
    // adding more.
    TOFXOutput failing(QStringLiteral("Western"), &file);
    failing.AddLine(u"<OFX>");
    EXPECT_FALSE(failing.Flush());
    failing.AddLine(u"</OFX>");
    EXPECT_FALSE(failing.Flush());
}

TEST_F(OFXWriterTest, ListsAndAccountTypes)
{
    // The old entry shows that the list is replaced and not extended. Its positions must match the
    // target constants, since a position in the list is used as a target.
    QStringList targets{QStringLiteral("old")};
    TOFXWriter::FillOFXVersions(targets);
    // Stops the test on a wrong size, because the lookups by position below would otherwise run
    // past the end.
    ASSERT_EQ(targets.size(), 11);
    EXPECT_EQ(targets.at(TOFXWriterOptions::kYNAB), QStringLiteral("YNAB"));
    EXPECT_EQ(targets.at(TOFXWriterOptions::kDominioContabil),
              QString::fromUtf8("Dom\xC3\xADnio Cont\xC3\xA1"
                                "bil"));
    EXPECT_EQ(targets.at(TOFXWriterOptions::kSimplyAccounting),
              QStringLiteral("Simply Accounting"));

    QStringList currencies;
    TOFXWriter::FillCurrencies(currencies);
    EXPECT_EQ(currencies.size(), 176);
    EXPECT_EQ(currencies.mid(0, 7), QStringList({"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL"}));
    EXPECT_EQ(currencies.last(), QStringLiteral("ETH"));
    EXPECT_EQ(currencies, TCurrencyList::OfferedCodes());

    // Descriptive names are accepted as well as the OFX words. A name that fits no kind, such as
    // Brokerage, becomes CHECKING, as does CASH.
    const std::pair<const char*, const char*> types[] = {{"Business Checking", "CHECKING"},
                                                         {"SAVINGS", "SAVINGS"},
                                                         {"CREDITLINE", "CREDITLINE"},
                                                         {"MasterCard", "CREDITCARD"},
                                                         {"INVST", "INVESTMENT"},
                                                         {"Brokerage", "CHECKING"},
                                                         {"CASH", "CHECKING"}};
    for (const auto& [raw, ofx] : types) {
        EXPECT_EQ(TOFXWriter::OFXAccountType(QString::fromUtf8(raw)), QString::fromUtf8(ofx))
            << raw;
    }
    EXPECT_EQ(TOFXWriter::GetDefaultAccountID(), QStringLiteral("10000001"));
    EXPECT_EQ(TOFXWriter::GetDefaultAccountType(), QStringLiteral("CHECKING"));
    const TOFXWriterOptions defaults;
    EXPECT_EQ(defaults.DefaultBankID, QStringLiteral("122000661"));
    EXPECT_EQ(defaults.DefaultCurrency, QStringLiteral("USD"));
}

// Each writer keeps its options, its FITID counter and its time zone to itself: files written
// side by side come out as each would alone.
TEST_F(OFXWriterTest, WritersUsedTogetherWriteWhatEachWritesAlone)
{
    // The same transactions go to both writers and are used again in each run, so the comparison
    // also relies on writing leaving them unchanged.
    TParsedAccount* account = Account(TParsedAccount::kTypeChequing);
    account->SetBalance(10);
    QList<TParsedTransaction*> transactions = {
        Transaction(account, -12.5, QStringLiteral("Caf\u00e9 & Co")),
        Transaction(account, 40, QStringLiteral("Salary"), QStringLiteral("March")),
        Transaction(account, -7, QStringLiteral("Corner shop"))};
    transactions.at(1)->SetDate(0); // dated by the clock
    // Splits the two option sets: the first writer accepts the text and types the payment CHECK,
    // the second refuses it.
    transactions.at(2)->SetCheckNum(QStringLiteral("A-1"));

    TOFXWriterOptions first = OFXTestFile::PinnedOptions();
    TOFXWriterOptions second;
    second.Target = TOFXWriterOptions::kDominioContabil;
    second.Encoding = QStringLiteral("Unicode");
    second.CloseAllTags = true;
    second.Balance = 99;
    second.DefaultBankID = QStringLiteral("026009593");
    second.ForceCurrency = true;
    second.DefaultCurrency = QStringLiteral("EUR");
    second.NonNumericChecks = false;
    second.MemoLimit = 3;
    second.Clock = [] { return QDateTime(QDate(2023, 7, 1), QTime(8, 0), QTimeZone(2 * 3600)); };

    // One statement per writer, each step taken by every writer in turn.
    const auto write = [&](const QList<TOFXWriterOptions>& options) {
        std::vector<TOFXWriter> writers(options.begin(), options.end());
        // A deque builds each output in place and does not relocate it when more are added, so the
        // output type need not be movable. Output i belongs to writer i and uses the same
        // encoding.
        std::deque<TOFXOutput> files;
        for (const TOFXWriterOptions& o : options)
            files.emplace_back(o.Encoding);
        // Runs one step for all writers before the next step begins. This interleaving is the
        // point of the test: state shared between writers would be mixed up here but not when each
        // runs alone.
        const auto step = [&](const auto& call) {
            for (std::size_t i = 0; i < writers.size(); ++i)
                call(writers[i], files[i]);
        };
        step([](TOFXWriter& w, TOFXOutput& lines) { w.AddOFXHeader(lines, QString()); });
        step([&](TOFXWriter& w, TOFXOutput& lines) {
            w.AddAccountTypeHeader(lines, account);
            w.AddAccountHeader(lines, account);
        });
        for (TParsedTransaction* t : transactions)
            step([t](TOFXWriter& w, TOFXOutput& lines) { w.AddTransaction(lines, t); });
        step([&](TOFXWriter& w, TOFXOutput& lines) {
            w.AddAccountFooter(lines, account);
            w.AddAccountTypeFooter(lines, account);
            w.AddOFXFooter(lines);
        });
        QList<QByteArray> bytes;
        for (std::size_t i = 0; i < writers.size(); ++i)
            bytes.append(files[i].Bytes());
        return bytes;
    };
    // The single runs give the reference bytes. Each call to write builds new writers, so nothing
    // carries over into the joint run.
    const QByteArray firstAlone = write({first}).at(0);
    const QByteArray secondAlone = write({second}).at(0);
    EXPECT_EQ(write({first, second}), QList<QByteArray>({firstAlone, secondAlone}));

    // The two files differ wherever their options do.
    const auto expectLines = [](const QByteArray& file, std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            EXPECT_TRUE(file.contains(QByteArray(line) + "\r\n")) << line;
    };
    // The FITID ends in 3 for the third transaction. A counter shared by both writers would have
    // reached 5 by then in the joint run. The clock date comes from the transaction dated zero.
    expectLines(firstAlone, {"<FITID>R202403151020304563", "<DTPOSTED>20240315102030.000[-5]",
                             "<TRNTYPE>CHECK", "<BALAMT>10.00"});
    // Each line reflects an option of the second set: its own clock and zone, closed tags, the
    // bank id, the forced currency, the balance of 99 in place of the account's 10, and "March"
    // cut to three characters.
    expectLines(secondAlone,
                {"<DTPOSTED>20230701080000[2]</DTPOSTED>", "<FITID>R202307010800000003</FITID>",
                 "<BANKID>026009593</BANKID>", "<CURDEF>EUR</CURDEF>", "<BALAMT>99.00</BALAMT>",
                 "<MEMO>Mar</MEMO>"});
    EXPECT_TRUE(secondAlone.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(secondAlone.contains("<TRNTYPE>CHECK"));
    EXPECT_FALSE(secondAlone.contains("<MESSAGE>"));
}

} // namespace
