// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/extract/PDFExtractor.h"

class TPdf;

// The text-rectangle back-end on Poppler: each run of words Poppler joins with spaces is one
// piece, split again where the gap between two characters is wider than the piece is tall.
class TPDFExtractorPoppler : public TPDFExtractor {
public:
    QString LibraryName() const override { return QStringLiteral("Poppler"); }
    void Parse(const QString& fileName, TPageList& pages, TDateContext& dates,
               const TPDFVisualParseCallback& visualparsecallback) override;

private:
    bool Open(TPdf& pdf);
    static void ReadRectangles(const TPdf& pdf, TPage& page, TDateContext& dates);
    static void SplitWideGaps(const TPdf& pdf, TPage& page);
};
