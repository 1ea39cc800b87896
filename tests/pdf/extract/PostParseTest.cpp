// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PDFExtractor.h"
#include "recognition/DateContext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {

// Places pieces of text on a page by hand, runs the two steps that turn them into lines and words,
// and checks the outcome at the limits of each rule. PageOf fills the page's raw pieces, PostParse
// groups them into lines and then merges words line by line, and Texts shows the words. The order
// is fixed, since MergeWords works on the lines GroupLines has made. Positions and sizes are whole
// page units, and most limits follow from a tolerance t, a fifth of the line height.
struct TPiece {
    const char* value;
    int top;
    int left;
    int height;
    int width;
};

// Pieces are stored in the order given, without sorting, so a test can hand them over out of
// reading order. The four numbers are top, left, height and width; all are plain ints, so a
// swapped pair would still compile.
TPage PageOf(TDateContext& dates, std::initializer_list<TPiece> pieces)
{
    TPage page;
    page.Number = 1;
    for (const TPiece& p : pieces)
        page.Chars.push_back(std::make_unique<TTextElement>(dates, QString::fromUtf8(p.value),
                                                            p.top, p.left, p.height, p.width));
    return page;
}

// Words of all lines gather in the same page, so words from earlier lines count when a later line
// is checked for duplicates.
void PostParse(TPage& page)
{
    TPDFExtractor::GroupLines(page);
    for (const auto& line : page.Lines)
        TPDFExtractor::MergeWords(page, *line);
}

// The bar shows where words were kept apart: "BANK NAME" is one merged word, "BANK|NAME" is two.
QString Texts(const TPage& page)
{
    QStringList values;
    for (const auto& e : page.Texts)
        values << e->Value();
    return values.join(u'|');
}

TEST(PageUnitsTest, RoundingTiesGoToEven)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(3.4999), 3);
    EXPECT_EQ(Trunc(3.99), 3);
    EXPECT_EQ(Trunc(-3.99), -3);
    // Letter size: 612 x 792 points.
    EXPECT_EQ(RoundHalfEven(612 * kPageUnitScale), 2550);
    // Both sizes come to 300 units per 72 points: 612 / 72 * 300 = 2550 and 792 / 72 * 300 = 3300.
    EXPECT_EQ(RoundHalfEven(792 * kPageUnitScale), 3300);
}

