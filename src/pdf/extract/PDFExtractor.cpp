// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PDFExtractor.h"

#include "pdf/extract/PdfObjectCount.h"
#include "recognition/MatchHelper.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Runs one reading of a PDF and shapes its result: Process clears the error and the counters,
// starts the limit, turns away a file that claims too many objects, then calls Parse and
// PostParse. Parse is to fill each page's Chars; PostParse groups those pieces into Lines and
// merges each line's pieces into Texts. The page, text, time and password checks serve the parsing
// step: they report trouble through the last error and a bool or by dropping pages, so their
// caller has to stop by itself.
int RoundHalfEven(double value)
{
    // std::nearbyint follows the current rounding mode, by default to the nearest even number on a
    // tie: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(value));
}

int Trunc(double value)
{
    // Towards zero on both sides: -2.7 gives -2, where a floor would give -3.
    return int(std::trunc(value));
}

namespace PDFExtractorMessages {

QString PasswordPrompt()
{
    return QStringLiteral("PDF Password:");
}

QString PasswordNeeded()
{
    return QStringLiteral("The PDF file is protected by a password.");
}

QString PasswordWrong()
{
    return QStringLiteral("The PDF password is not correct.");
}

QString NotReadable()
{
    return QStringLiteral("The file is not a readable PDF document.");
}

QString LibraryFailed(const QString& library, const QString& reason)
{
    // The sentence below puts its own full stop after the reason, so one at its end is taken off.
    QString why = reason.trimmed();
    if (why.endsWith(u'.'))
        why.chop(1);
    // Both values go in with one arg call, so a "%1" inside the reason is not filled in as a
    // placeholder.
    return QStringLiteral("The PDF could not be read by %1: %2. Try the other PDF library.")
        .arg(library, why.isEmpty() ? QStringLiteral("no page could be loaded") : why);
}

namespace {

// Grouped with commas whatever the user's locale, to suit the English messages: 1234567 becomes
// "1,234,567".
QString Figure(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

} // namespace

QString TooManyPages()
{
    return QStringLiteral("The PDF has more pages than a statement holds (over %1); it was not "
                          "read.")
        .arg(Figure(TPDFExtractor::kMaxPages));
}

QString TooManyObjects()
{
    return QStringLiteral("The PDF claims more objects than a statement holds (over %1); it was "
                          "not read.")
        .arg(Figure(TPDFExtractor::kMaxObjects));
}

// A `page` of 0 or less leaves the place out, for the limit on the whole document.
QString TooMuchText(qint64 characters, int page)
{
    const QString where = page > 0 ? QStringLiteral(" on page %1").arg(page) : QString();
    return QStringLiteral("The PDF has more text than a statement holds (over %1 characters%2); "
                          "it was not read.")
        .arg(Figure(characters), where);
}

QString TooMuchMemory(qint64 megabytes, int page)
{
    return QStringLiteral("The PDF needs more memory than a statement does (over %1 MB for page "
                          "%2); it was not read.")
        .arg(Figure(megabytes))
        .arg(page);
}

QString TookTooLong(const QString& library, const QString& alternative, double seconds)
{
    const QString other =
        alternative.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(alternative);
    return QStringLiteral("Reading it took longer than %1 s with %2; try the other PDF library%3, "
                          "or raise the time limit (--time-limit).")
        .arg(QString::number(seconds), library, other);
}

QString Stopped()
{
    return QStringLiteral("The reading was cancelled.");
}

} // namespace PDFExtractorMessages

void TPDFExtractor::Process(const QString& fileName, TPageList& pages, TDateContext& dates,
                            const TPDFVisualParseCallback& visualparsecallback)
{
    m_lastError.clear();
    m_pagesAdmitted = 0;
    m_charactersAdmitted = 0;
    // Started before the objects are counted, so that work is on the clock too.
    m_limit.Start(m_timeLimit, m_stopRequested);
    // Refused before a library sizes its object table by the claim.
    if (ClaimedPdfObjects(fileName) > kMaxObjects) {
        SetLastError(PDFExtractorMessages::TooManyObjects());
        return;
    }
    Parse(fileName, pages, dates, visualparsecallback);
    // Also reached when Parse has set an error; it then works on the pages still in the list.
    PostParse(pages, visualparsecallback);
}

void TPDFExtractor::Parse(const QString&, TPageList&, TDateContext&, const TPDFVisualParseCallback&)
{
}

// Lines come first because MergeWords walks them. Both steps append to the page and clear nothing,
// so a page must pass through here only once.
void TPDFExtractor::PostParse(TPageList& pages, const TPDFVisualParseCallback&)
{
    for (const auto& page : pages) {
        GroupLines(*page);
        for (const auto& line : page->Lines)
            MergeWords(*page, *line);
    }
}

// Counts a page and its characters against the limits; exactly the limit still passes. The single
// page is checked before the total, so that the message can name it. After false, the pages from
// `firstAdded` on are gone and the error is set.
bool TPDFExtractor::AdmitPage(TPageList& pages, size_t firstAdded, int number, qsizetype characters)
{
    if (++m_pagesAdmitted > kMaxPages) {
        Refuse(pages, firstAdded, PDFExtractorMessages::TooManyPages());
        return false;
    }
    if (characters > kMaxPageCharacters) {
        Refuse(pages, firstAdded, PDFExtractorMessages::TooMuchText(kMaxPageCharacters, number));
        return false;
    }
    m_charactersAdmitted += characters;
    if (m_charactersAdmitted > kMaxCharacters) {
        Refuse(pages, firstAdded, PDFExtractorMessages::TooMuchText(kMaxCharacters));
        return false;
    }
    return true;
}

QString TPDFExtractor::LimitMessage() const
{
    return m_limit.Stopped()
               ? PDFExtractorMessages::Stopped()
               : PDFExtractorMessages::TookTooLong(LibraryName(), m_alternative, m_limit.Seconds());
}

void TPDFExtractor::LimitExpired(TPageList& pages, size_t firstAdded)
{
    Refuse(pages, firstAdded, LimitMessage());
}

// Unlike LimitExpired, this sets the error but leaves the pages alone.
bool TPDFExtractor::CheckLimit()
{
    if (!m_limit.Expired())
        return false;
    SetLastError(LimitMessage());
    return true;
}

void TPDFExtractor::Refuse(TPageList& pages, size_t firstAdded, const QString& message)
{
    // Pages before `firstAdded` stay: of five pages with 2 given, the first two remain. An index
    // past the end is cut to the size and erases nothing.
    pages.erase(pages.begin() + qsizetype(std::min(firstAdded, pages.size())), pages.end());
    SetLastError(message);
}

// A missing or declining callback ends the asking at once, with "needed" rather than "wrong", even
// after a failed try.
bool TPDFExtractor::Unlock(const std::function<bool(const QString& password)>& tryPassword)
{
    QString prompt = PDFExtractorMessages::PasswordPrompt();
    for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
        QString password;
        // Waiting for the user does not use up the time limit; trying the password does.
        m_limit.Pause();
        const bool given = m_passwordCallback && m_passwordCallback(prompt, password);
        m_limit.Resume();
        if (!given) {
            SetLastError(PDFExtractorMessages::PasswordNeeded());
            return false;
        }
        if (tryPassword(password))
            return true;
        prompt =
            PDFExtractorMessages::PasswordWrong() + u'\n' + PDFExtractorMessages::PasswordPrompt();
    }
    SetLastError(PDFExtractorMessages::PasswordWrong());
    return false;
}

