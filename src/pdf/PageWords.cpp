// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/PageWords.h"

#include "pdf/Page.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/MatchHelper.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// Tokens of `value` at single spaces.
QStringList Tokens(const QString& value)
{
    // Runs of spaces give no empty tokens, so each token that becomes an element of its own
    // carries some text.
    return value.trimmed().split(u' ', Qt::SkipEmptyParts);
}

// The tokens placed right to left against t's right edge, each inserted after t; `shrink`
// gives t's width after a token of the given width and length is taken off.
template <typename Shrink>
void PlaceTokens(TTextElement* t, int tindex, TPage& page, const QStringList& tokens, Shrink shrink)
{
    // Width and length are read before the loop, which shrinks t->Width, so that each token's
    // share is taken from the whole text.
    const int W = t->Width;
    const int N = int(t->Value().size());
    // The shares below divide by the length, so an empty text is left as it is.
    if (N == 0)
        return;
    // Going from the last token with a fixed insertion place keeps the reading order: for "A B C",
    // C goes in behind A, then B between them. The vector owns its elements through pointers, so t
    // stays valid while elements are inserted.
    for (qsizetype k = tokens.size() - 1; k >= 1; --k) {
        const int len = int(tokens[k].size());
        // Width is shared out by character count: 4 characters of a text with 10 that is 100 wide
        // get 40.
        const int w = W * len / N;
        auto word = std::make_unique<TTextElement>(t->Dates(), tokens[k], t->Top,
                                                   t->Left + t->Width - w, t->Height, w);
        page.Texts.insert(page.Texts.begin() + tindex + 1, std::move(word));
        t->Width = shrink(w, len, W, N);
    }
    t->SetValue(tokens[0]);
    // This replaces whatever width the loop left, so the first word covers its own characters and
    // no longer the gap behind it.
    t->Width = int(tokens[0].size()) * W / N;
}

} // namespace

void PageWords::BreakIt(TTextElement* t, int tindex, TPage& page)
{
    QStringList tokens = Tokens(t->Value());
    // "JAN 05" and "1 234.56" stay whole. After a join the token before is tried again, so that
    // "March" "1, 2020" makes one date.
    for (qsizetype i = 0; i + 1 < tokens.size();) {
        const QString joined = tokens[i] + u' ' + tokens[i + 1];
        if (t->CheckIfDate(joined) || TTextElement::CheckIfAmount(joined)) {
            tokens[i] = joined;
            tokens.removeAt(i + 1);
            // For "March" "1," "2020" the join of the last two happens at 1; stepping back to 0
            // lets "March" be tried with "1, 2020". At the first token the index stays 0.
            i = std::max<qsizetype>(i - 1, 0);
        } else {
            ++i;
        }
    }
    // No room is kept for the spaces. "AB CD EF", 80 wide, puts EF at 60 and CD at 40 from the
    // left edge, and t ends up 20 wide.
    PlaceTokens(t, tindex, page, tokens, [t](int w, int, int, int) { return t->Width - w; });
}

namespace {

bool Contains(const QString& value, const TKeywordList& words)
{
    return TMatchHelper::Match(value, words, false, false);
}

// Whether the text names at least two kinds of column ("DATE AMOUNT", "POSTING DATE
// DESCRIPTION"); a description word alone counts twice.
bool NamesTwoColumns(const QString& value)
{
    using V = TStatementVocabulary;
    static const TKeywordList transPost(QStringLiteral("\"TRANSPOST\""));
    int count = int(Contains(value, V::DateStartWords())) +
                int(TMatchHelper::Match(value, transPost, true, false)) +
                int(Contains(value, V::AmountHeaderWords()));
    // The description list stands here twice, which is how its word alone reaches two. Once the
    // count is two, the remaining lists are not searched.
    for (const TKeywordList* words :
         {&V::DebitHeaderWords(), &V::CreditHeaderWords(), &V::DescriptionHeaderWords(),
          &V::DescriptionHeaderWords(), &V::CheckHeaderWords()}) {
        if (count < 2 && Contains(value, *words))
            ++count;
    }
    return count >= 2;
}

bool IsHeaderWord(const QString& text)
{
    return TMatchHelper::Match(text, TStatementVocabulary::AllHeaderWords(), true, false);
}

// "POST DATE" printed as "POST" "DATE" tokens becomes the title "POSTDATE".
void JoinHeaderWords(QStringList& tokens)
{
    // The index stays put after a join, so the joined title is tried again with the token behind
    // it. Each join removes at least one token, which ends the loop. Two tokens are tried before
    // three.
    for (qsizetype i = 0; i < tokens.size();) {
        if (i + 1 < tokens.size() && IsHeaderWord(tokens[i] + tokens[i + 1])) {
            tokens[i] += tokens[i + 1];
            tokens.removeAt(i + 1);
        } else if (i + 2 < tokens.size() &&
                   IsHeaderWord(tokens[i] + tokens[i + 1] + tokens[i + 2])) {
            tokens[i] += tokens[i + 1] + tokens[i + 2];
            tokens.remove(i + 1, 2);
        } else {
            ++i;
        }
    }
}

} // namespace

