// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/extract/PDFExtractorMuPDF.h"
#include "pdf/extract/PDFExtractorPoppler.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// One generated PDF is read through MuPDF and through Poppler, and both must meet the same
// expectations on page sizes, word positions, types and line numbers. The file is drawn once for
// the suite, and each test then extracts it afresh into its own pages and date context. Lookups go
// by exact value on the first page, either among the finished words or among the raw pieces they
// are made from. The last tests need no file: they check how a stored index or caption leads to a
// library.
constexpr int kMuPDF = 0;
constexpr int kPoppler = 1;

// Serves as the suffix of the parameterized test names, which must be unique and free of
// punctuation.
std::string LibraryName(int library)
{
    return library == kPoppler ? "Poppler" : "MuPDF";
}

// The pages drawn once for every test: a statement page with the layouts statements print, a
// landscape A4 page, and a page without text.
class BackEndTest : public ::testing::TestWithParam<int> {
protected:
    // Googletest calls this once before the first test of the suite, and both libraries belong to
    // the same suite, so they read the very same file.
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        PdfGenerator::TPage statement;
        // Coordinates are points from the left and top edges, followed by the font size and then
        // the angle in degrees. The page keeps its default size of 612 x 792.
        statement.Text(36, 30, QStringLiteral("FIRST EXAMPLE BANK"), 14)
            .Row(70, {{36, QStringLiteral("Date")},
                      {96, QStringLiteral("Description")},
                      {330, QStringLiteral("Withdrawals")},
                      {420, QStringLiteral("Deposits")},
                      {500, QStringLiteral("Balance")}})
            .Row(90,
                 {{36, QStringLiteral("01/05")},
                  {96, QStringLiteral("COFFEE HOUSE DOWNTOWN")},
                  {330, QStringLiteral("12.50")},
                  {500, QStringLiteral("987.50")}},
                 9)
            .Text(96, 102, QStringLiteral("CARD ENDING 4821"), 9) // wrapped description
            .Row(120,
                 {{36, QStringLiteral("01/06")},
                  {96, QStringLiteral("REFUND")},
                  {420, QStringLiteral("125.00 CR")}},
                 9)
            .Row(140,
                 {{36, QStringLiteral("01/07")},
                  {96, QStringLiteral("FEE")},
                  {330, QStringLiteral("-")},
                  {345, QStringLiteral("45.00")}},
                 9)
            .Text(36, 160, QStringLiteral("05 JAN 06 JAN"), 9)
            .Text(36, 180, QStringLiteral("Ending balance                 1,234.56"), 9)
            .Text(36, 200, QStringLiteral("SUMMARY"), 9)
            .Text(36, 200, QStringLiteral("SUMMARY"), 9) // drawn twice for a bold look
            .Text(36, 220, QStringLiteral("DETAILS"), 9)
            .Text(36.3, 220, QStringLiteral("DETAILS"), 9) // the bold print shifted right
            .Text(36, 240, QStringLiteral("SKEWED BY A FIFTH OF A DEGREE"), 9, 0.2)
            .Text(300, 300, QStringLiteral("SLANTED NOTE"), 9, -30)
            .Text(36, 260, QStringLiteral("No"), 9)
            .Text(48.3, 257, QStringLiteral("1"), 6.5) // a raised footnote mark
            .Text(560, 400, QStringLiteral("ROTATED NOTE"), 9, 90)
            .Text(300, 600, QStringLiteral("UPSIDE DOWN"), 9, 180);
        // Turned by its dimensions, not by a rotation: width and height are set to those of A4 on
        // its side.
        PdfGenerator::TPage landscape;
        landscape.width = 842;
        landscape.height = 595;
        landscape.Text(72, 72, QStringLiteral("Landscape page"));
        ASSERT_TRUE(PdfGenerator::Write(File(), {statement, landscape, PdfGenerator::TPage{}}));
    }

    // Removes the folder and the PDF as soon as the suite ends instead of when static objects are
    // destroyed at exit.
    static void TearDownTestSuite() { dir.reset(); }

    // Valid only between set-up and tear-down of the suite, while the folder exists.
    static QString File() { return dir->filePath(QStringLiteral("statement.pdf")); }

    void SetUp() override
    {
        TPDFLibraries::CreateExtractor(GetParam())->Process(File(), pages, dates);
        // The tests index pages 0 to 2 directly. A fatal failure here makes googletest skip the
        // test body, so a short list is not read past its end.
        ASSERT_EQ(pages.size(), 3u);
    }

    // The first word on the first page with this value, or nullptr.
    const TTextElement* Find(const QString& value) const
    {
        // Values are compared whole, so a word that was merged with a neighbour or split is not
        // found. The pointer returned belongs to the page and lasts as long as the fixture.
        for (const auto& e : pages[0]->Texts) {
            if (e->Value() == value)
                return e.get();
        }
        return nullptr;
    }

    // The line of the raw piece with this value; words do not carry line numbers.
    int LineOf(const QString& value) const
    {
        for (const auto& e : pages[0]->Chars) {
            if (e->Value() == value)
                return e->LineNumber;
        }
        // No piece has exactly this value; callers that need a real line check for a number above
        // zero.
        return -1;
    }

    // Tells a word kept once from one kept twice, which a search for the first match cannot.
    int Count(const QString& value) const
    {
        int n = 0;
        for (const auto& e : pages[0]->Texts)
            n += e->Value() == value ? 1 : 0;
        return n;
    }

    static std::unique_ptr<QTemporaryDir> dir;
    TDateContext dates;
    TPageList pages;
};

