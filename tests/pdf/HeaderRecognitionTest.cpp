// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/HeaderRecognition.h"
#include "pdf/PDFStatementParser.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks how single texts are recognised as column titles and how a row of them becomes the header
// of a table. The first suite asks HeaderMatchSure about one element and its successor. The others
// lay out titles on a page by hand, call FindHeader, and compare the header's texts, the index
// passed in and the state left in the table. Elements are added in reading order, since their
// position in the page is what the index refers to. They share this height, so a row at top 100
// ends at 139 and one at top 140 follows it directly.
constexpr int RowHeight = 40;

// Joins the texts into one string, so that a wrong count, order or name of columns shows in a
// single comparison.
QString Values(const std::vector<TTextElement*>& texts)
{
    QStringList values;
    for (const TTextElement* e : texts)
        values << e->Value();
    return values.join(u'|');
}

struct TSureCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits and underscores.
    const char* name;
    QString text;
    QString next; // empty: no next element
    TBank bank;
    // Heading the element stands under; it can change the answer, as the two CHECK cases show.
    QString section;
    bool title;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would show the parameter's raw bytes.
void PrintTo(const TSureCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderMatchSureTest : public ::testing::TestWithParam<TSureCase> {};

TEST_P(HeaderMatchSureTest, DecidesWhetherAnElementIsAColumnTitle)
{
    const TSureCase& c = GetParam();
    TDateContext dates;
    TTextElement t(dates, c.text, 100, 100, RowHeight, 100);
    // Built even when there is no next text; the call below then passes a null pointer instead. It
    // has the same top as the first element, so both stand on one row.
    TTextElement next(dates, c.next, 100, 300, RowHeight, 100);
    EXPECT_EQ(THeaderRecognition::HeaderMatchSure(&t, c.next.isEmpty() ? nullptr : &next, c.bank,
                                                  c.section),
              c.title);
}

// Several cases differ from another in one input, to pin what decides. "Date" is a title before
// "Description" but not before "12/05", a lone "CHECK" is one under "CHECKS PAID" but not without
// a section, and a lone "BALANCE" is one for NCB but not for None.
INSTANTIATE_TEST_SUITE_P(
    Titles, HeaderMatchSureTest,
    ::testing::Values(
        TSureCase{"DateBeforeText", "Date", "Description", TBank::None, "", true},
        TSureCase{"DateBeforeADate", "Date", "12/05", TBank::None, "", false},
        TSureCase{"ValueThenDatePair", "VALUE", "DATE", TBank::None, "", true},
        TSureCase{"ValueAlone", "VALUE", "", TBank::None, "", false},
        TSureCase{"DebitCreditPair", "Debit", "Credit", TBank::None, "", true},
        TSureCase{"TooLong", "Date of the transaction as booked", "Amount", TBank::None, "", false},
        TSureCase{"FalseStart", "Minimum payment due", "Amount", TBank::None, "", false},
        TSureCase{"CheckInCheckList", "CHECK", "", TBank::None, "CHECKS PAID", true},
        TSureCase{"CheckElsewhere", "CHECK", "", TBank::None, "", false},
        TSureCase{"BalanceAloneForNCB", "BALANCE", "", TBank::NCB, "", true},
        TSureCase{"BalanceOtherwise", "BALANCE", "", TBank::None, "", false},
        TSureCase{"GermanDateBeforeText", "Bu.Tag", "Wert", TBank::None, "", true},
        TSureCase{"DebitWithUnitThenCredit", "Belastung in EUR", "Gutschrift in EUR", TBank::None,
                  "", true},
        TSureCase{"PolishAmountAlone", "Kwota", "", TBank::None, "", true},
        // too common a word to start a title row of its own
        TSureCase{"ShortDutchTitle", "Af", "Bij", TBank::None, "", false}),
    [](const auto& p) { return std::string(p.param.name); });

// GoogleTest builds a new fixture for each test, so the page and the table start empty every time.
class FindHeaderTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialised in declaration order, and the parser
    // and the table below are built from it, the table also from the parser.
    TDateContext dates;
    TPDFStatementParser parser{dates};
    TCompleteTable table{parser.Kind, dates};
    TPage page;

    // Appends to the page, so the order of calls decides the index at which FindHeader meets each
    // text.
    void Add(const QString& value, int top, int left, int width)
    {
        page.Texts.push_back(
            std::make_unique<TTextElement>(dates, value, top, left, RowHeight, width));
    }

    // Titles on one row at top 100 followed by a transaction row at top 200.
    void TitleRow(std::initializer_list<std::pair<int, QString>> titles)
    {
        // Widths are 20 per character: "Date" at 100 covers 100 to 179, and "Description" at 300
        // covers 300 to 519. The gaps between titles in the tests follow from this.
        for (const auto& [left, text] : titles)
            Add(text, 100, left, text.size() * 20);
        // These come after the titles, so with n titles on an otherwise empty page the date has
        // index n.
        Add(QStringLiteral("12/05"), 200, 100, 80);
        Add(QStringLiteral("COFFEE"), 200, 300, 120);
        Add(QStringLiteral("4.50"), 200, 1050, 100);
    }

    // Starts at the first element of the page whatever ifirst holds, so ifirst should be 0 on
    // entry. A test that starts further down calls FindHeader itself. The index is passed by
    // reference and is moved past the titles on success.
    bool Find(int& ifirst) { return parser.FindHeader(page, table, ifirst, page.Texts[0].get()); }
};

