// SPDX-License-Identifier: AGPL-3.0-or-later
// Every statement of the corpus, written as a PDF by each producer, loaded through the conversion
// workflow with each PDF back-end, in the year it was printed and years later, and converted to
// OFX; the transactions read back from the OFX file must be exactly the ones the statement prints,
// each in the account it is printed under.
#include "StatementCorpus.h"

#include "app/workflow/ConversionWorkflow.h"
#include "app/workflow/StartupSettings.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"
#include "recognition/DayValue.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The statements were printed in kStatementYear; they are converted that year, and years later
// when the year field (this year by default) no longer says which year rows without one are in.
constexpr int kYearsLater = 6;

struct TCase {
    StatementCorpus::TStatement statement;
    QString library; // caption in the PDF library list
    int convertedIn; // this year and the year field at conversion
    PdfGenerator::TProducer producer = PdfGenerator::TProducer::Qt;
};

std::string Name(const TCase& c)
{
    return std::string(c.statement.name) + '_' + PdfGenerator::Name(c.producer) + '_' +
           c.library.toStdString() + "_ConvertedIn" + std::to_string(c.convertedIn);
}

void PrintTo(const TCase& c, std::ostream* os)
{
    *os << Name(c);
}

std::vector<TCase> Cases()
{
    std::vector<TCase> cases;
    for (const StatementCorpus::TBuilder build : StatementCorpus::All())
        for (const PdfGenerator::TProducer producer : PdfGenerator::Producers())
            for (const char* library : {"MuPDF", "Poppler"})
                for (const int year : {StatementCorpus::kStatementYear,
                                       StatementCorpus::kStatementYear + kYearsLater})
                    cases.push_back({build(), QString::fromLatin1(library), year, producer});
    return cases;
}

// One transaction as a line that sorts by account and date and reads well in a failure message.
// `account` is empty for the one account of a statement that prints one.
QString Line(const QString& account, const QDate& date, qint64 cents, const QString& checkNum,
             const QString& memo)
{
    return QStringLiteral("%1%2 %3%4.%5 check:%6 memo:%7")
        .arg(account.isEmpty() ? QString() : QStringLiteral("account:%1 ").arg(account),
             date.toString(Qt::ISODate), cents < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::llabs(cents) / 100)
        .arg(std::llabs(cents) % 100, 2, 10, QChar(u'0'))
        .arg(checkNum.isEmpty() ? QStringLiteral("-") : checkNum, memo.simplified());
}

QString Line(const StatementCorpus::TExpectedTransaction& t)
{
    return Line(t.account, t.date, t.cents, t.checkNum, t.memo);
}

std::string Joined(QStringList lines)
{
    lines.sort();
    return lines.join(u'\n').toStdString();
}

// The value of a leaf element in one STMTTRN block of the SGML file the writer makes: the rest
// of the line after the tag, entities decoded.
QString Leaf(const QString& block, const QString& tag)
{
    const QRegularExpression re(u'<' + tag + QStringLiteral(">([^\r\n<]*)"));
    const QRegularExpressionMatch match = re.match(block);
    return match.hasMatch() ? QString(match.captured(1))
                                  .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                  .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                  .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                            : QString();
}

// The transactions of every statement in the file; each names the ACCTID of its statement when
// the file holds more than one.
QStringList ReadBack(const QString& ofx)
{
    QStringList lines;
    static const QRegularExpression statementStart(QStringLiteral("<(?:CC)?STMTRS>"));
    const QStringList statements = ofx.split(statementStart);
    for (qsizetype s = 1; s < statements.size(); ++s) {
        const QStringList blocks = statements[s].split(QStringLiteral("<STMTTRN>"));
        const QString account =
            statements.size() > 2 ? Leaf(blocks[0], QStringLiteral("ACCTID")) : QString();
        for (qsizetype i = 1; i < blocks.size(); ++i) {
            const QString& block = blocks[i];
            const QDate date =
                QDate::fromString(Leaf(block, QStringLiteral("DTPOSTED")).left(8), u"yyyyMMdd");
            const qint64 cents =
                std::llround(Leaf(block, QStringLiteral("TRNAMT")).toDouble() * 100.0);
            lines << Line(account, date, cents, Leaf(block, QStringLiteral("CHECKNUM")),
                          Leaf(block, QStringLiteral("MEMO")));
        }
    }
    return lines;
}

