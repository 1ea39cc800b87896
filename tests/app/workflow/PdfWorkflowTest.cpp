// SPDX-License-Identifier: AGPL-3.0-or-later
// PDF statements through the workflow: what reaches the workspace and what is reported, with
// each PDF library.
#include "app/workflow/ConversionWorkflow.h"

#include "PdfGenerator.h"
#include "ShortStatement.h"
#include "app/workflow/StartupSettings.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateContext.h"
#include "recognition/DateHelper.h"
#include "recognition/DayValue.h"
#include "recognition/RegionalSettings.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Compared whole with the reported problem by both scanned-file tests, so a change of even one
// word in the program's message fails them.
const QString kNoTextData =
    QStringLiteral("I could not find any text data in this file. Please make sure it is not "
                   "scanned PDF file, and it has transaction data.");

// The library a choice index names, as the load report gives it.
QString LibraryName(int library)
{
    // Index 0 is MuPDF and every other value counts as Poppler, so the name is right for the two
    // parameters 0 and 1, and for 1 minus either of them.
    return library == 0 ? QStringLiteral("MuPDF") : QStringLiteral("Poppler");
}

// A card statement whose dates all read as day/month and as month/day, and a count of
// instalments ("06/18") in a column of its own that reads only as month/day.
PdfGenerator::TPage AmbiguousDates()
{
    // The cells of a column share the x of its title: 36 for the date, 96 for the description, 330
    // for the instalments and 500 for the amount. "10/06" is 10 June or 6 October, whereas the 18
    // of "06/18" can be no month, so taking that cell for a date would settle the whole statement
    // as month/day.
    PdfGenerator::TPage page;
    page.Text(36, 30, QStringLiteral("BANCO SERRA AZUL"), 14)
        .Row(70, {{36, QStringLiteral("Data")},
                  {96, QStringLiteral("Descrição")},
                  {330, QStringLiteral("Parcela")},
                  {500, QStringLiteral("Valor (R$)")}})
        .Row(90, {{36, QStringLiteral("10/06")},
                  {96, QStringLiteral("LOJAS AURORA")},
                  {500, QStringLiteral("89,90")}})
        .Row(106, {{36, QStringLiteral("01/10")},
                   {96, QStringLiteral("SUPERMERCADO BOM PRECO")},
                   {500, QStringLiteral("245,37")}})
        .Row(122, {{36, QStringLiteral("02/05")},
                   {96, QStringLiteral("CASA DAS TINTAS")},
                   {330, QStringLiteral("06/18")},
                   {500, QStringLiteral("120,30")}});
    return page;
}

// A checking statement of 2021 with an amount read with a letter O for a zero, an amount of two
// decimal points and a day February lacks, between rows that read; its last deposit wraps its
// description onto a second row.
PdfGenerator::TPage RowsThatDoNotRead()
{
    PdfGenerator::TPage page;
    page.Text(36, 30, QStringLiteral("FIRST EXAMPLE BANK"), 14)
        .Row(70, {{36, QStringLiteral("Date")},
                  {110, QStringLiteral("Description")},
                  {330, QStringLiteral("Withdrawals")},
                  {420, QStringLiteral("Deposits")},
                  {500, QStringLiteral("Balance")}});
    // The cells follow the order of the five titles. The balances run on as if every amount had
    // been read, as 987.50 - 10.25 = 977.25 and 977.25 - 5.00 = 972.25, and still the test expects
    // 0.00 for those two rows: an unread amount is not worked out from the balance. The last entry
    // has a description and nothing else, which is how a wrapped line looks.
    const QStringList rows[] = {
        {"01/05/2021", "COFFEE HOUSE", "12.50", "", "987.50"},
        {"01/06/2021", "PHARMACY", "1O.25", "", "977.25"},
        {"01/07/2021", "BOOKSHOP", "5.00.00", "", "972.25"},
        {"02/30/2021", "GROCER", "3.00", "", "969.25"},
        {"01/20/2021", "PAYROLL", "", "1,250.00", "2,219.25"},
        {"", "ACME WIDGETS", "", "", ""},
    };
    // The first row lies 20 below the titles at 70 and the next ones 16 apart, so the six rows
    // stand at 90, 106, 122, 138, 154 and 170.
    double y = 90;
    for (const QStringList& r : rows) {
        page.Row(y, {{36, r[0]}, {110, r[1]}, {330, r[2]}, {420, r[3]}, {500, r[4]}});
        y += 16;
    }
    return page;
}