TEST_F(FindHeaderTest, ACompleteRowBecomesTheHeader)
{
    TitleRow({{100, "Date"},
              {300, "Description"},
              {800, "Withdrawals"},
              {1000, "Deposits"},
              {1200, "Balance"}});
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    // Only the description is renamed in this row; the other four titles keep their printed
    // spelling.
    EXPECT_EQ(Values(table.Header.Texts),
              QStringLiteral("Date|DESCRIPTION|Withdrawals|Deposits|Balance"));
    // The titles have indexes 0 to 4, so 5 is the date of the transaction row.
    EXPECT_EQ(ifirst, 5);
    EXPECT_TRUE(table.HeaderComplete());
}

TEST_F(FindHeaderTest, TitlesSplitIntoWordsAreJoined)
{
    // "DATE OF" is 7 * 20 = 140 wide and ends at 239, leaving a gap of 10 before "TRANSACTION" at
    // 250. "Money" ends at 1099, so "out" at 1080 even overlaps it.
    TitleRow({{100, "DATE OF"},
              {250, "TRANSACTION"},
              {500, "Details"},
              {1000, "Money"},
              {1080, "out"},
              {1250, "Balance"}});
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    QStringList titles;
    // Spaces and case are dropped, so the check covers which words were joined and not how; a name
    // like "DATE #100" reads "DATE#100" here.
    for (const TTextElement* t : table.Header.Texts)
        titles << QString(t->Value()).remove(u' ').toUpper();
    // A date title naming the description too gets a name of its own.
    EXPECT_EQ(titles.join(u'|'), QStringLiteral("DATE#100|DETAILS|MONEYOUT|BALANCE"));
}

TEST_F(FindHeaderTest, TitlesOverTwoRowsAreMerged)
{
    Add(QStringLiteral("DATE OF"), 100, 100, 140);
    Add(QStringLiteral("Description"), 100, 300, 220);
    Add(QStringLiteral("Amount"), 100, 1000, 120);
    // Starts at 140, directly below the first row, which ends at 139, and overlaps "DATE OF"
    // sideways, so it continues that title.
    Add(QStringLiteral("TRANSACTION"), 140, 110, 180);
    // Stands over the description column but starts 20 below the end of the second title row at
    // 179, and does not become part of the header.
    Add(QStringLiteral("Card"), 200, 300, 80);
    Add(QStringLiteral("12/05"), 250, 100, 80);
    Add(QStringLiteral("COFFEE"), 250, 300, 120);
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    ASSERT_EQ(table.Header.Texts.size(), 3u);
    const TTextElement* date = table.Header.Texts[0];
    EXPECT_EQ(date->Value(), QStringLiteral("DATE #100"));
    // 140 + 40 - 1 = 179.
    EXPECT_EQ(date->Bottom(), 179); // reaches the lower row
    // Four texts were added before "Card", so 4 is its place in the order of adding.
    EXPECT_EQ(ifirst, 4);
}

TEST_F(FindHeaderTest, ADatePartAboveATitleIsPutInFrontOfIt)
{
    // Ends at 58 + 40 - 1 = 97, just above the titles at 100. It takes index 0, which is why the
    // search below starts at 1 and does not go through Find.
    Add(QStringLiteral("POSTING"), 58, 100, 140);
    TitleRow({{100, "DATE"}, {300, "Description"}, {1000, "Amount"}});
    int ifirst = 1;
    ASSERT_TRUE(parser.FindHeader(page, table, ifirst, page.Texts[1].get()));
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("POSTING DATE|DESCRIPTION|AMOUNT"));
    EXPECT_EQ(ifirst, 4);
}

