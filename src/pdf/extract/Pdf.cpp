#include "pdf/extract/Pdf.h"

#include "pdf/extract/PopplerTextOutput.h"

#include <QFile>

#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <goo/GooString.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

void Silent(ErrorCategory, Goffset, const char*)
{
}

// Poppler's settings, made once for all documents; Poppler reports damaged files on standard
// error, and the caller reports what matters.
void StartPoppler()
{
    static const GlobalParamsIniter poppler(Silent);
}

// A box as Poppler gives it: y downward from the top of the page.
struct TBox {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// A word of Poppler's reading order.
struct TWord {
    QString text;
    TBox box;
    int rotation = 0;
    bool spaceAfter = false;
    std::vector<TBox> glyphs;
};

std::vector<TWord> Words(TextWordList& list)
{
    std::vector<TWord> words(size_t(std::max(list.getLength(), 0)));
    for (size_t w = 0; w < words.size(); ++w) {
        const TextWord& source = *list.get(int(w));
        TWord& word = words[w];
        const std::unique_ptr<GooString> text(source.getText());
        word.text = QString::fromUtf8(text->c_str());
        source.getBBox(&word.box.xMin, &word.box.yMin, &word.box.xMax, &word.box.yMax);
        word.rotation = source.getRotation();
        word.spaceAfter = source.hasSpaceAfter();
        word.glyphs.resize(size_t(std::max(source.getLength(), 0)));
        for (size_t i = 0; i < word.glyphs.size(); ++i) {
            TBox& glyph = word.glyphs[i];
            source.getCharBBox(int(i), &glyph.xMin, &glyph.yMin, &glyph.xMax, &glyph.yMax);
        }
    }
    return words;
}

// A box from Poppler in PDF orientation.
TPDFRect Upward(const TBox& r, double pageHeight)
{
    return {pageHeight - r.yMin, r.xMin, pageHeight - r.yMax, r.xMax};
}

double Middle(const TPDFRect& r)
{
    return (r.Top + r.Bottom) / 2;
}

// A word not written along the page's lines: turned by a quarter or more, or over an inch tall,
// which statement text never is but a diagonal "MUSTER" or "SPECIMEN" watermark is (Poppler
// gives slanted letters upright boxes as tall as the slant).
bool IsTurned(const TWord& word)
{
    return word.rotation != 0 || word.box.yMax - word.box.yMin > 72;
}

// Poppler marks a space after some words that end a line; a run goes on only along its line.
bool ContinuesLine(const TPDFRect& previous, const TPDFRect& next)
{
    const double middle = (next.Top + next.Bottom) / 2;
    return next.Left >= previous.Left && middle <= previous.Top && middle >= previous.Bottom;
}

TPDFRect Union(const TPDFRect& a, const TPDFRect& b)
{
    return {std::max(a.Top, b.Top), std::min(a.Left, b.Left), std::min(a.Bottom, b.Bottom),
            std::max(a.Right, b.Right)};
}

bool Holds(const TPDFRect& r, double x, double y)
{
    return x >= r.Left && x <= r.Right && y >= r.Bottom && y <= r.Top;
}

} // namespace

TPdf::TPdf() = default;
TPdf::~TPdf() = default;

TPdf::TOpenResult TPdf::SetActive(bool active)
{
    m_document.reset();
    m_pageNumber = 0;
    m_page = TPageText();
    if (!active)
        return NotReadable;
    StartPoppler();
    const std::optional<GooString> password(GooString(Password.toStdString()));
    m_document = std::make_unique<PDFDoc>(
        std::make_unique<GooString>(QFile::encodeName(FileName).toStdString()), password, password);
    if (!m_document->isOk()) {
        const bool locked = m_document->getErrorCode() == errEncrypted;
        m_document.reset();
        return locked ? PasswordRequired : NotReadable;
    }
    return Opened;
}

bool TPdf::Active() const
{
    return m_document != nullptr;
}

int TPdf::PageCount() const
{
    return m_document ? m_document->getNumPages() : 0;
}

void TPdf::UsePage(int number, TPageText page)
{
    m_pageNumber = number;
    m_page = std::move(page);
}

