// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/Page.h"
#include "pdf/PageWords.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Checks how texts of several words are split into elements of their own, and how a row is
// searched for amounts, dates or plain text. Pages are built by hand in reading order, and each
// call gets an element together with its index, which have to match. A split inserts elements into
// the page and so shifts the indexes behind it, which later calls in a test have to allow for.
// Positions are compared as one string of value, left and width per element.
QString Layout(const TPage& page)
{
    QStringList parts;
    for (const auto& e : page.Texts)
        parts << QStringLiteral("%1@%2+%3").arg(e->Value()).arg(e->Left).arg(e->Width);
    return parts.join(u" | ");
}

// The page owns the element; the returned pointer stays good while the page grows, because the
// vector moves only the unique_ptrs.
TTextElement* Add(TDateContext& dates, TPage& page, const QString& value, int top, int left,
                  int height, int width)
{
    page.Texts.push_back(std::make_unique<TTextElement>(dates, value, top, left, height, width));
    return page.Texts.back().get();
}

TEST(BreakItTest, PacksTheWordsAgainstTheRightEdge)
{
    TDateContext dates;
    TPage page;
    Add(dates, page, QStringLiteral("BEFORE"), 0, 0, 10, 10);
    TTextElement* t = Add(dates, page, QStringLiteral("PAYMENT 12.50"), 100, 1000, 40, 130);
    Add(dates, page, QStringLiteral("AFTER"), 100, 2000, 10, 10);
    PageWords::BreakIt(t, 1, page);
    // 130 / 13 characters gives 10 each. "12.50" takes 50 and ends at 1129, so it starts at 1080;
    // "PAYMENT" keeps the old left with a width of 70.
    EXPECT_EQ(Layout(page),
              QStringLiteral("BEFORE@0+10 | PAYMENT@1000+70 | 12.50@1080+50 | AFTER@2000+10"));
    EXPECT_EQ(page.Texts[2]->Right(), 1129); // where the unsplit text ended
    EXPECT_EQ(page.Texts[2]->Top, 100);
    EXPECT_EQ(page.Texts[2]->Height, 40);
    EXPECT_EQ(page.Texts[2]->ElementType, tenumber);
}

TEST(BreakItTest, DatesAndAmountsWrittenWithASpaceStayWhole)
{
    TDateContext dates;
    TPage page;
    TTextElement* t = Add(dates, page, QStringLiteral("JAN 05 COFFEE SHOP"), 0, 0, 40, 180);
    PageWords::BreakIt(t, 0, page);
    // With 10 per character, "SHOP" takes 140 to 179 and "COFFEE" sits directly before it at 80.
    // The room of both spaces ends up behind the date, between 60 and 80.
    EXPECT_EQ(Layout(page), QStringLiteral("JAN 05@0+60 | COFFEE@80+60 | SHOP@140+40"));
    EXPECT_EQ(page.Texts[0]->ElementType, tedate);

    TPage period;
    TTextElement* p =
        Add(dates, period, QStringLiteral("March 1, 2020 through March 31, 2020"), 0, 0, 40, 360);
    PageWords::BreakIt(p, 0, period);
    // The two dates with "through" between them; neither date is cut at its inner spaces.
    ASSERT_EQ(period.Texts.size(), 3u);
    EXPECT_EQ(period.Texts[0]->Value(), QStringLiteral("March 1, 2020"));
    EXPECT_EQ(period.Texts[2]->Value(), QStringLiteral("March 31, 2020"));

    TPage single;
    TTextElement* word = Add(dates, single, QStringLiteral("COFFEE"), 0, 0, 40, 60);
    PageWords::BreakIt(word, 0, single);
    EXPECT_EQ(Layout(single), QStringLiteral("COFFEE@0+60"));
}

TEST(BreakHeaderTest, SplitsTextsNamingTwoKindsOfColumn)
{
    TDateContext dates;
    TPage page;
    TTextElement* t = Add(dates, page, QStringLiteral("DATE DESCRIPTION AMOUNT"), 0, 0, 40, 230);
    // The first cut has N = 23, W = 230 and len = 4, leaving 18 * 230 / 23 = 180, so the next left
    // is 230 - 180 = 50. Then N = 18, W = 180 and len = 11 leave 60, so the last left is 170.
    PageWords::BreakHeader(t, 0, page);
    // Each title's left follows from the shortened width before it: (N - len - 1) * W / N.
    EXPECT_EQ(Layout(page), QStringLiteral("DATE@0+40 | DESCRIPTION@50+110 | AMOUNT@170+60"));
}

