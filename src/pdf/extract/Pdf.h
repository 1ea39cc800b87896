// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/TextElement.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace poppler {
class document;
}
class TPopplerFontMaps;

// A thin wrapper over Poppler offering what the rectangle back-end reads from a PDF: pages and
// their size in points, the text rectangles of a page (runs of words that Poppler joins with
// spaces), the text inside a rectangle and the page's characters with their boxes. Rotated and
// watermark words are left out. Boxes are in PDF points with y growing upward (Top > Bottom).
class TPdf {
public:
    enum TOpenResult { Opened, PasswordRequired, NotReadable };

    TPdf();
    ~TPdf();
    TPdf(const TPdf&) = delete;
    TPdf& operator=(const TPdf&) = delete;

    QString FileName;
    QString Password;

    // Opens FileName with Password (active true) or closes the document.
    TOpenResult SetActive(bool active);
    bool Active() const;

    struct TChar {
        QChar code;
        TPDFRect box;
    };
    struct TRectangle {
        int firstChar;
        TPDFRect box;
    };
    // What the operations below read of one page.
    struct TPageText {
        double width = 0;
        double height = 0;
        std::vector<TChar> chars;
        std::vector<TRectangle> rectangles;
        // Character indexes in the order of their vertical centres: a page's lookups by
        // position read only the characters at the height asked for.
        std::vector<int> byMiddle;
    };

    int PageCount() const;
    // The text of page `number` (from 1), read without selecting it; another TPdf of the same
    // file may read pages ahead on another thread.
    TPageText ReadPage(int number) const;
    // Selects page `number`, whose text is `page`, for the operations below.
    void UsePage(int number, TPageText page);
    int PageNumber() const { return m_pageNumber; }
    double PageWidth() const { return m_page.width; }
    double PageHeight() const { return m_page.height; }

    // The rectangles that start at characters start .. start + count - 1.
    int RectangleCount(int start, int count) const;
    TPDFRect GetRectangle(int index) const;
    // The characters whose centre lies in the box, in page order.
    QString TextInRectangle(double left, double top, double right, double bottom) const;
    // The indexes of those characters, in page order.
    std::vector<int> CharactersInRectangle(double left, double top, double right,
                                           double bottom) const;

    TPDFRect GetCharacterRectangle(int index) const;
    QChar GetCharacter(int index) const;

private:
    // The characters whose centre lies from `bottom` to `top`, in no page order.
    std::span<const int> ByMiddle(double bottom, double top) const;

    std::unique_ptr<poppler::document> m_document;
    std::unique_ptr<TPopplerFontMaps> m_fontMaps; // reads fonts with a wrong map right
    int m_pageNumber = 0;
    TPageText m_page;
};
