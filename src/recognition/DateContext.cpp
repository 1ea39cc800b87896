// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/DateContext.h"

#include "recognition/DateHelper.h"
#include "recognition/DayValue.h"
#include "recognition/IntegerText.h"
#include "recognition/MatchHelper.h"
#include "recognition/MonthNames.h"
#include "recognition/RegionalSettings.h"
#include "recognition/TextSearch.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kInitialDateFormat = u"M/D/Y";

// Every `what` in `w` replaced by `by`; QString::replace prepares a matcher even when there is
// nothing to replace.
void ReplaceAll(QString& w, QStringView what, QStringView by)
{
    if (FindText(w, what) >= 0)
        w.replace(what.toString(), by.toString());
}

void RemoveFirst(QString& w, QStringView what)
{
    const qsizetype at = FindText(w, what);
    if (at >= 0)
        w.remove(at, what.size());
}

void ReplaceFirst(QString& w, QStringView what, QStringView by)
{
    const qsizetype at = FindText(w, what);
    if (at >= 0)
        w.replace(at, what.size(), by.toString());
}

// --- Clean-up of the text, in the order applied ---

// "01/05/2020 9:30" and "2020-01-05T10:20:30" lose their clock time; a text that begins with one
// ("10:20 ...") becomes empty.
void CutTrailingClock(QString& w)
{
    const qsizetype colon = w.indexOf(u':');
    if (colon < 0)
        return;
    qsizetype cut = colon - 1;
    while (cut >= 0 && w[cut] != u' ' && w[cut] != u'T')
        --cut;
    if (colon - cut <= 3)
        w.truncate(std::max<qsizetype>(cut, 0));
}

// "01/05/2021 (UTC+01:00)": a zone description after the date goes.
void CutZoneDescription(QString& w)
{
    const qsizetype space = w.indexOf(u' ');
    const qsizetype paren = w.indexOf(u'(');
    const qsizetype utc = FindText(w, u"UTC");
    if (space >= 0 && paren > space && utc > paren)
        w.truncate(space);
}

// A name looked for in every date text, with the letters that must be there for it to occur.
struct TMaskedName {
    QStringView name;
    quint64 letters;
};

std::vector<TMaskedName> Masked(std::initializer_list<const char16_t*> names, qsizetype telling)
{
    std::vector<TMaskedName> masked;
    for (const char16_t* name : names)
        masked.push_back({name, LetterMask(QStringView(name).left(telling))});
    return masked;
}

