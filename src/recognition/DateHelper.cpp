// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/DateHelper.h"

#include "recognition/MatchHelper.h"
#include "recognition/RegionalSettings.h"
#include "recognition/TextSearch.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Case folded character by character, so that positions found in it hold in the original.
QString Folded(const QString& s)
{
    QString folded = s;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        // ASCII folds to lower case; only other letters need Unicode's table.
        if (u >= u'A' && u <= u'Z')
            c = QChar(u + (u'a' - u'A'));
        else if (u >= 0x80)
            c = c.toCaseFolded();
    }
    return folded;
}

// A row as the table writes it; MonthTranslations() folds it into the form that is searched.
struct TMonthTranslation {
    QString from;
    QString to;
};

// A row with everything MonthToEnglish would otherwise work out again for each text. `letters`
// rules a row out before any search, and `fromSize` also measures the match in the unfolded text,
// because folding keeps the length.
struct TPreparedMonthTranslation {
    quint64 letters;
    QString foldedFrom;
    QString foldedTo;
    QString to;
    qsizetype fromSize;
    // "Januar" → "January" must leave "JANUARY" as it stands rather than make it "JanuaryY".
    bool keepsLongerName;
};

// The rows are applied from top to bottom, each to the result of those before it, so a longer name
// must stand above its own beginning. With "Januar" above "Januarie", the text "Januarie" would
// become "Januaryie". A repeated name is not idle: a row replaces one occurrence, so in "5 juin -
// 9 juin" the first "juin" row gives "June" and the later one turns the second into "Jun".
const QList<TPreparedMonthTranslation>& MonthTranslations()
{
    // "fŽvr", "aožt" and "dŽc" are French names whose accented letter was decoded in the wrong
    // code page.
    static const TMonthTranslation rows[] = {
        {u"Januarie"_s, u"January"_s},
        {u"Februarie"_s, u"February"_s},
        {u"Maart"_s, u"March"_s},
        {u"Mei"_s, u"May"_s},
        {u"Junie"_s, u"June"_s},
        {u"Julie"_s, u"July"_s},
        {u"Augustus"_s, u"August"_s},
        {u"Desember"_s, u"December"_s},
        {u"janeiro"_s, u"January"_s},
        {u"fevereiro"_s, u"February"_s},
        {u"março"_s, u"March"_s},
        {u"abril"_s, u"April"_s},
        {u"maio"_s, u"May"_s},
        {u"junho"_s, u"June"_s},
        {u"julho"_s, u"July"_s},
        {u"agosto"_s, u"August"_s},
        {u"setembro"_s, u"September"_s},
        {u"outubro"_s, u"October"_s},
        {u"novembro"_s, u"November"_s},
        {u"dezembro"_s, u"December"_s},
        {u"enero"_s, u"January"_s},
        {u"febrero"_s, u"February"_s},
        {u"marzo"_s, u"March"_s},
        {u"abril"_s, u"April"_s},
        {u"mayo"_s, u"May"_s},
        {u"junio"_s, u"June"_s},
        {u"julio"_s, u"July"_s},
        {u"agosto"_s, u"August"_s},
        {u"septiembre"_s, u"September"_s},
        {u"octubre"_s, u"October"_s},
        {u"noviembre"_s, u"November"_s},
        {u"diciembre"_s, u"December"_s},
        {u"janvier"_s, u"January"_s},
        {u"février"_s, u"February"_s},
        {u"mars"_s, u"March"_s},
        {u"avril"_s, u"April"_s},
        {u"mai"_s, u"May"_s},
        {u"juin"_s, u"June"_s},
        {u"juillet"_s, u"July"_s},
        {u"août"_s, u"August"_s},
        {u"septembre"_s, u"September"_s},
        {u"octobre"_s, u"October"_s},
        {u"novembre"_s, u"November"_s},
        {u"décembre"_s, u"December"_s},
        {u"fŽvr"_s, u"Feb"_s},
        {u"fév"_s, u"Feb"_s},
        {u"fev"_s, u"Feb"_s},
        {u"avr"_s, u"Apr"_s},
        {u"aoû"_s, u"Aug"_s},
        {u"aožt"_s, u"Aug"_s},
        {u"aou"_s, u"Aug"_s},
        {u"ago"_s, u"Aug"_s},
        {u"déc"_s, u"Dec"_s},
        {u"dŽc"_s, u"Dec"_s},
        {u"dic"_s, u"Dec"_s},
        {u"juin"_s, u"Jun"_s},
        {u"juil"_s, u"Jul"_s},
        {u"abr"_s, u"apr"_s},
        {u"marzo"_s, u"mar"_s},
        {u"Januar"_s, u"January"_s},
        {u"Februar"_s, u"February"_s},
        {u"März"_s, u"March"_s},
        {u"MYE"_s, u"May"_s},
        {u"Juni"_s, u"June"_s},
        {u"Juli"_s, u"July"_s},
        {u"Oktober"_s, u"October"_s},
        {u"Dezember"_s, u"December"_s},
    };
    // Built on first use and only read afterwards, so threads can share it, unlike the table of
    // MonthNames().
    static const QList<TPreparedMonthTranslation> prepared = [] {
        QList<TPreparedMonthTranslation> list;
        for (const TMonthTranslation& row : rows) {
            const QString foldedFrom = Folded(row.from);
            const QString foldedTo = Folded(row.to);
            list.append({LetterMask(foldedFrom), foldedFrom, foldedTo, row.to, row.from.size(),
                         foldedTo.startsWith(foldedFrom)});
        }
        return list;
    }();
    return prepared;
}

// Parsed once and kept, so that Match gets a ready list and needs no cache lookup.
const TKeywordList& MonthAbbreviations()
{
    static const TKeywordList list(
        u"\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\""_s);
    return list;
}

