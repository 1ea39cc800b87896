// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/CompleteTable.h"
#include "pdf/LineFinder.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds small statement pages from positioned text boxes and checks how TCompleteTable and
// TLineFinder turn them into table rows. Tests that need titles put them on the page and in the
// table's header first, then add the boxes of one or more rows and ask FindLine for the row
// starting at an index into page.Texts. FindLine moves that index on to the box that opens the
// next row, so calls can be chained. Cells are compared as one string joined with "|", so an empty
// cell leaves nothing between its bars.
constexpr int RowHeight = 40;

// Appends, so a box's index in page.Texts is the order in which it was added; the tests count on
// that when they choose ifirst. The page owns the box through a unique_ptr, which keeps the
// returned pointer valid when the vector grows.
TTextElement* Add(TDateContext& dates, TPage& page, const QString& value, int top, int left,
                  int width)
{
    page.Texts.push_back(std::make_unique<TTextElement>(dates, value, top, left, RowHeight, width));
    return page.Texts.back().get();
}

// Joining keeps empty values, so a placeholder cell still shows: "5.00", "" and "100.00" give
// "5.00||100.00".
QString Values(const std::vector<TTextElement*>& texts)
{
    QStringList values;
    for (const TTextElement* e : texts)
        values << e->Value();
    return values.join(u'|');
}

QString PageValues(const TPage& page)
{
    QStringList values;
    for (const auto& e : page.Texts)
        values << e->Value();
    return values.join(u'|');
}

// Titles on one row at top 100, each (left, width, text).
void SetHeader(TCompleteTable& table, TPage& page,
               std::initializer_list<std::tuple<int, int, QString>> titles)
{
    // The titles go onto the page as well as into the header, and both refer to the same objects.
    // With n titles the first box of the first data row therefore has index n, which is why tests
    // start with ifirst equal to their number of titles.
    for (const auto& [left, width, text] : titles)
        table.Header.AddText(Add(table.Dates(), page, text, 100, left, width));
}

class CompleteTableTest : public ::testing::Test {
protected:
    TStatementKind kind;
    TDateContext dates;
    // Members are initialized in the order of their declaration, so kind and dates have to stay
    // above the table that is built from them.
    TCompleteTable table{kind, dates};
    TPage page;

    // The index is passed by reference because FindLine changes it: on entry it names the first
    // box of the wanted row, afterwards the first box of the row that follows.
    std::unique_ptr<TLine> FindAt(int& ifirst)
    {
        return TLineFinder::FindLine(table, page, page.Texts[ifirst].get(), ifirst);
    }
};

TEST(HeaderCodeTest, TitlesGetTheirColumnBits)
{
    // The codes are sums of bits: 1 balance, 2 money out, 4 money in, 8 and 16 for the rest.
    // "Amount" may hold either direction, so it gets 2 + 4 = 6, while "DEBIT AMOUNT" is narrowed
    // to 2. "Description" gets 16 + 8 = 24 and so shares a bit with "Date" and another with "Check
    // Number". A title that names no column gives 0.
    const std::pair<const char*, int> cases[] = {
        {"Date", 16},        {"Posting Date", 16}, {"Description", 24}, {"Withdrawals", 2},
        {"Deposits", 4},     {"Amount", 6},        {"Balance", 1},      {"DEBIT AMOUNT", 2},
        {"Check Number", 8}, {"Page", 0},
    };
    for (const auto& [title, code] : cases) {
        SCOPED_TRACE(title);
        EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(title)), code);
    }
}

