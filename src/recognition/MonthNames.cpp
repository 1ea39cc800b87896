// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/MonthNames.h"

#include "recognition/RegionalSettings.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// English first: where two languages spell one word for different months, the earlier wins.
// Japanese numbers its months ("1月"), which is how Japanese-English statements print them.
constexpr std::array<const char*, 14> kLanguages{"en", "nl", "fr", "de", "es", "it", "pt",
                                                 "pl", "sv", "da", "nb", "nn", "no", "ja"};

QString FromIcu(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

struct TMonthTable {
    QHash<QString, int> months;
    QSet<QString> englishFullNames; // keys: "january", "september"
};

// Wide and abbreviated names, as a date writes them and as they stand alone (Polish writes
// "12 marca", its calendar "marzec"), of every locale of the languages.
void AddLocale(const icu::Locale& locale, TMonthTable& table, bool english)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status))
        return;
    for (const auto context : {icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::STANDALONE})
        for (const auto width :
             {icu::DateFormatSymbols::WIDE, icu::DateFormatSymbols::ABBREVIATED}) {
            int32_t count = 0;
            const icu::UnicodeString* names = symbols.getMonths(count, context, width);
            for (int32_t m = 0; m < count && m < 12; ++m) {
                const QString key = TMonthNames::Key(FromIcu(names[m]));
                if (!key.isEmpty() && !table.months.contains(key))
                    table.months.insert(key, m + 1);
                if (english && width == icu::DateFormatSymbols::WIDE)
                    table.englishFullNames.insert(key);
            }
        }
}

// Built once for the process; a function-local static is initialised by one thread while the
// others wait.
const TMonthTable& Table()
{
    static const TMonthTable table = [] {
        TMonthTable t;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (const char* language : kLanguages) {
            const bool english = std::strcmp(language, "en") == 0;
            AddLocale(icu::Locale(language), t, english);
            for (int32_t i = 0; i < count; ++i) {
                if (std::strcmp(locales[i].getLanguage(), language) == 0)
                    AddLocale(locales[i], t, english);
            }
        }
        return t;
    }();
    return table;
}

// The regional settings' names by key, rebuilt when the settings change. Each thread keeps its
// own copy, so that one rebuilding never disturbs another reading.
const QHash<QString, int>& RegionalMonths()
{
    thread_local QHash<QString, int> months;
    thread_local int builtRevision = -1;
    const int revision = TRegionalSettings::Revision();
    if (builtRevision != revision) {
        months.clear();
        const TRegionalSettings& regional = TRegionalSettings::Current();
        for (const QStringList* names : {&regional.ShortMonthNames, &regional.LongMonthNames}) {
            for (qsizetype m = 0; m < names->size() && m < 12; ++m) {
                const QString key = TMonthNames::Key(names->at(m));
                if (!key.isEmpty() && !months.contains(key))
                    months.insert(key, int(m) + 1);
            }
        }
        builtRevision = revision;
    }
    return months;
}

} // namespace

QString TMonthNames::Key(QStringView word)
{
    QString key;
    key.reserve(word.size());
    bool plain = true;
    for (const QChar c : word)
        plain = plain && c.unicode() < 0x80;
    // "Févr." and "FEVR" are one name; accents never tell two months apart in these languages.
    const QString decomposed =
        plain ? word.toString() : word.toString().normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
        if (c == u'.' || c.category() == QChar::Mark_NonSpacing)
            continue;
        key += c.toCaseFolded();
    }
    return key;
}

namespace {

struct TMonthWord {
    int month = 0;
    bool englishFullName = false;
};

// Every word of every date text is looked up: the short ASCII words dates are made of are folded
// into a buffer on the stack rather than a new string.
TMonthWord LookUp(QStringView word)
{
    std::array<QChar, 16> buffer;
    const bool plain =
        word.size() <= qsizetype(buffer.size()) &&
        std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; });
    QString key;
    if (plain) {
        qsizetype n = 0;
        for (const QChar c : word) {
            if (c != u'.')
                buffer[n++] = c.toLower();
        }
        key = QString::fromRawData(buffer.data(), n);
    } else {
        key = TMonthNames::Key(word);
    }
    if (key.isEmpty())
        return {};
    const TMonthTable& table = Table();
    const bool englishFullName = table.englishFullNames.contains(key);
    if (const int regional = RegionalMonths().value(key, 0))
        return {regional, englishFullName};
    return {table.months.value(key, 0), englishFullName};
}

} // namespace

