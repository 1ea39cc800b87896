// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/AccountTitle.h"

#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"

#include <QRegularExpression>

// Splits an account heading into name and number. The text must first start with a known account
// word; then the first digit group with enough digits wins, and whatever precedes it becomes the
// name.
TAccountTitle TAccountTitle::Read(const QString& text)
{
    if (!WordMatch::StartsWithWord(text, TStatementVocabulary::AccountTitleWords()))
        return {};
    // The number, after what introduces it ("n°", "No.", "#", ":"); digits may be grouped by
    // dashes or spaces ("0001 2345 678").
    static const QRegularExpression number(
        QStringLiteral(R"((?:\s|^)(?:(?:n[°º]|no\.?|nr\.?|number|numéro|numero|#)\s*:?\s*|:\s*)?)"
                       R"((\d[\d\- ]*\d)(?=\s|$|\)))"),
        QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString digits = match.captured(1);
        // Only spaces go: "0001 2345 678" becomes "00012345678", but "1234-5678" keeps its dash,
        // which the count below ignores.
        digits.remove(u' ');
        // Shorter groups, such as a year, are passed over and the search goes on.
        if (std::count_if(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }) < 5)
            continue;
        return {text.left(match.capturedStart()).trimmed(), digits};
    }
    return {};
}