TEST(HeaderCodeTest, ACompleteHeaderNeedsDateDescriptionAndMoney)
{
    TStatementKind kind;
    TDateContext dates;
    TPage page;
    TCompleteTable table(kind, dates);
    SetHeader(table, page, {{100, 80, "DATE"}, {1000, 150, "AMOUNT"}});
    // 16 for the date and 6 for the amount make 22. Bit 8 is still unset, and the description's 24
    // brings it in, which is what turns the two checks below from false to true.
    EXPECT_EQ(table.HeaderMap(), 22);
    EXPECT_FALSE(table.HeaderComplete());
    EXPECT_FALSE(table.HeaderFound());
    table.Header.AddText(Add(dates, page, QStringLiteral("DESCRIPTION"), 100, 300, 300));
    EXPECT_TRUE(table.HeaderComplete());
    EXPECT_TRUE(table.HeaderFound());
    EXPECT_EQ(table.MemoColumn()->Value(), QStringLiteral("DESCRIPTION"));
}

TEST(HeaderCodeTest, DateAndAmountColumns)
{
    EXPECT_TRUE(TCompleteTable::IsDateColumn(QStringLiteral("Posting Date")));
    // A title that names both a date and a description does not count as a date column, although
    // it contains the word "Date".
    EXPECT_FALSE(TCompleteTable::IsDateColumn(QStringLiteral("Date Description")));
    EXPECT_TRUE(TCompleteTable::IsAmountColumn(QStringLiteral("Withdrawals")));
    EXPECT_TRUE(TCompleteTable::IsAmountColumn(QStringLiteral("Balance")));
    EXPECT_FALSE(TCompleteTable::IsAmountColumn(QStringLiteral("Date")));
    EXPECT_FALSE(TCompleteTable::IsAmountColumn(QStringLiteral("Transaction Description")));
}

TEST_F(CompleteTableTest, AWrappedDescriptionJoinsItsLineAndANewDateEndsIt)
{
    SetHeader(table, page, {{100, 80, "Date"}, {300, 400, "Description"}, {1000, 150, "Amount"}});
    // Rows lie 45 apart and boxes are 40 high, so 5 units separate a row from the next. "SEATTLE
    // WA" at 245 is as close to the row above as "12/06" at 290 is to it; what tells a
    // continuation from a new row here is the date, not the distance.
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "COFFEE SHOP", 200, 300, 220);
    Add(dates, page, "4.50", 200, 1050, 100);
    Add(dates, page, "SEATTLE WA", 245, 300, 200);
    Add(dates, page, "12/06", 290, 100, 80);
    Add(dates, page, "BOOKS", 290, 300, 100);
    Add(dates, page, "9.99", 290, 1050, 100);
    int ifirst = 3;
    const auto line = FindAt(ifirst);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/05|COFFEE SHOP SEATTLE WA|4.50"));
    // The test looks at the box ifirst points to and not at the number itself, since joining boxes
    // can take some off the page and shift the later ones.
    EXPECT_EQ(page.Texts[ifirst]->Value(), QStringLiteral("12/06"));
    // Each cell has to point to the very title object at its own position. The comparison is by
    // pointer, so an equal title text would not be enough.
    for (size_t k = 0; k < line->Texts.size(); ++k)
        EXPECT_EQ(line->Texts[k]->HeaderElement, table.Header.Texts[k]);

    const auto next = FindAt(ifirst);
    EXPECT_EQ(Values(next->Texts), QStringLiteral("12/06|BOOKS|9.99"));
}

TEST_F(CompleteTableTest, EmptyColumnsGetPlaceholders)
{
    SetHeader(table, page,
              {{100, 80, "Date"},
               {300, 300, "Description"},
               {800, 150, "Withdrawals"},
               {1000, 150, "Deposits"},
               {1200, 150, "Balance"}});
    // Four boxes for five titles: "5.00" spans 850 to 950 under Withdrawals (800 to 950) and
    // "100.00" spans 1250 to 1350 under Balance (1200 to 1350), so nothing lies under Deposits.
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "SERVICE FEE", 200, 300, 220);
    Add(dates, page, "5.00", 200, 850, 100);
    Add(dates, page, "100.00", 200, 1250, 100);
    int ifirst = 5;
    const auto line = FindAt(ifirst);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/05|SERVICE FEE|5.00||100.00"));
    // The placeholder is tied to its title like a cell with text, so code that looks cells up by
    // title finds the empty one too.
    EXPECT_EQ(line->Texts[3]->HeaderElement, table.Header.Texts[3]);
}

