// SPDX-License-Identifier: AGPL-3.0-or-later
// The boxes the back-ends give the raw pieces of a page, before lines and words are made.
#include "PdfGenerator.h"

#include "pdf/extract/PDFExtractorMuPDF.h"
#include "pdf/extract/PDFExtractorPoppler.h"
#include "recognition/DateContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kTurned = QStringLiteral("TURNED A FIFTH OF A DEGREE");
const QString kItalic = QStringLiteral("SYNTHETIC ITALIC");
const QString kSlanted = QStringLiteral("SLANTED NOTE");
const QString kTiny = QStringLiteral("Tiny");
const QString kNarrow = QStringLiteral("iiiiiiii");
const QString kLarge = QStringLiteral("WIDE");

// Pieces of more characters than this are dropped.
constexpr qsizetype kLongestPiece = 1000;

class PieceBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        PdfGenerator::TPage page;
        page.width = 1000; // wide enough for the longest lines
        page.Text(36, 40, kTurned, 10, 0.2)
            .Text(36, 80, kTiny, 1)
            .Text(36, 120, kNarrow, 20)
            .Text(36, 180, kLarge, 40)
            .Text(36, 260, QString(kLongestPiece, u'x'), 1)
            .Text(36, 280, QString(kLongestPiece + 1, u'y'), 1)
            .Text(300, 400, kSlanted, 10, 30);
        // A writer's italic for a font without one: upright letters leaning by a fifth.
        page.texts.push_back({36, 320, kItalic, 10, 0, 0.2});
        ASSERT_TRUE(PdfGenerator::Write(File(), {page}));
    }

    static void TearDownTestSuite() { dir.reset(); }

    static QString File() { return dir->filePath(QStringLiteral("boxes.pdf")); }

    // The raw pieces of the one page.
    const TPage& Read(TPDFExtractor&& extractor)
    {
        extractor.Parse(File(), pages, dates, {});
        EXPECT_EQ(pages.size(), 1u);
        return *pages.front();
    }

    static const TTextElement* Find(const TPage& page, const QString& value)
    {
        for (const auto& piece : page.Chars) {
            if (piece->Value() == value)
                return piece.get();
        }
        return nullptr;
    }

    static std::unique_ptr<QTemporaryDir> dir;
    TDateContext dates;
    TPageList pages;
};

std::unique_ptr<QTemporaryDir> PieceBoxTest::dir;

TEST_F(PieceBoxTest, MuPDFKeepsSlightlyTurnedAndItalicTextButNotRotatedText)
{
    const TPage& page = Read(TPDFExtractorMuPDF());
    EXPECT_NE(Find(page, kItalic), nullptr);
    EXPECT_EQ(Find(page, kSlanted), nullptr);
    const TTextElement* turned = Find(page, kTurned);
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->Left, 36 * kPageUnitScale, 2);
    EXPECT_NEAR(turned->Top, 40 * kPageUnitScale, 3);
}

TEST_F(PieceBoxTest, MuPDFBlockHeights)
{
    const TPage& page = Read(TPDFExtractorMuPDF());
    const TTextElement* tiny = Find(page, kTiny);
    const TTextElement* narrow = Find(page, kNarrow);
    const TTextElement* large = Find(page, kLarge);
    ASSERT_TRUE(tiny && narrow && large);
    // A 1-point text is some 5 units tall: raised to the least height.
    EXPECT_EQ(tiny->Height, 8);
    // A box much taller than its letters are wide takes their proportions: 8 fifths of a
    // letter's width, where the box of 20-point letters would be some 97 units tall.
    EXPECT_EQ(narrow->Height, RoundHalfEven(double(narrow->Width) / kNarrow.size() * 8 / 5));
    EXPECT_LT(narrow->Height, 60);
    // A 40-point text, some 194 units tall, is capped.
    EXPECT_EQ(large->Height, 100);
}

TEST_F(PieceBoxTest, MuPDFDropsPiecesOfOverAThousandCharacters)
{
    const TPage& page = Read(TPDFExtractorMuPDF());
    EXPECT_NE(Find(page, QString(kLongestPiece, u'x')), nullptr);
    EXPECT_EQ(Find(page, QString(kLongestPiece + 1, u'y')), nullptr);
    for (const auto& piece : page.Chars)
        EXPECT_FALSE(piece->Value().startsWith(u'y')) << "a part of the long piece is kept";
}

TEST_F(PieceBoxTest, PopplerBoxesTakeInTheirLastUnit)
{
    const TPage& page = Read(TPDFExtractorPoppler());
    for (const QString& value : {kTiny, kNarrow, kLarge}) {
        SCOPED_TRACE(value.toStdString());
        const TTextElement* piece = Find(page, value);
        ASSERT_NE(piece, nullptr);
        const TPDFRect& r = piece->OriginalRect;
        EXPECT_EQ(piece->Height, Trunc((r.Top - r.Bottom) * kPageUnitScale) + 1);
        EXPECT_EQ(piece->Width, Trunc((r.Right - r.Left) * kPageUnitScale) + 1);
    }
}

} // namespace