// Upper-cased month names by month: English short and long, regional short and long. Each thread
// keeps its own copy, so that conversions running at once never rebuild a table another reads.
const std::array<QStringList, 12>& MonthNames()
{
    static const std::array<const char16_t*, 12> englishLong{
        u"JANUARY", u"FEBRUARY", u"MARCH",     u"APRIL",   u"MAY",      u"JUNE",
        u"JULY",    u"AUGUST",   u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER"};
    thread_local std::array<QStringList, 12> names;
    thread_local int builtRevision = -1;
    const int revision = TRegionalSettings::Revision();
    // The table is refilled only when the settings' revision differs from the one it was built
    // for. A reference from an earlier call in the same thread then shows the new names.
    if (builtRevision != revision) {
        const TRegionalSettings& regional = TRegionalSettings::Current();
        for (int m = 0; m < 12; ++m) {
            const QString english = QString::fromUtf16(englishLong[m]);
            // Assigning a new list drops the names of the previous settings; the regional names
            // are appended after it.
            names[m] = {english.left(3), english};
            // Regional lists may hold fewer than twelve names; a month without one keeps its
            // English names.
            if (m < regional.ShortMonthNames.size())
                names[m] << regional.ShortMonthNames[m].toUpper();
            if (m < regional.LongMonthNames.size())
                names[m] << regional.LongMonthNames[m].toUpper();
        }
        builtRevision = revision;
    }
    return names;
}

} // namespace

// The text must be the beginning of a name, not the other way round: "SEPT" begins SEPTEMBER and
// gives 9, while "MARCH 5" begins no name and gives 0. Foreign names are translated first, so
// "septiembre" is compared as SEPTEMBER.
int TDateHelper::LocateMonth(const QString& s)
{
    const QString text = MonthToEnglish(s).toUpper().trimmed();
    // Every name starts with an empty text, and "MA" begins both MARCH and MAY. Three letters tell
    // the English months apart; among names that still share a beginning, the earliest month wins.
    if (text.size() < 3)
        return 0;
    const auto& names = MonthNames();
    for (int m = 0; m < 12; ++m) {
        for (const QString& name : names[m]) {
            if (name.startsWith(text))
                return m + 1;
        }
    }
    return 0;
}

bool TDateHelper::HasMonth(const QString& s)
{
    return LocateMonth(s) > 0;
}

QString TDateHelper::MonthToEnglish(const QString& s)
{
    // Digits and marks alone ("01/05/2021") hold no month name.
    if (std::none_of(s.begin(), s.end(),
                     [](QChar c) { return c.unicode() >= 0x80 || c.isLetter(); }))
        return s;
    QString result = s;
    // Searches run on the folded copy and replacements on `result`; the two must stay equally long
    // for `at` to fit both.
    QString folded = Folded(s);
    quint64 letters = LetterMask(folded);
    for (const TPreparedMonthTranslation& row : MonthTranslations()) {
        // The row needs a letter that the text lacks, so it cannot occur.
        if ((row.letters & ~letters) != 0)
            continue;
        const qsizetype at = FindText(folded, row.foldedFrom);
        if (at < 0 || (row.keepsLongerName && QStringView(folded).mid(at).startsWith(row.foldedTo)))
            continue;
        result.replace(at, row.fromSize, row.to);
        // The new name may differ in length ("fevereiro" has nine letters, "February" eight),
        // which shifts all that follows. Later rows need the positions and letters of the changed
        // text.
        folded = Folded(result);
        letters = LetterMask(folded);
    }
    return result;
}

// Counts table rows, so a name listed twice counts twice.
int TDateHelper::MonthTranslationCount()
{
    return int(MonthTranslations().size());
}

bool TDateHelper::IsMonthAbbreviation(const QString& s)
{
    // An exact comparison after Match has dropped marks and spaces: "Jan." is compared as JAN and
    // passes, "January" is too long and fails. Nothing is translated here, so "dic" fails too.
    return TMatchHelper::Match(s, MonthAbbreviations(), true, false);
}

QString TDateHelper::NormalizeDateFormat(const QString& s)
{
    QString result;
    // Quotes already present go first, so a format that has been through here before comes out
    // unchanged instead of having its quotes quoted again.
    const QString unquoted = QString(s).remove(u'"');
    for (const QChar c : unquoted) {
        switch (c.toUpper().unicode()) {
        case u'D':
        case u'M':
        case u'Y':
            result += c;
            break;
        default:
            result += u'"';
            result += c;
            result += u'"';
        }
    }
    return result;
}

// The positions are the indexes that GetDateFormatIndex returns and GetDateFormatByIndex takes, so
// reordering the entries changes what an index means. The first entry is also the fallback for an
// index below 0.
const QStringList& TDateHelper::GetDefaultDateFormats()
{
    static const QStringList formats = u"m/d/y,d/m/y,y/m/d"_s.split(u',');
    return formats;
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat)
{
    if (aShortDateFormat.isEmpty())
        return -1;
    // Only this character decides: "dd.MM.yyyy" gives 1, but a leading space or quote matches no
    // order and gives -1.
    const QChar first = aShortDateFormat[0].toLower();
    const QStringList& orders = GetDefaultDateFormats();
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (orders[i][0] == first)
            return int(i);
    }
    return -1;
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list)
{
    const QStringList& formats = list ? *list : GetDefaultDateFormats();
    // Raising -1 to 0 lets the result of GetDateFormatIndex be passed straight in: an unknown
    // format then selects "m/d/y". An empty `list` still gives an empty text.
    const qsizetype index = std::max(i, 0);
    return index < formats.size() ? formats[index] : QString();
}