// The parameter is the library index, so each test runs once per library. The common input files
// are written once for the suite into one temporary folder, while GoogleTest builds a new fixture,
// and with it a new workflow, for every test. A test that writes a file of its own into the folder
// has to use a name the common files do not have.
class PdfWorkflowTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        // Comes first because File() dereferences this pointer.
        dir = std::make_unique<QTemporaryDir>();
        // A page without any text, as a scanned statement gives.
        ASSERT_TRUE(PdfGenerator::Write(File("scanned.pdf"), {PdfGenerator::TPage{}}));
        // Column titles with no row beneath them: the page has text, unlike the scanned one, but
        // nothing that makes a transaction table.
        PdfGenerator::TPage page;
        page.Row(70, {{36, QStringLiteral("Date")}, {96, QStringLiteral("Description")}});
        ASSERT_TRUE(PdfGenerator::Write(File("plain.pdf"), {page}));
        ASSERT_TRUE(PdfGenerator::Write(File("statement.pdf"), {ShortStatement()}));
        ASSERT_TRUE(PdfGenerator::Write(File("ambiguous.pdf"), {AmbiguousDates()}));
        ASSERT_TRUE(PdfGenerator::Write(File("unread.pdf"), {RowsThatDoNotRead()}));
        // The file is closed when this local object goes out of scope at the end of the function,
        // so its two transactions are on disk before the first test opens it.
        QFile qif(File("before.qif"));
        ASSERT_TRUE(qif.open(QIODevice::WriteOnly));
        qif.write("!Type:Bank\nD12/30/2020\nT-3.00\nPBakery\n^\nD12/31/2020\nT-4.00\nPCafe\n^\n");
    }
    // Destroying the QTemporaryDir deletes the folder with its files once the last test of the
    // suite has run.
    static void TearDownTestSuite() { dir.reset(); }
    static QString File(const char* name) { return dir->filePath(QString::fromUtf8(name)); }
    static std::unique_ptr<QTemporaryDir> dir;

    // The library is chosen before the test body runs, so it is in place for the first file that
    // is opened.
    void SetUp() override { m_workflow.PDFLibrary = GetParam(); }

    TConversionWorkflow m_workflow;
};

std::unique_ptr<QTemporaryDir> PdfWorkflowTest::dir;

