#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateHelper.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int RowHeight = 40;

// Pages as the extraction hands them over: positioned words and phrases in reading order.
class PageBuilder {
public:
    PageBuilder& Row(int top, std::initializer_list<std::pair<int, QString>> cells)
    {
        for (const auto& [left, text] : cells)
            FPage->Texts.push_back(
                std::make_unique<TTextElement>(text, top, left, RowHeight, int(text.size()) * 20));
        return *this;
    }
    std::unique_ptr<TPage> Take(int number)
    {
        // The walk stops before the last elements of a page: a footer stands there on real pages.
        Row(3000, {{2300, QStringLiteral("Page 1")}, {2400, QStringLiteral("of 1")}});
        FPage->Number = number;
        FPage->Width = 2550;
        FPage->Height = 3300;
        return std::move(FPage);
    }

private:
    std::unique_ptr<TPage> FPage = std::make_unique<TPage>();
};

struct TRun {
    TPDFStatementParser parser;
    TPageList pages;
    TAccountRegistry accounts;
    QList<TParsedTransaction*> transactions;

    ~TRun() { qDeleteAll(transactions); }

    void Go() { parser.Run(pages, accounts, transactions); }
    // The tables that received lines, as "title:flags:lines".
    std::string Tables() const
    {
        QStringList tables;
        for (const auto& t : parser.CompleteTables) {
            if (t->Lines.empty())
                continue;
            QString flags;
            flags += t->debits ? u'D' : u'-';
            flags += t->credits ? u'C' : u'-';
            flags += t->checks ? u'K' : u'-';
            flags += t->skip ? u'S' : u'-';
            tables << QStringLiteral("%1:%2:%3").arg(t->HeaderText, flags).arg(t->Lines.size());
        }
        return tables.join(u'/').toStdString();
    }
    std::string Transactions() const
    {
        QStringList list;
        for (const TParsedTransaction* t : transactions) {
            const QDate date = QDate(1899, 12, 30).addDays(qint64(t->Date()));
            list << QStringLiteral("%1 %2 %3")
                        .arg(date.toString(Qt::ISODate))
                        .arg(t->Amount(), 0, 'f', 2)
                        .arg(t->RawMemo());
        }
        return list.join(u'/').toStdString();
    }
};

class StatementParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDateHelper::SetThisYear(2020);
        TDateHelper::SetCurrentYear(2020);
        TDateHelper::SetYearToUse(2020);
    }
};

PageBuilder Header(PageBuilder page, int top)
{
    page.Row(top, {{100, QStringLiteral("Date")},
                   {400, QStringLiteral("Description")},
                   {1800, QStringLiteral("Amount")}});
    return page;
}

// A checking statement over a year end with a deposits and a withdrawals section: the section
// gives each amount its sign and the period gives each day its year.
TEST_F(StatementParserTest, SectionsSignAmountsAndThePeriodDatesThem)
{
    PageBuilder page;
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}})
        .Row(200, {{100, QStringLiteral("Statement period")},
                   {700, QStringLiteral("12/15/2019")},
                   {950, QStringLiteral("to")},
                   {1050, QStringLiteral("01/14/2020")}})
        .Row(400, {{100, QStringLiteral("DEPOSITS AND ADDITIONS")}});
    page = Header(std::move(page), 460);
    page.Row(520, {{100, QStringLiteral("12/20")},
                   {400, QStringLiteral("Payroll ACME")},
                   {1800, QStringLiteral("1,200.00")}})
        .Row(580, {{100, QStringLiteral("01/05")},
                   {400, QStringLiteral("Mobile deposit")},
                   {1800, QStringLiteral("300.00")}})
        .Row(760, {{100, QStringLiteral("ELECTRONIC WITHDRAWALS")}});
    page = Header(std::move(page), 820);
    page.Row(880, {{100, QStringLiteral("12/22")},
                   {400, QStringLiteral("Card purchase GROCER")},
                   {1800, QStringLiteral("45.10")}});
    TRun run;
    run.pages.push_back(page.Take(1));
    run.Go();

    EXPECT_EQ(run.Tables(), "DEPOSITS AND ADDITIONS:-C--:2/ELECTRONIC WITHDRAWALS:D---:1");
    EXPECT_EQ(TDateHelper::YearToUse(), 2019);
    EXPECT_EQ(run.Transactions(),
              "2019-12-20 1200.00 Payroll ACME/2020-01-05 300.00 Mobile deposit/"
              "2019-12-22 -45.10 Card purchase GROCER");
}