void PageWords::BreakHeader(TTextElement* t, int tindex, TPage& page)
{
    using V = TStatementVocabulary;
    const QString& value = t->Value();
    // These labels are refused first, so that one of them stays whole even when it also names
    // columns.
    if (TMatchHelper::Match(value, V::NonHeaderLabels(), false, true))
        return;
    if (!TMatchHelper::Match(value, V::HeaderStartWords(), true, false) && !NamesTwoColumns(value))
        return;
    // Titles cut in two or three are joined before placing, because each token left in the list
    // becomes a separate element.
    QStringList tokens = Tokens(value);
    JoinHeaderWords(tokens);
    PlaceTokens(t, tindex, page, tokens,
                [](int, int len, int W, int N) { return (N - len - 1) * W / N; });
}

namespace {

template <typename Test>
bool ScanLine(const TTextElement* tfirst, int tindex, TPage& page, bool stopAtBottom, Test found)
{
    // The size is read anew on each round because BreakIt inserts elements. The words it splits
    // off are visited next and count towards the 21.
    for (size_t i = tindex + 1; i <= size_t(tindex) + 21 && i < page.Texts.size(); ++i) {
        TTextElement* e = page.Texts[i].get();
        // Splitting comes before the row check, so the text element that ends the scan below the
        // row may have been split as well.
        if (e->isText())
            PageWords::BreakIt(e, int(i), page);
        if (stopAtBottom ? e->Top >= tfirst->Bottom() : e->Top > tfirst->Bottom())
            return false;
        if (found(e))
            return true;
    }
    return false;
}

} // namespace

bool PageWords::AmountOnLine(const TTextElement* tfirst, int tindex, TPage& page,
                             const std::function<bool(const TTextElement*)>& ofTheRow,
                             const std::function<bool(const TTextElement*)>& orElse)
{
    // An empty function must not be called, hence the tests. `orElse` is also asked about an
    // amount that `ofTheRow` refused.
    return ScanLine(tfirst, tindex, page, true, [&ofTheRow, &orElse](const TTextElement* e) {
        return (e->isAmount() && (!ofTheRow || ofTheRow(e))) || (orElse && orElse(e));
    });
}

bool PageWords::DateOnLine(const TTextElement* tfirst, int tindex, TPage& page)
{
    return ScanLine(tfirst, tindex, page, false, [](const TTextElement* e) { return e->isDate(); });
}

int PageWords::RowEnd(const TTextElement* tfirst, int tindex, const TPage& page)
{
    int last = tindex;
    // The first lower element ends the row, so this relies on the page texts standing in row
    // order. With nothing on the row behind tfirst, the result is tindex itself.
    while (last + 1 < int(page.Texts.size()) && page.Texts[last + 1]->Top <= tfirst->Bottom())
        ++last;
    return last;
}

QString PageWords::RowText(const TTextElement* tfirst, int tindex, const TPage& page)
{
    QString row = tfirst->Value();
    for (int i = tindex + 1, last = RowEnd(tfirst, tindex, page); i <= last; ++i)
        row += u' ' + page.Texts[i]->Value();
    return row;
}

bool PageWords::RowStartsWith(const TTextElement* tfirst, int tindex, const TPage& page,
                              const TKeywordList& words)
{
    // Matching the joined row finds a keyword even when its words lie in several elements.
    return WordMatch::StartsWithWord(RowText(tfirst, tindex, page), words);
}

bool PageWords::TextOnlyOnLine(const TTextElement* tfirst, int tindex, const TPage& page)
{
    const int count = int(page.Texts.size());
    // An element below the row is passed over and does not end the search; the page end does.
    // Behind tfirst the top decides, before it the bottom does.
    for (int i = tindex + 1; i <= tindex + 4 && i < count; ++i) {
        const TTextElement* e = page.Texts[i].get();
        if (e->Top <= tfirst->Bottom() && !e->isText())
            return false;
    }
    for (int i = tindex - 1; i >= tindex - 4 && i >= 0; --i) {
        const TTextElement* e = page.Texts[i].get();
        if (e->Bottom() >= tfirst->Bottom() && !e->isText())
            return false;
    }
    return true;
}