TEST_P(PdfWorkflowTest, TransactionsFollowTheWorkspaceInStatementOrder)
{
    // The year is given before the files are opened, because it has to be known when their dates
    // are read.
    m_workflow.AdjustYear(2021);
    m_workflow.OpenStatementFile(File("before.qif"));
    m_workflow.OpenStatementFile(File("statement.pdf"));

    // Stops the test here if a report is missing, since the at(1) that follows needs two of them.
    ASSERT_EQ(m_workflow.LoadReports().size(), 2);
    // The reports come in the order in which the files were opened: 0 is the QIF file and 1 the
    // PDF.
    const TLoadReport& report = m_workflow.LoadReports().at(1);
    EXPECT_TRUE(report.Read);
    EXPECT_EQ(report.Problem, QString());
    EXPECT_EQ(report.PDFLibrary, LibraryName(GetParam()));
    // A QIF file goes through no PDF library, so its report names none.
    EXPECT_TRUE(m_workflow.LoadReports().at(0).PDFLibrary.isEmpty());
    EXPECT_EQ(report.Transactions, 3);
    const TTransactionList& all = m_workflow.Transactions();
    // Two transactions from the QIF file and three from the PDF. The statement's own therefore
    // start at index 2, behind the ones that were there before.
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.at(0)->Amount(), -3.0);
    // A transaction's date is a number of days counted from 30 December 1899, so that 2 is 1
    // January 1900. Any fraction is a time of day, which the cast to an integer drops.
    const QDate dayZero(1899, 12, 30);
    const QDate dates[] = {QDate(2021, 1, 5), QDate(2021, 1, 9), QDate(2021, 1, 12)};
    const double amounts[] = {-12.5, 1250.0, -200.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TParsedTransaction* T = all.at(2 + i).get();
        EXPECT_EQ(dayZero.addDays(static_cast<qint64>(T->Date())), dates[i]);
        EXPECT_DOUBLE_EQ(T->Amount(), amounts[i]);
        // The grid rows and the transactions run in parallel: the same index gives the same
        // object, not a copy of it.
        EXPECT_EQ(m_workflow.Rows().at(2 + i).Transaction, T);
        // Row() counts from 1 over the whole workspace: the statement's first transaction has
        // index 2 and row 3.
        EXPECT_EQ(T->Row(), 3 + i);
    }
    // The payees made from the statement's memos are offered in the payee mapping.
    QStringList inputs;
    for (const TMappingRow& row : m_workflow.TextMappings.PayeeMapping.Rows())
        inputs.append(row.Input);
    EXPECT_TRUE(inputs.contains(all.at(2)->Payee())) << inputs.join(u'|').toStdString();
}

TEST_P(PdfWorkflowTest, AFileWithoutTextDataIsReadAndReported)
{
    m_workflow.OpenStatementFile(File("scanned.pdf"));
    ASSERT_EQ(m_workflow.LoadReports().size(), 1);
    const TLoadReport& report = m_workflow.LoadReports().first();
    // Read and Problem are independent. The file could be opened and gone through, so it counts as
    // read, although it gave nothing and the report has a message about it.
    EXPECT_TRUE(report.Read);
    EXPECT_EQ(report.PDFLibrary, LibraryName(GetParam()));
    EXPECT_EQ(report.Transactions, 0);
    EXPECT_EQ(report.Problem, kNoTextData);
    EXPECT_TRUE(m_workflow.Transactions().empty());
    EXPECT_TRUE(m_workflow.Rows().isEmpty());
}

// Text without a table is told apart from a scanned file, and the other library is suggested.
TEST_P(PdfWorkflowTest, AFileWithTextButNoTableSaysSoAndNamesTheOtherLibrary)
{
    m_workflow.OpenStatementFile(File("plain.pdf"));
    ASSERT_EQ(m_workflow.LoadReports().size(), 1);
    const TLoadReport& report = m_workflow.LoadReports().first();
    EXPECT_TRUE(report.Read);
    EXPECT_EQ(report.Transactions, 0);
    // The library suggested is the one not in use: parameter 0 gives 1 - 0 = 1, Poppler, and
    // parameter 1 gives 0, MuPDF.
    EXPECT_EQ(report.Problem,
              QStringLiteral("This PDF file holds text, but I could not find a transaction table "
                             "in it. Try reading it with the other PDF library, %1; if that finds "
                             "none either, please report the file so that its layout can be "
                             "learnt.")
                  .arg(LibraryName(1 - GetParam())));
}

// The report is about the file alone: what the workspace held before stays and does not hide it.
TEST_P(PdfWorkflowTest, AFileWithoutTextDataIsReportedAfterEarlierLoads)
{
    m_workflow.OpenStatementFile(File("before.qif"));
    m_workflow.OpenStatementFile(File("scanned.pdf"));
    ASSERT_EQ(m_workflow.LoadReports().size(), 2);
    const TLoadReport& report = m_workflow.LoadReports().at(1);
    EXPECT_TRUE(report.Read);
    // Counts what this file added, not what the workspace holds, which is still the two
    // transactions of the QIF file.
    EXPECT_EQ(report.Transactions, 0);
    EXPECT_EQ(report.Problem, kNoTextData);
    EXPECT_EQ(m_workflow.Transactions().size(), 2u);
    EXPECT_EQ(m_workflow.Rows().size(), 2);
}