struct TJoinCase {
    const char* name;
    std::vector<std::pair<int, QString>> cells; // one row
    QString joined;                             // the element the row starts with afterwards
};

void PrintTo(const TJoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class JoinTest : public StatementParserTest, public ::testing::WithParamInterface<TJoinCase> {};

TEST_P(JoinTest, PiecesPrintedApartBecomeOneElement)
{
    const TJoinCase& c = GetParam();
    PageBuilder page;
    page.Row(100, {{100, QStringLiteral("Account summary text")}});
    for (const auto& [left, text] : c.cells)
        page.Row(300, {{left, text}});
    page.Row(500, {{100, QStringLiteral("Thank you for banking with us")}});
    TRun run;
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(run.pages[0]->Texts[1]->Value().toStdString(), c.joined.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Walk, JoinTest,
    ::testing::Values(
        TJoinCase{"DayMonthYear", {{100, "05"}, {160, "JAN"}, {260, "2020"}}, "05 JAN 2020"},
        TJoinCase{"DayAndMonthName", {{100, "05"}, {160, "JANUARY"}, {600, "Text"}}, "05 JANUARY"},
        TJoinCase{"MonthThenDay", {{100, "JAN"}, {200, "05"}, {600, "Text"}}, "JAN 05"},
        TJoinCase{"TrailingMinus", {{1800, "12.50"}, {1960, "-"}, {2200, "Text"}}, "-12.50"},
        TJoinCase{
            "DailyBalance", {{100, "Daily"}, {260, "Balance"}, {600, "Text"}}, "Daily Balance"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SectionCleanUpTest, DropsOnlyALeadingSectionNumber)
{
    const std::pair<const char*, const char*> cases[] = {{"3 TRANSFERS", "TRANSFERS"},
                                                         {"TRANSFERS", "TRANSFERS"},
                                                         {"0 TRANSFERS", "0 TRANSFERS"},
                                                         {"3A TRANSFERS", "3A TRANSFERS"},
                                                         {"12 CHECKS PAID", "CHECKS PAID"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TPDFStatementParser::SectionCleanUp(QString::fromLatin1(in)),
                  QString::fromLatin1(out))
            << in;
}

struct TSectionCase {
    const char* name;
    std::vector<std::pair<int, QString>> title; // the row above the header
    std::string table; // "title:flags:lines" of the tables that received lines
};

void PrintTo(const TSectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SectionTest : public StatementParserTest,
                    public ::testing::WithParamInterface<TSectionCase> {};

TEST_P(SectionTest, TitleAboveATableDecidesItsSection)
{
    const TSectionCase& c = GetParam();
    PageBuilder page;
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}});
    for (const auto& [left, text] : c.title)
        page.Row(400, {{left, text}});
    page = Header(std::move(page), 460);
    page.Row(520, {{100, QStringLiteral("01/20")},
                   {400, QStringLiteral("Transfer to savings")},
                   {1800, QStringLiteral("50.00")}});
    TRun run;
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(run.Tables(), c.table);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, SectionTest,
    ::testing::Values(
        TSectionCase{"NumberedTransfers", {{100, "3 TRANSFERS"}}, "3 TRANSFERS:----:1"},
        // Deposit and withdrawal titles hold no digits.
        TSectionCase{"NumberedDeposits", {{100, "3 DEPOSITS"}}, ":----:1"},
        TSectionCase{"Deposits", {{100, "DEPOSITS"}}, "DEPOSITS:-C--:1"},
        TSectionCase{"Withdrawals", {{100, "WITHDRAWALS"}}, "WITHDRAWALS:D---:1"},
        // A title with its total beside it is a summary line, not a section.
        TSectionCase{"DepositsWithTotal", {{100, "DEPOSITS"}, {1800, "1,500.00"}}, ":----:1"},
        TSectionCase{"ChecksPaid", {{100, "CHECKS PAID"}}, "CHECKS PAID:D-K-:1"}),
    [](const auto& p) { return std::string(p.param.name); });

// Date and amount of the rows, "%1" standing for 10, 11, 12.
using TRowFormat = std::pair<const char*, const char*>;

class HeaderlessTest : public StatementParserTest,
                       public ::testing::WithParamInterface<TRowFormat> {};

// Without column titles every dated row stands alone, each with titles made up from it.
TEST_P(HeaderlessTest, HeaderlessRowsFormATableEach)
{
    const auto [dateFormat, amountFormat] = GetParam();
    PageBuilder page;
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}});
    for (int k = 0; k < 3; ++k)
        page.Row(300 + 60 * k, {{100, QString::fromLatin1(dateFormat).arg(10 + k)},
                                {400, QStringLiteral("Coffee shop %1").arg(k)},
                                {1800, QString::fromLatin1(amountFormat).arg(10 + k)}});
    TRun run;
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(run.Tables(), ":----:1/:----:1/:----:1");
    for (const auto& t : run.parser.CompleteTables) {
        if (!t->Lines.empty()) {
            EXPECT_TRUE(t->IsHeaderArtificial);
        }
    }
    EXPECT_EQ(run.transactions.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Walk, HeaderlessTest,
                         ::testing::Values(TRowFormat{"01/%1/2020", "4.%1"},
                                           TRowFormat{"%1.01.2020", "1.204,%1"}),
                         [](const auto& p) { return p.index == 0 ? "Slashes" : "Dots"; });

// Check numbers 2000 to 2100 in the first column are no years.
TEST_F(StatementParserTest, CheckNumbersDoNotSetTheYear)
{
    PageBuilder page;
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}})
        .Row(400, {{100, QStringLiteral("CHECKS PAID")}})
        .Row(460, {{100, QStringLiteral("Number")},
                   {400, QStringLiteral("Date")},
                   {1800, QStringLiteral("Amount")}})
        .Row(520, {{100, QStringLiteral("2051")},
                   {400, QStringLiteral("06/02")},
                   {1800, QStringLiteral("310.00")}});
    TRun run;
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(TDateHelper::YearToUse(), 2020);
    EXPECT_EQ(run.Transactions(), "2020-06-02 -310.00 Check #2051");
}