// A date or amount that does not read keeps its column; a date cell that does not read opens its
// row as a date does, and so does an amount that does not read in a row without a date; a row of
// description text alone still continues the row above. A dash in the money column a row does not
// use is no sign of the amount in the other.
TEST_F(CompleteTableTest, DatesAndAmountsThatDoNotReadKeepTheirColumns)
{
    SetHeader(table, page,
              {{100, 200, "Date"},
               {400, 400, "Description"},
               {1000, 150, "Withdrawals"},
               {1200, 150, "Deposits"}});
    const std::vector<std::vector<std::pair<int, QString>>> rows = {
        {{100, "12/04/2021"}, {400, "COFFEE"}, {1000, "4.50"}},
        {{400, "PHARMACY"}, {1000, "S.00"}},
        {{100, "12/06/2021"}, {400, "OCR"}, {1000, "1O.25"}},
        {{400, "SEATTLE WA"}},
        {{100, "02/30/2021"}, {400, "BAD DAY"}, {1000, "3.00"}},
        {{100, "12/07/2021"}, {400, "TRANSFER"}, {1000, "--"}, {1200, "8.00"}},
        {{100, "12/08/2021"}, {400, "REFUND"}, {1000, "-"}, {1200, "7.00"}},
        {{100, "12/09/2021"}, {400, "FEE"}, {1000, "2.00"}, {1200, "-"}}};
    // Row r has its top at 200 + 45r and a character is 20 wide, so "12/04/2021" runs from 100 to
    // 300, exactly the width of its title.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (const auto& [left, text] : rows[r])
            Add(dates, page, text, 200 + int(r) * 45, left, int(text.size()) * 20);
    }
    QStringList lines;
    table.LastDate = QStringLiteral("12/04/2021"); // as the page walk leaves it
    // There is no step in the loop header because FindAt moves ifirst. Eight rows give seven
    // lines, as "SEATTLE WA" is taken into the row above it.
    for (int ifirst = 4; int(lines.size()) < 7;)
        lines << Values(FindAt(ifirst)->Texts);
    // "PHARMACY" has no date of its own and shows LastDate. The single "-" before the refund's
    // 7.00 comes out as an empty cell, while "--" before 8.00 and the "-" after 2.00 keep their
    // text. Comparing as std::string lets GoogleTest print readable text on a mismatch.
    EXPECT_EQ(lines.join(u'/').toStdString(), std::string("12/04/2021|COFFEE|4.50|/"
                                                          "12/04/2021|PHARMACY|S.00|/"
                                                          "12/06/2021|OCR SEATTLE WA|1O.25|/"
                                                          "02/30/2021|BAD DAY|3.00|/"
                                                          "12/07/2021|TRANSFER|--|8.00/"
                                                          "12/08/2021|REFUND||7.00/"
                                                          "12/09/2021|FEE|2.00|-"));
}

TEST_F(CompleteTableTest, RightAlignedValuesWiderThanTheirTitlesStayInTheirColumns)
{
    SetHeader(table, page,
              {{100, 80, "Date"},
               {300, 300, "Description"},
               {1834, 130, "Amount"},
               {2256, 132, "Balance"}});
    Add(dates, page, "12/16", 200, 100, 80);
    Add(dates, page, "TRANSFER FROM SAVINGS", 200, 300, 500);
    // The value runs from 1791 to 1957 and its title from 1834 to 1964: the left edges are 43
    // apart, the right edges only 7. The balance sticks out on both sides, 2233 to 2399 against
    // 2256 to 2388. Matching by left edge, or asking for a value to lie inside its title, would
    // fail here.
    Add(dates, page, "1,500.00", 200, 1791, 166);
    Add(dates, page, "3,650.75", 200, 2233, 166);
    int ifirst = 4;
    const auto line = FindAt(ifirst);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/16|TRANSFER FROM SAVINGS|1,500.00|3,650.75"));
}

