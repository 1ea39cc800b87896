// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/extract/PDFExtractor.h"

#include <QString>
#include <QStringList>

#include <memory>

// The user's choice of PDF library, by its index in the choice list: 0 is MuPDF (text blocks),
// 1 is Poppler (text rectangles). An index selects its library whether or not a list was filled.
class TPDFLibraries {
public:
    static constexpr int kMuPDF = 0;
    static constexpr int kPoppler = 1;

    // Clears `list` and adds the captions of the two choices at their indexes.
    static void FillPDFLibraries(QStringList& list);
    // The caption of a choice, the name its back-end gives itself.
    static QString Caption(int PDFLibrary);
    // The Poppler back-end for kPoppler, the MuPDF back-end for every other value.
    static std::unique_ptr<TPDFExtractor> CreateExtractor(int PDFLibrary);
    // The index of a stored caption, also under the names older settings used ("Foxit" and
    // "PDFium"); -1 for an unknown caption.
    static int IndexOfCaption(const QString& caption);
    // The index a command line names: a caption as IndexOfCaption reads it, or the index itself
    // ("0", "1"); -1 when it names no library.
    static int IndexOfChoice(const QString& value);
};
