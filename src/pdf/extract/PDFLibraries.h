#pragma once

#include "pdf/extract/PDFExtractor.h"

#include <QString>
#include <QStringList>

#include <memory>

// The user's choice of PDF library. The list holds "MuPDF" (text blocks) then "Poppler" (text
// rectangles); the indexes at which they were added are remembered, and an extractor is made
// for a chosen index.
class TPDFLibraries {
public:
    // Clears `list` and adds the two choices.
    static void FillPDFLibraries(QStringList& list);
    // The Poppler back-end for its remembered index, the MuPDF back-end for every other value
    // (also before the list was filled).
    static std::unique_ptr<TPDFExtractor> CreateExtractor(int PDFLibrary);
    // The index of a stored caption, also under the names older settings used ("Foxit" and
    // "PDFium"); -1 for an unknown caption.
    static int IndexOfCaption(const QString& caption);
    // The index a command line names: a caption as IndexOfCaption reads it, or the index itself
    // ("0", "1"); -1 when it names no library.
    static int IndexOfChoice(const QString& value);
    // Forgets the remembered indexes (tests).
    static void Reset();
};
