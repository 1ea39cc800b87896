// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/FontMapCheck.h"

#include <QRegularExpression>

#include <utility>

namespace {

// The kind of a blank, dash or quote that fonts spell in several ways; 0 for any other.
int Kind(const QString& text)
{
    if (text.size() != 1)
        return 0;
    const QChar c = text.front();
    if (c.isSpace())
        return 1;
    if (c.category() == QChar::Punctuation_Dash || c == QChar(0x2212) || c == QChar(0x00AD))
        return 2;
    switch (c.unicode()) {
    case u'\'':
    case u'`':
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x00B4:
        return 3;
    case u'"':
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
        return 4;
    default:
        return 0;
    }
}

// Fewer letters and digits than this say nothing about a font's text.
constexpr int kMinJudged = 8;
// A wrong map makes at least this share of a text implausible, and at least this many times the
// share the encoding does: a real text has a few odd words (codes, names) either way.
constexpr double kWrongShare = 0.2;
constexpr double kTimes = 2;
constexpr int kConsonantRun = 5;

bool IsVowel(QChar c)
{
    const QString base = c.decomposition().isEmpty() ? QString(c) : c.decomposition().left(1);
    return QStringLiteral("aeiouyAEIOUY").contains(base);
}

bool IsPlausibleWord(const QString& word)
{
    qsizetype letters = 0;
    qsizetype upper = 0;
    qsizetype leadingDigits = 0;
    while (leadingDigits < word.size() && word[leadingDigits].isDigit())
        ++leadingDigits;
    qsizetype leadingLetters = 0;
    while (leadingLetters < word.size() && word[leadingLetters].isLetter())
        ++leadingLetters;
    int consonants = 0;
    for (const QChar c : word) {
        if (!c.isLetter()) {
            consonants = 0;
            continue;
        }
        ++letters;
        upper += c.isUpper() ? 1 : 0;
        consonants = IsVowel(c) ? 0 : consonants + 1;
        if (consonants >= kConsonantRun)
            return false;
    }
    if (letters == 0)
        return true;
    if (leadingDigits > 0) // "1st", "12a"
        return leadingDigits + letters == word.size() && letters <= 2;
    if (leadingLetters < word.size()) { // "DE89": upper-case letters, then only digits
        if (upper != letters)
            return false;
        for (qsizetype i = leadingLetters; i < word.size(); ++i)
            if (!word[i].isDigit())
                return false;
        return true;
    }
    const bool capitalised = word.front().isUpper() && upper == 1;
    return upper == 0 || upper == letters || capitalised;
}

// Signs, brackets and quotes that stand around words ("(SWIFT)", "+968,00", "12%").
bool IsEdge(QChar c)
{
    return QStringLiteral(".,;:!?\"'()[]+-*%/").contains(c) ||
           c.category() == QChar::Symbol_Currency || Kind(QString(c)) != 0;
}

// Marks that join the words of one run ("27.05.", "Gutschr.SEPA", "direkt@postbank.de",
// "Profit’s").
bool IsJoin(QChar c)
{
    return QStringLiteral(".,/-:'&@+").contains(c) || Kind(QString(c)) > 1;
}

// Letters and digits in `text` and how many of them stand in plausible words. A run between
// blanks holding any other mark ("_uchung", "sorgang^") is implausible as a whole.
std::pair<int, int> Judge(const QString& text)
{
    int judged = 0;
    int plausible = 0;
    for (const QString& run :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        qsizetype first = 0;
        qsizetype last = run.size();
        while (first < last && IsEdge(run[first]))
            ++first;
        while (last > first && IsEdge(run[last - 1]))
            --last;
        const QString core = run.mid(first, last - first);
        int letters = 0;
        bool marked = false;
        for (const QChar c : core) {
            letters += c.isLetterOrNumber() ? 1 : 0;
            marked = marked || !(c.isLetterOrNumber() || IsJoin(c));
        }
        judged += letters;
        if (marked)
            continue;
        QString word;
        for (const QChar c : core + u' ') {
            if (c.isLetterOrNumber()) {
                word += c;
                continue;
            }
            plausible += IsPlausibleWord(word) ? int(word.size()) : 0;
            word.clear();
        }
    }
    return {judged, plausible};
}

} // namespace

double PlausibleShare(const QString& text)
{
    const auto [judged, plausible] = Judge(text);
    return judged == 0 ? 0 : double(plausible) / judged;
}

bool ReadsFarBetter(const QString& byEncoding, const QString& byMap)
{
    const double byMapOdd = 1 - PlausibleShare(byMap);
    return Judge(byEncoding).first >= kMinJudged && byMapOdd >= kWrongShare &&
           (1 - PlausibleShare(byEncoding)) * kTimes <= byMapOdd;
}