// Statements the recognition does not read right yet as one producer wrote them, and what goes
// wrong. Such a case is skipped while its output differs, and fails once it converts right, so
// that its mark goes.
struct TKnownFault {
    const char* statement;
    PdfGenerator::TProducer producer;
    const char* library; // nullptr: read by either library
    int convertedIn;     // 0: in either year
    const char* fault;
};

const std::vector<TKnownFault> kKnownFaults = {};

class StatementCorpusTest : public testing::TestWithParam<TCase> {};

constexpr std::string_view kNotWritten = "the PDF could not be written";

// What the statement came to: the transactions of the OFX file written from it, and why the
// workflow read nothing when it did not.
std::string Converted(const TCase& c)
{
    QTemporaryDir dir;
    const QString pdf =
        dir.filePath(QString::fromLatin1(c.statement.name) + QStringLiteral(".pdf"));
    const QString ofx = dir.filePath(QStringLiteral("out.ofx"));
    QString error;
    if (!PdfGenerator::Write(pdf, c.statement.pages, c.producer, &error))
        return std::string(kNotWritten) + ": " + error.toStdString();
    QStringList read;
    {
        TConversionWorkflow workflow;
        // Converted in that year: it is this year, the current year and the year to use, and
        // no day of it is still to come.
        TStartupSettings::PinToday(DateToDayValue(QDate(c.convertedIn, 12, 31)));
        workflow.Dates() = TDateContext(c.convertedIn);
        workflow.PDFLibrary = TPDFLibraries::IndexOfCaption(c.library);
        workflow.Year = c.convertedIn;
        workflow.OpenStatementFile(pdf);
        for (const TLoadReport& report : workflow.LoadReports()) {
            if (!report.Problem.isEmpty())
                read << QStringLiteral("problem: ") + report.Problem;
            if (report.PDFLibrary != c.library)
                read << QStringLiteral("read by ") + report.PDFLibrary;
        }
        if (!workflow.SaveOFXFile(ofx))
            return "not saved: " + workflow.SaveError().toStdString();
    }
    read << ReadBack(QString::fromLatin1(TestEnvironment::ReadFileBytes(ofx)));
    return Joined(read);
}

// Why the case is known not to convert right; nullptr when it should.
const char* KnownFault(const TCase& c)
{
    for (const TKnownFault& known : kKnownFaults)
        if (c.statement.name == std::string_view(known.statement) && c.producer == known.producer &&
            (!known.library || c.library == QLatin1String(known.library)) &&
            (known.convertedIn == 0 || c.convertedIn == known.convertedIn))
            return known.fault;
    return nullptr;
}

TEST_P(StatementCorpusTest, ConvertsToExactlyThePrintedTransactions)
{
    const TCase& c = GetParam();
    ASSERT_GE(TPDFLibraries::IndexOfCaption(c.library), 0);

    QStringList expected;
    for (const StatementCorpus::TExpectedTransaction& t : c.statement.expected)
        expected << Line(t);
    const std::string printed = Joined(expected);
    const std::string read = Converted(c);
    // Asked only then: the interpreter takes longer than a PDF drawn before.
    if (read.starts_with(kNotWritten) && !PdfGenerator::CanWrite(c.producer))
        return TestEnvironment::Missing(PdfGenerator::Requirement(c.producer));
    if (const char* fault = KnownFault(c)) {
        ASSERT_NE(read, printed) << "converts right now: remove its mark from kKnownFaults";
        GTEST_SKIP() << "known fault: " << fault << "\nread:\n"
                     << read << "\nprinted:\n"
                     << printed;
    }
    EXPECT_EQ(read, printed);
}

INSTANTIATE_TEST_SUITE_P(Corpus, StatementCorpusTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TCase>& test) {
                             return Name(test.param);
                         });