TEST_F(CompleteTableTest, TextUnderTheDateTitleGoesToTheDescription)
{
    SetHeader(table, page, {{100, 80, "Date"}, {575, 300, "Description"}, {2244, 130, "Amount"}});
    // The text begins at the left edge of the Date title but runs to 560, far past that title's
    // end at 180 and just short of Description at 575.
    Add(dates, page, "Total interest charged", 200, 100, 460);
    Add(dates, page, "in 2020", 200, 600, 100);
    Add(dates, page, "$24.51", 200, 2283, 116);
    TLine line;
    // The line is put together by hand, skipping the three titles, so that AdjustLineToHeader is
    // tested without the work FindLine does first. It has to leave the date cell empty and join
    // both pieces under Description.
    for (size_t k = 3; k < page.Texts.size(); ++k)
        line.AddText(page.Texts[k].get());
    table.AdjustLineToHeader(line);
    EXPECT_EQ(Values(line.Texts), QStringLiteral("|Total interest charged in 2020|$24.51"));
}

// One row without titles and what should become of it. The name also becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores, and has to be unique among
// the cases.
struct TRowCase {
    const char* name;
    std::vector<std::tuple<int, int, QString>> elements; // left, top offset, text
    const char* line;
    const char* page; // what stays on the page
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter; without it a failure would list the raw bytes of the struct.
void PrintTo(const TRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowJoinTest : public ::testing::TestWithParam<TRowCase> {};

TEST_P(RowJoinTest, SignsAndSplitNumbersJoinTheirAmount)
{
    TStatementKind kind;
    TDateContext dates;
    TCompleteTable table(kind, dates);
    TPage page;
    for (const auto& [left, dy, text] : GetParam().elements) {
        // Gaps in the cases follow from this width: "12.50" at 1000 ends at 1100, so a sign at
        // 1101 stands 1 unit behind it.
        const int width = text.size() * 20;
        Add(dates, page, text, 200 + dy, left, width);
    }
    int ifirst = 0;
    const auto line = TLineFinder::FindLine(table, page, page.Texts[0].get(), ifirst);
    EXPECT_EQ(Values(line->Texts), QString::fromUtf8(GetParam().line));
    // The joins have to reach the page too: a sign or a decimal part that was merged must no
    // longer be there as a box of its own, or a later pass over the page would meet it again.
    EXPECT_EQ(PageValues(page), QString::fromUtf8(GetParam().page));
}

// The positions decide the cases. "H" at 1141 is 21 behind "154,00", which ends at 1120, and still
// joins; "D" at 1500 is 400 behind its amount and does not. "-" ends at 990, 10 before "12.50",
// and becomes its sign, but the dash with the same gap before "1203" stays alone, since that
// figure has no cents. The stray "0" covers 990 to 1010, overlaps the amount and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowJoinTest,
    ::testing::Values(
        TRowCase{"MinusSuffix",
                 {{100, 0, "12/05"}, {300, 0, "REFUND"}, {1000, 0, "12.50"}, {1101, 0, "-"}},
                 "12/05|REFUND|12.50-",
                 "12/05|REFUND|12.50-"},
        TRowCase{"CreditSuffix",
                 {{100, 0, "12/05"}, {300, 0, "REFUND"}, {1000, 0, "12.50"}, {1101, 0, "CR"}},
                 "12/05|REFUND|12.50CR",
                 "12/05|REFUND|12.50CR"},
        TRowCase{"HabenMark",
                 {{100, 0, "12.05."}, {300, 0, "GUTSCHRIFT"}, {1000, 0, "154,00"}, {1141, 0, "H"}},
                 "12.05.|GUTSCHRIFT|154,00H",
                 "12.05.|GUTSCHRIFT|154,00H"},
        // a letter a column away, or after a figure without cents, is no mark
        TRowCase{"LetterFarFromItsAmount",
                 {{100, 0, "12/05"},
                  {300, 0, "SHOP"},
                  {420, 0, "1"},
                  {441, 0, "D"},
                  {1000, 0, "12.50"},
                  {1500, 0, "D"}},
                 "12/05|SHOP|1|D|12.50|D",
                 "12/05|SHOP|1|D|12.50|D"},
        TRowCase{"DashInThePeriodOfADescription",
                 {{100, 0, "12/05"},
                  {300, 0, "RUNDFUNK"},
                  {500, 0, "0103"},
                  {590, 0, "-"},
                  {620, 0, "1203"},
                  {1000, 0, "12.50"}},
                 "12/05|RUNDFUNK|0103|-|1203|12.50",
                 "12/05|RUNDFUNK|0103|-|1203|12.50"},
        TRowCase{"LooseMinus",
                 {{100, 0, "12/05"}, {300, 0, "REFUND"}, {970, 0, "-"}, {1000, 0, "12.50"}},
                 "12/05|REFUND|-12.50",
                 "12/05|REFUND|-12.50"},
        TRowCase{"SplitDecimals",
                 {{100, 0, "12/05"}, {300, 0, "RENT"}, {1000, 0, "1,234"}, {1100, 0, ".56"}},
                 "12/05|RENT|1,234.56",
                 "12/05|RENT|1,234.56"},
        TRowCase{"StrayZero",
                 {{100, 0, "12/05"}, {300, 0, "RENT"}, {990, 0, "0"}, {1000, 1, "12.50"}},
                 "12/05|RENT|12.50",
                 "12/05|RENT|12.50"},
        TRowCase{"DateInOneBoxWithItsText",
                 {{100, 0, "12/05 COFFEE"}, {1000, 0, "4.50"}},
                 "12/05|COFFEE|4.50",
                 "12/05|COFFEE|4.50"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CompleteTableTest, ARowWithoutTitlesGetsMadeUpTitles)
{
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "COFFEE", 200, 300, 120);
    Add(dates, page, "4.50", 200, 1050, 100);
    int ifirst = 0;
    const auto line = FindAt(ifirst);
    // The made-up titles are derived from the cells of a line, so the line has to be found first.
    // Adjusting it to those titles afterwards must leave its values as they were.
    table.ArtificialHeader(*line);
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("Date|Memo|Amount"));
    EXPECT_TRUE(table.IsHeaderArtificial);
    table.AdjustLineToHeader(*line);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/05|COFFEE|4.50"));
}

TEST_F(CompleteTableTest, MadeUpTitlesForChecksRowNumbersAndRememberedMoneyColumns)
{
    Add(dates, page, "1021", 200, 100, 80);
    Add(dates, page, "12/05", 200, 300, 80);
    Add(dates, page, "45.00", 200, 1050, 100);
    int ifirst = 0;
    const auto line = FindAt(ifirst);
    table.ArtificialHeader(*line);
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("Check|Date|Amount"));