namespace {

// One height more than 1.5 times the other: a tall piece beside small print is another line.
bool HeightsDiffer(int lineHeight, int pieceHeight)
{
    return (pieceHeight > 0 && double(lineHeight) / pieceHeight > 1.5) ||
           double(pieceHeight) / lineHeight > 1.5;
}

// A piece joins while its top is no lower than the line's middle, or, if the heights differ, no
// lower than the line's top. With top 100, middle 106 and height 12, a piece at 104 joins at
// height 12 but not at height 6.
bool JoinsLine(const TLine* line, const TTextElement& piece)
{
    if (!line || piece.Top > line->Middle)
        return false;
    return !(HeightsDiffer(line->Height(), piece.Height) && piece.Top > line->Top);
}

QString PlainDashesAndSpaces(QString value)
{
    return value.replace(QChar(0x00A0), u' ')
        .replace(QChar(0x2013), u'-')
        .replace(QChar(0x2014), u'-');
}

// A fifth of the height, at least 3: height 12 gives 2.4, so 3; height 40 gives 8.
int Tolerance(double height)
{
    return std::max(RoundHalfEven(height * 20 / 100), 3);
}

// The same text drawn twice at one place (a bold effect) is kept once. The second print may be
// shifted right by a fraction of a point, which MuPDF reports as a second piece.
bool IsDuplicateOfPrevious(const TTextElementList& texts, int tolerance)
{
    if (texts.size() <= 2)
        return false;
    const TTextElement& last = *texts[texts.size() - 1];
    const TTextElement& before = *texts[texts.size() - 2];
    if (last.Top != before.Top || std::abs(last.Left - before.Left) >= tolerance)
        return false;
    QString quoted = before.Value();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return TMatchHelper::Match(last.Value(), u'"' + quoted + u'"', true, false);
}

} // namespace

