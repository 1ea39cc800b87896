// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/MatchHelper.h"

#include "recognition/TextSearch.h"

#include <QHash>

#include <algorithm>

namespace {

// Characters a compared value loses: punctuation and currency signs that statements print
// around the same words ("Trans. Date", "Amount ($)", "Debit/Credit").
bool IsIgnoredInValue(QChar c)
{
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'-':
    case u'#':
    case u'\'':
    case u'`':
    case 0x20AC: // €
    case 0x00A3: // £
    case 0x00A5: // ¥
    case 0x00C2: // Â, left over from a UTF-8 sign read as Latin-1
    case 0x2122: // ™
    case 0x00AE: // ®
        return true;
    default:
        return false;
    }
}

// "Payment Status" must not read as PAYMENTS once the spaces are gone: the space of every
// "payment s" (any case) becomes "_". Looked for from the spaces, which few values hold.
void KeepPaymentStatusApart(QString& value)
{
    static constexpr QStringView paymentS = u"payment s";
    constexpr qsizetype spaceAt = 7;
    for (qsizetype space = value.indexOf(u' ', spaceAt); space >= 0;
         space = value.indexOf(u' ', space + 1)) {
        const qsizetype start = space - spaceAt;
        if (start + paymentS.size() <= value.size() &&
            QStringView(value)
                    .sliced(start, paymentS.size())
                    .compare(paymentS, Qt::CaseInsensitive) == 0)
            value[space] = u'_';
    }
}

// How many characters of `value` PrepareValue keeps before upper-casing.
qsizetype KeptLength(QStringView value)
{
    return std::count_if(value.begin(), value.end(),
                         [](QChar c) { return c != u' ' && !IsIgnoredInValue(c); });
}

// Above this many distinct comma texts the per-thread cache starts afresh; the program's own
// lists are far fewer, so only callers building lists on the fly ever reach it.
constexpr qsizetype kKeywordCacheLimit = 4096;

} // namespace

QStringList SplitCommaText(const QString& commaText)
{
    QStringList items;
    const qsizetype n = commaText.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && commaText[i].unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (commaText[i] == u'"') {
            ++i;
            while (i < n) {
                if (commaText[i] == u'"') {
                    if (i + 1 < n && commaText[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += commaText[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && commaText[i].unicode() > u' ' && commaText[i] != u',')
                ++i;
            item = commaText.mid(start, i - start);
        }
        items << item;
        skipBlanks();
        if (i < n && commaText[i] == u',') {
            if (i + 1 == n)
                items << QString();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

TKeywordList::TKeywordList(const QString& commaText) : m_text(commaText)
{
    QString prepared = commaText.toUpper();
    prepared.remove(u' ');
    prepared.remove(u'.');
    m_keywords = SplitCommaText(prepared);
    for (const QString& keyword : std::as_const(m_keywords)) {
        m_longest = std::max(m_longest, keyword.size());
        m_letters.append(LetterMask(keyword));
    }
}

const TKeywordList& TKeywordList::Cached(const QString& commaText)
{
    thread_local QHash<QString, TKeywordList> cache;
    auto it = cache.constFind(commaText);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= kKeywordCacheLimit)
        cache.clear();
    return *cache.insert(commaText, TKeywordList(commaText));
}

QString TMatchHelper::PrepareValue(const QString& sValue)
{
    // Asked for every keyword test of every row. Titles and words upper case already are shared
    // as they are; others are filled through a buffer in one pass that also upper-cases ASCII
    // letters, and only a text with other characters goes through toUpper.
    const bool prepared = std::all_of(sValue.begin(), sValue.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 && u != u' ' && (u < u'a' || u > u'z') && !IsIgnoredInValue(c);
    });
    if (prepared)
        return sValue;
    QString value(sValue.size(), Qt::Uninitialized);
    QChar* out = value.data();
    bool ascii = true;
    for (const QChar c : sValue) {
        if (IsIgnoredInValue(c))
            continue;
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            *out++ = QChar(u - (u'a' - u'A'));
        } else {
            ascii = ascii && u < 0x80;
            *out++ = c;
        }
    }
    value.truncate(out - value.constData());
    if (value.size() > 5)
        KeepPaymentStatusApart(value);
    value.remove(u' ');
    return ascii ? value : std::move(value).toUpper();
}

bool TMatchHelper::Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue)
{
    return Match(sValue, TKeywordList::Cached(MatchesAsString), HasToBeExact, HastoStartWith,
                 ExtraValue);
}

bool TMatchHelper::Match(const QString& sValue, const TKeywordList& Matches, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue)
{
    // Upper-casing never shortens a text, so a value keeping more characters than the longest
    // keyword has cannot equal one; most values of a page are told so without preparing them.
    if (HasToBeExact && ExtraValue.isEmpty() && KeptLength(sValue) > Matches.LongestKeyword())
        return false;
    // Preparing an ASCII value drops no letter and adds none, so its letters are known before:
    // a value lacking a letter of every keyword is told so without preparing it. Upper-casing
    // other scripts may give ASCII letters ("ı" becomes "I"), so those values are prepared first.
    const quint64 rawLetters = LetterMask(sValue);
    const bool ascii = (rawLetters >> 63) == 0;
    if (ascii && ExtraValue.isEmpty() &&
        std::none_of(Matches.KeywordLetters().begin(), Matches.KeywordLetters().end(),
                     [rawLetters](quint64 letters) { return MayHold(rawLetters, letters); }))
        return false;
    const QString value = PrepareValue(sValue);
    // Tried against every keyword of long lists for every title and word of a page: a keyword
    // longer than the value, with a letter the value lacks or starting otherwise, is passed over
    // before any search.
    const quint64 valueLetters = ascii ? rawLetters : LetterMask(value);
    auto passes = [&](const QString& keyword, quint64 keywordLetters) {
        if (!MayHold(valueLetters, keywordLetters) || keyword.size() > value.size() ||
            keyword.isEmpty())
            return false;
        if (HasToBeExact)
            return value == keyword;
        if (HastoStartWith)
            return value.front() == keyword.front() && value.startsWith(keyword);
        return FindText(value, keyword) >= 0;
    };
    const QStringList& keywords = Matches.Keywords();
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        if (passes(keywords[i], Matches.KeywordLetters()[i]))
            return true;
    }
    if (!ExtraValue.isEmpty()) {
        const QString extra = ExtraValue.toUpper();
        if (!Matches.Contains(extra) && passes(extra, LetterMask(extra)))
            return true;
    }
    return false;
}

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString,
                            bool HasToBeExact, bool HastoStartWith, const QString& ExtraValue,
                            QStringList* ExcludeList, const QString& NegativeMatch,
                            bool NegativeMatchStart, bool dry)
{
    return MatchList(list, TKeywordList::Cached(MatchesAsString), HasToBeExact, HastoStartWith,
                     ExtraValue, ExcludeList, TKeywordList::Cached(NegativeMatch),
                     NegativeMatchStart, dry);
}

