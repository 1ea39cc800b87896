// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PDFExtractorMuPDF.h"

#include "pdf/extract/MuPDFFontMaps.h"
#include "pdf/extract/MuPDFSeenText.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" {
#include <mupdf/fitz.h>
}

// fz_try / fz_catch are setjmp / longjmp: the functions that use them below hold no object with
// a destructor, and every MuPDF error ends inside them.
namespace {

void Silent(void*, const char*)
{
}

// What MuPDF may hold at once for one file: a statement page needs a few megabytes; a page
// drawing one string of millions of characters would take gigabytes before any of its text
// reaches us. The cache of fonts and resources stays well inside.
constexpr size_t kMemoryBudget = size_t(256) << 20;
constexpr size_t kStoreSize = size_t(64) << 20;

// MuPDF's allocator, counting the bytes it holds; an allocation past the budget fails, which
// MuPDF turns into an error of the page being read. Each block starts with its size.
struct TBudget {
    size_t used = 0;
    bool passed = false; // an allocation failed since the flag was last cleared
};

constexpr size_t kBlockHeader = alignof(std::max_align_t);

void* BudgetMalloc(void* opaque, size_t size)
{
    auto* budget = static_cast<TBudget*>(opaque);
    if (size > kMemoryBudget - budget->used) {
        budget->passed = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget->used += size;
    return block + kBlockHeader;
}

size_t BlockSize(void* ptr)
{
    size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(ptr) - kBlockHeader, sizeof size);
    return size;
}

void BudgetFree(void* opaque, void* ptr)
{
    if (!ptr)
        return;
    static_cast<TBudget*>(opaque)->used -= BlockSize(ptr);
    std::free(static_cast<unsigned char*>(ptr) - kBlockHeader);
}

void* BudgetRealloc(void* opaque, void* old, size_t size)
{
    if (!old)
        return BudgetMalloc(opaque, size);
    if (size == 0) {
        BudgetFree(opaque, old);
        return nullptr;
    }
    auto* budget = static_cast<TBudget*>(opaque);
    const size_t oldSize = BlockSize(old);
    if (size > oldSize && size - oldSize > kMemoryBudget - budget->used) {
        budget->passed = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(
        std::realloc(static_cast<unsigned char*>(old) - kBlockHeader, size + kBlockHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget->used = budget->used - oldSize + size;
    return block + kBlockHeader;
}

fz_context* NewContext(TBudget& budget)
{
    const fz_alloc_context alloc{&budget, BudgetMalloc, BudgetRealloc, BudgetFree};
    fz_context* ctx = fz_new_context(&alloc, nullptr, kStoreSize);
    if (!ctx)
        return nullptr;
    fz_set_error_callback(ctx, Silent, nullptr);
    fz_set_warning_callback(ctx, Silent, nullptr);
    fz_try(ctx) fz_register_document_handlers(ctx);
    fz_catch(ctx)
    {
        fz_drop_context(ctx);
        return nullptr;
    }
    return ctx;
}

fz_document* OpenDocument(fz_context* ctx, const char* path)
{
    fz_document* doc = nullptr;
    fz_var(doc);
    fz_try(ctx) doc = fz_open_document(ctx, path);
    fz_catch(ctx) doc = nullptr;
    return doc;
}

// 1: needs a password, 0: open, -1: error.
int NeedsPassword(fz_context* ctx, fz_document* doc)
{
    int needs = -1;
    fz_var(needs);
    fz_try(ctx) needs = fz_needs_password(ctx, doc) ? 1 : 0;
    fz_catch(ctx) needs = -1;
    return needs;
}

bool Authenticate(fz_context* ctx, fz_document* doc, const char* password)
{
    int ok = 0;
    fz_var(ok);
    fz_try(ctx) ok = fz_authenticate_password(ctx, doc, password);
    fz_catch(ctx) ok = 0;
    return ok != 0;
}

// The page count the document claims; -1, with MuPDF's reason, when it cannot be read.
int CountPages(fz_context* ctx, fz_document* doc, QString* reason)
{
    int count = 0;
    fz_var(count);
    fz_try(ctx) count = fz_count_pages(ctx, doc);
    fz_catch(ctx)
    {
        *reason = QString::fromUtf8(fz_caught_message(ctx));
        count = -1;
    }
    return count;
}

// The structured text of page `number` (from 0) and its bounds, or nullptr with MuPDF's reason.
// MuPDF stops drawing the page once `cookie` is told to abort.
fz_stext_page* LoadText(fz_context* ctx, fz_document* doc, int number, fz_cookie* cookie,
                        fz_rect* bounds, QString* reason)
{
    fz_page* page = nullptr;
    fz_stext_page* text = nullptr;
    fz_var(page);
    fz_var(text);
    // Without whitespace preservation MuPDF reports every blank (the tab some PDF writers map
    // their space glyph to, a no-break space) as a plain space.
    fz_stext_options options{};
    options.flags = 0;
    fz_try(ctx)
    {
        page = fz_load_page(ctx, doc, number);
        *bounds = fz_bound_page(ctx, page);
        text = NewSeenTextPage(ctx, page, options, cookie);
    }
    fz_always(ctx) fz_drop_page(ctx, page);
    fz_catch(ctx)
    {
        fz_drop_stext_page(ctx, text);
        text = nullptr;
        *reason = QString::fromUtf8(fz_caught_message(ctx));
    }
    return text;
}

qsizetype CharacterCount(const fz_stext_page& text)
{
    qsizetype count = 0;
    for (const fz_stext_block* block = text.first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next)
            for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next)
                ++count;
    }
    return count;
}

struct TContextDeleter {
    void operator()(fz_context* ctx) const { fz_drop_context(ctx); }
};

struct TDocument {
    fz_context* ctx;
    fz_document* doc;
    ~TDocument() { fz_drop_document(ctx, doc); }
};

struct TStextPage {
    fz_context* ctx;
    fz_stext_page* text;
    ~TStextPage() { fz_drop_stext_page(ctx, text); }
};

bool IsSpace(int c)
{
    return c == ' ';
}

// A run of characters on one text line in page units, y upward like the PDF itself.
class TBlockBuilder {
public:
    TBlockBuilder(TPage& page, const fz_rect& bounds, TDateContext& dates)
        : m_page(page), m_bounds(bounds), m_dates(dates)
    {
    }

    void AddLine(const fz_stext_line& line)
    {
        for (const fz_stext_char* ch = line.first_char; ch; ch = ch->next) {
            // Where it was left out, the gap to the next character still ends the piece.
            if (IsUnseen(*ch))
                continue;
            if (!IsSpace(ch->c)) {
                // "Balance        1,234.56" on one MuPDF line: a gap wider than the font size
                // separates two pieces.
                if (m_count > 0 && ch->quad.ll.x - m_last.lr.x > ch->size)
                    Flush();
                if (m_count == 0)
                    m_first = ch->quad;
                m_last = ch->quad;
                ++m_count;
            }
            if (m_count > 0)
                AppendCode(char32_t(ch->c));
        }
        Flush();
    }

private:
    void AppendCode(char32_t code)
    {
        if (QChar::requiresSurrogates(code)) {
            m_text += QChar(QChar::highSurrogate(code));
            m_text += QChar(QChar::lowSurrogate(code));
        } else {
            m_text += QChar(char16_t(code));
        }
    }

    double X(float x) const { return std::abs(double(x) - m_bounds.x0) * kPageUnitScale; }
    double Y(float y) const { return std::abs(m_bounds.y1 - double(y)) * kPageUnitScale; }

    void Flush()
    {
        QString text = m_text.replace(QChar(0x00A0), u' ').trimmed();
        m_text.clear();
        const bool any = m_count > 0;
        m_count = 0;
        if (!any || text.isEmpty() || text.size() > 1000)
            return;
        AddBlock(text);
    }

    void AddBlock(const QString& text)
    {
        // Corners top-left, top-right, bottom-right, bottom-left.
        const double x1 = X(m_first.ul.x), y1 = Y(m_first.ul.y);
        const double x2 = X(m_last.ur.x), y2 = Y(m_last.ur.y);
        const double x3 = X(m_last.lr.x), y3 = Y(m_last.lr.y);
        const double x4 = X(m_first.ll.x), y4 = Y(m_first.ll.y);
        // Rotated text has a slanted left edge; upside-down text ends left of where it starts.
        // Both are passed over. The text layer of a slightly skewed scan and a synthetic italic
        // lean a little and are read.
        if (std::abs(x1 - x4) > kSteepestLean * std::abs(y4 - y1) || std::max(x2, x3) < x1)
            return;
        const double left = std::min(x1, x4);
        // A piece running past the page's right edge ends at the edge.
        const double right = std::min(std::max(x2, x3), double(m_page.Width));
        const double topY = std::min(y1, y2);
        const double bottomY = std::max(y3, y4);
        const int width = std::max(Trunc(std::abs(left - right)), 1);
        int height = std::max(Trunc(std::abs(topY - bottomY)), 8);
        if (height > 10) {
            // A box far taller than its characters are wide (a tall font's line gap) is cut to
            // the characters' proportions.
            const double w = double(width) / text.size() * 8 / 5;
            if (w > 0 && height / w > 2)
                height = std::max(RoundHalfEven(w), 1);
        }
        height = std::min(height, 100);
        m_page.Chars.push_back(std::make_unique<TTextElement>(
            m_dates, text, m_page.Height - Trunc(topY), Trunc(left), height, width));
    }

    TPage& m_page;
    fz_rect m_bounds;
    TDateContext& m_dates;
    QString m_text;
    fz_quad m_first{};
    fz_quad m_last{};
    int m_count = 0;
};

int PageSize(double points)
{
    const int units = RoundHalfEven(points * kPageUnitScale);
    return units == 0 ? 10000 : units;
}

} // namespace

void TPDFExtractorMuPDF::Parse(const QString& fileName, TPageList& pages, TDateContext& dates,
                               const TPDFVisualParseCallback&)
{
    if (!QFileInfo(fileName).isFile())
        return;
    TBudget budget;
    const std::unique_ptr<fz_context, TContextDeleter> ctx(NewContext(budget));
    if (!ctx)
        return;
    const QByteArray path = QFile::encodeName(fileName);
    fz_document* opened = OpenDocument(ctx.get(), path.constData());
    if (!opened) {
        SetLastError(PDFExtractorMessages::NotReadable());
        return;
    }
    const TDocument document{ctx.get(), opened};
    const int needs = NeedsPassword(ctx.get(), opened);
    if (needs < 0) {
        SetLastError(PDFExtractorMessages::NotReadable());
        return;
    }
    if (needs > 0 && !Unlock([&](const QString& password) {
            return Authenticate(ctx.get(), opened, password.toUtf8().constData());
        }))
        return;
    QString failure;
    const int count = CountPages(ctx.get(), opened, &failure);
    if (count == 0)
        SetLastError(PDFExtractorMessages::NotReadable());
    const size_t firstAdded = pages.size();
    fz_cookie cookie{};
    const TLimitWatch watch(Limit(), cookie.abort);
    int unloadable = 0;
    for (int number = 0; number < count && unloadable < kUnloadableRun; ++number) {
        fz_rect bounds{};
        QString reason;
        budget.passed = false;
        PassOverWrongFontMaps(ctx.get(), opened, number);
        const TStextPage text{ctx.get(),
                              LoadText(ctx.get(), opened, number, &cookie, &bounds, &reason)};
        // An aborted page is cut short, whether or not MuPDF reports it.
        if (std::atomic_ref<int>(cookie.abort).load() != 0) {
            LimitExpired(pages, firstAdded);
            return;
        }
        if (!text.text) {
            if (budget.passed) {
                Refuse(
                    pages, firstAdded,
                    PDFExtractorMessages::TooMuchMemory(qint64(kMemoryBudget >> 20), number + 1));
                return;
            }
            if (failure.isEmpty())
                failure = reason;
            ++unloadable;
            continue;
        }
        unloadable = 0;
        if (!AdmitPage(pages, firstAdded, number + 1, CharacterCount(*text.text)))
            return;
        auto page = std::make_unique<TPage>();
        page->Number = number + 1;
        page->Height = PageSize(double(bounds.y1) - bounds.y0);
        page->Width = PageSize(double(bounds.x1) - bounds.x0);
        if (page->Number == 1)
            page->Filename = fileName;
        TBlockBuilder builder(*page, bounds, dates);
        for (const fz_stext_block* block = text.text->first_block; block; block = block->next) {
            if (block->type != FZ_STEXT_BLOCK_TEXT)
                continue;
            for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next)
                builder.AddLine(*line);
        }
        pages.push_back(std::move(page));
    }
    // A tree too deep or damaged for MuPDF: another library may still read it.
    if (count != 0 && pages.size() == firstAdded)
        SetLastError(PDFExtractorMessages::LibraryFailed(LibraryName(), failure));
}