void TPDFExtractor::GroupLines(TPage& page)
{
    // Only the latest line is tested for each piece, so the grouping depends on this order.
    TextElementSort::Sort(page.Chars, TextElementCharComparer);
    TLine* line = nullptr;
    int counter = 0;
    for (const auto& piece : page.Chars) {
        if (!JoinsLine(line, *piece)) {
            page.Lines.push_back(std::make_unique<TLine>());
            line = page.Lines.back().get();
            line->LineNumber = ++counter;
        }
        // The line holds plain pointers to pieces that page.Chars owns, so Chars must outlive it.
        line->AddText(piece.get());
        piece->LineNumber = line->LineNumber;
    }
}

void TPDFExtractor::MergeWords(TPage& page, const TLine& line)
{
    // Sorted as a copy; the line keeps its own order.
    std::vector<TTextElement*> pieces = line.Texts;
    TextElementSort::Sort(pieces, TextElementStrictLeftComparer);
    int t = Tolerance(line.Height());
    TTextElement* word = nullptr;
    double heightSum = 0;
    int heightCount = 0;
    for (TTextElement* piece : pieces) {
        const QString plain = PlainDashesAndSpaces(piece->Value());
        if (plain != piece->Value())
            piece->SetValue(plain);
        // -1 stands for no word yet and, like an overlap, starts a new text. With t = 3, gaps 0 to
        // 5 join directly, 6 to 11 with a blank, and 12 or more start a new text.
        const int gap = word ? piece->Left - word->Right() : -1;
        const bool bothText = word && piece->isText() && word->isText();
        if (bothText && gap >= 0 && gap < 2 * t) {
            word->SetValue(word->Value() + piece->Value());
            word->Width = piece->Right() - word->Left + 1;
        } else if (bothText && gap >= 0 && gap < 4 * t) {
            word->SetValue(word->Value().trimmed() + u' ' + piece->Value());
            word->Width = piece->Right() - word->Left + 1;
        } else {
            // A new element, so that later merging widens it and not the piece in Chars.
            page.Texts.push_back(std::make_unique<TTextElement>(piece->Dates(), piece->Value(),
                                                                piece->Top, piece->Left,
                                                                piece->Height, piece->Width));
            word = page.Texts.back().get();
            heightSum = 0;
            heightCount = 0;
        }
        // Tested after merging too, as a word may match its neighbour only once complete. The text
        // before then becomes the word that later pieces may join.
        if (IsDuplicateOfPrevious(page.Texts, t)) {
            page.Texts.pop_back();
            word = page.Texts.back().get();
        }
        heightSum += piece->Height;
        ++heightCount;
        // The next gap is judged by the mean height of the word's pieces: 20 and 30 give 25, so t
        // = 5.
        t = Tolerance(heightSum / heightCount);
    }
}
