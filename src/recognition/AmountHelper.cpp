// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/AmountHelper.h"

#include "recognition/RegionalSettings.h"
#include "recognition/TextSearch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace {

// Longer texts are reference numbers or whole sentences, never amounts.
constexpr qsizetype kMaxAmountTextLength = 120;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void ReplaceFirst(QString& t, const QString& before, const QString& after)
{
    const qsizetype at = t.indexOf(before);
    if (at >= 0)
        t.replace(at, before.size(), after);
}

// "(1,234.56)": accountants' parentheses make the amount negative.
void MarkParenthesesNegative(QString& t)
{
    if (!t.contains(u'(') || !t.contains(u')'))
        return;
    t.remove(t.indexOf(u')'), 1);
    t.remove(t.indexOf(u'('), 1);
    t.prepend(u'-');
}

// Minus signs that arrive garbled: "¯$12.00", "_$12.00" and the en dash of code page 1252 read as
// Latin-1 (U+0096).
void NormalizeMinusSigns(QString& t)
{
    static const QString minus = QStringLiteral("-");
    static const QString garbled[] = {QStringLiteral(u"\u00AF$"), QStringLiteral("_$"),
                                      QStringLiteral(u"\u0096")};
    for (const QString& mark : garbled) {
        if (FindText(t, mark) >= 0)
            t.replace(mark, minus);
    }
}

// Currency signs and codes, plus signs and number marks, in an order where "US$" goes before "$"
// can split it. "Â", "¨" and "¤" are left-overs of UTF-8 currency signs read as Latin-1.
void RemoveCurrencyMarks(QString& t)
{
    static const QString marks[] = {QStringLiteral("--"),
                                    QStringLiteral("+"),
                                    QStringLiteral("#"),
                                    QStringLiteral("("),
                                    QStringLiteral(")"),
                                    QStringLiteral("US$"),
                                    QStringLiteral("USD"),
                                    QStringLiteral("GBP"),
                                    QStringLiteral("EUR"),
                                    QStringLiteral("AED"),
                                    QStringLiteral(u"\u00E2\u201A\u00AC"),
                                    QStringLiteral("$"),
                                    QStringLiteral(u"\u20AC"),
                                    QStringLiteral(u"\u00A3"),
                                    QStringLiteral(u"\u00A5"),
                                    QStringLiteral(u"\u00C2"),
                                    QStringLiteral(u"\u00A8"),
                                    QStringLiteral(u"\u00A4"),
                                    QStringLiteral("POS")};
    for (const QString& mark : marks) {
        if (FindText(t, mark) >= 0)
            t.remove(mark);
    }
}

// Bank sign suffixes, turned into "-" where they stand: "100.00 DR", "100.00OD" (overdrawn),
// "100.00 D", "100.00D", "100.00 CR", "100.00CR" and "100.00 DB" are debits; a bare trailing
// "C" ("100.00C") is a credit and simply dropped.
void MarkSignSuffixes(QString& t)
{
    static const QString minus = QStringLiteral("-");
    static const QString spaceDr = QStringLiteral(" DR");
    static const QString od = QStringLiteral("OD");
    static const QString spaceD = QStringLiteral(" D");
    static const QString spaceCr = QStringLiteral(" CR");
    static const QString crSpace = QStringLiteral("CR ");
    static const QString cr = QStringLiteral("CR");
    static const QString db = QStringLiteral("DB");

    if (t.endsWith(spaceDr))
        t.replace(spaceDr, minus);
    if (t.endsWith(od))
        t.replace(od, minus);
    if (t.endsWith(spaceD))
        t.replace(spaceD, minus);
    if (t.endsWith(u'D')) {
        t.chop(1);
        t.prepend(u'-');
    }
    if (t.endsWith(u'C'))
        t.chop(1);
    ReplaceFirst(t, spaceCr, minus);
    ReplaceFirst(t, crSpace, minus);
    if (t.endsWith(cr))
        ReplaceFirst(t, cr, minus);
    if (t.endsWith(db))
        ReplaceFirst(t, db, minus);
}

