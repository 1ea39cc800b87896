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
