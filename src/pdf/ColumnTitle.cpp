// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/ColumnTitle.h"

#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/CurrencyList.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using V = TStatementVocabulary;
using namespace WordMatch;

namespace {

// `fullmatch` takes precedence: when it is set, `start` is passed on as false, so the two modes
// are not asked for together.
bool MatchInMode(const QString& s, const TKeywordList& words, bool fullmatch, bool start)
{
    return TMatchHelper::Match(s, words, fullmatch, !fullmatch && start);
}

// "DESCRIPTION" alone names the date and the description column of a two-column layout.
bool ShortDescriptionTitle(const QString& s, bool fullmatch)
{
    // Holds in the exact pass alone. The looser passes would find these words inside ordinary
    // description titles.
    return fullmatch && IsWord(s, V::ShortDescriptionWords()) && !HasWord(s, V::DateColumnWords());
}

bool DateTitle(const QString& s, bool fullmatch, bool start)
{
    if (fullmatch)
        return IsWord(s, V::DateHeaderWords());
    if (start)
        return StartsWithWord(s, V::DateStartWords());
    return HasWord(s, V::DateColumnWords());
}

// Tries the kinds in a fixed order and returns the first that matches, or 0 when none does in this
// mode.
int HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start)
{
    // 24 is 16 + 8, so one title fills both the date and the description bit in `HeaderMap`.
    if (ShortDescriptionTitle(s, fullmatch))
        return 24;
    if (DateTitle(s, fullmatch, start))
        return 16;
    struct TColumnCode {
        const TKeywordList& (*words)();
        int code;
    };
    // Order decides when a title matches several lists. 6 is 4 + 2, so an amount title counts as
    // debit and credit at once: date 16, description 8 and amount 6 give 30, past the 25 that
    // `HeaderComplete` asks for, while a balance instead gives exactly 25 and is not enough.
    static const TColumnCode codes[] = {{&V::DebitHeaderWords, 2},
                                        {&V::CreditHeaderWords, 4},
                                        {&V::AmountHeaderWords, 6},
                                        {&V::BalanceHeaderWords, 1},
                                        {&V::DescriptionCheckTypeWords, 8}};
    for (const TColumnCode& c : codes) {
        if (MatchInMode(s, c.words(), fullmatch, start))
            return c.code;
    }
    return 0;
}

// Exact first, so that "DEBIT AMOUNT" is a debit and not an amount title.
int Code(const QString& s)
{
    if (const int code = HeaderTextMapPrecise(s, true, true))
        return code;
    // Reached when no kind matched exactly. Every kind is tried at the start of the title before
    // any is tried further in, so the opening word outweighs a later one.
    if (const int code = HeaderTextMapPrecise(s, false, true))
        return code;
    return HeaderTextMapPrecise(s, false, false);
}

TColumnTitle Read(const QString& s)
{
    TColumnTitle t;
    t.code = Code(s);
    const bool reference = HasWord(s, V::ReferenceHeaderWords());
    const bool description = HasWord(s, V::DescriptionHeaderWords());
    const bool date = IsWord(s, V::DateHeaderWords()) || StartsWithWord(s, V::DateStartWords()) ||
                      HasWord(s, V::DateColumnWords());
    // A reference or description word overrules the date, so a title can carry code 16 and still
    // not be a date column. `AdjustLineToHeader` goes by these flags, not by the code.
    t.dateColumn = date && !reference && !description;
    t.amountColumn =
        !t.dateColumn && HasWord(s, V::MoneyHeaderWords()) && !description && !reference;
    t.amountWord = IsWord(s, V::AmountHeaderWords());
    t.descriptionWord = IsWord(s, V::DescriptionHeaderWords());
    t.balanceWord = IsWord(s, V::BalanceHeaderWords());
    t.amountOrBalance = HasWord(s, V::AmountBalanceWords());
    t.columnWord = HasWord(s, V::ColumnWords());
    t.memo = StartsWithWord(s, V::DescriptionHeaderWords());
    return t;
}

