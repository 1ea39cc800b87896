/*
 * Offers the PDF libraries as a list and turns a choice into an extractor. FillPDFLibraries
 * records where each caption lands, and CreateExtractor compares its argument with the recorded
 * Poppler index. The recorded indexes are shared by the whole process, while the lookups by
 * caption or number do not use them.
 */
#include "pdf/extract/PDFLibraries.h"

#include "pdf/extract/PDFExtractorMuPDF.h"
#include "pdf/extract/PDFExtractorPoppler.h"

#include <atomic>

namespace {

// Every conversion fills the list, several at once in a batch; they all write the same indexes.
std::atomic<int> blocksIndex = -1;
std::atomic<int> rectanglesIndex = -1;

const QString& BlocksCaption()
{
    static const QString caption = QStringLiteral("MuPDF");
    return caption;
}

const QString& RectanglesCaption()
{
    static const QString caption = QStringLiteral("Poppler");
    return caption;
}

} // namespace

void TPDFLibraries::FillPDFLibraries(QStringList& list)
{
    list.clear();
    // The size before the append is the index the caption gets, 0 here and 1 below. IndexOfCaption
    // returns the same numbers as constants, so the order must change in both places.
    blocksIndex = int(list.size());
    list.append(BlocksCaption());
    rectanglesIndex = int(list.size());
    list.append(RectanglesCaption());
}

std::unique_ptr<TPDFExtractor> TPDFLibraries::CreateExtractor(int PDFLibrary)
{
    if (PDFLibrary == rectanglesIndex)
        return std::make_unique<TPDFExtractorPoppler>();
    return std::make_unique<TPDFExtractorMuPDF>();
}

int TPDFLibraries::IndexOfCaption(const QString& caption)
{
    // Settings written before the libraries changed name the choices "Foxit" and "PDFium".
    if (caption.compare(BlocksCaption(), Qt::CaseInsensitive) == 0 ||
        caption.compare(u"Foxit", Qt::CaseInsensitive) == 0)
        return 0;
    if (caption.compare(RectanglesCaption(), Qt::CaseInsensitive) == 0 ||
        caption.compare(u"PDFium", Qt::CaseInsensitive) == 0)
        return 1;
    return -1;
}

int TPDFLibraries::IndexOfChoice(const QString& value)
{
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    // A number is not tried as a caption: "1" gives 1 and "2" gives -1.
    if (isNumber)
        return index == 0 || index == 1 ? index : -1;
    return IndexOfCaption(value);
}

void TPDFLibraries::Reset()
{
    blocksIndex = -1;
    rectanglesIndex = -1;
}
