// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Month names and their abbreviations in the languages statements are printed in: English,
// Dutch, French, German, Spanish, Italian, Portuguese, Polish, Swedish, Danish, Norwegian and
// Japanese (its numbered months, "1月"), as
// every regional variant of these languages writes them ("mrt", "févr.", "Jän.", "marca"), and
// the names of the user's regional settings.
class TMonthNames {
public:
    // Month 1-12 that `word` names, or 0. Case, accents and a closing dot are ignored ("FEVR",
    // "févr.", "Févr" all give 2). The regional settings' names come first, then English, then
    // the other languages.
    static int MonthOf(QStringView word);
    // `word` as the table compares it: case-folded, accents and dots dropped.
    static QString Key(QStringView word);

    // An upper-cased date text with the month names written as English abbreviations (but the
    // full English names, which date reading takes as it always has: "January 5 2021" stays no
    // date, the full name being no abbreviation), so that it reads as English dates do: "14 FÉVR.
    // 24" gives "14 FEB 24", "12 DE MARZO DE 2024" "12 MAR 2024", "1ER MARS" "1 MAR", "12. MÄRZ
    // 2024" "12 MAR 2024". A name is taken only beside a day number ("12-OKT-2024" too), since many
    // are words as well
    // ("MAI", "SET", "OUT").
    // "2024年1月5日" gives "2024JAN5". "1 1TH MAR": a day broken before its ordinal suffix is
    // joined again.
    static QString InEnglish(const QString& w);
};