bool IsCurrencyCode(const QString& s)
{
    // Built on the first call and kept. The lookup is exact, which is why `IsUnit` upper-cases the
    // letters first.
    static const QSet<QString> codes = [] {
        const QStringList offered = TCurrencyList::OfferedCodes();
        return QSet<QString>(offered.begin(), offered.end());
    }();
    return codes.contains(s);
}

// "($)", "EUR", "(€)", "HK$", "S$", "kr": a currency printed beside a title.
bool IsUnit(const QString& token)
{
    QString letters;
    bool sign = false;
    for (const QChar c : token) {
        if (c.category() == QChar::Symbol_Currency)
            sign = true;
        else if (c.isLetter())
            letters += c.toUpper();
        else if (c != u'.')
            return false;
    }
    // No letters: "$" is a unit, a lone "." is not.
    if (letters.isEmpty())
        return sign;
    // "HK$" passes with two letters and a sign; "kr." passes because dots are skipped and "KR" is
    // left.
    return IsCurrencyCode(letters) || (sign && letters.size() <= 2) || letters == u"KR" ||
           letters == u"ZŁ";
}

// A statement has a few dozen distinct titles; a bound keeps odd callers from growing it.
constexpr qsizetype kRememberedTitles = 1024;

} // namespace

TColumnTitle TColumnTitle::Of(const QString& text)
{
    // One cache per thread, so lookups need no lock.
    thread_local QHash<QString, TColumnTitle> known;
    const auto it = known.constFind(text);
    if (it != known.cend())
        return *it;
    // Drops the whole cache at the bound. Titles are returned by value, so callers hold nothing
    // that this invalidates.
    if (known.size() >= kRememberedTitles)
        known.clear();
    return *known.insert(text, Read(text));
}

QString TColumnTitle::WithoutUnit(const QString& text)
{
    // Asked of most texts of a page, which are one word: nothing to take off.
    if (std::none_of(text.begin(), text.end(),
                     [](QChar c) { return c.isSpace() || c == u'(' || c == u'['; }))
        return text;
    // "Beløb (kr.)" reaches here as "Beløb (kr )" once the dots of titles are spaces.
    static const QRegularExpression gaps(QStringLiteral(R"([\s()\[\]]+)"));
    QStringList tokens = text.split(gaps, Qt::SkipEmptyParts);
    // The size check keeps at least one token. A unit in front is looked for only when none stands
    // at the end.
    if (tokens.size() > 1 && IsUnit(tokens.back())) {
        tokens.removeLast();
        // "in EUR", "en €", "em R$", "w PLN"
        static const QStringList into = {QStringLiteral("in"), QStringLiteral("en"),
                                         QStringLiteral("em"), QStringLiteral("w")};
        // "Belastung in EUR" has become "Belastung in" here and ends as "Belastung".
        if (tokens.size() > 1 && into.contains(tokens.back(), Qt::CaseInsensitive))
            tokens.removeLast();
    } else if (tokens.size() > 1 && IsUnit(tokens.front())) {
        tokens.removeFirst();
    }
    // Tokens are rejoined with single spaces and without brackets, even when no unit was removed.
    // Text made of brackets and spaces alone has no tokens and comes back unchanged.
    return tokens.size() > 0 ? tokens.join(u' ') : text;
}

QString TColumnTitle::PlainTitle(const QString& text)
{
    struct TPlain {
        V::TTitleRole role;
        const char* title;
    };
    static const TPlain plain[] = {{V::TTitleRole::Date, "DATE"},
                                   {V::TTitleRole::ValueDate, "VALUE DATE"},
                                   {V::TTitleRole::Description, "DESCRIPTION"},
                                   {V::TTitleRole::Debit, "DEBIT"},
                                   {V::TTitleRole::Credit, "CREDIT"},
                                   {V::TTitleRole::Amount, "AMOUNT"},
                                   {V::TTitleRole::Balance, "BALANCE"}};
    const QString title = WithoutUnit(text);
    for (const TPlain& p : plain) {
        // The role is looked up without the unit, but the check against the known titles uses the
        // text as printed. The first role that matches ends the search, whichever result it gives.
        if (IsWord(title, V::TitleWords(p.role)))
            return IsWord(text, V::AllHeaderWords()) ? QString() : QString::fromLatin1(p.title);
    }
    return QString();
}
