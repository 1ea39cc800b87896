// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What one conversion has learnt about how its files write dates, and the reading of date texts
// under it. Day values count days since 30 December 1899 with the time of day as fraction (0 means
// no date); every recognised date carries the time 13:00.
//
// The context keeps the day/month order that conversions assume ("preferred") and the order the
// data has proved ("confirmed": a day of 13 or more that only one order can read). After a load,
// RescanNeeded() tells the caller to adopt the confirmed order (SetConfirmedAsPreferredDateFormat)
// and convert the kept raw date texts again. It also keeps the current year, the year for dates
// printed without one and whether "." separates date parts.
//
// Date orders are the texts "m/d/y", "d/m/y" and "y/m/d"; only the first letter of a format given
// by a caller counts ("M/D/Y", "dd.MM.yyyy" and "Y-M-D" all select an order).
//
// One conversion owns its context and hands it to whatever reads dates for it; a context is not
// shared between threads, while any number of contexts can be used at once.
class TDateContext {
public:
    // The program-start state: current year and year to use := this year; the preferred order
    // from the regional settings (RegionalDateFormat).
    // `thisYear`: the calendar year the context takes as now; 0 follows the clock.
    explicit TDateContext(int thisYear = 0);

    // The order of the regional short date format; "M/D/Y" when that format puts the year first.
    static QString RegionalDateFormat();

    // The calendar year now.
    static int ClockYear();

    // The date in `s`, tried first in the order `aDateFormat` (empty: the preferred order), then
    // in the other orders. `YearToUse`: 0 takes the year to use, -1 demands that the text hold its
    // year, any other value is the year for texts without one. `aDate` is 0 when the result is
    // false, and also for a 29 February that the year lacks (still true). A reading that proves
    // an order makes it the confirmed one. `yearAssumed`, when given, tells whether the year
    // came from an assumed year to use (YearToUseProved false), the text printing none.
    bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse,
                     bool* yearAssumed = nullptr);
    // ConvertDate in the order GetCurrentDateFormat().
    bool ConvertDate(const QString& s, double& aDate, int YearToUse, bool* yearAssumed = nullptr);
    // ConvertDate with the year to use, the date discarded. `ignorealphas` has no effect.
    bool IsDate(const QString& s, bool ignorealphas = false);

    // The first date standing in a longer text ("Posted on 05/01/2021 by ..."); the text must
    // hold the year.
    bool FindDate(const QString& s, double& d1);
    // A period given as two dates ("From 01/01/2021 to 31/01/2021"). With "to" or "au" one
    // readable date is enough and is copied to the other; both are 0 when the result is false.
    // A start printed without its year ("February 1 - April 30, 2022") is in the end's year, or
    // the year before when it would come after the end ("December 17 to January 17, 2022").
    bool FindDateRange(const QString& s, double& d1, double& d2);
    // A text made of exactly two day-and-month dates: "05 JAN 06 JAN" gives "05 JAN" and
    // "06 JAN". `d1` and `d2` are set only when the result is true.
    bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

    // The characters that separate date parts: the regional date separator, "/", "-", "." (while
    // dots are separators) and "'", without duplicates.
    const QStringList& GetDateSeparators();
    // The default format entry of the preferred order.
    QString GetCurrentDateFormat() const;

    QString PreferredDateFormat() const { return FPreferred; }
    QString ConfirmedDateFormat() const { return FConfirmed; }
    // Sets the preferred order (normalised to a default format entry; an unknown first letter
    // selects "m/d/y"; empty keeps the order) and the confirmed order to the same, and forgets
    // the orders proved so far.
    void SetPreferredDateFormat(const QString& s);
    void SetConfirmedDateFormat(const QString& s) { FConfirmed = s; }
    void SetConfirmedAsPreferredDateFormat() { FPreferred = FConfirmed; }
    // True when the data proved an order other than the preferred one.
    bool RescanNeeded() const;
    // The orders proved since the preferred order was last set by dates that print their year
    // ("13/04/2021", not "13/04"), in the order first proved. A date without its year may be a
    // figure of another kind that only reads as one ("06/18": the sixth of 18 instalments).
    const QStringList& OrdersProvedWithYear() const { return FProvedWithYear; }
    // The order that reading `s` (ConvertDate in the preferred order) proves, empty when none;
    // the context is left as it was.
    QString OrderProvedBy(const QString& s, int YearToUse) const;

    // Whether "." separates date parts ("13.04.2021").
    void ConsiderDotAsSeparator(bool value) { FDotIsSeparator = value; }
    bool IsDotConsideredAsSeparator() const { return FDotIsSeparator; }

    // The current year sets the window of two-digit years (a year is accepted up to 29 years
    // ahead of it).
    int CurrentYear() const { return FCurrentYear; }
    void SetCurrentYear(int y) { FCurrentYear = y; }
    // Current year := this year.
    void InitCurrentYear() { FCurrentYear = ThisYear(); }

    // The year given to dates printed without one: assumed (the year field, or this year) until
    // a statement proves one, which then holds for the files read after it.
    int YearToUse() const { return FYearToUse; }
    // A year the statement proves.
    void SetYearToUse(int y)
    {
        FYearToUse = y;
        FYearToUseProved = true;
    }
    bool YearToUseProved() const { return FYearToUseProved; }
    // The year field: the current year, and the year to use unless a statement proved one.
    void AssumeYear(int y)
    {
        FCurrentYear = y;
        if (!FYearToUseProved)
            FYearToUse = y;
    }

    // The calendar year now, or the year the context was made with.
    int ThisYear() const { return FThisYear != 0 ? FThisYear : ClockYear(); }

private:
    bool FindDate(const QString& s, double& d1, int yearToUse);
    bool FindPeriodStart(const QString& s, double end, double& d1);

    QString FPreferred;
    QString FConfirmed;
    QStringList FProvedWithYear;
    bool FDotIsSeparator = true;
    int FThisYear = 0; // 0: the clock
    int FCurrentYear = 0;
    int FYearToUse = 0;
    bool FYearToUseProved = false;
    // The separator list of the dot switch and regional settings it was built for.
    QStringList FSeparators;
    bool FSeparatorsWithDot = false;
    int FSeparatorsRevision = -1;
};