// The text is upper-cased already, so the upper-case names find every spelling.
void RemoveWeekdayNames(QString& w)
{
    // A weekday's first three letters name it too.
    static const std::vector<TMaskedName> weekdays = Masked(
        {u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY", u"SUNDAY"}, 3);
    // Removing only ever drops letters, so the letters found first rule names out throughout.
    const quint64 letters = LetterMask(w);
    for (const TMaskedName& day : weekdays) {
        if (!MayHold(letters, day.letters))
            continue;
        RemoveFirst(w, day.name);
        RemoveFirst(w, day.name.left(3));
    }
}

// A clock time hh:mm:ss that the trailing-clock cut left inside the text becomes a space.
void CutInnerClock(QString& w)
{
    const qsizetype g = w.indexOf(u':');
    if (g < 2 || w.indexOf(u':', g + 1) != g + 3)
        return;
    auto readsAsCount = [&](qsizetype from) { return ReadIntegerOr(w.mid(from, 2), -1) >= 0; };
    if (readsAsCount(g - 2) && readsAsCount(g + 1) && readsAsCount(g + 4))
        w.replace(g - 2, 8, u" "_s);
}

void RemoveTimeZoneNames(QString& w)
{
    static const std::vector<TMaskedName> zones =
        Masked({u"AST", u"EST", u"EDT", u"CST", u"CDT", u"MST", u"MDT", u"PST", u"PDT", u"AKST",
                u"AKDT", u"HST", u"HAST", u"HADT", u"SST", u"SDT", u"CHST"},
               4);
    const quint64 letters = LetterMask(w);
    for (const TMaskedName& zone : zones) {
        if (MayHold(letters, zone.letters))
            ReplaceFirst(w, zone.name, u" ");
    }
}

// "5 - Jan - 21", "5-Jan-21": the first dash separates the first two parts.
void FirstDashToSlash(QString& w)
{
    if (!w.contains(u'-') && !w.contains(u'/'))
        return;
    ReplaceFirst(w, u" - ", u"/");
    ReplaceFirst(w, u"-", u"/");
    ReplaceFirst(w, u"/ ", u"/");
}

// Ordinal suffixes ("1ST", "2ND", "3RD", "4TH") and the Spanish and Portuguese "DE".
void RemoveOrdinalsAndFillers(QString& w)
{
    const quint64 letters = LetterMask(w);
    const auto removeFirst = [&w, letters](QStringView what) {
        if (MayHold(letters, LetterMask(what)))
            RemoveFirst(w, what);
    };
    removeFirst(u"ST");
    if (MayHold(letters, LetterMask(u"DEC")))
        ReplaceAll(w, u"DE C", u"DEC");
    removeFirst(u"DE ");
    removeFirst(u"ND");
    removeFirst(u"RD");
    removeFirst(u"THURSDAY");
    removeFirst(u"THUR");
    removeFirst(u"THU");
    removeFirst(u"TH");
}

// "JAN '21", "5'1'21": apostrophes separate parts.
void ApostrophesToSlashes(QString& w)
{
    if (!w.contains(u'\''))
        return;
    ReplaceFirst(w, u"' ", u"/");
    ReplaceFirst(w, u"'", u"/");
    ReplaceFirst(w, u"'", u"/");
}

void RemoveStrayMarks(QString& w)
{
    w.remove(QChar(0x00C2)); // left over from a UTF-8 no-break space read as Latin-1
    w.remove(QChar(0x00A0));
    w.remove(u'*');
    ReplaceAll(w, u", ", u",");
}

// "31.12.": German statements close the month with a dot too.
void DropClosingDot(QString& w)
{
    if (w.size() > 2 && w.endsWith(u'.') && w[w.size() - 2].isDigit() &&
        w.indexOf(u'.') < w.size() - 1)
        w.chop(1);
}

// "JAN.05.2021", "5. JANUAR 2021": a month or day before the first dot makes every dot a
// separator.
void SlashDottedFirstField(QString& w, bool dotIsSeparator)
{
    const qsizetype dot = w.indexOf(u'.');
    if (dot < 1 || w.contains(u'/') || w.contains(u','))
        return;
    const QString first = w.left(dot);
    const bool monthOrDay = TDateHelper::IsMonthAbbreviation(TDateHelper::MonthToEnglish(first)) ||
                            (ReadIntegerOr(first, 99) <= 12 && dotIsSeparator);
    if (monthOrDay && ReadIntegerOr(w.mid(dot + 2).trimmed(), 0) < 32)
        w.replace(u'.', u'/');
}

struct TSpaceSplit {
    QString first;
    QString rest;
};

// The text before and after the first space, when that space is not the first character.
std::optional<TSpaceSplit> SplitAtFirstSpace(const QString& w)
{
    const qsizetype space = w.indexOf(u' ');
    if (space < 1)
        return std::nullopt;
    return TSpaceSplit{w.left(space), w.mid(space + 1)};
}

bool IsMonthNumberOrAbbreviation(const QString& s)
{
    return TDateHelper::IsMonthAbbreviation(s) || ReadIntegerOr(s, 99) <= 12;
}

// "5 JAN": a day followed by a month.
void SlashSpacesBeforeMonth(QString& w)
{
    if (w.contains(u'/') || w.contains(u','))
        return;
    const auto split = SplitAtFirstSpace(w);
    if (!split)
        return;
    const bool monthFollows =
        TDateHelper::IsMonthAbbreviation(TDateHelper::MonthToEnglish(split->rest)) ||
        ReadIntegerOr(split->rest, 99) <= 12;
    if (monthFollows && (split->rest.indexOf(u' ') > 0 || ReadIntegerOr(split->first, 99) <= 31))
        w.replace(u' ', u'/');
}

// "JAN 5 2021", "5 JAN 2021": a month or day, then two more parts ending in a number.
void SlashSpacesOfThreeParts(QString& w)
{
    const auto split = SplitAtFirstSpace(w);
    if (!split || !IsMonthNumberOrAbbreviation(split->first))
        return;
    const qsizetype space = split->rest.indexOf(u' ');
    if (space >= 0 && ReadIntegerOr(split->rest.mid(space + 1), 0) > 0)
        w.replace(u' ', u'/');
}

// "JAN 5", "5 12": a month and a day in either order.
void SlashSpacesOfTwoParts(QString& w)
{
    const auto split = SplitAtFirstSpace(w);
    if (!split)
        return;
    const int first = ReadIntegerOr(split->first, 99);
    const int rest = ReadIntegerOr(split->rest, 99);
    if ((IsMonthNumberOrAbbreviation(split->first) && rest < 32) ||
        (IsMonthNumberOrAbbreviation(split->rest) && first < 32))
        w.replace(u' ', u'/');
}

// "JAN05/JAN...": a month printed twice keeps only the first date.
void DropRepeatedMonth(QString& w)
{
    const qsizetype slash = w.indexOf(u'/');
    if (slash < 4 || slash > 6)
        return;
    const QString month = w.left(3);
    if (month == w.mid(slash + 1, 3) &&
        TDateHelper::IsMonthAbbreviation(TDateHelper::MonthToEnglish(month)))
        w.truncate(slash);
}

bool IsCurrencyOrPlus(QChar c)
{
    switch (c.unicode()) {
    case u'$':
    case u'+':
    // the euro, as code page 1252 places it and as Unicode
    case 0x0080:
    case 0x20AC:
    case 0x00A3: // £
    case 0x00A4: // ¤
    case 0x00A5: // ¥
        return true;
    default:
        return false;
    }
}

// "$12.50", "+5": an amount, not a date. A text needs a digit 1-9 to be a date.
bool PassesAmountScreen(const QString& w)
{
    for (const QChar c : w) {
        if (c >= u'1' && c <= u'9')
            return true;
        if (IsCurrencyOrPlus(c))
            return false;
    }
    return false;
}

enum class TCharClass { Digit, Neutral, Letter };

TCharClass ClassOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return TCharClass::Digit;
    switch (c.unicode()) {
    case u' ':
    case u',':
    case u'-':
    case u'.':
    case u'/':
        return TCharClass::Neutral;
    default:
        return TCharClass::Letter;
    }
}

// "05JAN2020" becomes "05/JAN/2020".
void SeparateLetterAndDigitRuns(QString& w)
{
    // At most one slash between two characters.
    QString separated(2 * w.size(), Qt::Uninitialized);
    QChar* out = separated.data();
    const QStringView text(w);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0) {
            const TCharClass before = ClassOf(text[i - 1]);
            const TCharClass here = ClassOf(text[i]);
            if (before != here && before != TCharClass::Neutral && here != TCharClass::Neutral)
                *out++ = u'/';
        }
        *out++ = text[i];
    }
    separated.truncate(out - separated.constData());
    w = separated;
}

