// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/extract/PDFExtractor.h"

#include <memory>
#include <optional>

class TPdf;
struct TPopplerSession;

// The text-rectangle back-end on Poppler: each run of words Poppler joins with spaces is one
// piece, split again where the gap between two characters is wider than the piece is tall.
// Poppler cannot be stopped inside a call, so every call runs where it can be left behind when
// the time limit expires or the reader is stopped.
class TPDFExtractorPoppler : public TPDFExtractor {
public:
    QString LibraryName() const override { return QStringLiteral("Poppler"); }
    void Parse(const QString& fileName, TPageList& pages, TDateContext& dates,
               const TPDFVisualParseCallback& visualparsecallback) override;

private:
    // Opens the session's document, asking for a password when it needs one; its page count, or
    // nothing (with the last error set) when it does not open.
    std::optional<int> Open(const std::shared_ptr<TPopplerSession>& session, TPageList& pages);
    // Lets the document go; it may still be reading pages ahead, which is left to end alone.
    void Close(std::shared_ptr<TPopplerSession> session) const;
    static void ReadRectangles(const TPdf& pdf, TPage& page, TDateContext& dates);
    static void SplitWideGaps(const TPdf& pdf, TPage& page);
};
