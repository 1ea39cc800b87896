// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDate>

#include <cmath>

// Day values: dates as a count of days since 30 December 1899, the time of day as the fraction;
// 0 means no date.

// 30 December 1899, day 0 (Julian day 2415019).
inline constexpr QDate kDayZero = QDate::fromJulianDay(2415019);

// The calendar date of a day value; the time of day is dropped.
inline QDate DayValueToDate(double day)
{
    return kDayZero.addDays(static_cast<qint64>(std::floor(day)));
}

// The day value of a date's midnight.
inline double DateToDayValue(const QDate& date)
{
    return static_cast<double>(kDayZero.daysTo(date));
}

// `day` with its year replaced, the time of day kept; 29 February becomes 28 February in a
// common year.
inline double DateInYear(double day, int year)
{
    const QDate date = DayValueToDate(day);
    QDate moved(year, date.month(), date.day());
    if (!moved.isValid())
        moved = QDate(year, date.month(), date.day() - 1);
    return DateToDayValue(moved) + (day - std::floor(day));
}

// A date whose year was assumed, not printed: a statement lists no day still to come, so one
// after `today` is in the year before. `today` 0 sets no limit.
inline double NotAfterToday(double day, double today)
{
    if (today <= 0 || std::floor(day) <= std::floor(today))
        return day;
    return DateInYear(day, DayValueToDate(day).year() - 1);
}