int TMonthNames::MonthOf(QStringView word)
{
    return LookUp(word).month;
}

namespace {

const char16_t* const kEnglish[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                    u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

enum class TKind { Letters, Digits, Space, Mark };

struct TToken {
    qsizetype from;
    qsizetype size;
    TKind kind;
};

TKind KindOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return TKind::Digits;
    if (c == u' ')
        return TKind::Space;
    return c.isLetter() ? TKind::Letters : TKind::Mark;
}

// Runs of letters, of digits and of spaces; every other character a token of its own.
using TTokens = QVarLengthArray<TToken, 24>;

TTokens Tokens(QStringView w)
{
    TTokens tokens;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const TKind kind = KindOf(w[i]);
        if (!tokens.empty() && kind != TKind::Mark && tokens.back().kind == kind &&
            tokens.back().from + tokens.back().size == i)
            ++tokens.back().size;
        else
            tokens.push_back({i, 1, kind});
    }
    return tokens;
}

class TDateWords {
public:
    explicit TDateWords(const QString& w) : FText(w), FTokens(Tokens(w)) {}

    QString InEnglish();

private:
    QStringView Text(qsizetype k) const
    {
        return QStringView(FText).mid(FTokens[k].from, FTokens[k].size);
    }
    bool Is(qsizetype k, TKind kind) const
    {
        return k >= 0 && k < qsizetype(FTokens.size()) && FTokens[k].kind == kind;
    }
    bool IsMark(qsizetype k, QChar mark) const { return Is(k, TKind::Mark) && Text(k) == mark; }
    bool IsPartSeparator(qsizetype k) const { return IsMark(k, u'-') || IsMark(k, u'/'); }
    qsizetype SkipSpace(qsizetype k, int step) const { return Is(k, TKind::Space) ? k + step : k; }
    bool IsDay(qsizetype k) const;
    bool IsOrdinal(qsizetype k) const;
    bool IsFiller(qsizetype k) const;
    qsizetype DayBefore(qsizetype month);
    bool DayAfter(qsizetype month) const;
    void JoinBrokenOrdinals();
    bool NumberedMonth(qsizetype k);
    void Drop(qsizetype k) { FDropped[k] = true; }

    const QString& FText;
    TTokens FTokens;
    QVarLengthArray<bool, 24> FDropped;
    QVarLengthArray<const char16_t*, 24> FReplaced;
};

// 1-31, printed with one or two digits.
bool TDateWords::IsDay(qsizetype k) const
{
    if (!Is(k, TKind::Digits) || FTokens[k].size > 2)
        return false;
    const int day = Text(k).toInt();
    return day >= 1 && day <= 31;
}

// "1ST", "2ND", "3RD", "4TH", the French "1ER" / "1RE" and the Iberian "1º" / "1ª".
bool TDateWords::IsOrdinal(qsizetype k) const
{
    static const QStringView suffixes[] = {u"ST", u"ND", u"RD", u"TH", u"ER", u"RE", u"º", u"ª"};
    if (!Is(k, TKind::Letters) || !Is(k - 1, TKind::Digits))
        return false;
    const QStringView text = Text(k);
    return std::find(std::begin(suffixes), std::end(suffixes), text) != std::end(suffixes);
}

// "12 DE MARZO DE 2024", "12 DEL MES"...: the Spanish and Portuguese "de" around a month.
bool TDateWords::IsFiller(qsizetype k) const
{
    return Is(k, TKind::Letters) && (Text(k) == u"DE" || Text(k) == u"DEL");
}

// The day before a month name ("14 FÉVR.", "1ER MARS", "12. MÄRZ", "12 DE MARZO"), its ordinal
// suffix, dot and filler dropped; -1 when none.
qsizetype TDateWords::DayBefore(qsizetype month)
{
    qsizetype k = SkipSpace(month - 1, -1);
    qsizetype filler = -1;
    if (IsFiller(k)) {
        filler = k;
        k = SkipSpace(k - 1, -1);
    }
    qsizetype dot = -1;
    if (IsMark(k, u'.') && Is(k + 1, TKind::Space)) {
        dot = k;
        --k;
    } else if (IsPartSeparator(k)) {
        k = SkipSpace(k - 1, -1); // "12-OKT-2024", "12/SET/2024" keep their separators
    }
    qsizetype ordinal = -1;
    if (IsOrdinal(k)) {
        ordinal = k;
        --k;
    }
    if (!IsDay(k))
        return -1;
    for (const qsizetype dropped : {filler, dot, ordinal}) {
        if (dropped >= 0)
            Drop(dropped);
    }
    return k;
}

