// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/Page.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// These tests pin how a text element from a page is classed as date, number or text, and what
// follows from that class: splitting, values, geometry, ordering and the marking of malformed
// cells. An element is built against a TDateContext, and building it can change that context: a
// slash date or a decimal point stops dots from separating date parts for later elements. The
// order in which elements are made on one context therefore matters, and tests sensitive to it use
// a fresh context. Positions are given as top, left, height, width.
struct TTypeCase {
    const char* value;
    TTextElementType type;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TTypeCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TTypeCase& c, std::ostream* os)
{
    *os << '"' << c.value << '"';
}

class ClassificationTest : public ::testing::TestWithParam<TTypeCase> {
protected:
    // Googletest builds a new fixture for each parameter, so each value meets an untouched
    // context. With a shared one, "12/05" would end dotted dates and "12.05.2019" further down the
    // table would come out as text.
    TDateContext dates;
};

TEST_P(ClassificationTest, TypeFollowsValue)
{
    const TTypeCase& c = GetParam();
    // The table holds characters outside ASCII, as in "14 févr. 24", so the bytes are decoded as
    // UTF-8 explicitly.
    TTextElement e(dates, QString::fromUtf8(c.value));
    EXPECT_EQ(e.ElementType, c.type) << e.ElementTypeAsString().toStdString();
    // The stored value loses its outer blanks: "  12.50  " is kept as "12.50".
    EXPECT_EQ(e.Value(), QString::fromUtf8(c.value).trimmed());
}

// A slash pair can be a date or a page number. "1/2" and "2/2" can be a page within its count and
// stay text, while "2/1" would be page 2 of 1 and so reads as a date. A currency sign rules a date
// out ("$12/05"), and an unclosed bracket does not stop "(12.50" from being a number.
INSTANTIATE_TEST_SUITE_P(
    Values, ClassificationTest,
    ::testing::Values(TTypeCase{"12/05", tedate}, TTypeCase{"12-05", tedate},
                      TTypeCase{"1205", tenumber}, // four characters: no date shape
                      TTypeCase{"05JAN", tedate}, TTypeCase{"$12/05", tetext},
                      TTypeCase{"12.05.2019", tedate}, TTypeCase{"NIL", tenumber},
                      TTypeCase{"(12.50", tenumber}, TTypeCase{"1,234.56", tenumber},
                      TTypeCase{"  12.50  ", tenumber}, TTypeCase{"PAYMENT", tetext},
                      TTypeCase{"JAN 05", tedate}, TTypeCase{"", tetext},
                      // German day and month; a page number out of the page count
                      TTypeCase{"19.01.", tedate}, TTypeCase{"1/2", tetext},
                      TTypeCase{"2/2", tetext}, TTypeCase{"2/1", tedate},
                      // month names of other languages, beside a day only
                      TTypeCase{"26 mrt", tedate}, TTypeCase{"14 févr. 24", tedate},
                      TTypeCase{"12 marca 2024", tedate}, TTypeCase{"Loyer mai 1250", tetext},
                      TTypeCase{"12月25日", tedate}));

// The parameterized suite above is registered as Values/ClassificationTest, so this plain TEST
// does not use the fixture of the same name and needs its own context.
TEST(ClassificationTest, ReassigningTheValueReclassifies)
{
    TDateContext dates;
    TTextElement e(dates, QStringLiteral("COFFEE"));
    e.SetValue(QStringLiteral("12.50"));
    EXPECT_EQ(e.ElementType, tenumber);
    // Written with slashes because a decimal point such as the one in "12.50" can end dotted dates
    // for the context; a slash date reads either way.
    e.SetValue(QStringLiteral("01/05/2021"));
    EXPECT_EQ(e.ElementType, tedate);
    EXPECT_EQ(e.ElementTypeAsString(), QStringLiteral("date"));
}

TEST(ClassificationTest, SlashDatesAndDecimalPointsEndDotDatesButThousandsDotsDoNot)
{
    for (const char* value : {"12/05", "12.50"}) {
        SCOPED_TRACE(value);
        TDateContext dates;
        // A second context stands for a run going on beside the first, to show that the switch is
        // not global state.
        TDateContext otherRun;
        TTextElement e(dates, QString::fromUtf8(value));
        EXPECT_FALSE(dates.IsDotConsideredAsSeparator());
        // The element tells its own run only.
        EXPECT_TRUE(otherRun.IsDotConsideredAsSeparator());
        EXPECT_EQ(TTextElement(otherRun, QStringLiteral("12.05.2019")).ElementType, tedate);
        // The same string that is a date for the other run is text here, because the value built
        // first has already turned dots off.
        EXPECT_EQ(TTextElement(dates, QStringLiteral("12.05.2019")).ElementType, tetext);
    }
    TDateContext dates;
    TTextElement text(dates, QStringLiteral("12-05"));
    TTextElement word(dates, QStringLiteral("PAYMENT"));
    // The dot in "2.345,67" stands before a group of three digits and the comma is the decimal
    // sign, so it is no evidence against dotted dates. Likewise "1/2" below has a slash but counts
    // as a page number, not as a slash date.
    TTextElement grouped(dates, QStringLiteral("2.345,67"));
    TTextElement pageNumber(dates, QStringLiteral("1/2"));
    EXPECT_TRUE(dates.IsDotConsideredAsSeparator());
}