TEST_P(PdfWorkflowTest, AProtectedFileGivesItsOwnReasonInsteadOfNoText)
{
    // Encryption depends on a tool that may not be installed, so this is asked before Encrypt is
    // called, and without the tool the test ends here.
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    // The source is the file without a table, which has a message of its own when it can be read.
    // Getting the password message instead shows that the protection was noticed before any text
    // was looked for.
    ASSERT_TRUE(PdfGenerator::Encrypt(File("plain.pdf"), File("locked.pdf"), QStringLiteral("pw")));
    m_workflow.OpenStatementFile(File("locked.pdf"));
    ASSERT_EQ(m_workflow.LoadReports().size(), 1);
    // Unlike a scanned file, a locked one could not be opened at all, so it does not count as
    // read.
    EXPECT_FALSE(m_workflow.LoadReports().first().Read);
    EXPECT_EQ(m_workflow.LoadReports().first().Problem,
              QStringLiteral("The PDF file is protected by a password."));
}

// The input date order field, or without it the regional settings, reads a statement whose own
// dates prove no order; a count elsewhere that reads as a date does not overrule it.
TEST_P(PdfWorkflowTest, TheChosenOrRegionalDateOrderReadsAmbiguousDates)
{
    struct TCase {
        const char* inputDateFormat;
        const char* locale; // regional settings; empty: the pinned US English ones
        const char* dates;  // of "10/06" and "01/10"
    };
    // The second case sets the two sources against each other: the field says M/D/Y and the
    // Brazilian settings day/month, and "10/06" becomes 6 October, so the field wins. The third
    // has the same settings with an empty field and gives 10 June. The last has neither and falls
    // back to the US order.
    const TCase cases[] = {
        {"D/M/Y", "", "2020-06-10 2020-10-01"},
        {"M/D/Y", "pt_BR", "2020-10-06 2020-01-10"},
        {"", "pt_BR", "2020-06-10 2020-10-01"},
        {"", "", "2020-10-06 2020-01-10"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.inputDateFormat) + " in regional settings " + c.locale);
        // The regional settings are shared by the whole process, so what one case sets would
        // otherwise reach the next. The last case expects the US ones right after a case in pt_BR.
        TestEnvironment::ResetEngineState();
        if (*c.locale)
            TRegionalSettings::SetCurrent(
                TRegionalSettings::FromLocale(QLocale(QString::fromLatin1(c.locale))));
        // Each case gets its own workflow in place of the fixture's, made after the settings are
        // in force, so no transaction or date order is carried over from the case before.
        TConversionWorkflow workflow;
        workflow.PDFLibrary = GetParam();
        workflow.AdjustYear(2020);
        workflow.InputDateFormat = QString::fromLatin1(c.inputDateFormat);
        workflow.OpenStatementFile(File("ambiguous.pdf"));
        const TTransactionList& all = workflow.Transactions();
        // All three rows must become transactions, also the one with the instalment count.
        ASSERT_EQ(all.size(), 3u);
        QStringList dates;
        // The third row, "02/05", is left out of the comparison: the first two are enough to tell
        // the orders apart.
        for (int i = 0; i < 2; ++i)
            dates << QDate(1899, 12, 30)
                         .addDays(static_cast<qint64>(all.at(i)->Date()))
                         .toString(Qt::ISODate);
        EXPECT_EQ(dates.join(u' ').toStdString(), c.dates);
    }
}