struct TGapCase {
    int gap;
    const char* second;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing parameter,
// so it has to stay in the namespace of TGapCase.
void PrintTo(const TGapCase& c, std::ostream* os)
{
    *os << "gap " << c.gap << " before " << c.second;
}

class WordMergingTest : public ::testing::TestWithParam<TGapCase> {};

// Pieces 21 units tall: the line height is 20, so the tolerance t is 4.
TEST_P(WordMergingTest, GapDecides)
{
    TDateContext dates;
    const TGapCase& c = GetParam();
    // "BANK" covers columns 100 to 149, and the gap is counted from that last column: 0 means the
    // second piece starts on it, 1 that it starts right after it.
    TPage page = PageOf(dates, {{"BANK", 100, 100, 21, 50}, {c.second, 100, 149 + c.gap, 21, 50}});
    PostParse(page);
    EXPECT_EQ(Texts(page), QString::fromUtf8(c.expected));
    if (page.Texts.size() == 1) {
        // A merged word must reach to the last column of its second piece, which is its left plus
        // 50 - 1. For a gap of 8 that is 157 + 49 = 206.
        EXPECT_EQ(page.Texts[0]->Right(), 149 + c.gap + 49);
    }
}

// With t = 4, gaps up to 7 (below 2t) join directly, 8 to 15 (below 4t) join with a space, and 16
// separates. A piece starting 5 units back over the word stays apart, and so do an amount and a
// date even at a gap of 5, where letters would join.
INSTANTIATE_TEST_SUITE_P(
    Gaps, WordMergingTest,
    ::testing::Values(TGapCase{0, "ING", "BANKING"}, TGapCase{5, "ING", "BANKING"},
                      TGapCase{7, "ING", "BANKING"}, TGapCase{8, "NAME", "BANK NAME"},
                      TGapCase{12, "NAME", "BANK NAME"}, TGapCase{15, "NAME", "BANK NAME"},
                      TGapCase{16, "NAME", "BANK|NAME"}, TGapCase{-5, "NAME", "BANK|NAME"},
                      TGapCase{5, "12.50", "BANK|12.50"}, TGapCase{5, "01/05", "BANK|01/05"}));

TEST(WordMergingTest, NumbersNeverMerge)
{
    TDateContext dates;
    TPage page = PageOf(
        dates, {{"-", 100, 100, 21, 10}, {"45.00", 100, 112, 21, 50}, {"CR", 100, 163, 21, 20}});
    PostParse(page);
    // The gaps are only 3 (112 - 109) and 2 (163 - 161), at which letters would join without a
    // space, yet the sign and the "CR" both stay apart from the amount.
    EXPECT_EQ(Texts(page), QStringLiteral("-|45.00|CR"));
}

TEST(WordMergingTest, DashesAndNoBreakSpacesArePlain)
{
    TDateContext dates;
    TPage page = PageOf(dates, {{"A\u2013B\u00a0C\u2014D", 100, 100, 21, 50}});
    PostParse(page);
    EXPECT_EQ(Texts(page), QStringLiteral("A-B C-D"));
    // The raw piece reads plain as well, not just the word made from it.
    EXPECT_EQ(page.Chars[0]->Value(), QStringLiteral("A-B C-D"));
}

TEST(WordMergingTest, ToleranceFollowsTheWordsHeight)
{
    TDateContext dates;
    // The line is 40 units tall (t = 8), but after the 21-unit word the tolerance is 4: a gap
    // of 10 joins with a space, not without.
    TPage page = PageOf(dates, {{"ab", 100, 100, 21, 50}, {"cd", 100, 159, 41, 50}});
    PostParse(page);
    // By the line's t = 8 the gap of 10 would lie below 2t = 16 and give "abcd"; by the word's t =
    // 4 it lies between 8 and 16.
    EXPECT_EQ(Texts(page), QStringLiteral("ab cd"));
}

TEST(DuplicateRemovalTest, TheSameTextAtTheSamePlaceIsKeptOnce)
{
    TDateContext dates;
    TPage page = PageOf(dates, {{"STATEMENT", 50, 100, 21, 100},
                                {"PERIOD", 50, 400, 21, 100},
                                {"ACME BANK", 100, 100, 21, 100},
                                {"ACME BANK", 100, 100, 21, 100},
                                {"SUMMARY", 100, 300, 21, 100}});
    PostParse(page);
    // "SUMMARY" checks that dropping the copy does not lose the word that follows it on the line.
    EXPECT_EQ(Texts(page), QStringLiteral("STATEMENT|PERIOD|ACME BANK|SUMMARY"));
}

TEST(DuplicateRemovalTest, ACopyShiftedRightByLessThanTheToleranceIsKeptOnce)
{
    TDateContext dates;
    // 21 units tall: t = 4. A bold title printed again a fraction of a point to the right.
    for (const auto& [shift, texts] :
         {std::pair{3, "ACME BANK|SUMMARY"}, std::pair{4, "ACME BANK|ACME BANK|SUMMARY"}}) {
        SCOPED_TRACE(shift);
        // "STATEMENT" is needed on the line above: it makes the copy the page's third word, the
        // first at which duplicates are looked for.
        TPage page = PageOf(dates, {{"STATEMENT", 50, 100, 21, 100},
                                    {"ACME BANK", 100, 100, 21, 100},
                                    {"ACME BANK", 100, 100 + shift, 21, 100},
                                    {"SUMMARY", 100, 300, 21, 100}});
        PostParse(page);
        EXPECT_EQ(Texts(page), QStringLiteral("STATEMENT|") + QLatin1String(texts));
    }
}

TEST(DuplicateRemovalTest, OnlyFromTheThirdWordOfAPage)
{
    TDateContext dates;
    // The check needs more than two words on the page, so a page's first word drawn twice
    // stays twice.
    TPage page = PageOf(dates, {{"ACME", 100, 100, 21, 100}, {"ACME", 100, 100, 21, 100}});
    PostParse(page);
    EXPECT_EQ(Texts(page), QStringLiteral("ACME|ACME"));
}

TEST(LineGroupingTest, TopAtTheMiddleJoinsBelowStartsANewLine)
{
    TDateContext dates;
    // First piece: rows 100-119, so the line's middle is 119 - 10 = 109.
    for (const auto& [top, lines] : {std::pair{109, 1}, std::pair{110, 2}}) {
        SCOPED_TRACE(top);
        TPage page = PageOf(dates, {{"DATE", 100, 100, 20, 50}, {"AMOUNT", top, 400, 20, 50}});
        PostParse(page);
        EXPECT_EQ(int(page.Lines.size()), lines);
        // Line numbers start at 1 and "AMOUNT" is in the last line, so its number equals the count
        // of lines: 1 when it joins, 2 when it does not.
        EXPECT_EQ(page.Chars.back()->LineNumber, lines);
    }
}

TEST(LineGroupingTest, TallPiecesBelowTheTopStartANewLine)
{
    TDateContext dates;
    // A piece twice as tall as the line whose top lies below the line's top.
    TPage page = PageOf(dates, {{"small", 100, 100, 21, 50}, {"TALL", 102, 400, 42, 50}});
    PostParse(page);
    // The top at 102 is well above the small line's middle, near 110, so by the middle alone the
    // piece would join; its height is what parts it.
    EXPECT_EQ(page.Lines.size(), 2u);
    // At the same top it joins.
    TPage level = PageOf(dates, {{"small", 100, 100, 21, 50}, {"TALL", 100, 400, 42, 50}});
    PostParse(level);
    EXPECT_EQ(level.Lines.size(), 1u);
}

TEST(LineGroupingTest, LinesAreNumberedAndOrdered)
{
    TDateContext dates;
    TPage page =
        PageOf(dates, {{"C", 300, 100, 20, 20}, {"A", 100, 300, 20, 20}, {"B", 100, 100, 20, 20}});
    PostParse(page);
    // The pieces came in as C, A, B. Lines must be ordered from the top and words from the left,
    // with numbers following the sorted order and not the order of arrival.
    ASSERT_EQ(page.Lines.size(), 2u);
    EXPECT_EQ(page.Lines[0]->LineNumber, 1);
    EXPECT_EQ(page.Lines[1]->LineNumber, 2);
    EXPECT_EQ(page.Lines[0]->Texts.size(), 2u);
    EXPECT_EQ(Texts(page), QStringLiteral("B|A|C"));
}

} // namespace