// The check is static and needs no context. One digit after the separator is enough ("12.5"), but
// a bare number ("1234") or a trailing separator ("12.") is not an amount.
TEST(TextTestsTest, CheckIfAmountNeedsDigitsAfterTheSeparator)
{
    EXPECT_TRUE(TTextElement::CheckIfAmount(QStringLiteral("1,234.56")));
    EXPECT_TRUE(TTextElement::CheckIfAmount(QStringLiteral("12.5")));
    EXPECT_FALSE(TTextElement::CheckIfAmount(QStringLiteral("1234")));
    EXPECT_FALSE(TTextElement::CheckIfAmount(QStringLiteral("12.")));
    EXPECT_FALSE(TTextElement::CheckIfAmount(QStringLiteral("COFFEE")));
}

TEST(TextTestsTest, WholeNumbers)
{
    TDateContext dates;
    // A trailing star or a leading caret does not spoil a whole number. The star does not rescue a
    // zero, though: "0*" is refused in the next loop, as is a grouped "1,234".
    for (const char* value : {"123", "1234*", "^55", "123456"})
        EXPECT_TRUE(TTextElement(dates, QString::fromUtf8(value)).isWholeNumber()) << value;
    for (const char* value : {"12.50", "1,234", "COFFEE", "0*"})
        EXPECT_FALSE(TTextElement(dates, QString::fromUtf8(value)).isWholeNumber()) << value;
}

TEST(TextTestsTest, LeadingDateOrAmountAndTheRest)
{
    TDateContext dates;
    QString head;
    QString rest;
    // Both parts come back through the reference arguments, and the same two strings serve the
    // later calls, so they are checked before the next extraction overwrites them.
    EXPECT_TRUE(
        TTextElement(dates, QStringLiteral("01/05/2021 COFFEE  SHOP")).ExtractDate(head, rest));
    EXPECT_EQ(head, QStringLiteral("01/05/2021"));
    // The blank between the date and the rest is dropped, while the double blank inside the rest
    // is kept.
    EXPECT_EQ(rest, QStringLiteral("COFFEE  SHOP"));

    // The longest leading date wins over "JAN".
    EXPECT_TRUE(TTextElement(dates, QStringLiteral("JAN 05 COFFEE")).ExtractDate(head, rest));
    EXPECT_EQ(head, QStringLiteral("JAN 05"));
    EXPECT_EQ(rest, QStringLiteral("COFFEE"));
    EXPECT_TRUE(TTextElement(dates, QStringLiteral("JAN 05 COFFEE")).StartsWithDate());

    // No space among the first 20 characters: no date.
    EXPECT_FALSE(
        TTextElement(dates, QStringLiteral("01/05/2021-COFFEESHOP MAIN")).ExtractDate(head, rest));
    // A date further along the text does not count; the same goes for the amount in "PAYMENT
    // 12.50" below.
    EXPECT_FALSE(TTextElement(dates, QStringLiteral("COFFEE 01/05")).StartsWithDate());

    EXPECT_TRUE(
        TTextElement(dates, QStringLiteral("12.50 PAYMENT RECEIVED")).ExtractAmount(head, rest));
    EXPECT_EQ(head, QStringLiteral("12.50"));
    EXPECT_EQ(rest, QStringLiteral("PAYMENT RECEIVED"));
    EXPECT_FALSE(TTextElement(dates, QStringLiteral("PAYMENT 12.50")).ExtractAmount(head, rest));
}