// Converted in the statement's year and years later, the rows whose amount or date does not read
// are transactions offered unchecked with the reason, named in the load report, and not written.
TEST_P(PdfWorkflowTest, RowsThatDoNotReadAreOfferedUncheckedWithTheReason)
{
    // Every date in the statement is printed with its year, so both passes must give the same 2021
    // dates, whatever year the conversion is run for.
    for (const int year : {2021, 2027}) {
        SCOPED_TRACE(year);
        TestEnvironment::ResetEngineState();
        TConversionWorkflow workflow;
        // Replaces the whole date context, so that its notion of the current year is the one under
        // test and not that of the day the test runs.
        workflow.Dates() = TDateContext(year);
        workflow.PDFLibrary = GetParam();
        workflow.Year = year;
        workflow.OpenStatementFile(File("unread.pdf"));
        ASSERT_EQ(workflow.LoadReports().size(), 1);
        QStringList rows;
        for (const TWorkspaceRow& row : workflow.Rows()) {
            const TParsedTransaction& T = *row.Transaction;
            // One line per grid row: a plus or minus for the check mark, the date, the amount, the
            // memo and, where there is one, the doubt after a slash. The last two texts go in
            // through a single arg call, which fills both places in one pass, so a percent sign in
            // a memo could not be taken for a placeholder.
            rows << QStringLiteral("%1 %2 %3 %4%5")
                        .arg(QChar(row.Checked ? u'+' : u'-'))
                        .arg(QDate(1899, 12, 30)
                                 .addDays(static_cast<qint64>(T.Date()))
                                 .toString(Qt::ISODate))
                        .arg(T.Amount(), 0, 'f', 2)
                        .arg(T.RawMemo(),
                             T.Doubt().isEmpty() ? QString() : QStringLiteral(" / ") + T.Doubt());
        }
        // Where one value fails, the rest of the row is kept: PHARMACY keeps its date and gets
        // 0.00, and GROCER keeps -3.00 and gets 7 January from the BOOKSHOP row above it. The
        // wrapped description joins the PAYROLL memo instead of making a sixth row.
        EXPECT_EQ(rows.join(u'\n').toStdString(),
                  "+ 2021-01-05 -12.50 COFFEE HOUSE\n"
                  "- 2021-01-06 0.00 PHARMACY / the amount \"1O.25\" does not read (0.00 is used)\n"
                  "- 2021-01-07 0.00 BOOKSHOP / the amount \"5.00.00\" does not read (0.00 is "
                  "used)\n"
                  "- 2021-01-07 -3.00 GROCER / the date \"02/30/2021\" is no date (the date above "
                  "is used)\n"
                  "+ 2021-01-20 1250.00 PAYROLL ACME WIDGETS");
        const TReadNotes& notes = workflow.LoadReports().first().Notes;
        // One note for each of the three unchecked rows.
        ASSERT_EQ(notes.Count(), 3);
        // A note identifies its row by the date in use and the memo, so that it can be found in
        // the grid.
        EXPECT_TRUE(notes.Kept().at(0).startsWith(u"the row \"2021-01-06 PHARMACY\""))
            << notes.Kept().at(0).toStdString();
        QTemporaryDir out;
        ASSERT_TRUE(workflow.SaveOFXFile(out.filePath(QStringLiteral("out.ofx"))));
        // Five transactions less the three unchecked ones.
        EXPECT_EQ(workflow.WrittenCount(), 2);
    }
}

