// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/IntegerText.h"

#include <limits>

std::optional<int> ReadInteger(const QString& s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // An empty text, spaces alone or a lone sign end here; otherwise they would read as 0.
    if (i == n)
        return std::nullopt;
    qint64 value = 0;
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however many digits follow.
        if (value > limit)
            return std::nullopt;
    }
    return int(negative ? -value : value);
}

int ReadIntegerOr(const QString& s, int fallback)
{
    return ReadInteger(s).value_or(fallback);
}