TEST(TextTestsTest, AmountAndDateValues)
{
    TDateContext dates;
    EXPECT_DOUBLE_EQ(TTextElement(dates, QStringLiteral("1,234.56")).AmountValue(), 1234.56);
    // Text gives 0 rather than an error, so a zero alone does not tell an amount of nothing from
    // something that is no amount.
    EXPECT_DOUBLE_EQ(TTextElement(dates, QStringLiteral("COFFEE")).AmountValue(), 0);

    TTextElement date(dates, QStringLiteral("01/05"));
    // The text "01/05" carries no year, so the year is set by hand before the date value is asked
    // for. The month comes first: 5 January, not 1 May.
    date.FYear = 2021;
    // The whole part counts days from 30 December 1899 and the fraction is the time of day, so
    // 13.0 / 24 is one o'clock in the afternoon.
    EXPECT_DOUBLE_EQ(date.DateValue(), 44201 + 13.0 / 24); // 5 January 2021, 13:00
    EXPECT_DOUBLE_EQ(TTextElement(dates, QStringLiteral("COFFEE")).DateValue(), 0);
}

TEST(GeometryTest, DerivedEdgesAreInclusive)
{
    TDateContext dates;
    const TTextElement e(dates, QStringLiteral("X"), 100, 200, 40, 60);
    // The last unit belongs to the box: 200 + 60 - 1 = 259, and 100 + 40 - 1 = 139 for the bottom.
    // The middles are rounded down, from 119.5 to 119 and from 229.5 to 229.
    EXPECT_EQ(e.Right(), 259);
    EXPECT_EQ(e.Bottom(), 139);
    EXPECT_EQ(e.Middle(), 119);
    EXPECT_EQ(e.HMiddle(), 229);
    // A box one unit wide and tall starts and ends on the same unit, so its middle equals its top
    // or left.
    const TTextElement thin(dates, QStringLiteral("X"), 100, 200, 1, 1);
    EXPECT_EQ(thin.Middle(), 100);
    EXPECT_EQ(thin.HMiddle(), 200);
}

TEST(GeometryTest, PredicatesTouchingCountsAsOverlap)
{
    TDateContext dates;
    const TTextElement e(dates, QStringLiteral("X"), 100, 200, 40,
                         60); // rows 100-139, columns 200-259
    // Columns are compared here, not rows: the other box lies in rows 0-4, far above. With width
    // 51 it ends at column 200 and touches; with width 50 it ends at 199 and misses.
    EXPECT_TRUE(e.FitsElementVertically(TTextElement(dates, QStringLiteral("Y"), 0, 150, 5, 51)));
    EXPECT_FALSE(e.FitsElementVertically(TTextElement(dates, QStringLiteral("Y"), 0, 150, 5, 50)));

    const TTextElement memo(dates, QStringLiteral("DESCRIPTION"), 0, 250, 5, 100);
    EXPECT_TRUE(e.FitsMemoColumn(&memo));
    EXPECT_FALSE(e.FitsMemoColumn(nullptr));
}

TEST(OrderingTest, CharAndStrictLeftOrders)
{
    TDateContext dates;
    const TTextElement a(dates, QStringLiteral("A"), 10, 50, 5, 5);
    const TTextElement b(dates, QStringLiteral("B"), 10, 40, 5, 5);
    const TTextElement c(dates, QStringLiteral("C"), 20, 10, 5, 5);
    // Top decides first and left breaks ties: a and b share top 10, so 50 against 40 puts a after
    // b, while c at top 20 follows a in spite of its smaller left.
    EXPECT_GT(TextElementCharComparer(&a, &b), 0);
    EXPECT_LT(TextElementCharComparer(&a, &c), 0);
    EXPECT_EQ(TextElementCharComparer(&a, &a), 0);
    EXPECT_LT(TextElementStrictLeftComparer(&c, &a), 0);
    const TTextElement d(dates, QStringLiteral("D"), 99, 50, 1, 1);
    // This order looks at left alone, so tops 10 and 99 still compare as equal.
    EXPECT_EQ(TextElementStrictLeftComparer(&a, &d), 0);
}