struct TLanguageCase {
    const char* name;
    // Left edge and text of each title; the width follows from the length of the text.
    std::vector<std::pair<int, QString>> titles;
    // The expected header texts joined by '|', in column order.
    QString header;
};

void PrintTo(const TLanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ForeignTitleTest : public FindHeaderTest,
                         public ::testing::WithParamInterface<TLanguageCase> {};

// Titles in the languages of the statements name their columns as the English titles do; a
// currency unit printed with a title does not hide it.
TEST_P(ForeignTitleTest, TitlesOfEveryLanguageNameTheirColumns)
{
    const TLanguageCase& c = GetParam();
    // Same layout as TitleRow, repeated because a vector cannot be passed as an initializer_list.
    for (const auto& [left, text] : c.titles)
        Add(text, 100, left, text.size() * 20);
    Add(QStringLiteral("12/05"), 200, 100, 80);
    Add(QStringLiteral("COFFEE"), 200, 300, 120);
    Add(QStringLiteral("4.50"), 200, 1050, 100);
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    EXPECT_EQ(Values(table.Header.Texts).toStdString(), c.header.toStdString());
}

// The expected strings pin which titles get a common name and which keep their print: "Bu.Tag"
// becomes DATE while "Datum" stays, and "Libellé" becomes DESCRIPTION while "Omschrijving" stays.
// Boxes may overlap without the titles being joined: "Belastung in EUR" is 16 * 20 = 320 wide and
// ends at 1119, past the start of "Gutschrift in EUR" at 1100, yet both remain columns.
INSTANTIATE_TEST_SUITE_P(
    Languages, ForeignTitleTest,
    ::testing::Values(
        TLanguageCase{"French",
                      {{100, "Date"},
                       {250, "Date de valeur"},
                       {500, "Libellé"},
                       {800, "Débits ($)"},
                       {1000, "Crédits ($)"},
                       {1200, "Solde"}},
                      "Date|EFF DATE|DESCRIPTION|MONEY OUT|MONEY IN|Solde"},
        TLanguageCase{"German",
                      {{100, "Bu.Tag"},
                       {250, "Wert"},
                       {500, "Vorgang"},
                       {800, "Belastung in EUR"},
                       {1100, "Gutschrift in EUR"}},
                      "DATE|Wert|Vorgang|MONEY OUT|MONEY IN"},
        TLanguageCase{
            "Dutch",
            {{100, "Datum"}, {300, "Omschrijving"}, {800, "Af"}, {1000, "Bij"}, {1200, "Saldo"}},
            "Datum|Omschrijving|MONEY OUT|MONEY IN|Saldo"},
        TLanguageCase{"Spanish",
                      {{100, "Fecha"},
                       {250, "F. Valor"},
                       {500, "Concepto"},
                       {800, "Cargo"},
                       {1000, "Abono"},
                       {1200, "Saldo"}},
                      "Fecha|EFF DATE|DESCRIPTION|MONEY OUT|MONEY IN|Saldo"},
        TLanguageCase{"Italian",
                      {{100, "Data"},
                       {250, "Data valuta"},
                       {500, "Descrizione"},
                       {800, "Dare"},
                       {1000, "Avere"}},
                      "Data|EFF DATE|Descrizione|MONEY OUT|MONEY IN"},
        TLanguageCase{"Polish",
                      {{100, "Data"}, {300, "Opis"}, {800, "Obciążenia"}, {1000, "Uznania"}},
                      "Data|DESCRIPTION|MONEY OUT|MONEY IN"},
        TLanguageCase{"Swedish",
                      {{100, "Datum"}, {300, "Text"}, {800, "Uttag"}, {1000, "Insättning"}},
                      "Datum|Text|MONEY OUT|MONEY IN"},
        TLanguageCase{"DanishWithUnit",
                      {{100, "Dato"}, {300, "Tekst"}, {1000, "Beløb (kr.)"}, {1300, "Saldo"}},
                      "DATE|DESCRIPTION|AMOUNT|Saldo"},
        TLanguageCase{"AmountInHongKongDollars",
                      {{100, "Date"}, {300, "Description"}, {1000, "Importe HK$"}},
                      "Date|DESCRIPTION|AMOUNT"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FindHeaderTest, DebitAndCreditTitlesBecomeMoneyOutAndIn)
{
    TitleRow({{100, "Date"}, {300, "Description"}, {800, "Debits"}, {1000, "Credits"}});
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    // Unlike "Withdrawals" and "Deposits", which keep their names in the complete row above, these
    // two are replaced.
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("Date|DESCRIPTION|MONEY OUT|MONEY IN"));
}

TEST_F(FindHeaderTest, DescriptionWordsSideBySideBecomeOneDescription)
{
    // "Transaction" ends at 519 and "Details" starts at 560, a wider gap than between the split
    // words of the earlier test; they still make one column.
    TitleRow({{100, "Date"}, {300, "Transaction"}, {560, "Details"}, {1000, "Amount"}});
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("Date|DESCRIPTION|AMOUNT"));
    EXPECT_FALSE(table.skip);
}

TEST_F(FindHeaderTest, ADueDateColumnMarksTheTableSkipped)
{
    // Printed as two words, joined on the page with their space.
    TitleRow({{100, "Date"}, {300, "Description"}, {800, "Amount"}, {1000, "Due"}, {1070, "Date"}});
    int ifirst = 0;
    // The row is accepted as a header all the same; the due date shows only in the table's flag.
    ASSERT_TRUE(Find(ifirst));
    EXPECT_TRUE(table.skip);
}

TEST_F(FindHeaderTest, AnIncompleteRowIsRejectedKeepingItsMoneyColumns)
{
    // There is no description among these titles, which makes the row incomplete.
    TitleRow({{100, "Date"}, {800, "Withdrawal"}, {1000, "Deposit"}, {1200, "Balance"}});
    int ifirst = 0;
    EXPECT_FALSE(Find(ifirst));
    EXPECT_TRUE(table.Header.Texts.empty());
    // A refused row leaves the index where it was, so the caller's walk can go on from the same
    // element.
    EXPECT_EQ(ifirst, 0);
    // The two money columns outlive the emptied header, with the positions of their titles; the
    // assertion guards the dereferences below.
    ASSERT_TRUE(table.DebitColumn && table.CreditColumn);
    EXPECT_EQ(table.DebitColumn->Left, 800);
    EXPECT_EQ(table.CreditColumn->Left, 1000);
}

TEST_F(FindHeaderTest, DateAndAmountAloneAreIncompleteUnlessTheTableIsSkipped)
{
    TitleRow({{100, "DATE"}, {1000, "AMOUNT"}});
    int ifirst = 0;
    EXPECT_FALSE(Find(ifirst));
    EXPECT_TRUE(table.Header.Texts.empty());

    // The second call uses the same page and the index as the refused call left it, so the flag is
    // the only input the test changes.
    table.skip = true;
    EXPECT_TRUE(Find(ifirst));
    // A description column that was not printed is put between the two titles.
    EXPECT_EQ(Values(table.Header.Texts), QStringLiteral("DATE|Description|AMOUNT"));
}

TEST_F(FindHeaderTest, RepeatedAndNoiseTitles)
{
    TitleRow({{100, "Date"},
              {300, "Description"},
              {800, "Amount"},
              {950, "Reference"},
              {1150, "Amount"}});
    int ifirst = 0;
    ASSERT_TRUE(Find(ifirst));
    // The second "Amount" gets a number to keep the names apart; here it is 4, its place in the
    // row counted from 0.
    EXPECT_EQ(Values(table.Header.Texts),
              QStringLiteral("Date|DESCRIPTION|AMOUNT|Reference|AMOUNT #4"));

    TCompleteTable second(parser.Kind, dates);
    TPage other;
    // The old elements move to the other page instead of being destroyed, so pointers the first
    // table may hold to them stay valid, and the next title row starts at index 0 again.
    page.Texts.swap(other.Texts);
    page.Texts.clear();
    TitleRow({{100, "Date"}, {300, "Description"}, {800, "Payments"}, {1000, "Amount"}});
    ifirst = 0;
    ASSERT_TRUE(parser.FindHeader(page, second, ifirst, page.Texts[0].get()));
    // "Payments" beside an "Amount" column is not taken as a money column but named NOISE.
    EXPECT_EQ(Values(second.Header.Texts), QStringLiteral("Date|DESCRIPTION|NOISE|AMOUNT"));
}

} // namespace
