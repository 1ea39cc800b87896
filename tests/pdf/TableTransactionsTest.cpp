// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/TableTransactions.h"

#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "recognition/DateContext.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

constexpr int RowHeight = 40;
// Column k starts at 100 + k * 300, so the third one is at 700. Titles and cells use the same
// formula, which puts each cell under its title.
constexpr int ColumnWidth = 300;

// Day 0 of the day numbers in which transactions and periods hold their dates. 1899-12-31 is day 1
// and 2020-01-02 is day 43832.
const QDate DayZero(1899, 12, 30);

double Day(int y, int m, int d)
{
    return static_cast<double>(DayZero.daysTo(QDate(y, m, d)));
}

// "2020-01-02 -12.50 COFFEE #1234": what a test compares of a transaction.
QString Describe(const TParsedTransaction& t)
{
    // The fraction of a date is its time of day, so floor leaves the calendar day: 43832.54
    // becomes 43832, that is 2020-01-02.
    const QDate date = DayZero.addDays(static_cast<qint64>(std::floor(t.Date())));
    // The memo is filled in last, so a percent sign followed by a digit inside it is not taken for
    // a placeholder by a later arg call.
    QString s = QStringLiteral("%1 %2 %3")
                    .arg(date.toString(Qt::ISODate))
                    .arg(t.Amount(), 0, 'f', 2)
                    .arg(t.RawMemo());
    // The number after the last " #" comes from the check number field, not from the memo. In
    // "Check #1235 #1235" the first number belongs to the memo and the second is this field.
    if (!t.CheckNum().isEmpty())
        s += QStringLiteral(" #") + t.CheckNum();
    return s;
}

std::string Rows(const QStringList& rows)
{
    return rows.join(u'\n').toStdString();
}

// Statement tables put together by hand: titles one column apart, each line holding one element
// per title, as the page walk leaves them.
class TableTransactionsTest : public ::testing::Test {
protected:
    TStatementKind kind;
    TDateContext dates;
    std::vector<std::unique_ptr<TCompleteTable>> tables;
    TAccountRegistry accounts;
    QList<TParsedTransaction*> transactions;
    double today = 0; // no limit
    QStringList notes;

    TableTransactionsTest() { dates.AssumeYear(2020); }
    ~TableTransactionsTest() override { qDeleteAll(transactions); }

    TCompleteTable& AddTable(const QStringList& titles)
    {
        tables.push_back(std::make_unique<TCompleteTable>(kind, dates));
        TCompleteTable& table = *tables.back();
        for (int k = 0; k < titles.size(); ++k)
            table.Header.AddText(
                table.CreateElement(titles[k], 100, 100 + k * ColumnWidth, RowHeight, 200));
        return table;
    }

    // Date, Description and Amount under a section title.
    TCompleteTable& AddSimpleTable(const QString& headerText)
    {
        TCompleteTable& table = AddTable({"Date", "Description", "Amount"});
        // Sets the title text only. Tests that want the debits or credits flag set it themselves.
        table.HeaderText = headerText;
        return table;
    }

    // Pass one value per title and use an empty string for an empty cell. The cell still gets its
    // element, so index k in Texts remains column k.
    TLine& AddLine(TCompleteTable& table, const QStringList& values)
    {
        auto line = std::make_unique<TLine>();
        // Taken before the line is stored, so the first line is at 200, the second at 240 and the
        // third at 280.
        const int top = 200 + static_cast<int>(table.Lines.size()) * RowHeight;
        for (int k = 0; k < values.size(); ++k)
            line->AddText(
                table.CreateElement(values[k], top, 100 + k * ColumnWidth, RowHeight, 200));
        table.Lines.push_back(std::move(line));
        // The local pointer was moved from just above and is null now, so the line has to be
        // reached through the table.
        return *table.Lines.back();
    }

    QStringList BuildRows()
    {
        TTableTransactions builder(kind, accounts, today);
        builder.Build(tables, transactions);
        notes = builder.Notes;
        QStringList described;
        for (const TParsedTransaction* t : transactions)
            described << Describe(*t);
        return described;
    }
    // One row per line, so that a failure prints readably.
    std::string Build() { return Rows(BuildRows()); }
};

// ---------------------------------------------------------------- signs