// What is left of currency prefixes ("R 150.00", "KT"), no-break spaces and the Swiss thousands
// apostrophe ("1'234.56").
void RemoveLeftoverMarks(QString& t)
{
    static const QString kt = QStringLiteral("KT");
    t.remove(u'R');
    if (FindText(t, kt) >= 0)
        t.remove(kt);
    t.remove(QChar(0x00A0));
    t.remove(u'\'');
}

// "1.234,56": a comma third from the end is the decimal separator and dots group thousands.
void ResolveDecimalComma(QString& t)
{
    const qsizetype comma = t.size() - 3;
    if (comma < 0 || t[comma] != u',')
        return;
    QString whole = t.left(comma);
    QString cents = t.mid(comma + 1);
    whole.remove(u'.');
    cents.remove(u'.');
    t = whole + u'.' + cents;
}

// "1.234.56": several dots before a two-digit tail is a reference, not an amount.
bool HasSeveralPoints(const QString& t)
{
    const qsizetype last = t.size() - 3;
    if (last < 0 || t[last] != u'.')
        return false;
    const qsizetype comma = t.indexOf(u',');
    return (comma < 0 || comma < last) && t.indexOf(u'.') < last;
}

// "100.00-": the trailing minus of the bank's notation moves to the front.
void MoveTrailingMinus(QString& t)
{
    if (t.size() < kMaxAmountTextLength && t.endsWith(u'-')) {
        t.chop(1);
        t.prepend(u'-');
    }
}

void DropLeadingText(QString& t)
{
    qsizetype start = 0;
    while (start < t.size()) {
        const QChar c = t[start];
        if (IsAsciiDigit(c) || c == u'+' || c == u',' || c == u'-' || c == u'.')
            break;
        ++start;
    }
    t.remove(0, start);
}

void DropTrailingText(QString& t, QChar decimalSeparator)
{
    while (!t.isEmpty()) {
        const QChar c = t.back();
        if (IsAsciiDigit(c) || c == u'-' || c == u'E' || c == u'e' || c == decimalSeparator)
            break;
        t.chop(1);
    }
}

// Decides which of dot, comma and space separate thousands and which marks the decimals, and
// leaves "." as the decimal point.
void ResolveSeparatorRoles(QString& t)
{
    const qsizetype dot = t.indexOf(u'.');
    const qsizetype comma = t.indexOf(u',');
    const qsizetype space = t.indexOf(u' ');
    // "1,234.56": comma first, so commas group thousands.
    if (dot >= 0 && comma >= 0 && comma < dot)
        t.remove(u',');
    // "1.234,56": dot first, so dots group thousands and the comma is decimal.
    if (dot >= 0 && comma >= 0 && dot < comma) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    // "1 234,56": space groups thousands and the comma is decimal.
    if (space >= 0 && comma >= 0 && space < comma) {
        t.remove(u' ');
        t.replace(u',', u'.');
    }
    // "12,5", "12,50", "1,2345" are decimal commas; "1,234" keeps its comma for the locale to read.
    if (comma >= 0 && !t.contains(u'.')) {
        const qsizetype tail = t.size() - comma - 1;
        if (tail == 1 || tail == 2 || tail == 4)
            t.replace(u',', u'.');
    }
}

// Brings the text to the locale's notation: separators the locale does not use as decimal mark
// are thousands separators and go.
void ApplyLocaleSeparator(QString& t, QChar decimalSeparator)
{
    if (decimalSeparator != u' ')
        t.remove(u' ');
    if (decimalSeparator != u',')
        t.remove(u',');
    if (decimalSeparator != u'.') {
        const qsizetype dot = t.indexOf(u'.');
        if (dot >= 0)
            t[dot] = decimalSeparator;
    }
}

