// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/Page.h"
#include "recognition/DateContext.h"

#include <gtest/gtest.h>

namespace {

// Checks the line that gathers text elements of a page: the box around them, its first date and
// first amount, the search for words, and the overlap tests against a single element. Edges are
// inclusive, so right is left + width - 1 and bottom is top + height - 1. A line is given
// pointers, so the elements in these tests are declared before it and outlive it. The overlap
// tests need only a box and set it directly, without adding elements.
TEST(LineTest, AddTextKeepsTheBoxAndTheFirstDateAndAmount)
{
    TDateContext dates;
    TTextElement date(dates, QStringLiteral("01/05"), 100, 50, 40, 80);
    TTextElement count(dates, QStringLiteral("1047"), 98, 200, 40, 60); // a whole number: no amount
    TTextElement amount(dates, QStringLiteral("12.50"), 102, 400, 50, 90);
    TTextElement secondAmount(dates, QStringLiteral("7.25"), 100, 600, 20, 90);
    TLine line;
    for (TTextElement* e : {&date, &count, &amount, &secondAmount})
        line.AddText(e);
    EXPECT_EQ(line.DateText, &date);
    EXPECT_EQ(line.AmountText, &amount);
    EXPECT_EQ(line.Top, 98);
    EXPECT_EQ(line.Left, 50);
    // The lowest edge comes from the amount: 102 + 50 - 1 = 151.
    EXPECT_EQ(line.Bottom, 151);
    EXPECT_EQ(line.Right, 689);
    EXPECT_EQ(line.Middle, 151 - 10); // from the last element's height
    EXPECT_EQ(line.LastLineHeight, 20);
    // Bottom minus top, 151 - 98, without adding 1 for the inclusive edge.
    EXPECT_EQ(line.Height(), 53);
    EXPECT_EQ(line.Texts.size(), 4u);

    // Empties the texts and the box but keeps the date and amount found before.
    line.Clear();
    EXPECT_TRUE(line.Texts.empty());
    EXPECT_EQ(line.Top, 0);
    EXPECT_EQ(line.Right, 0);
    EXPECT_EQ(line.DateText, &date);
    EXPECT_EQ(line.AmountText, &amount);
    // After Clear the next element sets the box again.
    line.AddText(&secondAmount);
    EXPECT_EQ(line.Left, 600);
    EXPECT_EQ(line.Height(), 19);

    TLine flat;
    // Bottom minus top would be 0 here; the height does not drop below 1.
    EXPECT_EQ(flat.Height(), 1);
}

TEST(LineTest, HasTextLooksForAnyWordUpToAnIndex)
{
    TDateContext dates;
    TTextElement first(dates, QStringLiteral("Statement"));
    TTextElement second(dates, QStringLiteral("Posting Date"));
    TLine line;
    line.AddText(&first);
    line.AddText(&second);
    // The words are separated by commas and one match is enough, whatever its case; -1 searches
    // all texts, another index is the last one searched.
    EXPECT_TRUE(line.HasText(QStringLiteral("DATE,POST"), -1));
    EXPECT_FALSE(line.HasText(QStringLiteral("DATE,POST"), 0));
    EXPECT_TRUE(line.HasText(QStringLiteral("DATE,POST"), 1));
    EXPECT_TRUE(line.HasText(QStringLiteral("ING D"), -1));           // spaces belong to the words
    EXPECT_FALSE(line.HasText(QStringLiteral("BALANCE,,TOTAL"), -1)); // an empty word finds nothing
}

TLine LineOver(int top, int left, int height, int width)
{
    TLine line;
    line.Top = top;
    line.Left = left;
    line.Bottom = top + height - 1;
    line.Right = left + width - 1;
    return line;
}

TEST(LineTest, FitsAndIsOverCountTouchingAsOverlap)
{
    TDateContext dates;
    // Rows 100-139, columns 200-259.
    const TTextElement e(dates, QStringLiteral("X"), 100, 200, 40, 60);
    // 139 is the element's last row, so sharing that single row counts.
    EXPECT_TRUE(LineOver(139, 0, 10, 50).FitsHorizontally(e));
    EXPECT_FALSE(LineOver(140, 0, 10, 50).FitsHorizontally(e));
    EXPECT_TRUE(LineOver(0, 259, 10, 50).FitsVertically(e));
    EXPECT_FALSE(LineOver(0, 260, 10, 50).FitsVertically(e));

    // Over the element: the line starts left of the element's horizontal middle (229), strictly.
    EXPECT_TRUE(LineOver(0, 228, 5, 100).IsOver(e));
    EXPECT_FALSE(LineOver(0, 229, 5, 100).IsOver(e));
    EXPECT_FALSE(LineOver(0, 100, 5, 100).IsOver(e)); // ends at 199, left of the element
}

} // namespace