int TMatchHelper::MatchList(const QStringList& list, const TKeywordList& Matches, bool HasToBeExact,
                            bool HastoStartWith, const QString& ExtraValue,
                            QStringList* ExcludeList, const TKeywordList& NegativeMatch,
                            bool NegativeMatchStart, bool dry)
{
    int found = -1;
    QString foundHeader;
    for (qsizetype i = 0; i < list.size() && found < 0; ++i) {
        // Asked for every role of every table, a dozen times over the same titles: matching
        // ignores the case of ASCII letters, so an ASCII title is compared without an upper-cased
        // copy. Upper-casing other letters may give ignored characters ("â" becomes "Â").
        const bool ascii =
            std::all_of(list[i].begin(), list[i].end(), [](QChar c) { return c.unicode() < 0x80; });
        const QString header = ascii ? list[i] : list[i].toUpper();
        if (ExcludeList && ExcludeList->contains(header, Qt::CaseInsensitive))
            continue;
        if (!NegativeMatch.Keywords().isEmpty() &&
            Match(header, NegativeMatch, false, NegativeMatchStart))
            continue;
        // "Amount#2" (a repeated column title numbered by the table) is compared as AMOUNT.
        QString compared = header;
        const qsizetype hash = header.indexOf(u'#');
        if (hash >= 0) {
            bool isNumber = false;
            header.mid(hash + 1).toInt(&isNumber);
            if (isNumber)
                compared = header.left(hash).trimmed();
        }
        if (Match(compared, Matches, HasToBeExact, HastoStartWith, ExtraValue)) {
            found = int(i);
            foundHeader = header.toUpper();
        }
    }
    if (found >= 0 && ExcludeList && !dry)
        ExcludeList->append(foundHeader);
    return found;
}

QString NormalizeSymbols(const QString& s)
{
    auto replacement = [](QChar c) -> QChar {
        switch (c.unicode()) {
        case 0x00B7: // MIDDLE DOT
        case 0x2022: // BULLET
            return u'-';
        case 0x2018: // LEFT SINGLE QUOTATION MARK
            return u'\'';
        default:
            return QChar();
        }
    };
    // Most texts hold none of the three: return the shared text instead of detaching a copy.
    QString result = s;
    const QChar* begin = s.constData();
    for (const QChar* c = begin; c != begin + s.size(); ++c) {
        // All three lie above U+00B6; most text is below.
        if (c->unicode() < 0x00B7)
            continue;
        const QChar r = replacement(*c);
        if (!r.isNull())
            result[c - begin] = r;
    }
    return result;
}