    TCompleteTable numbered(kind, dates);
    TPage rows;
    // A short number left of the date is titled "Row #", whereas "1021" in the same place above
    // was titled "Check".
    Add(dates, rows, "7", 200, 40, 20);
    Add(dates, rows, "12/05", 200, 100, 80);
    Add(dates, rows, "COFFEE", 200, 300, 120);
    Add(dates, rows, "4.50", 200, 1050, 100);
    ifirst = 0;
    const auto row = TLineFinder::FindLine(numbered, rows, rows.Texts[0].get(), ifirst);
    numbered.ArtificialHeader(*row);
    EXPECT_EQ(Values(numbered.Header.Texts), QStringLiteral("Row #|Date|Memo|Amount"));

    TCompleteTable rejected(kind, dates);
    // The constructor takes the top before the left, so this column spans 900 to 1020 at top 100.
    // The remembered columns supply the money titles in place of a single "Amount", under the
    // names "Debit" and "Credit" and not their own texts.
    rejected.DebitColumn = std::make_unique<TTextElement>(dates, "Withdrawals", 100, 900, 40, 120);
    rejected.CreditColumn = std::make_unique<TTextElement>(dates, "Deposits", 100, 1100, 40, 120);
    rejected.ArtificialHeader(*line);
    // Once a title stands left of the money columns, the header spans everything up to them.
    EXPECT_EQ(Values(rejected.Header.Texts), QStringLiteral("Check|Debit|Credit"));
}

