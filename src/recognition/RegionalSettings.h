// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

// The user's regional settings that recognition and formatting read: separators, the short date
// format and the month names. One process-wide copy, taken from QLocale::system() on first use;
// callers (the options, the command line) and tests replace it, so nothing reads the machine's
// locale behind their back.
struct TRegionalSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QStringList ShortMonthNames; // 12 entries, January first
    QStringList LongMonthNames;  // 12 entries, January first

    // Fixed US English settings, independent of the machine.
    static TRegionalSettings English();
    static TRegionalSettings FromLocale(const QLocale& locale);

    // The process-wide settings; initialised from QLocale::system() when first read.
    static const TRegionalSettings& Current();
    static void SetCurrent(const TRegionalSettings& settings);
    static void SetDecimalSeparator(QChar separator);
    // Bumped on every change, so that units caching derived tables can tell they are stale.
    static int Revision();
};