// "January.5.2021", "13.04.2021". False: dotted text while dots are no separators.
bool DotsToSlashes(QString& w, bool dotIsSeparator)
{
    const qsizetype dot = w.indexOf(u'.');
    if (dot < 0)
        return true;
    if (!dotIsSeparator)
        return false;
    if (TDateHelper::LocateMonth(w.left(dot)) > 0)
        w[dot] = u'/';
    if (w.indexOf(u'.') == 2)
        w.replace(u'.', u'/');
    return true;
}

void SeparatorsToSlashes(QString& w, const QStringList& separators)
{
    ReplaceAll(w, u", ", u"/");
    w.replace(u',', u'/');
    // The separators are single characters.
    for (const QString& separator : separators) {
        if (separator != u"/")
            w.replace(separator.front(), u'/');
    }
}

// "20210105" is 2021/01/05.
void SplitCompactYearFirst(QString& w)
{
    if (!w.contains(u'/') && w.size() == 8 && ReadIntegerOr(w.left(4), 0) > 1900)
        w = w.left(4) + u'/' + w.mid(4, 2) + u'/' + w.mid(6, 2);
}

// The three parts of the date; empty when there are not three. Two parts take `yearToUse` as
// year (`yearSupplied` tells); compact "010521" and "01052021" are split by length.
QStringList DateParts(const QString& w, const QString& format, int yearToUse, bool& yearSupplied)
{
    QStringList parts = SplitCommaText(QString(w).replace(u'/', u','));
    yearSupplied = parts.size() == 2;
    if (yearSupplied) {
        if (yearToUse < 1)
            return {};
        parts << QString::number(yearToUse);
    }
    if (parts.size() == 3)
        return parts;
    if (w.size() == 6)
        return {w.mid(0, 2), w.mid(2, 2), w.mid(4, 2)};
    if (w.size() == 8) {
        if (format.startsWith(u'Y'))
            return {w.mid(0, 4), w.mid(4, 2), w.mid(6, 2)};
        return {w.mid(0, 2), w.mid(2, 2), w.mid(4, 4)};
    }
    return {};
}

