// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/StatementSections.h"
#include "recognition/DateContext.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

namespace {

constexpr int RowHeight = 40;

// Pages as the extraction hands them over: positioned words and phrases in reading order.
class PageBuilder {
public:
    explicit PageBuilder(TDateContext& dates) : FDates(&dates) {}

    PageBuilder& Row(int top, std::initializer_list<std::pair<int, QString>> cells)
    {
        for (const auto& [left, text] : cells)
            FPage->Texts.push_back(std::make_unique<TTextElement>(
                *FDates, text, top, left, RowHeight, int(text.size()) * 20));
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
    TDateContext* FDates;
    std::unique_ptr<TPage> FPage = std::make_unique<TPage>();
};

struct TRun {
    explicit TRun(TDateContext& dates) : parser(dates) {}

    TPDFStatementParser parser;
    TPageList pages;
    TAccountRegistry accounts;
    QList<TParsedTransaction*> transactions;

    ~TRun() { qDeleteAll(transactions); }

    void Go() { parser.Run(pages, accounts, transactions); }
    // The tables that received lines, as "title:flags:lines"; with `titles`, the flags end in P
    // for printed column titles and A for titles made up from the first line.
    std::string Tables(bool titles = false) const
    {
        QStringList tables;
        for (const auto& t : parser.Tables.CompleteTables) {
            if (t->Lines.empty())
                continue;
            QString flags;
            flags += t->debits ? u'D' : u'-';
            flags += t->credits ? u'C' : u'-';
            flags += t->checks ? u'K' : u'-';
            flags += t->skip ? u'S' : u'-';
            if (titles)
                flags += t->IsHeaderArtificial ? u'A' : u'P';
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
    TDateContext dates{2020};
};

PageBuilder Header(PageBuilder page, int top)
{
    page.Row(top, {{100, QStringLiteral("Date")},
                   {400, QStringLiteral("Description")},
                   {1800, QStringLiteral("Amount")}});
    return page;
}

// A running list with a "Balance" column covers the sections after it, which are skipped; a
// title printed "BALANCE" in capitals is no such list (the daily balance table of a summary),
// and the deposits under it are read.
TEST_F(StatementParserTest, OnlyABalanceTitleInItsOwnCaseMarksARunningList)
{
    for (const char* balance : {"Balance", "BALANCE"}) {
        SCOPED_TRACE(balance);
        TDateContext runDates{2020};
        PageBuilder page(runDates);
        page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}})
            .Row(400, {{100, QStringLiteral("Date")},
                       {400, QStringLiteral("Description")},
                       {1500, QStringLiteral("Amount")},
                       {1800, QString::fromLatin1(balance)}})
            .Row(460, {{100, QStringLiteral("01/03")},
                       {400, QStringLiteral("Opening deposit")},
                       {1500, QStringLiteral("500.00")},
                       {1800, QStringLiteral("500.00")}})
            .Row(760, {{100, QStringLiteral("DEPOSITS")}});
        page = Header(std::move(page), 820);
        page.Row(880, {{100, QStringLiteral("01/12")},
                       {400, QStringLiteral("Payroll ACME")},
                       {1800, QStringLiteral("1,200.00")}});
        TRun run(runDates);
        run.pages.push_back(page.Take(1));
        run.Go();
        const bool runningList = QString::fromLatin1(balance) == u"Balance";
        EXPECT_EQ(run.Transactions(), runningList ? "2020-01-03 500.00 Opening deposit"
                                                  : "2020-01-03 500.00 Opening deposit/"
                                                    "2020-01-12 1200.00 Payroll ACME");
    }
}

// A checking statement over a year end with a deposits and a withdrawals section: the section
// gives each amount its sign and the period gives each day its year.
TEST_F(StatementParserTest, SectionsSignAmountsAndThePeriodDatesThem)
{
    PageBuilder page(dates);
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
    TRun run(dates);
    run.pages.push_back(page.Take(1));
    run.Go();

    EXPECT_EQ(run.Tables(), "DEPOSITS AND ADDITIONS:-C--:2/ELECTRONIC WITHDRAWALS:D---:1");
    EXPECT_EQ(dates.YearToUse(), 2019);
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
    PageBuilder page(dates);
    page.Row(100, {{100, QStringLiteral("Account summary text")}});
    for (const auto& [left, text] : c.cells)
        page.Row(300, {{left, text}});
    page.Row(500, {{100, QStringLiteral("Thank you for banking with us")}});
    TRun run(dates);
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
        // month names of other languages; a two-digit year only a word space after them
        TJoinCase{"DayForeignMonthShortYear",
                  {{100, "14"}, {160, "févr."}, {280, "24"}, {600, "Text"}},
                  "14 févr. 24"},
        TJoinCase{"FigureFarRightOfADate",
                  {{100, "14"}, {160, "févr."}, {1800, "24"}, {2200, "Text"}},
                  "14 févr."},
        TJoinCase{"DayAndDutchMonth", {{100, "3"}, {160, "mei"}, {600, "Text"}}, "3 mei"},
        TJoinCase{"GermanMonthThenDay", {{100, "Okt"}, {200, "12"}, {600, "Text"}}, "Okt 12"},
        TJoinCase{"TrailingMinus", {{1800, "12.50"}, {1960, "-"}, {2200, "Text"}}, "12.50-"},
        // a period "0103 - 1203" in a description: the dash joins no figure without cents
        TJoinCase{"DashBetweenFigures", {{1800, "0103"}, {1960, "-"}, {2040, "1203"}}, "0103"},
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
        EXPECT_EQ(TStatementSections::SectionCleanUp(QString::fromLatin1(in)),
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
    PageBuilder page(dates);
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}});
    for (const auto& [left, text] : c.title)
        page.Row(400, {{left, text}});
    page = Header(std::move(page), 460);
    page.Row(520, {{100, QStringLiteral("01/20")},
                   {400, QStringLiteral("Transfer to savings")},
                   {1800, QStringLiteral("50.00")}});
    TRun run(dates);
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
    PageBuilder page(dates);
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}});
    for (int k = 0; k < 3; ++k)
        page.Row(300 + 60 * k, {{100, QString::fromLatin1(dateFormat).arg(10 + k)},
                                {400, QStringLiteral("Coffee shop %1").arg(k)},
                                {1800, QString::fromLatin1(amountFormat).arg(10 + k)}});
    TRun run(dates);
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(run.Tables(), ":----:1/:----:1/:----:1");
    for (const auto& t : run.parser.Tables.CompleteTables) {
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
    PageBuilder page(dates);
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}})
        .Row(400, {{100, QStringLiteral("CHECKS PAID")}})
        .Row(460, {{100, QStringLiteral("Number")},
                   {400, QStringLiteral("Date")},
                   {1800, QStringLiteral("Amount")}})
        .Row(520, {{100, QStringLiteral("2051")},
                   {400, QStringLiteral("06/02")},
                   {1800, QStringLiteral("310.00")}});
    TRun run(dates);
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(dates.YearToUse(), 2020);
    EXPECT_EQ(run.Transactions(), "2020-06-02 -310.00 Check #2051");
}

