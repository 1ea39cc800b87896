// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PDFExtractorPoppler.h"

#include "pdf/extract/AbandonableCall.h"
#include "pdf/extract/Pdf.h"
#include "pdf/extract/PdfPageReader.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

// The document and its page reader, owned with the calls running on them: a call left behind
// keeps them alive until it ends.
struct TPopplerSession {
    TPdf pdf;
    std::unique_ptr<TPdfPageReader> reader;
};

namespace {

std::optional<TPdf::TOpenResult> OpenWith(const TReadLimit& limit,
                                          const std::shared_ptr<TPopplerSession>& session,
                                          const QString& password)
{
    session->pdf.Password = password;
    return AbandonableCall::Run(limit, [session] { return session->pdf.SetActive(true); });
}

} // namespace

std::optional<int> TPDFExtractorPoppler::Open(const std::shared_ptr<TPopplerSession>& session,
                                              TPageList& pages)
{
    std::optional<TPdf::TOpenResult> result = OpenWith(Limit(), session, QString());
    if (result == TPdf::PasswordRequired) {
        const bool unlocked = Unlock([&](const QString& password) {
            result = OpenWith(Limit(), session, password);
            return result != TPdf::PasswordRequired;
        });
        if (!unlocked)
            return std::nullopt;
    }
    std::optional<int> count;
    if (result == TPdf::Opened) {
        count = AbandonableCall::Run(Limit(), [session] {
            session->reader = std::make_unique<TPdfPageReader>(session->pdf);
            return session->pdf.PageCount();
        });
    }
    if (!result || (result == TPdf::Opened && !count))
        LimitExpired(pages, pages.size());
    else if (result != TPdf::Opened)
        SetLastError(PDFExtractorMessages::NotReadable());
    return count;
}

void TPDFExtractorPoppler::Close(std::shared_ptr<TPopplerSession> session) const
{
    try {
        AbandonableCall::Run(Limit(), [session = std::move(session)]() mutable {
            session.reset();
            return true;
        });
    } catch (...) {
        // No thread or memory to be had: the document was let go here. Close runs as the read
        // ends, also when it ends by an exception, so nothing may leave it.
    }
}

void TPDFExtractorPoppler::Parse(const QString& fileName, TPageList& pages, TDateContext& dates,
                                 const TPDFVisualParseCallback&)
{
    if (!QFileInfo(fileName).isFile())
        return;
    auto session = std::make_shared<TPopplerSession>();
    session->pdf.FileName = fileName;
    const auto close = qScopeGuard([&] { Close(std::move(session)); });
    const std::optional<int> count = Open(session, pages);
    if (!count)
        return;
    if (*count == 0)
        SetLastError(PDFExtractorMessages::NotReadable());
    const size_t firstAdded = pages.size();
    // The page's text alone: what the lookups below read.
    TPdf pdf;
    int unloadable = 0;
    for (int number = 1; number <= *count && unloadable < kUnloadableRun; ++number) {
        std::optional<TPdf::TPageText> text = AbandonableCall::Run(
            Limit(), [session, number] { return session->reader->Take(number); });
        if (!text) {
            LimitExpired(pages, firstAdded);
            return;
        }
        // A page that does not load has no size.
        if (text->width <= 0 || text->height <= 0) {
            ++unloadable;
            continue;
        }
        unloadable = 0;
        if (!AdmitPage(pages, firstAdded, number, qsizetype(text->chars.size())))
            return;
        pdf.UsePage(number, std::move(*text));
        auto page = std::make_unique<TPage>();
        page->Number = number;
        page->Height = RoundHalfEven(pdf.PageHeight() * kPageUnitScale);
        page->Width = RoundHalfEven(pdf.PageWidth() * kPageUnitScale);
        if (number == 1)
            page->Filename = fileName;
        ReadRectangles(pdf, *page, dates);
        TextElementSort::Sort(page->Chars, TextElementCharComparer);
        SplitWideGaps(pdf, *page);
        pages.push_back(std::move(page));
    }
    if (*count != 0 && pages.size() == firstAdded)
        SetLastError(PDFExtractorMessages::LibraryFailed(LibraryName(), QString()));
}