TPdf::TPageText TPdf::ReadPage(int number) const
{
    TPageText text;
    if (!m_document || number < 1 || number > PageCount())
        return text;
    Page* page = m_document->getPage(number);
    if (!page)
        return text;
    const PDFRectangle* box = page->getCropBox();
    const bool turned = page->getRotate() == 90 || page->getRotate() == 270;
    text.width = turned ? box->y2 - box->y1 : box->x2 - box->x1;
    text.height = turned ? box->x2 - box->x1 : box->y2 - box->y1;
    TPopplerTextOutput output(m_document->getXRef());
    m_document->displayPageSlice(&output, number, 72, 72, 0, false, false, false, -1, -1, -1, -1,
                                 nullptr, nullptr, nullptr, nullptr, true);
    std::vector<TWord> words = Words(*output.makeWordList());
    // Rotated and watermark words are left out, as the block back-end leaves
    // them out: their upright boxes run across the page's lines and would take in the characters
    // of those lines.
    words.erase(std::remove_if(words.begin(), words.end(), IsTurned), words.end());
    std::vector<TChar>& chars = text.chars;
    std::vector<TRectangle>& rectangles = text.rectangles;
    for (size_t w = 0; w < words.size(); ++w) {
        const TWord& word = words[w];
        const TPDFRect wordBox = Upward(word.box, text.height);
        const bool startsRun = w == 0 || !words[w - 1].spaceAfter ||
                               !ContinuesLine(Upward(words[w - 1].box, text.height), wordBox);
        if (startsRun)
            rectangles.push_back({int(chars.size()), wordBox});
        else
            rectangles.back().box = Union(rectangles.back().box, wordBox);
        for (qsizetype i = 0; i < word.text.size(); ++i) {
            // More code units than glyphs (a ligature, a surrogate pair): the word's box.
            const TBox glyph = size_t(i) < word.glyphs.size() ? word.glyphs[size_t(i)] : TBox();
            const bool known = glyph.xMax > glyph.xMin || glyph.yMax > glyph.yMin;
            chars.push_back({word.text[i], known ? Upward(glyph, text.height) : wordBox});
        }
        // The space Poppler marks after a word has no box of its own: it is put at the word's
        // end, so that the gap to the next word still tells where a run ends.
        if (word.spaceAfter && w + 1 < words.size())
            chars.push_back(
                {QChar(u' '), {wordBox.Top, wordBox.Right, wordBox.Bottom, wordBox.Right}});
    }
    text.byMiddle.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
        text.byMiddle[i] = int(i);
    std::stable_sort(text.byMiddle.begin(), text.byMiddle.end(), [&chars](int a, int b) {
        return Middle(chars[a].box) < Middle(chars[b].box);
    });
    return text;
}

std::span<const int> TPdf::ByMiddle(double bottom, double top) const
{
    const auto below = [this](int i, double y) { return Middle(m_page.chars[i].box) < y; };
    const auto above = [this](double y, int i) { return y < Middle(m_page.chars[i].box); };
    const auto first =
        std::lower_bound(m_page.byMiddle.begin(), m_page.byMiddle.end(), bottom, below);
    const auto last = std::upper_bound(first, m_page.byMiddle.end(), top, above);
    return {first, last};
}

int TPdf::RectangleCount(int start, int count) const
{
    const long long end = static_cast<long long>(start) + count;
    return int(
        std::count_if(m_page.rectangles.begin(), m_page.rectangles.end(), [&](const TRectangle& r) {
            return r.firstChar >= start && r.firstChar < end;
        }));
}

TPDFRect TPdf::GetRectangle(int index) const
{
    return index >= 0 && size_t(index) < m_page.rectangles.size() ? m_page.rectangles[index].box
                                                                  : TPDFRect{};
}

std::vector<int> TPdf::CharactersInRectangle(double left, double top, double right,
                                             double bottom) const
{
    const TPDFRect area{top, left, bottom, right};
    // A line's band holds the whole line; only the few characters inside are put in page order.
    std::vector<int> inside;
    for (int i : ByMiddle(bottom, top)) {
        const TPDFRect& box = m_page.chars[i].box;
        if (Holds(area, (box.Left + box.Right) / 2, Middle(box)))
            inside.push_back(i);
    }
    std::sort(inside.begin(), inside.end());
    return inside;
}

QString TPdf::TextInRectangle(double left, double top, double right, double bottom) const
{
    const std::vector<int> inside = CharactersInRectangle(left, top, right, bottom);
    QString text;
    text.reserve(qsizetype(inside.size()));
    for (int i : inside)
        text += m_page.chars[i].code;
    return text;
}

TPDFRect TPdf::GetCharacterRectangle(int index) const
{
    return index >= 0 && size_t(index) < m_page.chars.size() ? m_page.chars[index].box : TPDFRect{};
}

QChar TPdf::GetCharacter(int index) const
{
    return index >= 0 && size_t(index) < m_page.chars.size() ? m_page.chars[index].code : QChar();
}