// --- Reading the parts in one order ---

struct TReading {
    int day = 0;
    int month = 0;
    int year = 0;
    int writtenYear = 0; // as printed: 21 for "13/04/21"
    bool monthByName = false;
};

std::optional<int> ReadDay(const QString& part)
{
    const QString text = part.trimmed();
    const int day = ReadIntegerOr(text, 0);
    if (text.size() > 2 || day < 1)
        return std::nullopt;
    return day;
}

// Years after 1901; two-digit years up to 29 years ahead of the current year. A three-digit
// year ("01/05/120") is no year: it would give a date in antiquity with a negative day value.
std::optional<int> ReadYear(const QString& part, int currentYear)
{
    const QString text = part.trimmed();
    if (text.isEmpty() || part.size() > 4)
        return std::nullopt;
    const auto year = ReadInteger(text);
    if (!year || *year < 0 || *year >= 9999)
        return std::nullopt;
    const int limit = currentYear + 30;
    const int y = *year;
    if (y > 1901 || (y < 70 && 2000 + y < limit) || (y >= 70 && y < 100 && 1900 + y < limit))
        return y;
    return std::nullopt;
}

bool ReadMonth(const QString& part, TReading& reading)
{
    const QString text = part.trimmed();
    if (text.isEmpty())
        return false;
    if (const auto number = ReadInteger(text)) {
        reading.month = *number;
    } else {
        reading.month = TDateHelper::LocateMonth(text);
        reading.monthByName = true;
    }
    return reading.month >= 1;
}

// The parts read in `order` ("d/m/y"...), not yet checked against the calendar.
std::optional<TReading> ReadParts(const QStringList& parts, const QString& order, int currentYear)
{
    QString day, month, year;
    qsizetype index = 0;
    for (const QChar letter : order) {
        if (!letter.isLetter() || index >= parts.size())
            continue;
        const QChar lower = letter.toLower();
        QString& target = lower == u'd' ? day : lower == u'm' ? month : year;
        target = parts[index++];
    }
    TReading reading;
    const auto d = ReadDay(day);
    if (!d)
        return std::nullopt;
    reading.day = *d;
    const auto y = ReadYear(year, currentYear);
    if (!y)
        return std::nullopt;
    reading.writtenYear = *y;
    reading.year = *y < 100 ? (*y < 50 ? 2000 + *y : 1900 + *y) : *y;
    if (!ReadMonth(month, reading))
        return std::nullopt;
    return reading;
}

// "13/04/2021" proves day/month: only one order reads it and it carries separators. Compact
// digits ("13042021"), names ("13 APR 2021") and two-digit years outside the last five years
// prove nothing.
bool ProvesOrder(const TReading& reading, const QString& w, const QString& raw,
                 const TDateContext& dates)
{
    if (reading.day < 13 || reading.day > 31 || reading.monthByName || ReadIntegerOr(w, 0) != 0)
        return false;
    // The clock is read only when the written year leaves the question open.
    const auto thisYear = [&dates] { return dates.ThisYear(); };
    const int y = reading.writtenYear;
    const bool separated = raw.contains(u'/') || raw.contains(u'.') || raw.contains(u'-') ||
                           (2000 < y && y < thisYear() + 100);
    const bool recent = y > 2000 || ((thisYear() % 100) - 5 < y && y <= thisYear() % 100);
    return separated && recent;
}