// A static member needs this definition outside the class. It stays null until the suite is set
// up.
std::unique_ptr<QTemporaryDir> BackEndTest::dir;

TEST_P(BackEndTest, PagesInPageUnits)
{
    EXPECT_EQ(pages[0]->Number, 1);
    EXPECT_EQ(pages[1]->Number, 2);
    // A page unit is 1/300 inch and a point 1/72, so 612 * 300 / 72 = 2550. For the landscape page
    // 842 points give 3508.33 and 595 give 2479.17, both cut to whole units.
    EXPECT_EQ(pages[0]->Width, 2550); // 612 x 792 points
    EXPECT_EQ(pages[0]->Height, 3300);
    EXPECT_EQ(pages[1]->Width, 3508); // 842 x 595 points
    EXPECT_EQ(pages[1]->Height, 2479);
    EXPECT_EQ(pages[0]->Filename, File());
    // The file name marks the page on which a file begins; the second page leaves it empty.
    EXPECT_TRUE(pages[1]->Filename.isEmpty());
    ASSERT_EQ(pages[1]->Texts.size(), 1u);
    EXPECT_EQ(pages[1]->Texts[0]->Value(), QStringLiteral("Landscape page"));
    // A page without text still takes its place in the list, so page numbers stay in step with the
    // file.
    EXPECT_TRUE(pages[2]->Texts.empty());
    EXPECT_TRUE(pages[2]->Lines.empty());
}

TEST_P(BackEndTest, HeaderRowWordsInTheirColumns)
{
    const char* titles[] = {"Date", "Description", "Withdrawals", "Deposits", "Balance"};
    const double lefts[] = {36, 96, 330, 420, 500};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(titles[i]);
        const TTextElement* title = Find(QString::fromUtf8(titles[i]));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isText());
        // Column 96, for example, is expected at 400 units; the margin of 2 leaves room for
        // rounding and for small differences between the libraries.
        EXPECT_NEAR(title->Left, lefts[i] * kPageUnitScale, 2);
        // Drawn at 70 points from the top with a 10-point font.
        EXPECT_NEAR(title->Top, 70 * kPageUnitScale, 3);
        // The box is taller than the font size, which is about 42 units for 10 points.
        EXPECT_NEAR(title->Height, 49, 3);
        EXPECT_EQ(LineOf(title->Value()), LineOf(QStringLiteral("Date")));
    }
}

TEST_P(BackEndTest, RowValuesAreTyped)
{
    const TTextElement* date = Find(QStringLiteral("01/05"));
    const TTextElement* memo = Find(QStringLiteral("COFFEE HOUSE DOWNTOWN"));
    const TTextElement* amount = Find(QStringLiteral("12.50"));
    const TTextElement* credit = Find(QStringLiteral("125.00 CR"));
    // Stops here if a word is missing, since the lines below dereference all four pointers.
    ASSERT_TRUE(date && memo && amount && credit);
    EXPECT_TRUE(date->isDate());
    EXPECT_TRUE(memo->isText());
    EXPECT_EQ(amount->ElementType, tenumber);
    EXPECT_EQ(credit->ElementType, tenumber);
    // The suffix CR stays part of the number and turns its sign.
    EXPECT_DOUBLE_EQ(credit->AmountValue(), -125);
    EXPECT_NEAR(amount->Left, 330 * kPageUnitScale, 2);
}

TEST_P(BackEndTest, WrappedDescriptionIsItsOwnLineUnderTheMemo)
{
    const TTextElement* memo = Find(QStringLiteral("COFFEE HOUSE DOWNTOWN"));
    const TTextElement* wrapped = Find(QStringLiteral("CARD ENDING 4821"));
    ASSERT_TRUE(memo && wrapped);
    EXPECT_EQ(wrapped->Left, memo->Left);
    // Bottom is the last row inside the box, so a greater top means that the two lines share no
    // row. They are drawn 12 points, or 50 units, apart.
    EXPECT_GT(wrapped->Top, memo->Bottom());
    EXPECT_NE(LineOf(wrapped->Value()), LineOf(memo->Value()));
    // A piece that was not found would give -1, which also differs from the memo's line; this
    // rules that case out.
    EXPECT_GT(LineOf(wrapped->Value()), 0);
}

