// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "recognition/MatchHelper.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

// The three ways statement recognition compares a text with a keyword list: the reduced text
// equals, starts with or contains one of its words.
namespace WordMatch {

inline bool IsWord(const QString& s, const TKeywordList& words)
{
    return TMatchHelper::Match(s, words, true, false);
}

inline bool StartsWithWord(const QString& s, const TKeywordList& words)
{
    return TMatchHelper::Match(s, words, false, true);
}

inline bool HasWord(const QString& s, const TKeywordList& words)
{
    return TMatchHelper::Match(s, words, false, false);
}

// "Page 2 of 5", "Seite 1 von 2", "Page 3": a page number printed at a page's head or foot.
inline bool IsPageNumber(const QString& s)
{
    static const QRegularExpression pageNumber(
        QStringLiteral(R"(^(PAGE|SEITE|PAGINA|PÁGINA)\s+\d+(\s*(OF|VON|DE|/)\s*\d+)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pageNumber.match(s.trimmed()).hasMatch();
}

// Section titles, header candidates and words hold no digits; amounts and dates do.
inline bool HasDigit(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace WordMatch
