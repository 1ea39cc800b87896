// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/extract/PDFExtractor.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Writes one-page PDFs that draw text in ways a reader can or cannot see, and checks which words
// come through extraction. Each case gives a content stream and page boxes, which are written to a
// temporary file and read back through PageText by the libraries the case lists. Hidden text is
// expected to go only where visible text stands beside it and no scan covers the page; otherwise
// it may be all the text there is, and it is kept.
constexpr int kMuPDF = 0;
constexpr int kPoppler = 1;

// A line of 12-point text with its baseline at (x, y) in PDF points, in the graphics state
// `state`, which ends with the line.
QByteArray Show(double x, double y, const QByteArray& text, const QByteArray& state = "")
{
    return "q BT /F1 12 Tf " + state + " " + QByteArray::number(x) + " " + QByteArray::number(y) +
           " Td (" + text + ") Tj ET Q\n";
}

// Every case but the last draws this line. It shows that ordinary text survives, and it is the
// visible text beside which hidden words are passed over.
const QByteArray kVisible = Show(72, 500, "01/05 COFFEE 12.50");
const QByteArray kPageBox = "/MediaBox [0 0 612 792]";
// The matrix stretches the image's unit square over the whole 612 x 792 page, as a scanned sheet
// would fill it.
const QByteArray kScan = "q 612 0 0 792 0 0 cm /Im1 Do Q\n";

// Both word lists are looked up as substrings of the page's joined text, so "COFFEE" stands for
// its whole line however a library cuts that line into words.
struct TCase {
    const char* name;
    QByteArray content;
    QByteArray boxes;
    QStringList kept;
    QStringList passedOver;
    // Poppler's text carries neither render mode nor colour; it tells only what lies off the page.
    std::vector<int> libraries;
};

// The bar between elements keeps a searched word from being found across the end of one element
// and the start of the next.
QString PageText(const QString& fileName, int library)
{
    TDateContext dates;
    TPageList pages;
    TPDFLibraries::CreateExtractor(library)->Process(fileName, pages, dates);
    QStringList values;
    for (const auto& page : pages)
        for (const auto& element : page->Texts)
            values << element->Value();
    return values.join(u'|');
}

TEST(HiddenTextTest, TextAReaderCannotSeeIsPassedOver)
{
    // In the first case x = 650 lies right of the 612-point page and y = -40 below it, while y =
    // 700 is inside the media box but above the crop box's 600. Render mode 3 neither fills nor
    // strokes; mode 2 does both, so the white letters of the outline case still show by their
    // black stroke.
    const TCase cases[] = {
        {"outside the page and its crop box",
         kVisible + Show(650, 450, "RIGHTOFF") + Show(72, -40, "BELOWOFF") +
             Show(72, 700, "ABOVECROP"),
         kPageBox + " /CropBox [0 0 612 600]",
         {"COFFEE"},
         {"RIGHTOFF", "BELOWOFF", "ABOVECROP"},
         {kMuPDF, kPoppler}},
        {"invisible",
         kVisible + Show(72, 450, "HIDDEN 99.00", "3 Tr"),
         kPageBox,
         {"COFFEE"},
         {"HIDDEN"},
         {kMuPDF}},
        {"filled without opacity",
         kVisible + Show(72, 450, "CLEAR 99.00", "/Clear gs"),
         kPageBox,
         {"COFFEE"},
         {"CLEAR"},
         {kMuPDF}},
        {"white on the paper",
         kVisible + Show(72, 450, "WHITE 99.00", "1 1 1 rg"),
         kPageBox,
         {"COFFEE"},
         {"WHITE"},
         {kMuPDF}},
        {"white on a dark band",
         kVisible + "q 0 g 60 445 300 20 re f Q\n" + Show(72, 450, "ONDARK", "1 g"),
         kPageBox,
         {"COFFEE", "ONDARK"},
         {},
         {kMuPDF, kPoppler}},
        {"white with a dark outline",
         kVisible + Show(72, 450, "OUTLINED", "1 g 0 G 2 Tr"),
         kPageBox,
         {"COFFEE", "OUTLINED"},
         {},
         {kMuPDF, kPoppler}},
        {"a scan's text layer, drawn before or after the image, beside visible text",
         Show(72, 450, "UNDERSCAN", "3 Tr") + kScan + Show(72, 420, "OVERSCAN", "3 Tr") + kVisible,
         kPageBox,
         {"COFFEE", "UNDERSCAN", "OVERSCAN"},
         {},
         {kMuPDF, kPoppler}},
        {"a page whose text is all invisible",
         Show(72, 450, "ONLYHIDDEN", "3 Tr"),
         kPageBox,
         {"ONLYHIDDEN"},
         {},
         {kMuPDF, kPoppler}},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one file name, so each page replaces the one before and must be read
        // before the next case is written.
        const QString fileName = dir.filePath(QStringLiteral("page.pdf"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(PdfGenerator::HandWrittenPage(c.content, c.boxes));
        // Closing flushes the buffered bytes; the extractor opens the file by name and would
        // otherwise find it incomplete.
        file.close();
        for (int library : c.libraries) {
            SCOPED_TRACE(library == kPoppler ? "Poppler" : "MuPDF");
            const QString text = PageText(fileName, library);
            for (const QString& word : c.kept)
                EXPECT_TRUE(text.contains(word)) << text.toStdString();
            for (const QString& word : c.passedOver)
                EXPECT_FALSE(text.contains(word)) << text.toStdString();
        }
    }
}

} // namespace