double DayValue(int year, int month, int day)
{
    return DateToDayValue(QDate(year, month, day));
}

// Tries the orders from `format` on, cyclically; the first that reads a calendar date wins.
// `proved` becomes the order when the reading proves it.
bool ReadInFirstFittingOrder(const QStringList& parts, const QString& format, const QString& w,
                             const QString& raw, double& aDate, const TDateContext& dates,
                             QString& proved)
{
    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    qsizetype start = 0;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (orders[i].compare(format, Qt::CaseInsensitive) == 0) {
            start = i;
            break;
        }
    }
    for (qsizetype k = 0; k < orders.size(); ++k) {
        const QString& order = orders[(start + k) % orders.size()];
        const auto reading = ReadParts(parts, order, dates.CurrentYear());
        if (!reading)
            continue;
        if (QDate::isValid(reading->year, reading->month, reading->day))
            aDate = DayValue(reading->year, reading->month, reading->day);
        else if (reading->day != 29 || reading->month != 2)
            continue; // a 29 February the year lacks still counts as a date, with no value
        if (ProvesOrder(*reading, w, raw, dates))
            proved = order;
        return true;
    }
    return false;
}

// "1/15/2024", "2024-01-15", "20240115": digits and slashes or dashes, which the clean-up below
// leaves as they stand but for the dashes, which all become slashes.
bool IsNumericDate(const QString& s)
{
    bool hasNonZeroDigit = false;
    for (const QChar c : s) {
        if (c >= u'1' && c <= u'9')
            hasNonZeroDigit = true;
        else if (c != u'0' && c != u'/' && c != u'-')
            return false;
    }
    return hasNonZeroDigit;
}

// Whether `w` may still hold a day: a run of one or two digits ("5 JAN", "12/05"), or six or eight
// digits in all that are split by position ("010521", "20210105"). The clean-up after the clock
// times removes no digit and cuts the text only between runs, so a text without either, such as
// "MOBILE DEPOSIT REF 4471103", can be told apart before its costlier steps. Other scripts may
// write digits and month names otherwise and are left to the full reading.
bool MayHoldDay(QStringView w)
{
    int digits = 0;
    int run = 0;
    bool shortRun = false;
    for (const QChar c : w) {
        if (c.unicode() >= 0x80)
            return true;
        if (c >= u'0' && c <= u'9') {
            ++digits;
            ++run;
            continue;
        }
        shortRun = shortRun || (run > 0 && run <= 2);
        run = 0;
    }
    shortRun = shortRun || (run > 0 && run <= 2);
    return shortRun || digits == 6 || digits == 8;
}

// The text brought to slash-separated parts; false when it cannot be a date. `yearIsDay`: the
// year to use is short enough to be read as the day of a text without one.
bool CleanDateText(const QString& s, QString& w, bool yearIsDay, TDateContext& dates)
{
    w = s.toUpper();
    if (FindText(w, u"BALANCE") >= 0)
        return false;
    CutTrailingClock(w);
    CutZoneDescription(w);
    RemoveWeekdayNames(w);
    w = w.trimmed();
    CutInnerClock(w);
    if (!yearIsDay && !MayHoldDay(w))
        return false;
    w = TMonthNames::InEnglish(w);
    RemoveTimeZoneNames(w);
    w.remove(u'#');
    FirstDashToSlash(w);
    RemoveOrdinalsAndFillers(w);
    ApostrophesToSlashes(w);
    RemoveStrayMarks(w);
    DropClosingDot(w);
    SlashDottedFirstField(w, dates.IsDotConsideredAsSeparator());
    SlashSpacesBeforeMonth(w);
    SlashSpacesOfThreeParts(w);
    SlashSpacesOfTwoParts(w);
    w.remove(u' ');
    DropRepeatedMonth(w);
    if (!PassesAmountScreen(w))
        return false;
    w = TDateHelper::MonthToEnglish(w);
    SeparateLetterAndDigitRuns(w);
    if (!DotsToSlashes(w, dates.IsDotConsideredAsSeparator()))
        return false;
    SeparatorsToSlashes(w, dates.GetDateSeparators());
    return true;
}