// "MEI 3", "FÉVR. 14, 2024", "OKT-12": a day after the name.
bool TDateWords::DayAfter(qsizetype month) const
{
    qsizetype k = month + 1;
    if (IsMark(k, u'.') || IsPartSeparator(k))
        ++k;
    return IsDay(SkipSpace(k, 1));
}

// "1 1TH": a one-digit day printed apart from the digit its suffix belongs to.
void TDateWords::JoinBrokenOrdinals()
{
    for (qsizetype k = 0; k + 3 < qsizetype(FTokens.size()); ++k) {
        if (Is(k, TKind::Digits) && FTokens[k].size == 1 && Is(k + 1, TKind::Space) &&
            Is(k + 2, TKind::Digits) && FTokens[k + 2].size == 1 && IsOrdinal(k + 3) &&
            !Is(k - 1, TKind::Digits) && !IsMark(k - 1, u'.') && !IsMark(k - 1, u'/'))
            Drop(k + 1);
    }
}

// "2024年1月5日", "1月5日": a month written as its number and a mark, the year and the day
// marked too; the marks go, the month becomes its English abbreviation ("2024JAN5").
bool TDateWords::NumberedMonth(qsizetype k)
{
    if (!Is(k, TKind::Letters) || !Is(k - 1, TKind::Digits) || !IsDay(k + 1))
        return false;
    const int month = TMonthNames::MonthOf(Text(k - 1).toString().append(Text(k)));
    if (month == 0)
        return false;
    FReplaced[k - 1] = kEnglish[month - 1];
    Drop(k);
    if (Is(k - 2, TKind::Letters) && Text(k - 2) == u"年" && Is(k - 3, TKind::Digits))
        Drop(k - 2);
    if (Is(k + 2, TKind::Letters) && Text(k + 2) == u"日")
        Drop(k + 2);
    return true;
}

QString TDateWords::InEnglish()
{
    const qsizetype count = qsizetype(FTokens.size());
    FDropped.resize(count);
    std::fill(FDropped.begin(), FDropped.end(), false);
    FReplaced.resize(count);
    std::fill(FReplaced.begin(), FReplaced.end(), nullptr);
    JoinBrokenOrdinals();
    for (qsizetype k = 0; k < count; ++k) {
        if (NumberedMonth(k))
            continue;
        if (!Is(k, TKind::Letters) || FTokens[k].size < 3)
            continue;
        const TMonthWord word = LookUp(Text(k));
        if (word.month == 0 || word.englishFullName || (DayBefore(k) < 0 && !DayAfter(k)))
            continue;
        // "JAN 5" stands as it is.
        if (Text(k) != QStringView(kEnglish[word.month - 1]))
            FReplaced[k] = kEnglish[word.month - 1];
        // "FÉVR. 24": the abbreviation's dot, not one between parts ("JAN.05.2021"); and
        // "DE 2024" after the name.
        const bool closingDot = IsMark(k + 1, u'.') && (k + 2 == count || Is(k + 2, TKind::Space));
        if (closingDot)
            Drop(k + 1);
        const qsizetype after = closingDot ? k + 2 : k + 1;
        if (Is(after, TKind::Space) && IsFiller(after + 1)) {
            Drop(after + 1);
            Drop(after + 2);
        }
    }
    const bool changed = std::find(FDropped.begin(), FDropped.end(), true) != FDropped.end() ||
                         std::any_of(FReplaced.begin(), FReplaced.end(),
                                     [](const char16_t* english) { return english != nullptr; });
    if (!changed)
        return FText;
    QString result;
    result.reserve(FText.size());
    for (qsizetype k = 0; k < count; ++k) {
        if (FReplaced[k])
            result += QStringView(FReplaced[k]);
        else if (!FDropped[k])
            result += Text(k);
    }
    return result.simplified();
}

} // namespace

QString TMonthNames::InEnglish(const QString& w)
{
    // Digits and marks alone ("01/05/2021") hold no month name.
    if (std::none_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); }))
        return w;
    return TDateWords(w).InEnglish();
}
