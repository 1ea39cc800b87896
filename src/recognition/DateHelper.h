// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What date recognition knows whatever a conversion has learnt: month names in English, in the
// languages statements use and in the regional settings, and the three day/month orders. The
// reading of date texts, which depends on what a conversion has learnt, is TDateContext's.
//
// Date orders are the texts "m/d/y", "d/m/y" and "y/m/d"; only the first letter of a format
// given by a caller counts ("M/D/Y", "dd.MM.yyyy" and "Y-M-D" all select an order).
class TDateHelper {
public:
    // Month number 1-12 of a month name or its beginning ("SEPT", "septiembre"), or 0. At least
    // three characters; English and the regional settings' month names.
    static int LocateMonth(const QString& s);
    static bool HasMonth(const QString& s);
    // `s` with Afrikaans, Portuguese, Spanish, French and German month names replaced by English
    // ones (the first occurrence of each name, ignoring case, anywhere in the text).
    static QString MonthToEnglish(const QString& s);
    // The number of rows MonthToEnglish applies.
    static int MonthTranslationCount();
    // True when `s`, ignoring case, punctuation and spaces, is one of JAN ... DEC.
    static bool IsMonthAbbreviation(const QString& s);

    // A user's format text made safe for date formatting: D, M and Y are kept, every other
    // character is quoted ("YYYY-MM-DD" gives YYYY"-"MM"-"DD).
    static QString NormalizeDateFormat(const QString& s);

    // "m/d/y", "d/m/y", "y/m/d".
    static const QStringList& GetDefaultDateFormats();
    // Index 0-2 of the order that `aShortDateFormat` begins with, or -1 (also for an empty
    // text).
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    // Entry `i` of `list` (nullptr: the default formats); below 0 counts as 0, past the end
    // gives an empty text.
    static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
};
