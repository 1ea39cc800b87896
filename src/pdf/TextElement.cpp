// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/TextElement.h"

#include "pdf/WordMatch.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"
#include "recognition/DateHelper.h"
#include "recognition/MatchHelper.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

using WordMatch::HasDigit;

namespace {

bool HasTwoDots(const QString& v)
{
    const qsizetype dot = v.indexOf(u'.');
    return dot >= 0 && v.indexOf(u'.', dot + 1) >= 0;
}

// "1/2", "2/2": a page number out of the page count, which statements print in their heads.
bool IsPageFraction(const QString& v)
{
    return v.size() == 3 && v[1] == u'/' && v[0].isDigit() && v[2].isDigit() && v[0] <= v[2] &&
           v[0] != u'0';
}

// "12/05", "12-05", "12 MAY", "12.05.2019", "12月25日" or "05JAN" / "05JAN19" / "05JAN2019"; a
// bare "1205" or "12.05" reads as a number first.
bool LooksLikeDate(const QString& v, TDateContext& dates)
{
    if (v.contains(u'$') || IsPageFraction(v))
        return false;
    // "12月25日": Japanese marks its month.
    const bool dateShape = HasTwoDots(v) || v.contains(u'/') || v.contains(u'-') ||
                           v.contains(u' ') || v.contains(u'月') ||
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

// Digit groups with one date separator between them: "02/30/2021", "13-13", "00.00.0000",
// "2021-02-30"; a month name beside a day: "FEB 30", "30 Feb 2021", "Feb 30, 2021". Two groups
// joined by a dot are an amount's shape before a date's.
bool HasDateShape(const QString& v)
{
    static const QRegularExpression numeric(
        QStringLiteral("^(?:\\d{1,2}([/.-])\\d{1,2}\\1(?:\\d{2}|\\d{4})|\\d{1,2}[/-]\\d{1,2}|"
                       "\\d{4}([/.-])\\d{1,2}\\2\\d{1,2})$"));
    static const QRegularExpression named(
        QStringLiteral("^(?:(\\d{1,2})[ -]?([A-Za-z]{3,9})\\.?|([A-Za-z]{3,9})\\.?[ -]?(\\d{1,2}))"
                       "(?:,? ?[ -]?\\d{2,4})?$"));
    if (numeric.match(v).hasMatch())
        return true;
    const QRegularExpressionMatch m = named.match(v);
    return m.hasMatch() && TDateHelper::LocateMonth(m.captured(2) + m.captured(3)) > 0;
}

// Texts that stand in a money column for an amount not printed or not known. A lone dash is
// none: descriptions print it between words ("Dispokredit - Sollzins"), and a dash split off an
// amount joins it again; nor is "NA", a word of several languages.
bool IsAmountPlaceholder(const QString& v)
{
    static const QStringList placeholders = {QStringLiteral("N/A"),    QStringLiteral("--"),
                                             QStringLiteral("---"),    QStringLiteral("$"),
                                             QStringLiteral("\u20AC"), QStringLiteral("\u00A3"),
                                             QStringLiteral("?"),      QStringLiteral("...")};
    return placeholders.contains(v, Qt::CaseInsensitive);
}

// Digits, decimal marks and the letters a text recognition takes for digits (O, o, l, I, S, B)
// or an exponent, around the signs and currency marks an amount may carry: "1O.25", "5.00.00",
// "1e3", "$12.5O-".
bool HasAmountShape(const QString& v)
{
    static const QRegularExpression shape(QStringLiteral(
        "^[-+(]?[$\\x{20AC}\\x{00A3}]?\\s?[-+]?([0-9OolISB.,' ]*[0-9][0-9OolISBeE.,' ]*)\\)?-?"
        "(?:\\s?(?:CR|DR))?$"));
    const QRegularExpressionMatch m = shape.match(v);
    if (!m.hasMatch() || v.size() > 24)
        return false;
    const QString digits = m.captured(1);
    static const QRegularExpression confusion(QStringLiteral("[OolISB]"));
    static const QRegularExpression exponent(QStringLiteral("[0-9.][eE][-+]?[0-9]"));
    const bool mark = digits.contains(u'.') || digits.contains(u',');
    return mark || digits.contains(confusion) || digits.contains(exponent);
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
    } else if (IsAmount(v) || IsAmount(v.mid(1)) || ReadAmountMark(v).sign != 0) {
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
    FIsAmount = -1;
    FIsBrokenAmount = -1;
}

double TTextElement::AmountValue() const
{
    return StrToAmount(FValue);
}

double TTextElement::DateValue(bool* yearAssumed) const
{
    double date = 0;
    return FDates->ConvertDate(FValue, date, FYear, yearAssumed) ? date : 0;
}

QString TTextElement::ProvedDateOrder() const
{
    return FDates->OrderProvedBy(FValue, FYear);
}

bool TTextElement::CheckIfDate(const QString& s) const
{
    return FDates->IsDate(s, false);
}

bool TTextElement::CheckIfAmount(const QString& s)
{
    // "154,00 H", "580,06 S": the German marks are letters no amount reading takes away.
    return (IsAmount(s) && (DigitsFollow(s, u'.') || DigitsFollow(s, u','))) ||
           ReadAmountMark(s).sign != 0;
}

// Short numbers without a separator pass by their type. Anything else must read as a positive int
// once ^ and * are gone, so "1234567*" passes, while "12.50" and numbers above the int range fail.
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

bool TTextElement::isBrokenDate() const
{
    return !FValue.isEmpty() && HasDateShape(FValue) && DateValue() == 0;
}

bool TTextElement::isBrokenAmount() const
{
    if (FIsBrokenAmount < 0)
        FIsBrokenAmount = !FValue.isEmpty() && !isAmount() &&
                                  (IsAmountPlaceholder(FValue) || HasAmountShape(FValue))
                              ? 1
                              : 0;
    return FIsBrokenAmount == 1;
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

// Tries the longest head first, up to 19 characters, and cuts only at a space. In "12 MAY 2019
// PAYMENT" the head "12 MAY 2019" is tested before "12 MAY", so the year stays with the date if
// the test accepts it. On false, head and rest are left untouched.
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

// Compares the horizontal ranges, so it holds for elements standing above one another; edges that
// just touch count as a fit.
bool TTextElement::FitsElementVertically(const TTextElement& t) const
{
    return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsMemoColumn(const TTextElement* memoColumn) const
{
    return memoColumn && FitsElementVertically(*memoColumn);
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
        // Rows of one cell are level when they share half their height or more: a library that
        // boxes a line with its font's full ascent and descent overlaps the next line a little.
        const int overlap = std::min(a->Bottom(), b->Bottom()) - std::max(a->Top, b->Top) + 1;
        const bool levelRows = overlap * 2 >= std::min(a->Height, b->Height);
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
