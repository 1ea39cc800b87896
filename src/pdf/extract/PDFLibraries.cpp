// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PDFLibraries.h"

#include "pdf/extract/PDFExtractorMuPDF.h"
#include "pdf/extract/PDFExtractorPoppler.h"

namespace {

// Builds the back-end for a library index; captions are asked of the back-ends themselves, and
// stored or typed choices are matched against those captions to get an index back.
std::unique_ptr<TPDFExtractor> NewExtractor(int PDFLibrary)
{
    if (PDFLibrary == TPDFLibraries::kPoppler)
        return std::make_unique<TPDFExtractorPoppler>();
    return std::make_unique<TPDFExtractorMuPDF>();
}

} // namespace

QString TPDFLibraries::Caption(int PDFLibrary)
{
    // The name is a virtual method, so a temporary extractor is built for each call and dropped at
    // once.
    return NewExtractor(PDFLibrary)->LibraryName();
}

void TPDFLibraries::FillPDFLibraries(QStringList& list)
{
    // The order must follow the constants, 0 then 1, because a caption's position serves as its
    // index.
    list = {Caption(kMuPDF), Caption(kPoppler)};
}

std::unique_ptr<TPDFExtractor> TPDFLibraries::CreateExtractor(int PDFLibrary)
{
    std::unique_ptr<TPDFExtractor> extractor = NewExtractor(PDFLibrary);
    // An unknown index such as 7 gets MuPDF above, so its alternative is Poppler here.
    extractor->SetAlternative(Caption(PDFLibrary == kPoppler ? kMuPDF : kPoppler));
    return extractor;
}

int TPDFLibraries::IndexOfCaption(const QString& caption)
{
    // Settings written before the libraries changed name the choices "Foxit" and "PDFium".
    if (caption.compare(Caption(kMuPDF), Qt::CaseInsensitive) == 0 ||
        caption.compare(u"Foxit", Qt::CaseInsensitive) == 0)
        return kMuPDF;
    if (caption.compare(Caption(kPoppler), Qt::CaseInsensitive) == 0 ||
        caption.compare(u"PDFium", Qt::CaseInsensitive) == 0)
        return kPoppler;
    return -1;
}

int TPDFLibraries::IndexOfChoice(const QString& value)
{
    bool isNumber = false;
    const int index = value.toInt(&isNumber);
    // A number is final: "1" gives kPoppler, while "2" gives -1 without being tried as a caption.
    if (isNumber)
        return index == kMuPDF || index == kPoppler ? index : -1;
    return IndexOfCaption(value);
}