TEST(OrderingTest, ColumnOrder)
{
    TDateContext dates;
    const TTextElement header(dates, QStringLiteral("AMOUNT"));
    TTextElement upper(dates, QStringLiteral("1.00"), 100, 500, 40, 100);
    TTextElement lower(dates, QStringLiteral("2.00"), 120, 400, 40, 100); // overlaps upper's rows
    EXPECT_EQ(TextElementColumnComparer(&upper, nullptr), 0);
    EXPECT_EQ(TextElementColumnComparer(&upper, &upper), 0);

    // Same column: rows first, level rows by left.
    upper.HeaderElement = &header;
    lower.HeaderElement = &header;
    // Rows 100-139 and 120-159 share 20 of 40 units and count as level, so left 500 comes after
    // left 400.
    EXPECT_GT(TextElementColumnComparer(&upper, &lower), 0);
    lower.Top = 140; // rows 140-179 no longer overlap 100-139
    EXPECT_LT(TextElementColumnComparer(&upper, &lower), 0);
    lower.Top = 130; // lines of a wrapped description whose boxes overlap a little
    // Rows 130-139 are shared, 10 of 40 units, which is still taken as one line below the other,
    // so the upper box goes first despite its larger left.
    EXPECT_LT(TextElementColumnComparer(&upper, &lower), 0);

    // Different columns: by left, unless the boxes share columns on clearly different rows.
    lower.HeaderElement = nullptr;
    // Without a header the element no longer shares upper's column. Its columns 450-549 overlap
    // 500-599, so the rows decide and upper goes first although it starts further right.
    lower.Top = 300;
    lower.Left = 450; // columns overlap, tops 200 apart
    EXPECT_LT(TextElementColumnComparer(&upper, &lower), 0);
    // Swapping the arguments must flip the sign, or a sort using this order could not be relied
    // on.
    EXPECT_GT(TextElementColumnComparer(&lower, &upper), 0);
    lower.Top = 101; // same row: back to left
    EXPECT_GT(TextElementColumnComparer(&upper, &lower), 0);
    // A one-unit tall box in the same columns, one unit lower: neither before the other.
    const TTextElement flat(dates, QStringLiteral("3.00"), 100, 520, 1, 10);
    const TTextElement flatBelow(dates, QStringLiteral("4.00"), 101, 500, 1, 30);
    EXPECT_EQ(TextElementColumnComparer(&flat, &flatBelow), 0);

    const TTextElement twin(dates, QStringLiteral("1.00"), 100, 500, 10, 10);
    EXPECT_EQ(TextElementColumnComparer(&upper, &twin), 0);
}

TEST(OrderingTest, SortIsStable)
{
    TDateContext dates;
    std::vector<std::unique_ptr<TTextElement>> list;
    // The tops repeat 0, 10, 20 and the lefts are equal, so 0, 3 and 6 tie, as do 1, 4, 7 and 2,
    // 5, 8. Each group must keep its order of insertion.
    for (int i = 0; i < 9; ++i)
        list.push_back(
            std::make_unique<TTextElement>(dates, QString::number(i), 10 * (i % 3), 0, 5, 5));
    TextElementSort::Sort(list, TextElementCharComparer);
    QStringList order;
    for (const auto& e : list)
        order << e->Value();
    EXPECT_EQ(order.join(u' '), QStringLiteral("0 3 6 1 4 7 2 5 8"));
}

// A cell that has the shape of a date or an amount and does not read as one, read in 2021; a
// date or amount that reads, a text, and other numbers are no such cell. Dotted digit groups
// have both shapes: the column the cell stands in tells which it is meant to be.
TEST(CellShapeTest, DatesAndAmountsThatDoNotReadAreToldByTheirShape)
{
    TDateContext dates(2021);
    // The answer is two characters, D for a broken date and A for a broken amount, with a dash
    // where the flag is not set. "D-" is thus a broken date only and "DA" is both.
    const auto broken = [&dates](const char* value) {
        TTextElement e(dates, QString::fromUtf8(value));
        return std::string(1, e.isBrokenDate() ? 'D' : '-') + (e.isBrokenAmount() ? 'A' : '-');
    };
    // Dates are tested against the calendar: 02/29/2021 is broken, 02/29/2020 is not. Letters that
    // resemble digits break an amount ("1O.25"), but "SOS", without digit or separator, is plain
    // text. A single dash is accepted, two are not.
    const std::pair<const char*, const char*> cases[] = {
        {"02/30/2021", "D-"}, {"01/32/2021", "D-"}, {"00/00/0000", "D-"},
        {"02/29/2021", "D-"}, {"13/13", "D-"},      {"2021-02-30", "D-"},
        {"31.02.2021", "DA"}, {"FEB 30", "D-"},     {"30 Feb 2021", "D-"},
        {"02/28/2021", "--"}, {"02/29/2020", "--"}, {"12/05", "--"},
        {"1O.25", "-A"},      {"1O5", "-A"},        {"l2.5O", "-A"},
        {"S.00", "-A"},       {"5.00.00", "DA"},    {"1e3", "-A"},
        {"$", "-A"},          {"N/A", "-A"},        {"--", "-A"},
        {"-", "--"},          {"na", "--"},         {"$1O.25-", "-A"},
        {"1,234.56", "--"},   {"12.50", "--"},      {"-0.00", "--"},
        {"COFFEE", "--"},     {"SOS", "--"},        {"555-1234", "--"},
        {"1234-5678", "--"},  {"REF 12/34", "--"},  {"", "--"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(broken(value), expected) << value;
}

} // namespace
