// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/Pdf.h"

#include "pdf/extract/PDFExtractor.h"
#include "pdf/extract/PopplerFontMaps.h"

#include <QFile>

#include <poppler-document.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

void Silent(const std::string&, void*)
{
}

// A one-page document with a content stream, its cross-reference table in place.
QByteArray OnePagePdf()
{
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >>",
        "<< /Length 3 >>\nstream\nq Q\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref = "xref\n0 5\n0000000000 65535 f \n";
    int number = 1;
    for (const QByteArray& object : objects) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";
}

// Once per process, before any document is opened: Poppler reports damaged files on standard
// error, and the caller reports what matters. Poppler also makes process-wide colour profiles
// the first time it lays out a page, unguarded, so two threads laying out their first pages at
// once (the read-ahead, or a batch of files) could free a profile twice: a page is laid out here
// first, while any other thread that opens a document waits.
void PreparePoppler()
{
    static const bool prepared = [] {
        poppler::set_debug_error_function(Silent, nullptr);
        const QByteArray pdf = OnePagePdf();
        const std::unique_ptr<poppler::document> document(
            poppler::document::load_from_raw_data(pdf.constData(), int(pdf.size())));
        const std::unique_ptr<poppler::page> page(document ? document->create_page(0) : nullptr);
        if (page)
            page->text_list();
        return true;
    }();
    Q_UNUSED(prepared);
}

QString ToQString(const poppler::ustring& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// A box from Poppler (y downward from the top of the page) in PDF orientation.
TPDFRect Upward(const poppler::rectf& r, double pageHeight)
{
    return {pageHeight - r.top(), r.left(), pageHeight - r.bottom(), r.right()};
}

double Middle(const TPDFRect& r)
{
    return (r.Top + r.Bottom) / 2;
}

// A word not written along the page's lines: turned by a quarter or more, or over an inch tall,
// which statement text never is but a diagonal "MUSTER" or "SPECIMEN" watermark is (Poppler
// gives slanted letters upright boxes as tall as the slant).
bool IsTurned(const poppler::text_box& word)
{
    return word.rotation() != 0 || word.bbox().height() > 72;
}

// Two words that follow each other along a slanted baseline: Poppler cuts turned text into
// upright words of a letter or two, each starting where the one before ends, its middle a slant
// higher or lower. The rows of a column lie a line's pitch apart, and a line's words side by side.
bool FollowAslant(const poppler::rectf& a, const poppler::rectf& b)
{
    const double height = std::min(a.height(), b.height());
    if (height <= 0 || std::max(a.height(), b.height()) > 1.5 * height)
        return false;
    const double gap = b.left() - a.right();
    const double along = b.left() - a.left();
    const double across = std::abs((b.top() + b.bottom()) / 2 - (a.top() + a.bottom()) / 2);
    return gap >= -0.2 * height && gap <= 0.3 * height && across < 0.75 * height &&
           across > kSteepestLean * along;
}

// Which upright words (rotation 0) are pieces of turned text: three or more that follow each
// other aslant. Two alone may be a raised mark beside its word.
std::vector<bool> WordsAslant(const std::vector<poppler::text_box>& words)
{
    std::vector<size_t> upright;
    for (size_t w = 0; w < words.size(); ++w) {
        if (words[w].rotation() == 0)
            upright.push_back(w);
    }
    const auto left = [&words](size_t w) { return words[w].bbox().left(); };
    std::sort(upright.begin(), upright.end(),
              [&left](size_t a, size_t b) { return left(a) < left(b); });
    std::vector<std::vector<size_t>> next(words.size());
    std::vector<int> previous(words.size(), 0);
    for (size_t w : upright) {
        const poppler::rectf a = words[w].bbox();
        // Only the words starting near this one's end are compared.
        auto b = std::lower_bound(upright.begin(), upright.end(), a.right() - 0.2 * a.height(),
                                  [&left](size_t x, double edge) { return left(x) < edge; });
        for (; b != upright.end() && left(*b) <= a.right() + 0.3 * a.height(); ++b) {
            if (*b != w && FollowAslant(a, words[*b].bbox())) {
                next[w].push_back(*b);
                ++previous[*b];
            }
        }
    }
    std::vector<bool> aslant(words.size(), false);
    for (size_t w = 0; w < words.size(); ++w) {
        for (size_t b : next[w]) {
            if (previous[w] > 0 || !next[b].empty())
                aslant[w] = aslant[b] = true;
        }
    }
    return aslant;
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

TPdf::TPdf() : m_fontMaps(std::make_unique<TPopplerFontMaps>())
{
}
TPdf::~TPdf() = default;

TPdf::TOpenResult TPdf::SetActive(bool active)
{
    m_document.reset();
    m_pageNumber = 0;
    m_page = TPageText();
    if (!active)
        return NotReadable;
    PreparePoppler();
    const std::string password = Password.toStdString();
    m_document.reset(poppler::document::load_from_file(QFile::encodeName(FileName).toStdString(),
                                                       password, password));
    if (!m_document)
        return NotReadable;
    if (m_document->is_locked()) {
        m_document.reset();
        return PasswordRequired;
    }
    m_fontMaps->Open(FileName, *m_document, password);
    return Opened;
}

bool TPdf::Active() const
{
    return m_document != nullptr;
}

int TPdf::PageCount() const
{
    return m_document ? m_document->pages() : 0;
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
    const std::unique_ptr<poppler::page> page(m_document->create_page(number - 1));
    if (!page)
        return text;
    const poppler::rectf box = page->page_rect();
    const bool turned = page->orientation() == poppler::page::landscape ||
                        page->orientation() == poppler::page::seascape;
    text.width = turned ? box.height() : box.width();
    text.height = turned ? box.width() : box.height();
    std::vector<poppler::text_box> words = m_fontMaps->Words(*page, number - 1);
    // Rotated and watermark words are left out, as the block back-end leaves
    // them out: their upright boxes run across the page's lines and would take in the characters
    // of those lines.
    const std::vector<bool> aslant = WordsAslant(words);
    size_t kept = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        if (!aslant[w] && !IsTurned(words[w]))
            words[kept++] = std::move(words[w]);
    }
    words.erase(words.begin() + std::ptrdiff_t(kept), words.end());
    std::vector<TChar>& chars = text.chars;
    std::vector<TRectangle>& rectangles = text.rectangles;
    for (size_t w = 0; w < words.size(); ++w) {
        const poppler::text_box& word = words[w];
        const TPDFRect wordBox = Upward(word.bbox(), text.height);
        const bool startsRun = w == 0 || !words[w - 1].has_space_after() ||
                               !ContinuesLine(Upward(words[w - 1].bbox(), text.height), wordBox);
        if (startsRun)
            rectangles.push_back({int(chars.size()), wordBox});
        else
            rectangles.back().box = Union(rectangles.back().box, wordBox);
        const QString value = ToQString(word.text());
        for (qsizetype i = 0; i < value.size(); ++i) {
            const poppler::rectf glyph = word.char_bbox(size_t(i));
            // More code units than glyphs (a ligature, a surrogate pair): the word's box.
            const bool known = glyph.width() > 0 || glyph.height() > 0;
            chars.push_back({value[i], known ? Upward(glyph, text.height) : wordBox});
        }
        // The space Poppler marks after a word has no box of its own: it is put at the word's
        // end, so that the gap to the next word still tells where a run ends.
        if (word.has_space_after() && w + 1 < words.size())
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
