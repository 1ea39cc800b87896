#pragma once

#include <QString>
#include <QStringList>

// Turns the date texts that statements print into day values (days since 30 December 1899, the
// time of day as fraction; 0 means no date). Every recognised date carries the time 13:00.
//
// The helper also keeps the process-wide day/month order: the "preferred" order that conversions
// assume and the "confirmed" order that the data has proved (a day of 13 or more that only one
// order can read). After a load, RescanNeeded() tells the caller to adopt the confirmed order
// (SetConfirmedAsPreferredDateFormat) and convert the kept raw date texts again.
//
// Date orders are the texts "m/d/y", "d/m/y" and "y/m/d"; only the first letter of a format
// given by a caller counts ("M/D/Y", "dd.MM.yyyy" and "Y-M-D" all select an order).
//
// All state is unit-wide and used from the user-interface thread only.
class TDateHelper {
public:
    // The date in `s`, tried first in the order `aDateFormat` (empty: the preferred order), then
    // in the other orders. `YearToUse`: 0 takes the unit-wide year to use, -1 demands that the
    // text hold its year, any other value is the year for texts without one. `aDate` is 0 when
    // the result is false, and also for a 29 February that the year lacks (still true).
    static bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat,
                            int YearToUse);
    // ConvertDate in the order GetCurrentDateFormat().
    static bool ConvertDate(const QString& s, double& aDate, int YearToUse);
    // ConvertDate with the year to use, the date discarded. `ignorealphas` has no effect.
    static bool IsDate(const QString& s, bool ignorealphas = false);

    // The first date standing in a longer text ("Posted on 05/01/2021 by ..."); the text must
    // hold the year.
    static bool FindDate(const QString& s, double& d1);
    // A period given as two dates ("From 01/01/2021 to 31/01/2021"). With "to" or "au" one
    // readable date is enough and is copied to the other; both are 0 when the result is false.
    static bool FindDateRange(const QString& s, double& d1, double& d2);
    // A text made of exactly two day-and-month dates: "05 JAN 06 JAN" gives "05 JAN" and
    // "06 JAN". `d1` and `d2` are set only when the result is true.
    static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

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
    // The characters that separate date parts: the regional date separator, "/", "-", "." (while
    // dots are separators) and "'", without duplicates.
    static QStringList GetDateSeparators();
    // Index 0-2 of the order that `aShortDateFormat` (empty: the preferred format) begins with,
    // or -1.
    static int GetDateFormatIndex(const QString& aShortDateFormat = QString());
    // Entry `i` of `list` (nullptr: the default formats); below 0 counts as 0, past the end
    // gives an empty text.
    static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
    // The default format entry of the preferred order.
    static QString GetCurrentDateFormat();

    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();
    // Sets the preferred order (normalised to a default format entry; an unknown first letter
    // selects "m/d/y") and the confirmed order to the same.
    static void SetPreferredDateFormat(const QString& s);
    static void SetConfirmedDateFormat(const QString& s);
    static void SetConfirmedAsPreferredDateFormat();
    // True when the data proved an order other than the preferred one.
    static bool RescanNeeded();

    // Whether "." separates date parts ("13.04.2021"); switching drops the separator list.
    static void ConsiderDotAsSeparator(bool value);
    static bool IsDotConsideredAsSeparator();

    // The current year sets the window of two-digit years (a year is accepted up to 29 years
    // ahead of it).
    static int CurrentYear();
    static void SetCurrentYear(int y);
    // Current year := this year.
    static void InitCurrentYear();

    // The year given to dates printed without one; read and written directly by the workflow
    // and the PDF recognition.
    static int YearToUse();
    static void SetYearToUse(int y);

    // The calendar year now, or the year pinned by SetThisYear.
    static int ThisYear();
    // Pins "this year" (tests); 0 returns to the clock.
    static void SetThisYear(int year);

    // Program start: current year and year to use := this year; preferred order from the
    // regional short date format ("M/D/Y" when that format puts the year first). Happens by
    // itself on first use; call it again once the regional settings are final.
    static void InitDateState();
    // Everything back to the program-start state, "this year" back to the clock (tests).
    static void ResetState();
};