TEST(BreakHeaderTest, JoinsTitlesPrintedAsSeparateWords)
{
    TDateContext dates;
    TPage page;
    TTextElement* t = Add(dates, page, QStringLiteral("POST DATE DESCRIPTION"), 0, 0, 40, 210);
    PageWords::BreakHeader(t, 0, page);
    ASSERT_EQ(page.Texts.size(), 2u);
    // The two words are joined without the space between them.
    EXPECT_EQ(page.Texts[0]->Value(), QStringLiteral("POSTDATE"));
    EXPECT_EQ(page.Texts[1]->Value(), QStringLiteral("DESCRIPTION"));
}

TEST(BreakHeaderTest, LeavesOtherTextsAlone)
{
    for (const char* value : {"Page 1 of 3", "WITHDRAWALS AND FEES", "COFFEE SHOP DOWNTOWN"}) {
        SCOPED_TRACE(value);
        TDateContext dates;
        TPage page;
        TTextElement* t = Add(dates, page, QString::fromUtf8(value), 0, 0, 40, 200);
        PageWords::BreakHeader(t, 0, page);
        EXPECT_EQ(page.Texts.size(), 1u);
        EXPECT_EQ(t->Value(), QString::fromUtf8(value));
        EXPECT_EQ(t->Width, 200);
    }
}

// A page of words in reading order: row 1 "01/05 COFFEE SHOP 12.50", row 2 "01/06 FEE".
class LineContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Indexes 0 to 4 in this order; the amount's top is 2 lower than its row's and still
        // counts as the same row.
        Add(dates, page, QStringLiteral("01/05"), 100, 0, 40, 50);
        Add(dates, page, QStringLiteral("COFFEE SHOP"), 100, 100, 40, 110);
        Add(dates, page, QStringLiteral("12.50"), 102, 400, 40, 50);
        Add(dates, page, QStringLiteral("01/06"), 160, 0, 40, 50);
        Add(dates, page, QStringLiteral("FEE"), 160, 100, 40, 30);
    }
    TDateContext dates;
    TPage page;
};

TEST_F(LineContextTest, AmountOnLineStopsAtTheNextRow)
{
    EXPECT_TRUE(PageWords::AmountOnLine(page.Texts[0].get(), 0, page));
    // Text elements passed on the way are split into words.
    EXPECT_EQ(page.Texts.size(), 6u);
    EXPECT_EQ(page.Texts[1]->Value(), QStringLiteral("COFFEE"));
    EXPECT_EQ(page.Texts[2]->Value(), QStringLiteral("SHOP"));
    // The split moved "01/06" from index 3 to 4 and "FEE" from 4 to 5.
    EXPECT_FALSE(PageWords::AmountOnLine(page.Texts[4].get(), 4, page));
    EXPECT_FALSE(PageWords::AmountOnLine(page.Texts[5].get(), 5, page)); // last element
}

TEST_F(LineContextTest, DateOnLineStopsAtTheNextRow)
{
    // "01/05" stands before this element on the same row and is not counted, so the search only
    // runs forward.
    EXPECT_FALSE(PageWords::DateOnLine(page.Texts[1].get(), 1, page));
}

TEST_F(LineContextTest, ATopAtTheRowsBottomCountsForDatesOnly)
{
    // Both tops become 100 + 40 - 1 = 139. The amount search needs a top above that edge, while
    // the date search still accepts one on it.
    page.Texts[2]->Top = page.Texts[0]->Bottom(); // 12.50
    page.Texts[3]->Top = page.Texts[0]->Bottom(); // 01/06
    EXPECT_FALSE(PageWords::AmountOnLine(page.Texts[0].get(), 0, page));
    EXPECT_TRUE(PageWords::DateOnLine(page.Texts[0].get(), 0, page));
}

TEST_F(LineContextTest, TextOnlyOnLineLooksBothWays)
{
    // This text has a date before it and an amount after it on its row.
    EXPECT_FALSE(PageWords::TextOnlyOnLine(page.Texts[1].get(), 1, page));
    // The date before it shares its row.
    EXPECT_FALSE(PageWords::TextOnlyOnLine(page.Texts[4].get(), 4, page));
    TPage titles;
    Add(dates, titles, QStringLiteral("CHECKING ACCOUNT"), 0, 0, 40, 300);
    Add(dates, titles, QStringLiteral("SUMMARY"), 0, 400, 40, 100);
    Add(dates, titles, QStringLiteral("12.50"), 100, 0, 40, 50); // on the next row
    EXPECT_TRUE(PageWords::TextOnlyOnLine(titles.Texts[0].get(), 0, titles));
    EXPECT_TRUE(PageWords::TextOnlyOnLine(titles.Texts[1].get(), 1, titles));
}

} // namespace