struct TCardCase {
    const char* name;
    std::vector<std::pair<int, std::vector<std::pair<int, QString>>>> rows; // top, cells
    std::string transactions;
};

void PrintTo(const TCardCase& c, std::ostream* os)
{
    *os << c.name;
}

class CardLayoutTest : public StatementParserTest,
                       public ::testing::WithParamInterface<TCardCase> {};

// Card statements print a summary box of labels and values beside or above the activity, and
// titles over two rows; neither may cost the activity its rows, memos or year.
TEST_P(CardLayoutTest, TheActivityIsReadWhole)
{
    const TCardCase& c = GetParam();
    PageBuilder page;
    page.Row(100, {{100, QStringLiteral("SAMPLE CARD SERVICES")}});
    for (const auto& [top, cells] : c.rows)
        for (const auto& [left, text] : cells)
            page.Row(top, {{left, text}});
    TRun run;
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(run.Transactions(), c.transactions);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, CardLayoutTest,
    ::testing::Values(
        // The due date's label starts like a title row; its date ends it there, so the titles
        // further down are a row of their own and not a due-date table to skip.
        TCardCase{"DueDateLabelAboveTheTitles",
                  {{300, {{1400, "Payment due date"}, {2100, "Feb 26, 2020"}}},
                   {460, {{100, "Date"}, {400, "Description"}, {1800, "Amount"}}},
                   {520, {{100, "01/07"}, {400, "GROCERY OUTLET"}, {1800, "64.20"}}}},
                  "2020-01-07 -64.20 GROCERY OUTLET"},
        // "date" under "Transaction" and under "Posting": the description column keeps the memo.
        TCardCase{
            "DateWordsUnderTheirTitles",
            {{440, {{100, "Transaction"}, {400, "Posting"}}},
             {480, {{100, "date"}, {400, "date"}, {700, "Description"}, {1800, "Amount"}}},
             {560, {{100, "01/07"}, {400, "01/08"}, {700, "GROCERY OUTLET"}, {1800, "64.20"}}}},
            "2020-01-07 -64.20 GROCERY OUTLET"},
        // The summary's title row must not hide the period printed under it; the statement is
        // too old for its dates alone to set the year.
        TCardCase{"PeriodInASummaryWithTitles",
                  {{300, {{100, "ACCOUNT SUMMARY"}}},
                   {360, {{1400, "Payment Due Date"}}},
                   {420, {{100, "Opening/Closing Date"}, {700, "02/16/13 - 03/15/13"}}},
                   {600, {{100, "ACCOUNT ACTIVITY"}}},
                   {660, {{100, "Date"}, {400, "Description"}, {1800, "Amount"}}},
                   {720, {{100, "03/01"}, {400, "GROCERY OUTLET"}, {1800, "64.20"}}}},
                  "2013-03-01 -64.20 GROCERY OUTLET"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