TEST_F(CompleteTableTest, MissingDateAndAmountTitlesAreAddedFromTheLine)
{
    // The date lies left of the first title and the amount right of the last one, so neither has a
    // column. FindLine extends the header by itself here, with no call to ArtificialHeader, and
    // "Ref" gets an empty cell.
    SetHeader(table, page, {{300, 200, "Memo"}, {600, 100, "Ref"}});
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "COFFEE", 200, 300, 120);
    Add(dates, page, "4.50", 200, 1000, 100);
    int ifirst = 2;
    const auto line = FindAt(ifirst);
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("Date|Memo|Ref|Amount"));
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/05|COFFEE||4.50"));
}

TEST_F(CompleteTableTest, ARowWithoutADateTakesTheLastDate)
{
    SetHeader(table, page, {{100, 80, "Date"}, {300, 400, "Description"}, {1000, 150, "Amount"}});
    table.LastDate = QStringLiteral("12/05");
    Add(dates, page, "INTEREST", 200, 300, 160);
    Add(dates, page, "1.25", 200, 1050, 80);
    int ifirst = 3;
    const auto line = FindAt(ifirst);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/05|INTEREST|1.25"));
    // The flag tells a date filled in from LastDate from one that was read off the page.
    EXPECT_TRUE(line->Texts[0]->FIsArtificial);
}

TEST_F(CompleteTableTest, ADescriptionTitleOverDatesGetsADateColumn)
{
    SetHeader(table, page, {{100, 400, "Description"}, {1000, 150, "Amount"}});
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "COFFEE", 200, 200, 120);
    Add(dates, page, "4.50", 200, 1050, 100);
    int ifirst = 2;
    const auto line = FindAt(ifirst);
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("DATE|MEMO|Amount"));
    // The one title from 100 to 500 covers both the dates and the text. It is split behind the
    // date, which ends at 100 + 80 = 180, so the memo column starts at 181.
    EXPECT_EQ(table.Header.Texts[1]->Left, 181);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12/05|COFFEE|4.50"));
}

TEST(BankRowEndTest, PaymentCodesOpenTheNextTransaction)
{
    for (const TBank bank : {TBank::None, TBank::HSBC}) {
        SCOPED_TRACE(int(bank));
        TStatementKind kind;
        kind.Bank = bank;
        TDateContext dates;
        TCompleteTable table(kind, dates);
        TPage page;
        SetHeader(table, page,
                  {{100, 80, "Date"}, {300, 400, "Description"}, {1000, 150, "Amount"}});
        Add(dates, page, "12/05", 200, 100, 80);
        Add(dates, page, "COFFEE", 200, 300, 120);
        Add(dates, page, "4.50", 200, 1050, 100);
        Add(dates, page, "VIS", 245, 300, 60);
        Add(dates, page, "BOOKS", 245, 400, 100);
        // This box lies well below the others and belongs to neither expected row. It gives ifirst
        // something to point to when "VIS BOOKS" is joined to the row above.
        Add(dates, page, "END", 400, 300, 60);
        int ifirst = 3;
        const auto line = TLineFinder::FindLine(table, page, page.Texts[3].get(), ifirst);
        // The same page is read twice: for HSBC the code "VIS" opens a transaction although no
        // date precedes it, otherwise it is ordinary text that continues the description.
        const bool codes = bank == TBank::HSBC;
        EXPECT_EQ(Values(line->Texts), codes ? QStringLiteral("12/05|COFFEE|4.50")
                                             : QStringLiteral("12/05|COFFEE VIS BOOKS|4.50"));
        EXPECT_EQ(page.Texts[ifirst]->Value(),
                  codes ? QStringLiteral("VIS") : QStringLiteral("END"));
    }
}

