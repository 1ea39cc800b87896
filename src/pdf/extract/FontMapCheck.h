// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// What one character code of a simple font reads as: by the glyph its declared encoding names,
// and by the font's ToUnicode map.
struct TCodeReading {
    QString encoding;
    QString map;
};

// Whether a ToUnicode map is plainly wrong for a simple font whose program is not embedded. Such a
// font is drawn with the glyphs its declared encoding names, so a map that reads most of those
// codes as other characters ("mostbank" for "Postbank", "OTKMRK" for "27.05.") describes some
// other font. A ligature spelt out, or a typographic dash, quote or space for the plain one,
// agrees with the encoding. Codes that either reading leaves empty are not compared.
bool IsPlainlyWrongMap(const std::vector<TCodeReading>& readings);