// "-1,234.56": the minus in front becomes a separator with an empty part before it, and figures
// name no month, so a negative figure is no date. Statements print a great many.
bool IsNegativeFigure(const QString& s)
{
    return s.size() > 1 && s.front() == u'-' && std::all_of(s.begin() + 1, s.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
           });
}

} // namespace

TDateContext::TDateContext(int thisYear)
    : FPreferred(kInitialDateFormat.toString()), FConfirmed(FPreferred), FThisYear(thisYear)
{
    FCurrentYear = FYearToUse = ThisYear();
    SetPreferredDateFormat(RegionalDateFormat());
}

// Read again only once the local new year has come: reading the local date looks the time zone
// up each time, and recognition asks for the year at every date title.
int TDateContext::ClockYear()
{
    thread_local int year = 0;
    thread_local qint64 nextYearStarts = 0;
    if (year == 0 || QDateTime::currentMSecsSinceEpoch() >= nextYearStarts) {
        year = QDate::currentDate().year();
        nextYearStarts = QDate(year + 1, 1, 1).startOfDay().toMSecsSinceEpoch();
    }
    return year;
}

bool TDateContext::ConvertDate(const QString& s, double& aDate, const QString& aDateFormat,
                               int YearToUse, bool* yearAssumed)
{
    aDate = 0;
    if (yearAssumed)
        *yearAssumed = false;
    // The clean-up never adds a digit, and a date needs one of 1-9 ("JAN" alone is none).
    if (std::none_of(s.begin(), s.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }) ||
        IsNegativeFigure(s))
        return false;
    const int year = YearToUse == 0 ? FYearToUse : YearToUse;
    QString w;
    if (IsNumericDate(s))
        w = QString(s).replace(u'-', u'/');
    else if (!CleanDateText(s, w, year >= 1 && year < 100, *this))
        return false;
    SplitCompactYearFirst(w);

    const QString format = aDateFormat.isEmpty() ? FPreferred : aDateFormat;
    bool yearSupplied = false;
    const QStringList parts = DateParts(w, format, year, yearSupplied);
    if (parts.isEmpty())
        return false;
    QString proved;
    const bool result = ReadInFirstFittingOrder(parts, format, w, s, aDate, *this, proved);
    if (!proved.isEmpty()) {
        SetConfirmedDateFormat(proved);
        if (!yearSupplied && !FProvedWithYear.contains(proved))
            FProvedWithYear.append(proved);
    }
    if (aDate > 0)
        aDate = std::floor(aDate) + 13.0 / 24.0;
    if (yearAssumed)
        *yearAssumed = result && yearSupplied && !FYearToUseProved;
    return result;
}

bool TDateContext::ConvertDate(const QString& s, double& aDate, int YearToUse, bool* yearAssumed)
{
    return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse, yearAssumed);
}

bool TDateContext::IsDate(const QString& s, bool /*ignorealphas*/)
{
    double date = 0;
    return ConvertDate(s, date, 0);
}

bool TDateContext::FindDate(const QString& s, double& d1)
{
    return FindDate(s, d1, -1);
}

bool TDateContext::FindDate(const QString& s, double& d1, int yearToUse)
{
    static const TKeywordList dateStarts(
        u"\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\",\"DIC\""_s);
    QString rest = s;
    for (;;) {
        const qsizetype space = rest.indexOf(u' ');
        const QString word = space < 0 ? rest : rest.left(space);
        const bool startsWithDigit = !word.isEmpty() && word[0] >= u'0' && word[0] <= u'9';
        if (space < 0 || startsWithDigit || TMatchHelper::Match(word, dateStarts, false, true))
            return ConvertDate(rest, d1, yearToUse);
        rest = rest.mid(space + 1);
    }
}