// The whole text as an optionally signed decimal number with at most one decimal separator.
bool ReadDecimal(const QString& t, QChar decimalSeparator, double& value)
{
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-')
            ascii += '-';
        ++i;
    }
    bool hasDigit = false;
    bool hasSeparator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (IsAsciiDigit(c)) {
            ascii += char(c.unicode());
            hasDigit = true;
        } else if (c == decimalSeparator && !hasSeparator) {
            ascii += '.';
            hasSeparator = true;
        } else {
            return false;
        }
    }
    if (!hasDigit)
        return false;
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "-1234.56", as machine-written files (OFX, QIF) give amounts: none of the clean-up applies and,
// whatever the locale, the dot can only be the decimal point.
bool IsPlainDecimal(const QString& s)
{
    qsizetype i = !s.isEmpty() && s[0] == u'-' ? 1 : 0;
    bool hasDigit = false;
    bool hasPoint = false;
    for (; i < s.size(); ++i) {
        if (IsAsciiDigit(s[i]))
            hasDigit = true;
        else if (s[i] == u'.' && !hasPoint)
            hasPoint = true;
        else
            return false;
    }
    return hasDigit;
}

// "GROCERY 1142": the clean-up only takes away the letters of currency codes ("USD", "GBP",
// "EUR", "AED"), "POS", sign suffixes ("DR", "OD", "CR", "DB"), "R" and "KT"; any other letter
// stays, and a strict reading then fails.
bool HoldsLetterNoCleanUpRemoves(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode() & ~char16_t(0x20); // ASCII letters to upper case
        if (u < u'A' || u > u'Z' || c.unicode() > u'z')
            return false;
        switch (u) {
        case u'A':
        case u'B':
        case u'C':
        case u'D':
        case u'E':
        case u'G':
        case u'K':
        case u'O':
        case u'P':
        case u'R':
        case u'S':
        case u'T':
        case u'U':
            return false;
        default:
            return true;
        }
    });
}

} // namespace

QString CleanAmountText(const QString& s)
{
    QString t = s.trimmed().toUpper();
    MarkParenthesesNegative(t);
    NormalizeMinusSigns(t);
    RemoveCurrencyMarks(t);
    MarkSignSuffixes(t);
    RemoveLeftoverMarks(t);
    ResolveDecimalComma(t);
    return t;
}

bool TryStrToAmount(const QString& s, double& value, bool strict)
{
    value = 0;
    if (s.size() > kMaxAmountTextLength)
        return false;
    if (strict && HoldsLetterNoCleanUpRemoves(s))
        return false;
    if (IsPlainDecimal(s)) {
        double read = 0;
        if (!ReadDecimal(s, u'.', read) || read > kMaxAmount)
            return false;
        value = read;
        return true;
    }
    QString t = CleanAmountText(s);
    if (HasSeveralPoints(t))
        return false;
    MoveTrailingMinus(t);
    if (!strict)
        DropLeadingText(t);
    t = t.trimmed();
    ResolveSeparatorRoles(t);
    const QChar decimalSeparator = TRegionalSettings::Current().DecimalSeparator;
    ApplyLocaleSeparator(t, decimalSeparator);
    if (!strict)
        DropTrailingText(t, decimalSeparator);
    if (t.isEmpty() || t == decimalSeparator || t.contains(u'E', Qt::CaseInsensitive))
        return false;
    double read = 0;
    if (!ReadDecimal(t, decimalSeparator, read) || read > kMaxAmount)
        return false;
    value = read;
    return true;
}

double StrToAmount(const QString& s)
{
    double value = 0;
    TryStrToAmount(s, value, false);
    return value;
}

bool IsAmount(const QString& s)
{
    double value = 0;
    return TryStrToAmount(s, value, true);
}

namespace {

// From 1e14 units of the last decimal on, the fifteenth digit is the units or further left, and
// a tie there ("123456789012344.5") rounds up in Qt but to even in std::to_chars: such amounts
// keep Qt's conversions.
constexpr double kLargeScaled = 1e14;

// `amount` in whole units of its last decimal (`scale` of them to the unit).
double RoundedScaled(double amount, double scale)
{
    const double scaled = amount * scale;
    const double nearest = std::round(scaled);
    // Below 1e13 the fifteenth digit lies at the last decimal or further right, so those digits
    // move a value by half a unit at the most: one that far from a half keeps its nearest whole
    // number. Most amounts end here.
    if (std::fabs(scaled) < 1e13 && std::fabs(scaled - nearest) < 0.4)
        return nearest;
    double rounded = 0.0;
    if (std::fabs(scaled) < kLargeScaled) {
        char digits[32];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), scaled,
                                           std::chars_format::general, 15);
        std::from_chars(std::begin(digits), written.ptr, rounded);
    } else {
        rounded = QString::number(scaled, 'g', 15).toDouble();
    }
    const double units = std::round(rounded);
    return std::isfinite(units) ? units : 0.0;
}

} // namespace