TEST_P(BackEndTest, WideGapsAndMinusSignsSeparate)
{
    // One drawn string with a wide run of spaces gives two words.
    EXPECT_NE(Find(QStringLiteral("Ending balance")), nullptr);
    EXPECT_NE(Find(QStringLiteral("1,234.56")), nullptr);
    // A minus sign printed apart from its number stays apart: numbers never merge.
    const TTextElement* minus = Find(QStringLiteral("-"));
    // The sign is drawn at 330 and the number at 345 points, a gap of about 62 units from start to
    // start.
    ASSERT_NE(minus, nullptr);
    EXPECT_NE(Find(QStringLiteral("45.00")), nullptr);
    // Two dates printed as one text stay one element.
    EXPECT_NE(Find(QStringLiteral("05 JAN 06 JAN")), nullptr);
}

TEST_P(BackEndTest, TextDrawnTwiceAtOnePlaceIsKeptOnce)
{
    EXPECT_EQ(Count(QStringLiteral("SUMMARY")), 1);
    // The second print lies 0.3 points, or 1.25 units, to the right, so duplicates must be
    // recognised by nearness and not by equal positions.
    EXPECT_EQ(Count(QStringLiteral("DETAILS")), 1);
}

TEST_P(BackEndTest, RotatedAndUpsideDownTextArePassedOver)
{
    // Slanted text may arrive letter by letter, so a search for the whole phrase would not notice
    // leftovers. The letter L serves as the marker: nothing else drawn below 250 points contains
    // it.
    for (const auto& e : pages[0]->Texts)
        EXPECT_FALSE(e->Value().contains(u'L') && e->Top > 250 * kPageUnitScale)
            << e->Value().toStdString() << ": a letter of the slanted note";
    EXPECT_EQ(Find(QStringLiteral("ROTATED NOTE")), nullptr);
    // The first word is looked up as well, in case the phrase was split at its blank.
    EXPECT_EQ(Find(QStringLiteral("ROTATED")), nullptr);
    EXPECT_EQ(Find(QStringLiteral("UPSIDE DOWN")), nullptr);
    EXPECT_EQ(Find(QStringLiteral("UPSIDE")), nullptr);
}

TEST_P(BackEndTest, SlightlySkewedTextAndRaisedMarksAreRead)
{
    EXPECT_NE(Find(QStringLiteral("SKEWED BY A FIFTH OF A DEGREE")), nullptr);
    // The raised mark may stand alone or join its word, as "No1"; either is accepted as long as
    // the word survives.
    EXPECT_TRUE(Find(QStringLiteral("No")) || Find(QStringLiteral("No1")));
}

INSTANTIATE_TEST_SUITE_P(Libraries, BackEndTest, ::testing::Values(kMuPDF, kPoppler),
                         [](const auto& library) { return LibraryName(library.param); });

TEST(LibraryChoiceTest, IndexOneIsPopplerAnyOtherMuPDF)
{
    // Whether or not a choice list was filled: a run asked to use Poppler never gets MuPDF.
    const auto poppler = TPDFLibraries::CreateExtractor(1);
    EXPECT_NE(dynamic_cast<TPDFExtractorPoppler*>(poppler.get()), nullptr);
    EXPECT_EQ(poppler->LibraryName(), QStringLiteral("Poppler"));
    // The old entry must be gone afterwards: filling replaces the list. The order of the captions
    // matters too, since a position in it is the index passed to CreateExtractor.
    QStringList captions{QStringLiteral("stale")};
    TPDFLibraries::FillPDFLibraries(captions);
    EXPECT_EQ(captions, QStringList({QStringLiteral("MuPDF"), QStringLiteral("Poppler")}));
    EXPECT_NE(dynamic_cast<TPDFExtractorPoppler*>(TPDFLibraries::CreateExtractor(1).get()),
              nullptr);
    // Indexes outside the list, negative ones included, give a working MuPDF extractor rather than
    // null.
    for (int index : {0, 2, -1, 100}) {
        const auto mupdf = TPDFLibraries::CreateExtractor(index);
        EXPECT_NE(dynamic_cast<TPDFExtractorMuPDF*>(mupdf.get()), nullptr) << index;
        EXPECT_EQ(mupdf->LibraryName(), QStringLiteral("MuPDF")) << index;
    }
}

// Captions of earlier choices map to the library at the same index: "Foxit" to 0 and "PDFium" to
// 1. An unknown caption gives -1, which CreateExtractor turns into MuPDF, as the test above shows.
TEST(LibraryChoiceTest, StoredCaptionsOldAndNew)
{
    EXPECT_EQ(TPDFLibraries::IndexOfCaption(QStringLiteral("MuPDF")), 0);
    EXPECT_EQ(TPDFLibraries::IndexOfCaption(QStringLiteral("Foxit")), 0);
    EXPECT_EQ(TPDFLibraries::IndexOfCaption(QStringLiteral("Poppler")), 1);
    EXPECT_EQ(TPDFLibraries::IndexOfCaption(QStringLiteral("PDFium")), 1);
    EXPECT_EQ(TPDFLibraries::IndexOfCaption(QStringLiteral("Other")), -1);
}

} // namespace