struct SignCase {
    const char* name;
    int statementType;
    TBank bank;
    bool debits;
    bool credits;
    // Amounts as printed, one line each. The item at the same index in expected is the signed
    // result.
    QStringList printed;
    QStringList expected;
};

void PrintTo(const SignCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from ::testing::Test. WithParamInterface adds only the parameter,
// while TestWithParam would bring in a second Test base.
class TableSignTest : public TableTransactionsTest,
                      public ::testing::WithParamInterface<SignCase> {};

TEST_P(TableSignTest, AmountColumnTakesItsSignFromSectionAndStatement)
{
    const SignCase& c = GetParam();
    kind.StatementType = c.statementType;
    kind.Bank = c.bank;
    // An empty section title leaves the sign to the flags, the statement type, the bank and the
    // printed amounts.
    TCompleteTable& table = AddSimpleTable(QString());
    table.debits = c.debits;
    table.credits = c.credits;
    // Each line gets its own date and text, 01/02/2020 with ITEM 1 and then 01/03/2020 with ITEM
    // 2, so that none is dropped as a duplicate outside a section.
    for (int i = 0; i < c.printed.size(); ++i)
        AddLine(table, {QStringLiteral("01/%1/2020").arg(i + 2, 2, 10, QLatin1Char('0')),
                        QStringLiteral("ITEM %1").arg(i + 1), c.printed[i]});
    QStringList amounts;
    // Field 1 between spaces is the amount: "2020-01-02 -12.50 ITEM 1" gives "-12.50".
    for (const QString& row : BuildRows())
        amounts << row.section(u' ', 1, 1);
    EXPECT_EQ(amounts, c.expected);
}

const SignCase kSignCases[] = {
    {"AccountDebits", 1, TBank::None, true, false, {"12.50", "7.00"}, {"-12.50", "-7.00"}},
    {"AccountCredits", 1, TBank::None, false, true, {"12.50", "7.00"}, {"12.50", "7.00"}},
    {"AccountNoSection", 1, TBank::None, false, false, {"12.50", "-7.00"}, {"12.50", "-7.00"}},
    {"CardCharges", 2, TBank::None, true, false, {"12.50", "7.00"}, {"-12.50", "-7.00"}},
    {"CardRefundInCharges", 2, TBank::None, true, false, {"-5.00", "3.00 CR"}, {"-5.00", "3.00"}},
    {"CardPayments", 2, TBank::None, false, true, {"100.00"}, {"100.00"}},
    {"CardAmountColumn", 2, TBank::None, false, false, {"25.00", "-100.00"}, {"-25.00", "100.00"}},
    // Both signs printed: the section flag no longer counts.
    {"MixedSignsInDebits", 1, TBank::None, true, false, {"12.50", "-7.00"}, {"12.50", "-7.00"}},
    {"MixedSignsInCardCharges",
     2,
     TBank::None,
     true,
     false,
     {"12.50", "-7.00"},
     {"-12.50", "7.00"}},
    {"ReversingBankAccount", 1, TBank::FNB, false, false, {"12.50", "-7.00"}, {"-12.50", "7.00"}},
    {"CardBankWithoutCredits", 2, TBank::BMO, false, true, {"100.00"}, {"-100.00"}},
    // A debit or credit mark beside the amount decides, over the section and the statement type.
    {"AccountMarks",
     1,
     TBank::None,
     false,
     false,
     {"1,250.00CR", "45.10 DR", "12.00 c", "80.00D", "154,00 H", "580,06S"},
     {"1250.00", "-45.10", "12.00", "-80.00", "154.00", "-580.06"}},
    {"MarkInDebits",
     1,
     TBank::None,
     true,
     false,
     {"5.00 CR", "7.00", "12.00+"},
     {"5.00", "-7.00", "12.00"}},
    {"CardMarks", 2, TBank::None, false, false, {"12.00 C", "80.00 D"}, {"12.00", "-80.00"}},
    {"MarkInCardPayments", 2, TBank::None, false, true, {"100.00", "4.00DR"}, {"100.00", "-4.00"}},
    // Marks on one side only: the bare amounts stand on the other.
    {"CreditMarksOnly", 1, TBank::None, false, false, {"600.00 CR", "64.20"}, {"600.00", "-64.20"}},
    {"DebitMarksOnly", 1, TBank::None, true, false, {"4.00 DR", "9.00"}, {"-4.00", "9.00"}},
    // A card statement's printed signs keep its own reading: charges printed "5.00-" stay charges.
    {"CardChargesTrailingMinus",
     2,
     TBank::None,
     true,
     false,
     {"5.00-", "7.00-"},
     {"-5.00", "-7.00"}},
};

// GoogleTest puts this name into the test's full name in place of an index, so case names must be
// unique and made of letters and digits.
std::string SignCaseName(const ::testing::TestParamInfo<SignCase>& p)
{
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Signs, TableSignTest, ::testing::ValuesIn(kSignCases), SignCaseName);

TEST_F(TableTransactionsTest, DebitAndCreditColumnsGiveTheSides)
{
    kind.StatementType = 2; // the sides do not depend on the statement type
    TCompleteTable& table = AddTable({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
    // The filled column decides the sign: 500.00 under Withdrawals becomes -500.00, and 2,000.00
    // under Deposits on the next line stays positive.
    AddLine(table, {"01/02/2020", "RENT", "500.00", "", "1,500.00"});
    AddLine(table, {"01/03/2020", "SALARY", "", "2,000.00", "3,500.00"});
    EXPECT_EQ(Build(), Rows({"2020-01-02 -500.00 RENT", "2020-01-03 2000.00 SALARY"}));
    // Stops the test here if the count is wrong, before an item is read by index.
    ASSERT_EQ(transactions.size(), 2);
    // A card statement's balance is owed money.
    EXPECT_DOUBLE_EQ(transactions[1]->Balance(), -3500.00);
}

// A money column's title makes "2" an amount that prints no cents.
TEST_F(TableTransactionsTest, WholeNumbersInMoneyColumnsAreAmounts)
{
    TCompleteTable& table = AddTable({"Date", "Description", "Withdrawals", "Deposits"});
    AddLine(table, {"2/8/2020", "RENT", "500.00", ""});
    AddLine(table, {"2/9", "FEE", "2", ""});
    AddLine(table, {"2/10/2020", "SALARY", "", "2000"});
    EXPECT_EQ(Build(), Rows({"2020-02-08 -500.00 RENT", "2020-02-09 -2.00 FEE",
                             "2020-02-10 2000.00 SALARY"}));
}

// CR and DR override the printed sign, so -100.00 becomes 100.00 and 40.00 becomes -40.00. POS
// says nothing about direction and leaves -2.00 as it is.
TEST_F(TableTransactionsTest, TypeColumnSignsTheAmountAndJoinsTheMemo)
{
    TCompleteTable& table = AddTable({"Date", "Description", "Type", "Amount"});
    AddLine(table, {"01/02/2020", "SALARY", "CR", "-100.00"});
    AddLine(table, {"01/03/2020", "RENT", "DR", "40.00"});
    AddLine(table, {"01/04/2020", "FEE", "POS", "-2.00"});
    EXPECT_EQ(Build(), Rows({"2020-01-02 100.00 SALARY CR", "2020-01-03 -40.00 RENT DR",
                             "2020-01-04 -2.00 FEE POS"}));
    // The type text went to the end of the memo, and the separate type field stays empty.
    EXPECT_TRUE(transactions[0]->TransType().isEmpty());
}

// ---------------------------------------------------------------- columns

TEST_F(TableTransactionsTest, PostDateGivesWayToTheTransactionDate)
{
    TCompleteTable& table = AddTable({"Post Date", "Trans Date", "Description", "Amount"});
    // The two dates differ, so the result shows which column was used: 01/02, although the post
    // date comes first.
    AddLine(table, {"01/05/2020", "01/02/2020", "BOOKS", "9.99"});
    // With no other date column, the posting date is the one used.
    TCompleteTable& single = AddTable({"Posting Date", "Description", "Amount"});
    AddLine(single, {"01/06/2020", "LUNCH", "5.00"});
    EXPECT_EQ(Build(), Rows({"2020-01-02 9.99 BOOKS", "2020-01-06 5.00 LUNCH"}));
}

TEST_F(TableTransactionsTest, NoiseTitlesTakeNoRole)
{
    // "Payment Due Date" would otherwise be the first title containing DATE.
    TCompleteTable& table =
        AddTable({"Payment Due Date", "Booking Date", "Details", "Debit", "Credit"});
    AddLine(table, {"02/20/2020", "01/02/2020", "BOOKS", "9.99", ""});
    EXPECT_EQ(Build(), Rows({"2020-01-02 -9.99 BOOKS"}));
}

// One line can give two transactions, the left group before the right one. The number in a
// repeated title is its column index counted from 0, so "Date #3" is the fourth column.
TEST_F(TableTransactionsTest, SideBySideColumnsGiveMoreTransactions)
{
    TCompleteTable& table =
        AddTable({"Date", "Description", "Amount", "Date #3", "Description #4", "Amount #5"});
    table.HeaderText = QStringLiteral("DEPOSITS");
    table.credits = true;
    AddLine(table, {"01/02/2020", "LEFT", "1.00", "01/03/2020", "RIGHT", "2.00"});
    // An empty right group adds no transaction and does not disturb the left one.
    AddLine(table, {"01/04/2020", "LEFT ONLY", "3.00", "", "", ""});
    EXPECT_EQ(Build(),
              Rows({"2020-01-02 1.00 LEFT", "2020-01-03 2.00 RIGHT", "2020-01-04 3.00 LEFT ONLY"}));
}

TEST_F(TableTransactionsTest, CheckColumnGivesNumbersAndPresentation)
{
    TCompleteTable& checks = AddTable({"Date", "Check", "Amount"});
    AddLine(checks, {"01/05/2020", "1234^ONLINE", "50.00"});
    AddLine(checks, {"01/06/2020", "1235", "20.00"});
    AddLine(checks, {"01/07/2020", "1236*", "30.00"});
    // Nothing before the mark: the cell holds only a presentation.
    AddLine(checks, {"01/08/2020", "^ATM", "40.00"});
    // A number column in a deposit list holds no check numbers.
    TCompleteTable& deposits = AddTable({"Date", "Number", "Description", "Amount"});
    deposits.HeaderText = QStringLiteral("DEPOSITS");
    deposits.credits = true;
    AddLine(deposits, {"01/08/2020", "777", "TRANSFER", "80.00"});
    EXPECT_EQ(Build(),
              Rows({"2020-01-05 -50.00 ONLINE #1234", "2020-01-06 -20.00 Check #1235 #1235",
                    "2020-01-07 -30.00 Check #1236 #1236", "2020-01-08 -40.00 ATM",
                    "2020-01-08 80.00 TRANSFER"}));
    EXPECT_TRUE(tables[0]->checks);
    EXPECT_TRUE(tables[0]->debits);
}

TEST_F(TableTransactionsTest, CheckNumbersInTheDescriptionAndReference)
{
    TCompleteTable& table = AddTable({"Date", "Description", "Ref", "Amount"});
    // The number is read from the description, which keeps its full text. The Ref cell is stored
    // as the second reference and does not become a check number.
    AddLine(table, {"01/02/2020", "CHECK 5678 RENT", "R-99", "-100.00"});
    AddLine(table, {"01/03/2020", "SALARY", "T-1", "900.00"});
    EXPECT_EQ(Build(),
              Rows({"2020-01-02 -100.00 CHECK 5678 RENT #5678", "2020-01-03 900.00 SALARY"}));
    EXPECT_EQ(transactions[0]->Reference2(), QStringLiteral("R-99"));
}

// A transaction list with a check column whose amounts print both signs keeps them.
TEST_F(TableTransactionsTest, CheckColumnLeavesPrintedSignsAlone)
{
    TCompleteTable& table = AddTable({"Date", "Check No", "Description", "Amount"});
    AddLine(table, {"01/05/2020", "1234", "CHECK", "-50.00"});
    // An empty check cell gives no number, and the amount keeps its plus sign in spite of the
    // check column.
    AddLine(table, {"01/06/2020", "", "DEPOSIT", "80.00"});
    EXPECT_EQ(Build(), Rows({"2020-01-05 -50.00 CHECK #1234", "2020-01-06 80.00 DEPOSIT"}));
}

// ---------------------------------------------------------------- lines

TEST_F(TableTransactionsTest, TotalsBalancesAndRowsWithoutValuesAreDropped)
{
    TCompleteTable& table = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    AddLine(table, {"01/02/2020", "COFFEE", "4.50"});
    TLine& copied = AddLine(table, {"01/02/2020", "Opening Balance", "1,000.00"});
    copied.Texts[0]->FIsArtificial = true; // the page walk copied the date from the row above
    // A balance brought forward at the head of a continuation page.
    AddLine(table, {"01/02/2020", "Solde précédent au", "1,845.32"}).Texts[0]->FIsArtificial = true;
    AddLine(table, {"01/03/2020", "TOTAL", "4.50"});
    AddLine(table, {"", "", "8.00"});                            // no date and nothing said
    AddLine(table, {"01/04/2020", "NO AMOUNT", "ABC"});          // nothing reads as an amount
    AddLine(table, {"01/05/2020", "Closing Balance", "995.50"}); // a dated balance line stays
    EXPECT_EQ(Build(), Rows({"2020-01-02 4.50 COFFEE", "2020-01-05 995.50 Closing Balance"}));
}

TEST_F(TableTransactionsTest, DuplicatesAreDroppedOutsideSections)
{
    TCompleteTable& activity = AddSimpleTable(QStringLiteral("DEPOSITS"));
    AddLine(activity, {"01/02/2020", "REFUND", "4.50"});
    AddLine(activity, {"01/02/2020", "REFUND", "4.50"});
    // The same deposit again in a table outside any section, and in a summary in its own sign.
    TCompleteTable& loose = AddSimpleTable(QString());
    AddLine(loose, {"01/02/2020", "REFUND", "4.50"});
    // Outside a section the opposite amount is a transaction of its own: a reversal.
    AddLine(loose, {"01/02/2020", "REFUND", "-4.50"});
    TCompleteTable& summary = AddSimpleTable(QStringLiteral("DAILY BALANCE SUMMARY"));
    AddLine(summary, {"01/02/2020", "REFUND SHOP", "-4.50"});
    EXPECT_EQ(Build(), Rows({"2020-01-02 4.50 REFUND", "2020-01-02 4.50 REFUND",
                             "2020-01-02 -4.50 REFUND"}));
    EXPECT_EQ(
        Rows(notes),
        Rows({"the row \"2020-01-02 4.50 REFUND\" repeats one listed earlier and was left out",
              "the row \"2020-01-02 -4.50 REFUND SHOP\" repeats one listed earlier and was "
              "left out"}));
}

TEST_F(TableTransactionsTest, EqualRowsOfOneTableAreTransactionsOfTheirOwn)
{
    TCompleteTable& table = AddSimpleTable(QString());
    for (int i = 0; i < 3; ++i)
        AddLine(table, {"01/02/2020", "COFFEE SHOP", "-4.50"});
    EXPECT_EQ(Build(), Rows({"2020-01-02 -4.50 COFFEE SHOP", "2020-01-02 -4.50 COFFEE SHOP",
                             "2020-01-02 -4.50 COFFEE SHOP"}));
    EXPECT_TRUE(notes.isEmpty());
}

TEST_F(TableTransactionsTest, DescriptionOnlyRowContinuesTheMemoAbove)
{
    TCompleteTable& table = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    AddLine(table, {"01/02/2020", "COFFEE SHOP", "4.50"});
    // With neither date nor amount, the text is added to the memo above after a space.
    AddLine(table, {"", "SEATTLE WA", ""});
    // An empty date cell takes the date above, also across tables.
    TCompleteTable& next = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    AddLine(next, {"", "FEE", "2.00"});
    EXPECT_EQ(Build(), Rows({"2020-01-02 4.50 COFFEE SHOP SEATTLE WA", "2020-01-02 2.00 FEE"}));
}

// "Ending balance" under the last transaction names a balance: it extends no memo.
TEST_F(TableTransactionsTest, BalanceRowsContinueNoMemo)
{
    TCompleteTable& table = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    AddLine(table, {"01/30/2020", "COFFEE SHOP", "4.50"});
    // There is no amount to make a transaction from, and the text must not end up in the COFFEE
    // SHOP memo either.
    AddLine(table, {"01/31/2020", "Ending balance", ""});
    EXPECT_EQ(Build(), Rows({"2020-01-30 4.50 COFFEE SHOP"}));
}

// A dated row without an amount whose description names no balance continues the memo above,
// though its balance cell is filled: its description is no balance row's.
TEST_F(TableTransactionsTest, DatedRowWithOnlyABalanceContinuesTheMemoAbove)
{
    TCompleteTable& table = AddTable({"Date", "Description", "Amount", "Balance"});
    table.HeaderText = QStringLiteral("ACCOUNT ACTIVITY");
    AddLine(table, {"01/30/2020", "WIRE TRANSFER", "400.00", "900.00"});
    AddLine(table, {"01/30/2020", "REF 88231A7Q", "", "900.00"});
    EXPECT_EQ(Build(), Rows({"2020-01-30 400.00 WIRE TRANSFER REF 88231A7Q"}));
}

// A dated row whose amount or date does not read is kept as printed, 0.00 or the date above in
// its place, with the reason; an amount in the other money column, a row of description alone,
// balances and totals stay as they were.
TEST_F(TableTransactionsTest, RowsWhoseAmountOrDateDoesNotReadAreKeptWithTheReason)
{
    dates.SetYearToUse(2021);
    TCompleteTable& table = AddTable({"Date", "Description", "Withdrawals", "Deposits", "Balance"});
    table.HeaderText = QStringLiteral("ACCOUNT ACTIVITY");
    AddLine(table, {"01/04/2021", "COFFEE", "4.50", "", "995.50"});
    AddLine(table, {"01/05/2021", "OCR LETTER", "1O.25", "", "985.25"});
    AddLine(table, {"01/06/2021", "PLACEHOLDER", "", "N/A", ""});
    AddLine(table, {"01/07/2021", "NEGATIVE ZERO", "-0.00", "", ""});
    AddLine(table, {"01/08/2021", "UNUSED COLUMN", "0.00", "25.00", ""});
    AddLine(table, {"01/08/2021", "UNUSED DASHES", "--", "30.00", ""});
    AddLine(table, {"02/30/2021", "NO SUCH DAY", "3.00", "", ""});
    AddLine(table, {"", "SEATTLE WA", "", "", ""});
    AddLine(table, {"02/29/2021", "BOTH", "5.00.00", "", ""});
    AddLine(table, {"01/09/2021", "Closing Balance", "N/A", "", ""});
    AddLine(table, {"01/09/2021", "TOTAL", "$", "", ""});
    QStringList rows = BuildRows();
    for (int i = 0; i < rows.size(); ++i) {
        if (!transactions[i]->Doubt().isEmpty())
            rows[i] += QStringLiteral(" / ") + transactions[i]->Doubt();
    }
    const QString unreadAmount =
        QStringLiteral(" / the amount \"%1\" does not read (0.00 is used)");
    const QString noDate = QStringLiteral(" / the date \"%1\" is no date (the date above is used)");
    EXPECT_EQ(
        Rows(rows),
        Rows({"2021-01-04 -4.50 COFFEE", "2021-01-05 0.00 OCR LETTER" + unreadAmount.arg("1O.25"),
              "2021-01-06 0.00 PLACEHOLDER" + unreadAmount.arg("N/A"),
              "2021-01-07 0.00 NEGATIVE ZERO" + unreadAmount.arg("-0.00"),
              "2021-01-08 25.00 UNUSED COLUMN", "2021-01-08 30.00 UNUSED DASHES",
              "2021-01-08 -3.00 NO SUCH DAY SEATTLE WA" + noDate.arg("02/30/2021"),
              "2021-01-08 0.00 BOTH" + noDate.arg("02/29/2021") + u';' +
                  unreadAmount.arg("5.00.00").mid(2)}));
    ASSERT_EQ(notes.size(), 5);
    EXPECT_EQ(notes[0].toStdString(),
              "the row \"2021-01-05 OCR LETTER\" is left unchecked (not converted): the amount "
              "\"1O.25\" does not read (0.00 is used)");
}

TEST_F(TableTransactionsTest, SkippedTablesGiveNothing)
{
    TCompleteTable& table = AddSimpleTable(QString());
    // The line below is complete, so the empty result is due to this flag.
    table.skip = true;
    AddLine(table, {"01/02/2020", "COFFEE", "4.50"});
    EXPECT_TRUE(BuildRows().isEmpty());
}

// ---------------------------------------------------------------- period

TEST_F(TableTransactionsTest, PeriodAcrossTheYearEndFixesYears)
{
    TCompleteTable& table = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    // The period runs from 2019-12-15 to 2020-01-14. With the year 2020, 12/20 would fall after
    // its end, so it moves to 2019, while 01/05 already fits and stays.
    table.fromdate = Day(2019, 12, 15);
    table.todate = Day(2020, 1, 14);
    AddLine(table, {"12/20", "GIFTS", "30.00"});
    AddLine(table, {"01/05", "SALE", "10.00"});
    EXPECT_EQ(Build(), Rows({"2019-12-20 30.00 GIFTS", "2020-01-05 10.00 SALE"}));
    // The time of day stays.
    EXPECT_DOUBLE_EQ(transactions[0]->Date(), Day(2019, 12, 20) + 13.0 / 24.0);
}

// A check list printed in two columns: each column's dates take their own year.
TEST_F(TableTransactionsTest, PeriodAcrossTheYearEndFixesTheYearsOfSideBySideColumns)
{
    TCompleteTable& table =
        AddTable({"Date", "Check", "Amount", "Date #3", "Check #4", "Amount #5"});
    table.HeaderText = QStringLiteral("CHECKS PAID");
    table.debits = true;
    table.fromdate = Day(2019, 12, 15);
    table.todate = Day(2020, 1, 14);
    AddLine(table, {"12/20", "1041", "30.00", "01/03", "1043", "12.00"});
    AddLine(table, {"01/02", "1042", "20.00", "12/28", "1040", "5.00"});
    EXPECT_EQ(Build(),
              Rows({"2019-12-20 -30.00 Check #1041 #1041", "2020-01-03 -12.00 Check #1043 #1043",
                    "2020-01-02 -20.00 Check #1042 #1042", "2019-12-28 -5.00 Check #1040 #1040"}));
}

struct TYearCase {
    const char* name;
    bool proved; // the statement proved the year to use
    bool period; // its period spans the year end
    QStringList rows;
    std::vector<bool> yearAssumed;
};

void PrintTo(const TYearCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableYearTest : public TableTransactionsTest,
                      public ::testing::WithParamInterface<TYearCase> {};

// "12/30" read on 4 January is last December's, unless the statement gives the year; only dates
// whose year was assumed follow the year field.
TEST_P(TableYearTest, ADateWithoutYearIsNotAfterTodayUnlessTheStatementGivesTheYear)
{
    const TYearCase& c = GetParam();
    dates.AssumeYear(2021);
    if (c.proved)
        dates.SetYearToUse(2021);
    today = Day(2021, 1, 4);
    TCompleteTable& table = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    if (c.period) {
        table.fromdate = Day(2020, 12, 15);
        table.todate = Day(2021, 1, 14);
    }
    AddLine(table, {"12/30", "GIFTS", "30.00"});
    AddLine(table, {"01/03", "SALE", "10.00"});
    AddLine(table, {"12/30/2021", "PRINTED", "5.00"});
    EXPECT_EQ(Build(), Rows(c.rows));
    ASSERT_EQ(transactions.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(transactions[i]->YearAssumed(), c.yearAssumed[size_t(i)]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Years, TableYearTest,
    ::testing::Values(
        TYearCase{"Assumed",
                  false,
                  false,
                  {"2020-12-30 30.00 GIFTS", "2021-01-03 10.00 SALE", "2021-12-30 5.00 PRINTED"},
                  {true, true, false}},
        TYearCase{"Proved",
                  true,
                  false,
                  {"2021-12-30 30.00 GIFTS", "2021-01-03 10.00 SALE", "2021-12-30 5.00 PRINTED"},
                  {false, false, false}},
        TYearCase{"PeriodAcrossTheYearEnd",
                  false,
                  true,
                  {"2020-12-30 30.00 GIFTS", "2021-01-03 10.00 SALE", "2020-12-30 5.00 PRINTED"},
                  {false, false, false}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TableTransactionsTest, LeapDayMovedIntoACommonYearBecomesTheLastOfFebruary)
{
    TCompleteTable& table = AddSimpleTable(QStringLiteral("ACCOUNT ACTIVITY"));
    // 2020-02-29 lies before this period, so the date moves to 2021, which has no 29 February and
    // gives the 28th.
    table.fromdate = Day(2020, 12, 1);
    table.todate = Day(2021, 2, 28);
    AddLine(table, {"02/29", "LEAP", "30.00"}); // read with the year to use, 2020
    EXPECT_EQ(Build(), Rows({"2021-02-28 30.00 LEAP"}));
    // Describe cuts off the time of day, so it is compared here: 13/24 of a day is 13:00, and it
    // must survive the change of year.
    EXPECT_DOUBLE_EQ(transactions[0]->Date(), Day(2021, 2, 28) + 13.0 / 24.0);
}

} // namespace