QString FormatAmount(double amount, int decimals)
{
    // Amounts have at most a few decimals; the digits below must fit.
    decimals = std::clamp(decimals, 0, 6);
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const double units = RoundedScaled(amount, scale);
    // No "-0.00" for an amount that rounds to nothing.
    const QStringView sign = units < 0 ? u"-" : u"";
    // NaN, should one come, fails every comparison and goes the same way.
    if (!(std::fabs(units) < kLargeScaled))
        return QString::number(std::fabs(units) / scale, 'f', decimals).prepend(sign);
    const auto whole = static_cast<qint64>(std::fabs(units));
    const auto perUnit = static_cast<qint64>(scale);
    // Appending to a QString character by character checks its capacity every time.
    char16_t text[40];
    qsizetype size = 0;
    if (units < 0)
        text[size++] = u'-';
    char16_t digits[20];
    int count = 0;
    for (qint64 rest = whole / perUnit; count == 0 || rest > 0; rest /= 10)
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
    while (count > 0)
        text[size++] = digits[--count];
    if (decimals > 0) {
        text[size++] = u'.';
        qint64 fraction = whole % perUnit;
        for (int i = decimals - 1; i >= 0; --i) {
            text[size + i] = static_cast<char16_t>(u'0' + fraction % 10);
            fraction /= 10;
        }
        size += decimals;
    }
    return QStringView(text, size).toString();
}

int CreditDebitMark(const QString& s, QString& number)
{
    const QString t = s.trimmed();
    if (t.size() < 3)
        return 0;
    const QString mark = t.right(2).toUpper();
    const int sign = mark == u"CR" ? 1 : mark == u"DR" ? -1 : 0;
    if (sign != 0)
        number = t.chopped(2).trimmed();
    return sign;
}

namespace {

struct TMarkWord {
    QStringView mark;
    int sign;
};

// Debit and credit marks banks print after an amount, the longer before the shorter that ends
// them: English, German (Soll, Haben) and the bare signs.
constexpr TMarkWord kMarkWords[] = {
    {u"CR", 1}, {u"DR", -1}, {u"DB", -1}, {u"C", 1},  {u"D", -1},
    {u"H", 1},  {u"S", -1},  {u"+", 1},   {u"-", -1},
};

// "12.00", "1.234,56": the cents a marked amount always prints, so that "3D" or "5S" in a
// description stay words.
bool EndsInCents(const QString& s)
{
    const qsizetype n = s.size();
    return n >= 4 && (s[n - 3] == u'.' || s[n - 3] == u',') && IsAsciiDigit(s[n - 2]) &&
           IsAsciiDigit(s[n - 1]) && IsAmount(s);
}

} // namespace

TAmountMark ReadAmountMark(const QString& s)
{
    const QString t = s.trimmed();
    TAmountMark result;
    if (t.size() > 2 && t.front() == u'(' && t.back() == u')') {
        const QString inner = t.mid(1, t.size() - 2).trimmed();
        if (EndsInCents(inner))
            result = {-1, true, inner};
        return result;
    }
    for (const TMarkWord& word : kMarkWords) {
        if (!t.endsWith(word.mark, Qt::CaseInsensitive))
            continue;
        const QString number = t.chopped(word.mark.size()).trimmed();
        if (EndsInCents(number))
            result = {word.sign, !word.mark.front().isLetter(), number};
        return result;
    }
    return result;
}

int AmountMarkSign(const QString& word)
{
    const QString t = word.trimmed();
    for (const TMarkWord& mark : kMarkWords) {
        if (t.compare(mark.mark, Qt::CaseInsensitive) == 0)
            return mark.sign;
    }
    return 0;
}