void TPDFExtractorPoppler::ReadRectangles(const TPdf& pdf, TPage& page, TDateContext& dates)
{
    const int count = pdf.RectangleCount(0, INT_MAX);
    for (int i = 0; i < count; ++i) {
        const TPDFRect r = pdf.GetRectangle(i);
        const QString text =
            pdf.TextInRectangle(r.Left, r.Top, r.Right, r.Bottom).replace(QChar(0x00A0), u' ');
        if (text.isEmpty())
            continue;
        // The top is taken from the page height because y grows upward in the rectangle. Sizes are
        // cut to whole units plus one, and are at least 1: a scaled width of 41.7 gives 42, while
        // 0 and -3 both give 1.
        auto piece = std::make_unique<TTextElement>(
            dates, text, page.Height - Trunc(r.Top * kPageUnitScale),
            Trunc(r.Left * kPageUnitScale),
            std::max(Trunc((r.Top - r.Bottom) * kPageUnitScale) + 1, 1),
            std::max(Trunc((r.Right - r.Left) * kPageUnitScale) + 1, 1));
        // Kept in unscaled points, since the splitting compares it with character boxes.
        piece->OriginalRect = r;
        page.Chars.push_back(std::move(piece));
    }
}

namespace {

// Characters gathered into one word of a split piece, with the word's box in points.
struct TWord {
    QString text;
    double left = 0;
    double right = 0;

    std::unique_ptr<TTextElement> Element(const TTextElement& piece) const
    {
        return std::make_unique<TTextElement>(
            piece.Dates(), text, piece.Top, Trunc(left * kPageUnitScale), piece.Height,
            std::max(Trunc((right - left) * kPageUnitScale) + 1, 1));
    }
};

bool MaySpanGap(const QString& value)
{
    return value.contains(u' ') || value.contains(u'\r') || value.contains(u'\n');
}

// The words of a piece, from its characters in the order of their positions: a character further
// from the word than the piece is tall starts a new one ("Balance            1,234.56" drawn as
// one string).
std::vector<std::unique_ptr<TTextElement>> SplitPiece(const TPdf& pdf, const TTextElement& piece,
                                                      const std::vector<int>& characters)
{
    std::vector<std::unique_ptr<TTextElement>> words;
    TWord word;
    for (int i : characters) {
        const TPDFRect box = pdf.GetCharacterRectangle(i);
        const QChar code = pdf.GetCharacter(i);
        const int gap = Trunc((box.Left - word.right) * kPageUnitScale);
        if (word.text.isEmpty()) {
            word = {QString(code), box.Left, box.Right};
        } else if (gap > piece.Height && word.text.size() >= 2) {
            word.text = word.text.trimmed();
            words.push_back(word.Element(piece));
            word = {QString(code), box.Left, box.Right};
        } else {
            word.text += code;
            word.right = box.Right;
        }
    }
    if (!word.text.isEmpty())
        words.push_back(word.Element(piece));
    return words;
}

} // namespace

void TPDFExtractorPoppler::SplitWideGaps(const TPdf& pdf, TPage& page)
{
    for (size_t i = 0; i < page.Chars.size();) {
        const TTextElement& piece = *page.Chars[i];
        if (!MaySpanGap(piece.Value())) {
            ++i;
            continue;
        }
        // Only the piece's own characters: the ones Poppler reads next may be another run of the
        // same line, drawn later further left.
        const TPDFRect& area = piece.OriginalRect;
        std::vector<int> characters =
            pdf.CharactersInRectangle(area.Left, area.Top, area.Right, area.Bottom);
        std::stable_sort(characters.begin(), characters.end(), [&pdf](int a, int b) {
            return pdf.GetCharacterRectangle(a).Left < pdf.GetCharacterRectangle(b).Left;
        });
        // Text that does not start at its box's left (a right-to-left run): put in the order of
        // positions it would read backwards, so the piece stays whole.
        if (characters.empty() || pdf.GetCharacter(characters.front()) != piece.Value().front()) {
            ++i;
            continue;
        }
        auto words = SplitPiece(pdf, piece, characters);
        const size_t inserted = words.size();
        page.Chars.insert(page.Chars.begin() + i + 1, std::make_move_iterator(words.begin()),
                          std::make_move_iterator(words.end()));
        page.Chars.erase(page.Chars.begin() + i);
        i += inserted;
    }
}
