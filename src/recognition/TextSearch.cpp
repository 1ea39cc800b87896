// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/TextSearch.h"

#include <string_view>

// Compares UTF-16 units exactly, case included, and offers a letter mask to rule words out
// beforehand; an empty `what` is found at 0.
qsizetype FindText(QStringView text, QStringView what)
{
    const std::u16string_view haystack(text.utf16(), size_t(text.size()));
    const size_t at = haystack.find(std::u16string_view(what.utf16(), size_t(what.size())));
    return at == haystack.npos ? -1 : qsizetype(at);
}

quint64 LetterMask(QStringView text)
{
    quint64 mask = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Bit 0 is "a", bit 25 "z": "Cab" sets bits 2, 0 and 1, giving 7. Digits and ASCII marks
        // set none.
        if (u >= u'a' && u <= u'z')
            mask |= quint64(1) << (u - u'a');
        else if (u >= u'A' && u <= u'Z')
            mask |= quint64(1) << (u - u'A');
        else if (u >= 128)
            mask |= quint64(1) << 63;
    }
    return mask;
}