// The transactions, each as "account label: date amount memo".
std::string ByAccount(const QList<TParsedTransaction*>& transactions)
{
    QStringList list;
    for (const TParsedTransaction* t : transactions)
        list << QStringLiteral("%1: %2 %3 %4")
                    .arg(t->Account()->AccountLabel(),
                         QDate(1899, 12, 30).addDays(qint64(t->Date())).toString(Qt::ISODate))
                    .arg(t->Amount(), 0, 'f', 2)
                    .arg(t->RawMemo());
    return list.join(u'/').toStdString();
}

// Accounts named over their sections: with two, each section's rows fill its own account, also
// when the second section goes on under the first one's titles, and a transfer between them
// listed in both is no duplicate. With one, its rows stay in the default account.
TEST_F(StatementParserTest, EachAccountNamedOverItsSectionIsItsOwnAccount)
{
    for (const bool second : {true, false}) {
        SCOPED_TRACE(second ? "two accounts" : "one account");
        TDateContext context(2020);
        PageBuilder page(context);
        page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}})
            .Row(300, {{100, QStringLiteral("Checking Account No. 1234-5678")}});
        page = Header(std::move(page), 360);
        page.Row(420, {{100, QStringLiteral("03/02/2020")},
                       {400, QStringLiteral("GROCER")},
                       {1800, QStringLiteral("-45.10")}})
            .Row(480, {{100, QStringLiteral("03/16/2020")},
                       {400, QStringLiteral("TRANSFER")},
                       {1800, QStringLiteral("-200.00")}});
        if (second)
            page.Row(600, {{100, QStringLiteral("Savings Account No. 8765-4321")}})
                .Row(660, {{100, QStringLiteral("03/16/2020")},
                           {400, QStringLiteral("TRANSFER")},
                           {1800, QStringLiteral("200.00")}});
        TRun run(context);
        run.pages.push_back(page.Take(1));
        run.Go();
        EXPECT_EQ(ByAccount(run.transactions),
                  second ? "Checking Account:1234-5678: 2020-03-02 -45.10 GROCER/"
                           "Checking Account:1234-5678: 2020-03-16 -200.00 TRANSFER/"
                           "Savings Account:8765-4321: 2020-03-16 200.00 TRANSFER"
                         : "Default: 2020-03-02 -45.10 GROCER/"
                           "Default: 2020-03-16 -200.00 TRANSFER");
    }
}

struct TDateOrderCase {
    const char* name;
    const char* preferred; // the order assumed for the run
    bool dayOverTwelve;    // the date column holds "17/10"
    bool period;           // "Period 25/09/2020 - 24/10/2020" above the table
    std::string transactions;
};