bool TDateContext::FindPeriodStart(const QString& s, double end, double& d1)
{
    if (FindDate(s, d1))
        return true;
    if (end <= 0)
        return false;
    const int endYear = DayValueToDate(end).year();
    if (!FindDate(s, d1, endYear))
        return false;
    if (d1 > end)
        FindDate(s, d1, endYear - 1);
    return true;
}

bool TDateContext::FindDateRange(const QString& s, double& d1, double& d2)
{
    struct TRangeWord {
        QString word;
        bool oneDateEnough; // "to 31/01/2021" alone still names the period
    };
    static const TRangeWord rangeWords[] = {{u"TO"_s, true},    {u"THROUGH"_s, false},
                                            {u"THRU"_s, false}, {u"-"_s, false},
                                            {u"AU"_s, true},    {u" BIS "_s, false}};
    d1 = d2 = 0;
    QString text = s.toUpper();
    const qsizetype from = text.indexOf(u"FROM");
    if (from >= 0)
        text = text.mid(from + 4).trimmed();
    for (const TRangeWord& range : rangeWords) {
        const qsizetype at = text.indexOf(range.word);
        if (at < 1)
            continue;
        const QString before = text.left(at);
        const QString after = text.mid(at + range.word.size());
        const bool found2 = FindDate(after, d2);
        const bool found1 = FindPeriodStart(before, found2 ? d2 : 0, d1);
        if (!range.oneDateEnough) {
            if (found1 && found2)
                return true;
            continue;
        }
        if (found1 || found2) {
            if (!found1)
                d1 = d2;
            if (!found2)
                d2 = d1;
            return true;
        }
    }
    d1 = d2 = 0;
    return false;
}

bool TDateContext::TwoDatesTogether(const QString& s, QString& d1, QString& d2)
{
    const QStringList words = s.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 4 || ReadIntegerOr(words[0], 0) < 1 || ReadIntegerOr(words[2], 0) < 1)
        return false;
    const QString first = words[0] + u' ' + words[1];
    const QString second = words[2] + u' ' + words[3];
    if (!IsDate(first) || !IsDate(second))
        return false;
    d1 = first;
    d2 = second;
    return true;
}

const QStringList& TDateContext::GetDateSeparators()
{
    // Asked at every date read: the list stays while the dot switch and the regional settings
    // stay.
    const int revision = TRegionalSettings::Revision();
    if (FSeparatorsRevision == revision && FSeparatorsWithDot == FDotIsSeparator)
        return FSeparators;
    FSeparators.clear();
    auto add = [this](QChar c) {
        if (!c.isNull() && !FSeparators.contains(QString(c)))
            FSeparators << QString(c);
    };
    add(TRegionalSettings::Current().DateSeparator);
    add(u'/');
    add(u'-');
    if (FDotIsSeparator)
        add(u'.');
    add(u'\'');
    FSeparatorsRevision = revision;
    FSeparatorsWithDot = FDotIsSeparator;
    return FSeparators;
}

QString TDateContext::GetCurrentDateFormat() const
{
    return TDateHelper::GetDateFormatByIndex(TDateHelper::GetDateFormatIndex(FPreferred));
}

void TDateContext::SetPreferredDateFormat(const QString& s)
{
    FPreferred = FConfirmed = TDateHelper::GetDateFormatByIndex(
        TDateHelper::GetDateFormatIndex(s.isEmpty() ? FPreferred : s));
    FProvedWithYear.clear();
}

QString TDateContext::RegionalDateFormat()
{
    const QString format = TRegionalSettings::Current().ShortDateFormat;
    // A year-first regional format ("yyyy-MM-dd") still assumes month before day.
    return format.toUpper().startsWith(u'Y') ? kInitialDateFormat.toString() : format;
}

QString TDateContext::OrderProvedBy(const QString& s, int YearToUse) const
{
    // Read by a copy, so that what this reading proves is told and not kept.
    TDateContext probe(*this);
    probe.FConfirmed.clear();
    double date = 0;
    probe.ConvertDate(s, date, YearToUse);
    return probe.FConfirmed;
}

bool TDateContext::RescanNeeded() const
{
    return TDateHelper::GetDateFormatIndex(FPreferred) !=
           TDateHelper::GetDateFormatIndex(FConfirmed);
}
