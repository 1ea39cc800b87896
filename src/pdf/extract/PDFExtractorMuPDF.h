// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/extract/PDFExtractor.h"

// The text-block back-end on MuPDF's structured text: each run of characters on one text line,
// cut where the gap to the next character is wider than the font size, is one piece with its
// four corners. Rotated text is passed over.
class TPDFExtractorMuPDF : public TPDFExtractor {
public:
    QString LibraryName() const override { return QStringLiteral("MuPDF"); }
    void Parse(const QString& fileName, TPageList& pages, TDateContext& dates,
               const TPDFVisualParseCallback& visualparsecallback) override;
};
