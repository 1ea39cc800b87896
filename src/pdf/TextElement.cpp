#include "pdf/TextElement.h"

#include "pdf/Line.h"
#include "pdf/Page.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"
#include "recognition/MatchHelper.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <memory>

using WordMatch::HasDigit;

namespace {

bool HasTwoDots(const QString& v)
{
    const qsizetype dot = v.indexOf(u'.');
    return dot >= 0 && v.indexOf(u'.', dot + 1) >= 0;
}

// "12/05", "12-05", "12 MAY", "12.05.2019" or "05JAN" / "05JAN19" / "05JAN2019"; a bare "1205"
// or "12.05" reads as a number first.
bool LooksLikeDate(const QString& v, TDateContext& dates)
{
    if (v.contains(u'$'))
        return false;
    const bool dateShape = HasTwoDots(v) || v.contains(u'/') || v.contains(u'-') ||
                           v.contains(u' ') ||
                           ((v.size() == 5 || v.size() == 7 || v.size() == 9) &&
                            !v.contains(u',') && !v.contains(u'.'));
    return dateShape && dates.IsDate(v);
}

// "12.50" or "1,234.56": one or two digits right after the separator.
bool DigitsFollow(const QString& s, QChar separator)
{
    const qsizetype at = s.indexOf(separator);
    if (at < 0)
        return false;
    bool ok = false;
    const int n = s.mid(at + 1, 2).toInt(&ok);
    return ok && n >= 0;
}

// Tokens of `value` at single spaces.
QStringList Tokens(const QString& value)
{
    return value.trimmed().split(u' ', Qt::SkipEmptyParts);
}

// The tokens placed right to left against t's right edge, each inserted after t; `shrink`
// gives t's width after a token of the given width and length is taken off.
template <typename Shrink>
void PlaceTokens(TTextElement* t, int tindex, TPage& page, const QStringList& tokens, Shrink shrink)
{
    const int W = t->Width;
    const int N = int(t->Value().size());
    if (N == 0)
        return;
    for (qsizetype k = tokens.size() - 1; k >= 1; --k) {
        const int len = int(tokens[k].size());
        const int w = W * len / N;
        auto word = std::make_unique<TTextElement>(t->Dates(), tokens[k], t->Top,
                                                   t->Left + t->Width - w, t->Height, w);
        page.Texts.insert(page.Texts.begin() + tindex + 1, std::move(word));
        t->Width = shrink(w, len, W, N);
    }
    t->SetValue(tokens[0]);
    t->Width = int(tokens[0].size()) * W / N;
}

} // namespace

TTextElement::TTextElement(TDateContext& dates, const QString& aValue) : FDates(&dates)
{
    SetValue(aValue);
}

TTextElement::TTextElement(TDateContext& dates, const QString& aValue, int aTop, int aLeft,
                           int aHeight, int aWidth)
    : TTextElement(dates, aValue)
{
    Top = aTop;
    Left = aLeft;
    Height = aHeight;
    Width = aWidth;
}

void TTextElement::SetValue(const QString& aValue)
{
    static const TKeywordList nil(QStringLiteral("\"NIL\""));
    const QString v = aValue.trimmed();
    if (TMatchHelper::Match(v, nil, true, false)) {
        ElementType = tenumber;
    } else if (!HasDigit(v)) {
        // Neither recogniser reads a text without a digit; most words of a page end here.
        ElementType = tetext;
    } else if (LooksLikeDate(v, *FDates)) {
        ElementType = tedate;
        // "12/05": this statement writes dates with slashes, so "12.05" is no date in it.
        if (v.contains(u'/'))
            FDates->ConsiderDotAsSeparator(false);
    } else if (IsAmount(v) || IsAmount(v.mid(1))) {
        ElementType = tenumber;
        // "12.50" as an amount: dots are decimal points in this statement, not date separators.
        // In "2.345,67" the dot groups thousands, as in statements that write "31.01.2020".
        if (v.contains(u'.') && !v.mid(v.lastIndexOf(u'.')).contains(u',') &&
            FDates->IsDotConsideredAsSeparator())
            FDates->ConsiderDotAsSeparator(false);
    } else {
        ElementType = tetext;
    }
    FValue = v;
}

double TTextElement::AmountValue() const
{
    return StrToAmount(FValue);
}

double TTextElement::DateValue() const
{
    double date = 0;
    return FDates->ConvertDate(FValue, date, FYear) ? date : 0;
}

bool TTextElement::CheckIfDate(const QString& s) const
{
    return FDates->IsDate(s, false);
}

bool TTextElement::CheckIfAmount(const QString& s)
{
    return IsAmount(s) && (DigitsFollow(s, u'.') || DigitsFollow(s, u','));
}

bool TTextElement::isWholeNumber() const
{
    if (ElementType == tenumber && !FValue.contains(u'.') && !FValue.contains(u',') &&
        FValue.size() < 6)
        return true;
    QString bare = FValue;
    bare.remove(u'^').remove(u'*');
    bool ok = false;
    const int n = bare.trimmed().toInt(&ok);
    return ok && n > 0;
}

QString TTextElement::ElementTypeAsString() const
{
    switch (ElementType) {
    case tedate:
        return QStringLiteral("date");
    case tenumber:
        return QStringLiteral("number");
    default:
        return QStringLiteral("text");
    }
}