// Read on 10 December in the year field's year, a row dated after that day without its year is
// last year's, unless the statement's period or its first date proves a year, be it the field's
// own.
TEST_P(PdfWorkflowTest, RowsAfterTodayAreLastYearsUnlessTheStatementSaysOtherwise)
{
    // With today at 10 December 2021, "12/05" is past and stays in 2021, while "12/20" lies ahead
    // and goes back to 2020. A period in 2021 keeps both in 2021, and one in 2020 moves both to
    // 2020. In the last case the full first date proves 2021, and the bare "12/20" follows it even
    // though it lies after today.
    const struct {
        const char* period;
        const char* firstDate;
        const char* dates;
    } cases[] = {
        {"", "12/05", "2021-12-05 2020-12-20"},
        {"Statement Period 12/01/2021 to 12/31/2021", "12/05", "2021-12-05 2021-12-20"},
        {"Statement Period 12/01/2020 to 12/31/2020", "12/05", "2020-12-05 2020-12-20"},
        {"", "12/05/2021", "2021-12-05 2021-12-20"},
    };
    // Fixes today for all the cases, since the outcome turns on which side of it a row falls.
    // Without this the test would depend on the day it runs.
    TStartupSettings::PinToday(DateToDayValue(QDate(2021, 12, 10)));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.period) + " " + c.firstDate);
        PdfGenerator::TPage page;
        page.Text(36, 30, QStringLiteral("FIRST EXAMPLE BANK"), 14);
        // The period stands between the bank's name at 30 and the titles at 70, outside the table.
        // Without one the line is left out altogether, not written as an empty text.
        if (*c.period)
            page.Text(36, 50, QString::fromLatin1(c.period));
        page.Row(70, {{36, QStringLiteral("Date")},
                      {96, QStringLiteral("Description")},
                      {420, QStringLiteral("Amount")}})
            .Row(90, {{36, QString::fromLatin1(c.firstDate)},
                      {96, QStringLiteral("COFFEE HOUSE")},
                      {420, QStringLiteral("-12.50")}})
            .Row(106, {{36, QStringLiteral("12/20")},
                       {96, QStringLiteral("BOOK STORE")},
                       {420, QStringLiteral("-20.00")}});
        // Each case writes the same file anew, so it has to be read before the next case begins.
        ASSERT_TRUE(PdfGenerator::Write(File("december.pdf"), {page}));
        TConversionWorkflow workflow;
        workflow.PDFLibrary = GetParam();
        workflow.AdjustYear(2021);
        workflow.OpenStatementFile(File("december.pdf"));
        QStringList dates;
        for (const std::unique_ptr<TParsedTransaction>& T : workflow.Transactions())
            dates << DayValueToDate(T->Date()).toString(Qt::ISODate);
        EXPECT_EQ(dates.join(u' ').toStdString(), c.dates);
    }
}

// The library names become part of the test names, which GoogleTest wants distinct and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Libraries, PdfWorkflowTest, testing::Values(0, 1),
                         [](const auto& c) { return LibraryName(c.param).toStdString(); });

struct TDateStateCase {
    const char* name;
    // The year field; 0 stands for no year chosen and leaves the context's own year in force.
    int year;
    const char* inputDateFormat;
    int currentYear;
    int preferredOrder; // index in "m/d/y", "d/m/y", "y/m/d"
};

// GoogleTest finds this by its argument type and shows the name in its messages. Without it a case
// would be printed as raw bytes.
void PrintTo(const TDateStateCase& c, std::ostream* os)
{
    *os << c.name;
}

class PdfDateStateTest : public testing::TestWithParam<TDateStateCase> {};

TEST_P(PdfDateStateTest, ARunTakesTheYearAndDateOrderFields)
{
    const TDateStateCase& c = GetParam();
    TConversionWorkflow workflow;
    // The year given here is the one a run must come back to when no year is chosen. The 1999 set
    // next differs from it on purpose, so a run that merely kept the leftover value would show.
    workflow.Dates() = TDateContext(2030);
    // What an earlier load may have left.
    workflow.Dates().SetCurrentYear(1999);
    // This order is expected in neither case. With an empty field the run must end at index 0,
    // m/d/y, so it has to replace the leftover order as well.
    workflow.Dates().SetPreferredDateFormat(QStringLiteral("Y/M/D"));
    workflow.Year = c.year;
    workflow.InputDateFormat = QString::fromUtf8(c.inputDateFormat);
    // The page is empty, so no date in the file can prove a year or an order, and the state after
    // the load comes from the fields alone.
    QTemporaryDir dir;
    ASSERT_TRUE(
        PdfGenerator::Write(dir.filePath(QStringLiteral("s.pdf")), {PdfGenerator::TPage{}}));
    workflow.OpenStatementFile(dir.filePath(QStringLiteral("s.pdf")));
    EXPECT_EQ(workflow.Dates().CurrentYear(), c.currentYear);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(workflow.Dates().PreferredDateFormat()),
              c.preferredOrder);
}

INSTANTIATE_TEST_SUITE_P(Fields, PdfDateStateTest,
                         testing::Values(TDateStateCase{"Defaults", 0, "", 2030, 0},
                                         TDateStateCase{"Chosen", 2021, "D/M/Y", 2021, 1}));

} // namespace