void PrintTo(const TDateOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateOrderTest : public StatementParserTest,
                      public ::testing::WithParamInterface<TDateOrderCase> {};

// Rows dated "10/06" and "01/10", and last a purchase in instalments whose count "06/18" stands
// in a column of its own and reads as 18 June: the order the date column proves, else one a date
// printing its year proves, else the order assumed reads every date of the statement.
TEST_P(DateOrderTest, TheDateColumnDecidesTheDayMonthOrder)
{
    const TDateOrderCase& c = GetParam();
    dates.SetPreferredDateFormat(QString::fromLatin1(c.preferred));
    PageBuilder page(dates);
    page.Row(100, {{100, QStringLiteral("FIRST SAMPLE BANK")}});
    if (c.period)
        page.Row(200, {{100, QStringLiteral("Period 25/09/2020 - 24/10/2020")}});
    page = Header(std::move(page), 460);
    page.Row(520, {{100, QStringLiteral("10/06")},
                   {400, QStringLiteral("LOJAS AURORA")},
                   {1800, QStringLiteral("89.90")}})
        .Row(580, {{100, QStringLiteral("01/10")},
                   {400, QStringLiteral("MERCADO")},
                   {1800, QStringLiteral("45.10")}});
    if (c.dayOverTwelve)
        page.Row(640, {{100, QStringLiteral("17/10")},
                       {400, QStringLiteral("RESTAURANTE")},
                       {1800, QStringLiteral("12.00")}});
    page.Row(700, {{100, QStringLiteral("02/05")},
                   {400, QStringLiteral("CASA DAS TINTAS")},
                   {1200, QStringLiteral("06/18")},
                   {1800, QStringLiteral("120.30")}});
    TRun run(dates);
    run.pages.push_back(page.Take(1));
    run.Go();
    EXPECT_EQ(run.Transactions(), c.transactions);
}

const char kDayMonth[] = "2020-06-10 89.90 LOJAS AURORA/2020-10-01 45.10 MERCADO/"
                         "2020-05-02 120.30 CASA DAS TINTAS 06/18";
const char kMonthDay[] = "2020-10-06 89.90 LOJAS AURORA/2020-01-10 45.10 MERCADO/"
                         "2020-02-05 120.30 CASA DAS TINTAS 06/18";

INSTANTIATE_TEST_SUITE_P(
    Statements, DateOrderTest,
    ::testing::Values(
        TDateOrderCase{"DayOverTwelveInTheColumn", "M/D/Y", true, false,
                       "2020-06-10 89.90 LOJAS AURORA/2020-10-01 45.10 MERCADO/"
                       "2020-10-17 12.00 RESTAURANTE/2020-05-02 120.30 CASA DAS TINTAS 06/18"},
        TDateOrderCase{"AmbiguousColumnKeepsTheChosenOrder", "D/M/Y", false, false, kDayMonth},
        TDateOrderCase{"AmbiguousColumnKeepsTheDefaultOrder", "M/D/Y", false, false, kMonthDay},
        TDateOrderCase{"PeriodWithItsYearProvesTheOrder", "M/D/Y", false, true, kDayMonth}),
    [](const auto& p) { return std::string(p.param.name); });

// Printed rows: a top and the cells (left edge, text) on it.
using TRows = std::vector<std::pair<int, std::vector<std::pair<int, QString>>>>;

// The transactions of a page headed by `bank` that prints `rows`, in the order given.
std::string ReadPage(TDateContext& dates, const char* bank, const TRows& rows)
{
    PageBuilder page(dates);
    page.Row(100, {{100, QString::fromLatin1(bank)}});
    for (const auto& [top, cells] : rows)
        for (const auto& [left, text] : cells)
            page.Row(top, {{left, text}});
    TRun run(dates);
    run.pages.push_back(page.Take(1));
    run.Go();
    return run.Transactions();
}

// The rows of a page and the transactions read from it.
struct TPageCase {
    const char* name;
    TRows rows;
    std::string transactions;
};

void PrintTo(const TPageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CardLayoutTest : public StatementParserTest,
                       public ::testing::WithParamInterface<TPageCase> {};

// Card statements print a summary box of labels and values beside or above the activity, and
// titles over two rows; neither may cost the activity its rows, memos or year.
TEST_P(CardLayoutTest, TheActivityIsReadWhole)
{
    const TPageCase& c = GetParam();
    EXPECT_EQ(ReadPage(dates, "SAMPLE CARD SERVICES", c.rows), c.transactions);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, CardLayoutTest,
    ::testing::Values(
        // The due date's label starts like a title row; its date ends it there, so the titles
        // further down are a row of their own and not a due-date table to skip.
        TPageCase{"DueDateLabelAboveTheTitles",
                  {{300, {{1400, "Payment due date"}, {2100, "Feb 26, 2020"}}},
                   {460, {{100, "Date"}, {400, "Description"}, {1800, "Amount"}}},
                   {520, {{100, "01/07"}, {400, "GROCERY OUTLET"}, {1800, "64.20"}}}},
                  "2020-01-07 -64.20 GROCERY OUTLET"},
        // "date" under "Transaction" and under "Posting": the description column keeps the memo.
        TPageCase{
            "DateWordsUnderTheirTitles",
            {{440, {{100, "Transaction"}, {400, "Posting"}}},
             {480, {{100, "date"}, {400, "date"}, {700, "Description"}, {1800, "Amount"}}},
             {560, {{100, "01/07"}, {400, "01/08"}, {700, "GROCERY OUTLET"}, {1800, "64.20"}}}},
            "2020-01-07 -64.20 GROCERY OUTLET"},
        // The summary's title row must not hide the period printed under it; the statement is
        // too old for its dates alone to set the year.
        TPageCase{"PeriodInASummaryWithTitles",
                  {{300, {{100, "ACCOUNT SUMMARY"}}},
                   {360, {{1400, "Payment Due Date"}}},
                   {420, {{100, "Opening/Closing Date"}, {700, "02/16/13 - 03/15/13"}}},
                   {600, {{100, "ACCOUNT ACTIVITY"}}},
                   {660, {{100, "Date"}, {400, "Description"}, {1800, "Amount"}}},
                   {720, {{100, "03/01"}, {400, "GROCERY OUTLET"}, {1800, "64.20"}}}},
                  "2013-03-01 -64.20 GROCERY OUTLET"},
        // Interest is charged on the closing day: no transaction date, its own posting date.
        TPageCase{
            "InterestWithOnlyAPostingDate",
            {{460,
              {{100, "Trans Date"}, {400, "Post Date"}, {700, "Description"}, {1800, "Amount"}}},
             {520, {{100, "01/07"}, {400, "01/08"}, {700, "GROCERY OUTLET"}, {1800, "64.20"}}},
             {580, {{400, "01/31"}, {700, "INTEREST CHARGE ON PURCHASES"}, {1800, "12.34"}}},
             {640, {{100, "02/01"}, {400, "02/02"}, {700, "BOOKSHOP"}, {1800, "20.00"}}}},
            "2020-01-07 -64.20 GROCERY OUTLET/2020-01-31 -12.34 INTEREST CHARGE ON "
            "PURCHASES/2020-02-01 -20.00 BOOKSHOP"}),
    [](const auto& p) { return std::string(p.param.name); });

class CheckingSectionsTest : public StatementParserTest,
                             public ::testing::WithParamInterface<TPageCase> {};

// A deposits section and a withdrawals section under it: however the second is titled and
// headed, its rows keep their memos and take the minus of withdrawals.
TEST_P(CheckingSectionsTest, EachSectionKeepsItsRowsAndSign)
{
    const TPageCase& c = GetParam();
    EXPECT_EQ(ReadPage(dates, "FIRST SAMPLE BANK", c.rows), c.transactions);
}

// The deposits section, its column titles `columns`, one row and, with `total`, the total row.
TRows Deposits(const std::vector<std::pair<int, QString>>& columns, bool total)
{
    TRows rows = {{400, {{100, "DEPOSITS AND ADDITIONS"}}},
                  {460, columns},
                  {520, {{100, "06/01"}, {400, "Payroll ACME"}, {1800, "1,200.00"}}}};
    if (total)
        rows.push_back({580, {{100, "Total Deposits and Additions"}, {1800, "$1,200.00"}}});
    return rows;
}

// `first` followed by the withdrawals section: the title rows, `columns` and one row under them.
TRows ThenWithdrawals(TRows first, const TRows& title,
                      const std::vector<std::pair<int, QString>>& columns)
{
    first.insert(first.end(), title.begin(), title.end());
    const int top = title.back().first + 60;
    first.push_back({top, columns});
    first.push_back({top + 60, {{100, "06/03"}, {400, "Gas company"}, {1800, "62.18"}}});
    return first;
}

const std::vector<std::pair<int, QString>> kColumns = {
    {100, "DATE"}, {400, "DESCRIPTION"}, {1800, "AMOUNT"}};
const std::vector<std::pair<int, QString>> kColumnsWithoutDate = {{400, "DESCRIPTION"},
                                                                  {1800, "AMOUNT"}};
const char* const kDeposit = "2020-06-01 1200.00 Payroll ACME";
const char* const kBothSections = "2020-06-01 1200.00 Payroll ACME/2020-06-03 -62.18 Gas company";

INSTANTIATE_TEST_SUITE_P(
    Walk, CheckingSectionsTest,
    ::testing::Values(
        TPageCase{"TitleOnOneRow",
                  ThenWithdrawals(Deposits(kColumns, false), {{600, {{100, "OTHER WITHDRAWALS"}}}},
                                  kColumns),
                  kBothSections},
        // The first word of a title wrapped onto two rows is no memo of the row above.
        TPageCase{"OtherWithdrawalsWrapped",
                  ThenWithdrawals(Deposits(kColumns, false),
                                  {{600, {{100, "OTHER"}}}, {640, {{100, "WITHDRAWALS"}}}},
                                  kColumns),
                  kBothSections},
        TPageCase{"ElectronicWithdrawalsWrapped",
                  ThenWithdrawals(Deposits(kColumns, false),
                                  {{600, {{100, "ELECTRONIC"}}}, {640, {{100, "WITHDRAWALS"}}}},
                                  kColumns),
                  kBothSections},
        // Without a date title no header is found; the end of the deposits total above the
        // title ("Additions $1,200.00") is no summary line naming both sections.
        TPageCase{"NoDateTitle",
                  ThenWithdrawals(Deposits(kColumnsWithoutDate, true),
                                  {{700, {{100, "ELECTRONIC WITHDRAWALS"}}}}, kColumnsWithoutDate),
                  kBothSections},
        // "DATE" right-aligned over dates with their year runs into "DESCRIPTION": the deposits
        // header is rejected in the same way.
        TPageCase{"DateAndDescriptionTitlesRunTogether",
                  ThenWithdrawals(Deposits({{300, "DATEDESCRIPTION"}, {1800, "AMOUNT"}}, true),
                                  {{700, {{100, "ELECTRONIC WITHDRAWALS"}}}}, kColumns),
                  kBothSections}),
    [](const auto& p) { return std::string(p.param.name); });

class PageFooterTest : public StatementParserTest,
                       public ::testing::WithParamInterface<TPageCase> {};

// The page number at the foot of a page, wherever it stands under the table, is no part of the
// table's last row. Right-aligned under the last columns it falls into two of them.
TEST_P(PageFooterTest, IsNoPartOfTheLastRow)
{
    const TPageCase& c = GetParam();
    TRows rows = Deposits(kColumns, false);
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(ReadPage(dates, "FIRST SAMPLE BANK", rows), c.transactions);
}

INSTANTIATE_TEST_SUITE_P(
    Walk, PageFooterTest,
    ::testing::Values(
        TPageCase{"PageOfRightAligned", {{2900, {{1700, "Page 1 of 2"}}}}, kDeposit},
        TPageCase{"PageRightAligned", {{2900, {{1760, "Page 2"}}}}, kDeposit},
        TPageCase{"SeiteVonRightAligned", {{2900, {{1660, "Seite 1 von 2"}}}}, kDeposit},
        TPageCase{"PageOfInTwoPieces", {{2900, {{1600, "Page 1"}, {1780, "of 2"}}}}, kDeposit},
        TPageCase{"PageOfCentred", {{2900, {{1000, "Page 1 of 2"}}}}, kDeposit},
        TPageCase{"PageOfCloseBelow", {{580, {{1700, "Page 1 of 2"}}}}, kDeposit},
        TPageCase{"NumberOverCount", {{2900, {{1860, "1/2"}}}}, kDeposit}),
    [](const auto& p) { return std::string(p.param.name); });

struct TGiroCase {
    const char* name;
    TRows rows; // printed between and beside the booked rows around them
    std::string transactions;
};

void PrintTo(const TGiroCase& c, std::ostream* os)
{
    *os << c.name;
}

class GiroLayoutTest : public StatementParserTest,
                       public ::testing::WithParamInterface<TGiroCase> {};

const char kGiroBookings[] = "2020-12-01 2780.70 Gutschr. SEPA ARBEITGEBER U. CO/"
                             "2020-12-30 -39.90 SDD Lastschr TELEFON AG";

// A German giro account under Buchung / Wert / Vorgang / Soll / Haben: a credit of two printed
// rows and, below, a debit. What a statement prints beside or between its bookings, a panel at
// the right margin or the closing of the account for its period, books nothing; a row that
// books the closing does.
TEST_P(GiroLayoutTest, OnlyBookedRowsAreTransactions)
{
    const TGiroCase& c = GetParam();
    TRows rows = {{400,
                   {{100, QStringLiteral("Buchung")},
                    {300, QStringLiteral("Wert")},
                    {500, QStringLiteral("Vorgang/Buchungsinformation")},
                    {1700, QStringLiteral("Soll")},
                    {2000, QStringLiteral("Haben")}}},
                  {460,
                   {{100, QStringLiteral("01.12.")},
                    {300, QStringLiteral("01.12.")},
                    {500, QStringLiteral("Gutschr. SEPA")},
                    {1900, QStringLiteral("+ 2.780,70")}}},
                  {520, {{500, QStringLiteral("ARBEITGEBER U. CO")}}},
                  {1000,
                   {{100, QStringLiteral("30.12.")},
                    {300, QStringLiteral("30.12.")},
                    {500, QStringLiteral("SDD Lastschr TELEFON AG")},
                    {1600, QStringLiteral("- 39,90")}}}};
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    // In reading order, as the extraction hands them over: row by row, left to right.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(ReadPage(dates, "WESERBANK NORDHAFEN", rows), c.transactions);
}

// A closing's title row at `top`, then its interest and fees, each with its figure under "Soll".
TRows ClosingBlock(int top, std::vector<std::pair<int, QString>> title)
{
    return {{top, std::move(title)},
            {top + 60,
             {{500, QStringLiteral("Zinsen für eingeräumte Kontoüberziehung")},
              {1700, QStringLiteral("0,00")}}},
            {top + 120, {{500, QStringLiteral("Entgelte")}, {1700, QStringLiteral("8,95")}}},
            {top + 180,
             {{500, QStringLiteral("Saldo der Abschlussposten")}, {1700, QStringLiteral("8,95")}}}};
}

INSTANTIATE_TEST_SUITE_P(
    Walk, GiroLayoutTest,
    ::testing::Values(
        TGiroCase{"ClosingTitleInPieces",
                  ClosingBlock(600, {{500, QStringLiteral("Abschluss vom")},
                                     {800, QStringLiteral("01.10.2020")},
                                     {1020, QStringLiteral("bis")},
                                     {1100, QStringLiteral("31.12.2020")}}),
                  kGiroBookings},
        // Right under the row above, at the left margin, its dates under the date titles.
        TGiroCase{"ClosingTitleUnderTheDates",
                  ClosingBlock(580, {{100, QStringLiteral("Abschluss vom")},
                                     {380, QStringLiteral("01.10.2020")},
                                     {600, QStringLiteral("bis")},
                                     {680, QStringLiteral("31.12.2020")}}),
                  kGiroBookings},
        TGiroCase{"ClosingTitleInOnePiece",
                  ClosingBlock(600, {{500, QStringLiteral("Abschluss per 31.12.2020")}}),
                  kGiroBookings},
        TGiroCase{"ClosingTitleAlone",
                  ClosingBlock(600, {{100, QStringLiteral("Rechnungsabschluss")}}), kGiroBookings},
        // The closing booked in a dated row of its own, its items listed under it.
        TGiroCase{"BookedClosing",
                  ClosingBlock(600, {{100, QStringLiteral("31.12.")},
                                     {300, QStringLiteral("31.12.")},
                                     {500, QStringLiteral("Rechnungsabschluss")},
                                     {1600, QStringLiteral("- 8,95")}}),
                  "2020-12-01 2780.70 Gutschr. SEPA ARBEITGEBER U. CO/"
                  "2020-12-31 -8.95 Rechnungsabschluss/"
                  "2020-12-30 -39.90 SDD Lastschr TELEFON AG"},
        // The credit line beside the credit's second row.
        TGiroCase{"PanelFigureBesideAWrappedRow",
                  {{460, {{2300, QStringLiteral("Ihr Dispositionskredit")}}},
                   {520, {{2300, QStringLiteral("2.000,00 EUR")}}}},
                  kGiroBookings},
        // Beside a row of text set apart below the credit, which then goes on its memo.
        TGiroCase{"PanelFigureBesideARowWithoutDate",
                  {{640,
                    {{500, QStringLiteral("Verwendungszweck Gehalt")},
                     {2300, QStringLiteral("2.000,00 EUR")}}}},
                  "2020-12-01 2780.70 Gutschr. SEPA ARBEITGEBER U. CO Verwendungszweck Gehalt/"
                  "2020-12-30 -39.90 SDD Lastschr TELEFON AG"},
        // The panel nearer the table than the width of its last title.
        TGiroCase{"PanelNearTheTable",
                  {{460, {{2160, QStringLiteral("Ihr Dispositionskredit")}}},
                   {520, {{2160, QStringLiteral("2.000,00 EUR")}}}},
                  kGiroBookings},
        // The balance's figure beside a debit, where its row's "Haben" is empty.
        TGiroCase{"PanelFigureBesideADebit",
                  {{940, {{2160, QStringLiteral("Kontostand am 30.12.")}}},
                   {1000, {{2160, QStringLiteral("2.740,80")}}}},
                  kGiroBookings}),
    [](const auto& p) { return std::string(p.param.name); });

// One page of a statement under printed column titles: an opening row, then a section title
// and a row under it. "gap": a deposits section with a note far below its row; "dotted day": a
// row dated "12.05"; "check row": a row of a check number, date and amount without titles;
// "unread day": a row dated with a day February lacks after a row that reads.
const char* const kScenarios[] = {
    "DEPOSITS",           "WITHDRAWALS", "CHECKS PAID", "TRANSFERS", "TOTAL DEPOSITS",
    "DETAILED STATEMENT", "gap",         "dotted day",  "check row", "unread day"};

PageBuilder ScenarioPage(TDateContext& dates, const char* bank, const std::string& scenario)
{
    PageBuilder page(dates);
    page.Row(100, {{100, QString::fromLatin1(bank)}});
    if (scenario == "check row") {
        page.Row(360, {{100, QStringLiteral("101")},
                       {400, QStringLiteral("01/05")},
                       {1800, QStringLiteral("4.50")}});
        return page;
    }
    page = Header(std::move(page), 300);
    if (scenario == "dotted day") {
        page.Row(360, {{100, QStringLiteral("12.05")},
                       {400, QStringLiteral("Coffee")},
                       {1800, QStringLiteral("4.50")}});
        return page;
    }
    if (scenario == "unread day") {
        page.Row(360, {{100, QStringLiteral("01/05")},
                       {400, QStringLiteral("Opening deposit")},
                       {1800, QStringLiteral("100.00")}})
            .Row(420, {{100, QStringLiteral("02/30/2020")},
                       {400, QStringLiteral("Coffee")},
                       {1800, QStringLiteral("4.50")}});
        return page;
    }
    const bool gap = scenario == "gap";
    page.Row(360, {{100, QStringLiteral("01/05")},
                   {400, QStringLiteral("Opening deposit")},
                   {1800, QStringLiteral("100.00")}})
        .Row(460, {{100, gap ? QStringLiteral("DEPOSITS") : QString::fromStdString(scenario)}})
        .Row(520, {{100, QStringLiteral("01/06")},
                   {400, QStringLiteral("Item")},
                   {1800, QStringLiteral("50.00")}});
    if (gap)
        page.Row(900, {{100, QStringLiteral("Other items")}})
            .Row(960, {{100, QStringLiteral("01/07")},
                       {400, QStringLiteral("Later")},
                       {1800, QStringLiteral("20.00")}});
    return page;
}

// What a statement of `bank` (as its page 1 prints it) makes of a scenario: the transactions
// of a row, the tables that received lines for a section.
std::string ReadScenario(const char* bank, const std::string& scenario)
{
    TDateContext dates(2020);
    TRun run(dates);
    run.pages.push_back(ScenarioPage(dates, bank, scenario).Take(1));
    run.Go();
    const bool row =
        scenario == "check row" || scenario == "dotted day" || scenario == "unread day";
    return row ? run.Transactions() : run.Tables(true);
}

struct TBankCase {
    const char* bank; // as page 1 prints it
    // The scenarios it reads unlike a statement of no known bank, and what it makes of them.
    std::map<std::string, std::string> differences;
};

void PrintTo(const TBankCase& c, std::ostream* os)
{
    *os << c.bank;
}

class BankRulesTest : public ::testing::TestWithParam<TBankCase> {};

// Each bank's rules show where its statements read unlike others; every other scenario reads as
// with no known bank, so a rule given to the wrong bank shows too.
TEST_P(BankRulesTest, EachBankReadsByItsOwnRules)
{
    const TBankCase& c = GetParam();
    for (const std::string scenario : kScenarios) {
        SCOPED_TRACE(scenario);
        const auto difference = c.differences.find(scenario);
        const std::string expected = difference != c.differences.end()
                                         ? difference->second
                                         : ReadScenario("FIRST SAMPLE BANK", scenario);
        EXPECT_EQ(ReadScenario(c.bank, scenario), expected);
    }
}

// Sections that drop the printed titles: the section's row makes up titles of its own.
const std::string kDepositsAlone = ":----P:1/DEPOSITS:-C--A:1";
const std::string kWithdrawalsAlone = ":----P:1/WITHDRAWALS:D---A:1";
const std::string kChecksAlone = ":----P:1/CHECKS PAID:D-K-A:1/CHECKS PAID:D-K-A:1";
const std::string kTransfersAlone = ":----P:1/TRANSFERS:----A:1";
const std::string kGapAlone = ":----P:1/DEPOSITS:-C--A:1/DEPOSITS:-C--A:1";
// A card statement lists no checks.
const std::string kCardCheck = "2020-01-05 -4.50 ";
// The amounts of a card statement, or of a bank that prints them reversed, change sign.
const std::pair<const std::string, std::string> kReversedUnreadDay = {
    "unread day", "2020-01-05 -100.00 Opening deposit/2020-01-05 -4.50 Coffee"};

INSTANTIATE_TEST_SUITE_P(
    EveryBank, BankRulesTest,
    ::testing::Values(
        // no section rules: one table
        TBankCase{"RBC Rewards Visa",
                  {{"DEPOSITS", ":----P:3"},
                   {"WITHDRAWALS", ":----P:3"},
                   {"CHECKS PAID", ":----P:3"},
                   {"TRANSFERS", ":----P:3"},
                   {"TOTAL DEPOSITS", ":----P:3"},
                   {"DETAILED STATEMENT", ":----P:3"},
                   {"gap", ":----P:5"},
                   {"check row", kCardCheck},
                   kReversedUnreadDay}},
        TBankCase{"RBC Royal Bank", {}},
        // no section rules, and only dates open rows
        TBankCase{"TD Emerald Visa",
                  {{"DEPOSITS", ":----P:2"},
                   {"WITHDRAWALS", ":----P:2"},
                   {"CHECKS PAID", ":----P:2"},
                   {"TRANSFERS", ":----P:2"},
                   {"TOTAL DEPOSITS", ":----P:2"},
                   {"DETAILED STATEMENT", ":----P:2"},
                   {"gap", ":----P:3"},
                   {"check row", kCardCheck},
                   kReversedUnreadDay}},
        TBankCase{
            "TD Bank",
            {{"DEPOSITS", kDepositsAlone}, {"CHECKS PAID", kChecksAlone}, {"gap", kGapAlone}}},
        // never keeps the titles
        TBankCase{"BMO Harris Bank",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"TRANSFERS", kTransfersAlone},
                   {"gap", kGapAlone}}},
        TBankCase{"BMO Bank of Montreal", {}}, TBankCase{"HSBC UK", {}},
        TBankCase{"www.fnb.co.za", {kReversedUnreadDay}},
        // titles only over check lists: every table makes up its own
        TBankCase{"Chase",
                  {{"DEPOSITS", ":----A:1/DEPOSITS:-C--A:1"},
                   {"WITHDRAWALS", ":----A:1/WITHDRAWALS:D---A:1"},
                   {"CHECKS PAID", ":----A:1/CHECKS PAID:D-K-A:1/CHECKS PAID:D-K-A:1"},
                   {"TRANSFERS", ":----A:1/TRANSFERS:----A:1"},
                   {"TOTAL DEPOSITS", ":----A:1/:----A:1"},
                   {"DETAILED STATEMENT", ":----A:1/:----A:1"},
                   {"gap", ":----A:1/DEPOSITS:-C--A:1/DEPOSITS:-C--A:1"}}},
        // no deposit or withdrawal sections
        TBankCase{"Capital One",
                  {{"DEPOSITS", ":----P:3"},
                   {"WITHDRAWALS", ":----P:3"},
                   {"gap", ":----P:3/:----P:2"},
                   {"check row", "2020-01-05 4.50 "}}}, // a reference, not a check
        TBankCase{"NAB", {}}, TBankCase{"1-866-222-3456", {}}, TBankCase{"www.usbank.com", {}},
        // no deposit or withdrawal sections, no totals rule
        TBankCase{"American Express",
                  {{"DEPOSITS", ":----P:3"},
                   {"WITHDRAWALS", ":----P:3"},
                   {"CHECKS PAID", kChecksAlone},
                   {"TOTAL DEPOSITS", ":----P:3"},
                   {"gap", ":----P:3/:----P:2"},
                   {"check row", kCardCheck},
                   kReversedUnreadDay}},
        TBankCase{"PNC Bank", {{"CHECKS PAID", kChecksAlone}}}, TBankCase{"NCB", {}},
        TBankCase{"wellsfargo.com", {}},
        // sections start without the titles
        TBankCase{"BB&T",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"TRANSFERS", kTransfersAlone},
                   {"gap", kGapAlone}}},
        // transfers take the other side of the section before them
        TBankCase{"KeyBank",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"TRANSFERS", ":----P:1/TRANSFERS:-C--A:1"},
                   {"gap", kGapAlone}}},
        TBankCase{"Bank of America",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"TRANSFERS", kTransfersAlone},
                   {"gap", kGapAlone}}},
        TBankCase{"suntrust.com", {}},
        TBankCase{"Citizens Bank",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"gap", kGapAlone}}},
        // statement information is no section end
        TBankCase{"Smile current account",
                  {{"DETAILED STATEMENT", ":----P:1/DETAILED STATEMENT:----A:1"}}},
        // a table without a section title drops the titles
        TBankCase{"AAdvantage", {{"gap", ":----P:1/DEPOSITS:-C--P:1/DEPOSITS:-C--A:1"}}},
        TBankCase{"ABSA", {{"gap", ":----P:1/DEPOSITS:-C--P:1/DEPOSITS:-C--A:1"}}},
        TBankCase{"achievacu.com", {{"gap", ":----P:1/DEPOSITS:-C--P:1/DEPOSITS:-C--A:1"}}},
        TBankCase{"Santander",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"gap", kGapAlone}}},
        TBankCase{"commerzbank.de", {{"dotted day", "2020-12-05 4.50 Coffee"}}},
        TBankCase{"Discover", {}}, TBankCase{"Barclays", {}},
        // no printed titles are read at all
        TBankCase{"TrueEarnings",
                  {{"DEPOSITS", ":----A:1/DEPOSITS:-C--A:1"},
                   {"WITHDRAWALS", ":----A:1/WITHDRAWALS:D---A:1"},
                   {"CHECKS PAID", ":----A:1/CHECKS PAID:D-K-A:1/CHECKS PAID:D-K-A:1"},
                   {"TRANSFERS", ":----A:1/TRANSFERS:----A:1"},
                   {"TOTAL DEPOSITS", ":----A:1/TOTAL DEPOSITS:----A:1"},
                   {"DETAILED STATEMENT", ":----A:1/:----A:1"},
                   {"gap", ":----A:1/DEPOSITS:-C--A:1/DEPOSITS:-C--A:1"}}},
        TBankCase{"usaa.com",
                  {{"DEPOSITS", kDepositsAlone},
                   {"WITHDRAWALS", kWithdrawalsAlone},
                   {"CHECKS PAID", kChecksAlone},
                   {"TRANSFERS", kTransfersAlone},
                   {"gap", kGapAlone}}},
        TBankCase{"Guilford Savings", {}}));