TEST_F(CompleteTableTest, ARowOpensWhereItsFirstElementSortsFirst)
{
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "COFFEE", 200, 300, 120);
    Add(dates, page, "4.50", 200, 1050, 100);
    Add(dates, page, "SEATTLE", 245, 300, 140);
    // No header is set, so the answer rests on the boxes alone. Being leftmost is not enough:
    // "SEATTLE" has nothing to its left and is still refused.
    EXPECT_TRUE(table.FirstInLine(page, page.Texts[0].get(), 0));
    EXPECT_FALSE(table.FirstInLine(page, page.Texts[1].get(), 1)); // right of the date
    EXPECT_FALSE(table.FirstInLine(page, page.Texts[3].get(), 3)); // alone on its row
}

} // namespace

namespace {

TEST(TableOwnershipTest, MadeUpTitlesOutliveTheTableThatMadeThem)
{
    TStatementKind kind;
    TDateContext dates;
    TPage page;
    Add(dates, page, "12/05", 200, 100, 80);
    Add(dates, page, "COFFEE", 200, 300, 120);
    Add(dates, page, "4.50", 200, 1050, 100);
    TCompleteTable kept(kind, dates);
    {
        auto first = std::make_unique<TCompleteTable>(kind, dates);
        int ifirst = 0;
        first->Lines.push_back(TLineFinder::FindLine(*first, page, page.Texts[0].get(), ifirst));
        first->ArtificialHeader(*first->Lines.back());
        // The header has to be taken over before the block ends, because the table that made the
        // titles is destroyed there. Reading them afterwards through kept works only if they stay
        // alive without that table.
        kept.TakeHeaderFrom(*first);
    }
    EXPECT_EQ(Values(kept.Header.Texts), QStringLiteral("Date|Memo|Amount"));
}

} // namespace

namespace {

// A row opened by a reference number, the date printed inside the description and the row
// ended at its amount.
TEST(BankRowEndTest, ReferenceThenDateInTheDescription)
{
    TStatementKind kind;
    kind.Bank = TBank::CapitalOne;
    TDateContext dates;
    TCompleteTable table(kind, dates);
    TPage page;
    SetHeader(table, page,
              {{100, 100, "Reference"},
               {250, 80, "Date"},
               {400, 300, "Description"},
               {1000, 150, "Amount"}});
    Add(dates, page, "12345", 200, 100, 100);
    // A single box holds date and text, running from 250 to 490 across the Date title and into
    // Description. It has to be split, so three boxes yield four cells.
    Add(dates, page, "12/05 COFFEE", 200, 250, 240);
    Add(dates, page, "4.50", 200, 1050, 100);
    Add(dates, page, "67890", 245, 100, 100);
    Add(dates, page, "12/06 BOOKS", 245, 250, 220);
    int ifirst = 4;
    const auto line = TLineFinder::FindLine(table, page, page.Texts[4].get(), ifirst);
    EXPECT_EQ(Values(line->Texts), QStringLiteral("12345|12/05|COFFEE|4.50"));
    EXPECT_EQ(line->Texts[2]->Left, 400); // moved under the description title
    // The next row opens with a reference number and not a date, and the row above must still end
    // before it.
    EXPECT_EQ(page.Texts[ifirst]->Value(), QStringLiteral("67890"));
}

} // namespace
