// SPDX-License-Identifier: AGPL-3.0-or-later
// Text runs of one line that Poppler reads as if they were one: a run placed a little higher
// than the run on its left, with text below that spans the gap between them, comes first in
// Poppler's reading order whichever was drawn first; and in a block of such lines Poppler puts a
// space between runs far apart. Each run must still become a piece of its own characters, as
// MuPDF reads it.
#include "PdfGenerator.h"

#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct TRun {
    double x;
    double y;
    QString text;
};

struct TShape {
    const char* name;
    std::vector<TRun> runs; // in drawing order
    QStringList words;      // what a reader finds on the line
};

const std::vector<TShape>& Shapes()
{
    const QString period = QStringLiteral("December 17, 2021 to January 17, 2022");
    const QString account = QStringLiteral("Everyday Chequing Account");
    // Under both runs, starting between them: it makes Poppler read the higher right run first.
    const TRun number{190, 76, QStringLiteral("Account 00012345")};
    static const std::vector<TShape> shapes = {
        {"PeriodDrawnBeforeTheNameOnItsLeft",
         {{300, 61.75, period}, {36, 62, account}, number},
         {account, period}},
        {"PeriodDrawnAfterTheNameOnItsLeft",
         {{36, 62, account}, {300, 61.75, period}, number},
         {account, period}},
        {"TitlesDrawnRightToLeft",
         {{500, 120, QStringLiteral("AMOUNT (SGD)")},
          {120, 120.25, QStringLiteral("DESCRIPTION")},
          {36, 120.5, QStringLiteral("DATE")},
          {200, 134, QStringLiteral("REF 0042 CARD")}},
         {QStringLiteral("DATE"), QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT (SGD)")}},
        {"TitlesDrawnRightToLeftOnOneBaseline",
         {{500, 120, QStringLiteral("AMOUNT (SGD)")},
          {120, 120, QStringLiteral("DESCRIPTION")},
          {36, 120, QStringLiteral("DATE")},
          {200, 134, QStringLiteral("REF 0042 CARD")}},
         {QStringLiteral("DATE"), QStringLiteral("DESCRIPTION"), QStringLiteral("AMOUNT (SGD)")}},
        {"RunsWithWideGapsDrawnRightToLeft",
         {{330, 200, QStringLiteral("Closing balance        1,234.56")},
          {36, 200.25, QStringLiteral("Opening balance        987.65")},
          {200, 214, QStringLiteral("see reverse")}},
         {QStringLiteral("Opening balance"), QStringLiteral("987.65"),
          QStringLiteral("Closing balance"), QStringLiteral("1,234.56")}},
        // Poppler joins the first two runs with a space although they are far apart, as it
        // does in a block of such lines; the gap still ends the piece.
        {"RunsFarApartInOneBlock",
         {{36, 62, QStringLiteral("Account 1234")},
          {118, 62, QStringLiteral("DATE")},
          {190, 62, account},
          {35, 76, period},
          {280, 76, account}},
         {QStringLiteral("Account 1234"), QStringLiteral("DATE"), account}},
    };
    return shapes;
}

class TextRunsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        std::vector<PdfGenerator::TPage> pages;
        for (const TShape& shape : Shapes()) {
            PdfGenerator::TPage page;
            for (const TRun& run : shape.runs)
                page.Text(run.x, run.y, run.text);
            pages.push_back(page);
        }
        ASSERT_TRUE(PdfGenerator::Write(File(), pages));
    }

    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static QString File() { return dir->filePath(QStringLiteral("runs.pdf")); }

    static TPageList Read(int library, TDateContext& dates)
    {
        TPageList pages;
        TPDFLibraries::CreateExtractor(library)->Process(File(), pages, dates);
        return pages;
    }

    static QTemporaryDir* dir;
};

QTemporaryDir* TextRunsTest::dir = nullptr;

// The words of a page's first line, left to right.
std::vector<const TTextElement*> FirstLine(const TPage& page)
{
    std::vector<const TTextElement*> words;
    for (const auto& word : page.Texts)
        if (word->Top < page.Texts.front()->Bottom())
            words.push_back(word.get());
    std::sort(words.begin(), words.end(),
              [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
    return words;
}

std::string Joined(const QStringList& words)
{
    return words.join(QStringLiteral(" | ")).toStdString();
}

std::string Joined(const std::vector<const TTextElement*>& words)
{
    QStringList values;
    for (const TTextElement* word : words)
        values << word->Value();
    return Joined(values);
}

TEST_F(TextRunsTest, EachRunIsAPieceOfItsOwnCharactersWithBothLibraries)
{
    TDateContext muDates;
    TDateContext popplerDates;
    const TPageList mupdf = Read(0, muDates);
    const TPageList poppler = Read(1, popplerDates);
    ASSERT_EQ(mupdf.size(), Shapes().size());
    ASSERT_EQ(poppler.size(), Shapes().size());
    // A point in page units, and a little over.
    const double point = kPageUnitScale * 1.2;
    for (size_t p = 0; p < Shapes().size(); ++p) {
        const TShape& shape = Shapes()[p];
        SCOPED_TRACE(shape.name);
        const auto blocks = FirstLine(*mupdf[p]);
        const auto rectangles = FirstLine(*poppler[p]);
        const std::string expected = Joined(shape.words);
        EXPECT_EQ(Joined(blocks), expected);
        EXPECT_EQ(Joined(rectangles), expected);
        if (Joined(blocks) != expected || Joined(rectangles) != expected)
            continue;
        for (size_t w = 0; w < blocks.size(); ++w) {
            SCOPED_TRACE(blocks[w]->Value().toStdString());
            EXPECT_NEAR(rectangles[w]->Left, blocks[w]->Left, point);
            EXPECT_NEAR(rectangles[w]->Width, blocks[w]->Width, point);
        }
        // No piece holds the characters of another run, and every line appears once.
        EXPECT_EQ(poppler[p]->Texts.size(), mupdf[p]->Texts.size());
    }
}

} // namespace
