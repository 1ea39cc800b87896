// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// How much of `text` reads like the text statements print: the share of its letters and digits
// that stand in plausibly shaped words. The runs between blanks, signs and brackets at their ends
// taken off, are cut into words at the marks that join words (". , / - : ' & @ +"); a run holding
// any other mark ("_uchung") is implausible. A word of digits, one of letters written lower case,
// upper case or capitalised with no run of five consonants, upper-case letters followed by
// digits ("DE89") and digits followed by one or two letters ("1st", "12a") are plausible; letters
// mixed with digits otherwise ("02K04K20NS"), a case change inside a word ("hontoauszugW") and
// vowelless runs ("OTKMRK") are not. 0 for a text without letters or digits.
double PlausibleShare(const QString& text);

// Whether the text a simple font draws without its program reads far more plausibly by its
// declared encoding than by its ToUnicode map: enough letters and digits to judge, at least a
// fifth of them implausible by the map, and at least twice as many as by the encoding (a
// real text has a few odd words, codes and names, either way). Such a font is drawn with the glyphs
// its encoding names, so a map that reads them as other characters ("mostbank" for "Postbank",
// "OTKMRK" for "27.05.") describes some other font; a ligature spelt out or a typographic dash or
// quote for the plain one changes too little.
bool ReadsFarBetter(const QString& byEncoding, const QString& byMap);