// The corpus above proves nothing of a producer whose PDF is another's: each file names the
// program that wrote it.
TEST(StatementProducerTest, EachProducerWritesItsOwnPdf)
{
    const std::pair<PdfGenerator::TProducer, QByteArray> producers[] = {
        {PdfGenerator::TProducer::Cairo, "/Producer (cairo "},
        {PdfGenerator::TProducer::ReportLab, "/Producer (ReportLab "},
        {PdfGenerator::TProducer::WeasyPrint, "/Producer (WeasyPrint "},
    };
    QTemporaryDir dir;
    const std::vector<PdfGenerator::TPage> pages = StatementCorpus::CreditCard().pages;
    for (const auto& [producer, mark] : producers) {
        SCOPED_TRACE(PdfGenerator::Name(producer));
        if (!PdfGenerator::CanWrite(producer)) {
            TestEnvironment::Missing(PdfGenerator::Requirement(producer));
            continue;
        }
        const QString pdf = dir.filePath(QString::fromLatin1(PdfGenerator::Name(producer)));
        QString error;
        ASSERT_TRUE(PdfGenerator::Write(pdf, pages, producer, &error)) << error.toStdString();
        EXPECT_TRUE(TestEnvironment::ReadFileBytes(pdf).contains(mark));
    }
}

// A page whose last row is one column title printed in two pieces, under a table whose title row
// was already read: joining the two pieces leaves the walk with no element after them.
struct TSplitTitleCase {
    const char* name;
    QString first;
    QString second;
    QString library;
};

void PrintTo(const TSplitTitleCase& c, std::ostream* os)
{
    *os << c.name << '_' << c.library.toStdString();
}

StatementCorpus::TStatement EndsInSplitTitle(const TSplitTitleCase& c)
{
    StatementCorpus::TStatement statement;
    statement.name = c.name;
    PdfGenerator::TPage page;
    page.Text(36, 36, QStringLiteral("MEADOW CREEK BANK"), 14)
        .Row(120, {{36, QStringLiteral("Date")},
                   {110, QStringLiteral("Description")},
                   {480, QStringLiteral("Amount")}})
        .Row(140, {{36, QStringLiteral("03/02/2020")},
                   {110, QStringLiteral("GROCERY OUTLET 114")},
                   {480, QStringLiteral("-45.10")}})
        .Row(160, {{36, QStringLiteral("03/09/2020")},
                   {110, QStringLiteral("PAYROLL DEPOSIT")},
                   {480, QStringLiteral("1,200.00")}})
        .Row(400, {{110, c.first}, {140 + 7 * c.first.size(), c.second}});
    statement.pages = {page};
    statement.expected = {
        {QDate(2020, 3, 2), -4510, QStringLiteral("GROCERY OUTLET 114"), {}, {}},
        {QDate(2020, 3, 9), 120000, QStringLiteral("PAYROLL DEPOSIT"), {}, {}},
    };
    return statement;
}

class SplitTitleAtPageEndTest : public testing::TestWithParam<TSplitTitleCase> {};

TEST_P(SplitTitleAtPageEndTest, TheRowsAboveAreRead)
{
    const TSplitTitleCase& c = GetParam();
    const TCase run{EndsInSplitTitle(c), c.library, StatementCorpus::kStatementYear};
    QStringList expected;
    for (const StatementCorpus::TExpectedTransaction& t : run.statement.expected)
        expected << Line(t);
    EXPECT_EQ(Converted(run), Joined(expected));
}

std::vector<TSplitTitleCase> SplitTitleCases()
{
    const std::pair<const char*, std::pair<const char*, const char*>> titles[] = {
        {"AmOunt", {"Am", "ount"}},
        {"TransDate", {"Trans", "Date"}},
        {"DescripTion", {"Descrip", "tion"}},
        {"AmountMinus", {"Amount", "-"}},
    };
    std::vector<TSplitTitleCase> cases;
    for (const auto& [name, pieces] : titles)
        for (const char* library : {"MuPDF", "Poppler"})
            cases.push_back({name, QString::fromLatin1(pieces.first),
                             QString::fromLatin1(pieces.second), QString::fromLatin1(library)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Walk, SplitTitleAtPageEndTest, testing::ValuesIn(SplitTitleCases()),
                         [](const testing::TestParamInfo<TSplitTitleCase>& test) {
                             return std::string(test.param.name) + '_' +
                                    test.param.library.toStdString();
                         });

} // namespace