// A new table after a deposits table with titles and lines, opened with a section title and
// without: whether it keeps the titles, and which of debits, credits, checks it carries over.
TEST(FlushTableTest, TitlesAndSectionFlagsCarriedOverByTheBanksRules)
{
    const struct {
        TBank bank;
        const char* titled;
        const char* untitled;
    } cases[] = {
        {TBank::None, "kept -CK", "kept -CK"},
        {TBank::BankOfAmerica, "dropped -CK", "dropped ---"}, // never keeps the titles
        {TBank::ABSA, "kept -CK", "dropped ---"},             // keeps them for a titled section
        {TBank::FNB, "kept --K", "kept --K"},                 // kept titles carry no sign
        {TBank::BMO, "kept ---", "kept ---"},                 // every table starts unsigned
        {TBank::AAdvantage, "kept ---", "dropped ---"},
    };
    for (const auto& c : cases) {
        for (const bool titled : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.bank) << (titled ? " titled" : " untitled"));
            TDateContext dates;
            TTextElement date(dates, QStringLiteral("Date"), 100, 100, RowHeight, 80);
            TTextElement amount(dates, QStringLiteral("Amount"), 100, 1800, RowHeight, 120);
            TPDFStatementParser parser(dates);
            parser.Kind.Bank = c.bank;
            parser.Tables.FlushTable(false, QString(), false);
            TCompleteTable& deposits = *parser.Tables.CurrentTable;
            deposits.Header.AddText(&date);
            deposits.Header.AddText(&amount);
            deposits.Lines.push_back(std::make_unique<TLine>());
            deposits.HeaderText = QStringLiteral("DEPOSITS");
            deposits.credits = true;
            deposits.checks = true;

            parser.Tables.FlushTable(true, titled ? QStringLiteral("FEES") : QString(), false);
            const TCompleteTable& next = *parser.Tables.CurrentTable;
            std::string got = next.Header.Texts.empty() ? "dropped " : "kept ";
            got += next.debits ? 'D' : '-';
            got += next.credits ? 'C' : '-';
            got += next.checks ? 'K' : '-';
            EXPECT_EQ(got, titled ? c.titled : c.untitled);
        }
    }
}

} // namespace