bool TTextElement::StartsWithDate() const
{
    QString sdate;
    QString smemo;
    return ExtractDate(sdate, smemo);
}

namespace {

template <typename Test>
bool ExtractLeading(const QString& value, QString& head, QString& rest, Test test)
{
    for (qsizetype p = std::min<qsizetype>(value.size(), 20); p >= 2; --p) {
        if (value[p - 1] == u' ' && test(value.left(p - 1))) {
            head = value.left(p - 1);
            rest = value.mid(p).trimmed();
            return true;
        }
    }
    return false;
}

} // namespace

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const
{
    return ExtractLeading(FValue, sdate, smemo,
                          [this](const QString& s) { return FDates->IsDate(s); });
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const
{
    return ExtractLeading(FValue, samount, smemo, [](const QString& s) { return IsAmount(s); });
}

bool TTextElement::FitsLineHorizontally(const TLine& L) const
{
    return Bottom() >= L.Top && L.Bottom >= Top;
}

bool TTextElement::FitsLineVertically(const TLine& Header) const
{
    return Right() >= Header.Left && Header.Right >= Left;
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const
{
    return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsMemoColumn(const TTextElement* memoColumn) const
{
    return memoColumn && FitsElementVertically(*memoColumn);
}

bool TTextElement::UnderLine(const TLine& L) const
{
    return L.Left < Right() && Left < L.Right && L.Left < HMiddle();
}

void TTextElement::BreakIt(TTextElement* t, int tindex, TPage& page)
{
    QStringList tokens = Tokens(t->Value());
    // "JAN 05" and "1 234.56" stay whole. After a join the token before is tried again, so that
    // "March" "1, 2020" makes one date.
    for (qsizetype i = 0; i + 1 < tokens.size();) {
        const QString joined = tokens[i] + u' ' + tokens[i + 1];
        if (t->CheckIfDate(joined) || CheckIfAmount(joined)) {
            tokens[i] = joined;
            tokens.removeAt(i + 1);
            i = std::max<qsizetype>(i - 1, 0);
        } else {
            ++i;
        }
    }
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

void TTextElement::BreakHeader(TTextElement* t, int tindex, TPage& page)
{
    using V = TStatementVocabulary;
    const QString& value = t->Value();
    if (TMatchHelper::Match(value, V::NonHeaderLabels(), false, true))
        return;
    if (!TMatchHelper::Match(value, V::HeaderStartWords(), true, false) && !NamesTwoColumns(value))
        return;
    QStringList tokens = Tokens(value);
    JoinHeaderWords(tokens);
    PlaceTokens(t, tindex, page, tokens,
                [](int, int len, int W, int N) { return (N - len - 1) * W / N; });
}

namespace {

template <typename Test>
bool ScanLine(const TTextElement* tfirst, int tindex, TPage& page, bool stopAtBottom, Test found)
{
    for (size_t i = tindex + 1; i <= size_t(tindex) + 21 && i < page.Texts.size(); ++i) {
        TTextElement* e = page.Texts[i].get();
        if (e->isText())
            TTextElement::BreakIt(e, int(i), page);
        if (stopAtBottom ? e->Top >= tfirst->Bottom() : e->Top > tfirst->Bottom())
            return false;
        if (found(e))
            return true;
    }
    return false;
}

} // namespace

bool TTextElement::AmountOnLine(const TTextElement* tfirst, int tindex, TPage& page)
{
    return ScanLine(tfirst, tindex, page, true,
                    [](const TTextElement* e) { return e->isAmount(); });
}

bool TTextElement::DateOnLine(const TTextElement* tfirst, int tindex, TPage& page)
{
    return ScanLine(tfirst, tindex, page, false, [](const TTextElement* e) { return e->isDate(); });
}

bool TTextElement::TextOnlyOnLine(const TTextElement* tfirst, int tindex, const TPage& page)
{
    const int count = int(page.Texts.size());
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

int TextElementCharComparer(const TTextElement* a, const TTextElement* b)
{
    if (a->Top != b->Top)
        return a->Top < b->Top ? -1 : 1;
    if (a->Left != b->Left)
        return a->Left < b->Left ? -1 : 1;
    return 0;
}

int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b)
{
    return a->Left == b->Left ? 0 : (a->Left < b->Left ? -1 : 1);
}

namespace {

int Compare(int a, int b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}

} // namespace

int TextElementColumnComparer(const TTextElement* a, const TTextElement* b)
{
    if (!a || !b || a == b || (a->Value() == b->Value() && a->Top == b->Top && a->Left == b->Left))
        return 0;
    if (a->HeaderElement && a->HeaderElement == b->HeaderElement) {
        const bool levelRows = a->Bottom() > b->Top && b->Bottom() > a->Top;
        const int byTop = levelRows ? 0 : Compare(a->Top, b->Top);
        return byTop != 0 ? byTop : Compare(a->Left, b->Left);
    }
    const bool sameColumn =
        a->Right() > b->Left && b->Right() > a->Left && std::abs(a->Top - b->Top) > a->Height / 2;
    const int byLeft = sameColumn ? 0 : Compare(a->Left, b->Left);
    if (byLeft != 0)
        return byLeft;
    return std::abs(a->Top - b->Top) > 1 ? Compare(a->Top, b->Top) : 0;
}
