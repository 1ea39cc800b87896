// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/FontMapCheck.h"

namespace {

// Fewer differing codes than this are a map's own choices, not a wrong map.
constexpr int kMinDifferences = 3;

// The kind of a punctuation or blank that fonts spell in several ways; 0 for any other.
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

bool Agree(const QString& encoding, const QString& map)
{
    if (encoding == map || encoding.normalized(QString::NormalizationForm_KC) ==
                               map.normalized(QString::NormalizationForm_KC))
        return true;
    const int kind = Kind(encoding);
    return kind != 0 && kind == Kind(map);
}

} // namespace

bool IsPlainlyWrongMap(const std::vector<TCodeReading>& readings)
{
    int compared = 0;
    int differing = 0;
    for (const TCodeReading& reading : readings) {
        if (reading.encoding.isEmpty() || reading.map.isEmpty())
            continue;
        ++compared;
        if (!Agree(reading.encoding, reading.map))
            ++differing;
    }
    return differing >= kMinDifferences && 2 * differing > compared;
}
