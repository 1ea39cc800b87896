// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A keyword list given as comma text ("DATE","POSTING DATE",...), prepared once for matching:
// upper-cased, spaces and dots removed, split at commas with double quotes delimiting keywords.
class TKeywordList {
public:
    TKeywordList() = default;
    explicit TKeywordList(const QString& commaText);

    // The prepared list for a comma text, kept in a per-thread cache so that callers passing the
    // same literal again do not pay for the preparation.
    static const TKeywordList& Cached(const QString& commaText);

    const QString& Text() const { return m_text; }
    const QStringList& Keywords() const { return m_keywords; }
    bool Contains(const QString& keyword) const { return m_keywords.contains(keyword); }
    qsizetype LongestKeyword() const { return m_longest; }
    // LetterMask of each keyword, in the order of Keywords().
    const QList<quint64>& KeywordLetters() const { return m_letters; }

private:
    QString m_text;
    QStringList m_keywords;
    QList<quint64> m_letters;
    qsizetype m_longest = 0;
};

// Splits comma text the way statement keyword lists are written: items end at a comma (or a
// control character or space), a double-quoted item may hold commas and "" stands for a quote.
QStringList SplitCommaText(const QString& commaText);

// Matches texts against keyword lists ignoring case, spaces, punctuation and currency signs.
class TMatchHelper {
public:
    static bool Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
                      bool HastoStartWith, const QString& ExtraValue = QString());
    static bool Match(const QString& sValue, const TKeywordList& Matches, bool HasToBeExact,
                      bool HastoStartWith, const QString& ExtraValue = QString());

    // Index of the first header in `list` that matches, or -1. Unless `dry`, the header found is
    // added (upper-cased) to `ExcludeList` so that later calls no longer consider it.
    static int MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                         const QString& NegativeMatch, bool NegativeMatchStart, bool dry);
    static int MatchList(const QStringList& list, const TKeywordList& Matches, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                         const TKeywordList& NegativeMatch, bool NegativeMatchStart, bool dry);

    // The value as it is compared: punctuation, currency signs and spaces removed, upper-cased.
    static QString PrepareValue(const QString& sValue);
};

// MIDDLE DOT and BULLET become "-", LEFT SINGLE QUOTATION MARK becomes "'".
QString NormalizeSymbols(const QString& s);
