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

// How much of `text` reads like the text statements print: the share of its letters and digits
// that stand in plausibly shaped words. The runs between blanks, signs and brackets at their ends
// taken off, are cut into words at the marks that join words (". , / - : ' & @ +"); a run holding
// any other mark ("_uchung") is implausible. A word of digits, one of letters written lower case,
// upper case or capitalised with no run of five consonants, upper-case letters followed by
// digits ("DE89") and digits followed by one or two letters ("1st", "12a") are plausible; letters
// mixed with digits otherwise ("02K04K20NS"), a case change inside a word ("hontoauszugW") and
// vowelless runs ("OTKMRK") are not. 0 for a text without letters or digits.
double PlausibleShare(const QString& text);

// Whether the drawn codes of a font read far more plausibly by its encoding than by its map:
// enough letters and digits to judge, and a plausible share that beats the map's by a margin a
// few odd words of a real text do not make up.
bool ReadsFarBetter(const QString& byEncoding, const QString& byMap);
