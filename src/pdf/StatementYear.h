// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/PagePosition.h"

#include <QString>

class TDateContext;
class TStatementTables;

// The year for dates printed without one, read from statement periods, date columns and year
// numbers as the walk passes them, and the table that goes on at the top of a later page.
class TStatementYear {
public:
    // Both must outlive the rules.
    TStatementYear(TStatementTables& tables, TDateContext& dates);

    // A date column title arms the year only on its own page.
    void NewPage() { FYearArmed = false; }
    // A date under a date column title tells the statement's year (the page's clean-up pass).
    void ArmYearFromDateTitle(const TTextElement* f);
    // The year rules for the element where the walk stands: Next passes over it.
    TWalkStep YearAndHeaderContinuation(const TPagePosition& at);

private:
    static int YearOf(double day);
    TWalkStep YearWithHeader(const TPagePosition& at);
    TWalkStep YearWithoutHeader(const TPagePosition& at);
    bool NumberSetsYear(const TTextElement* f);
    bool ReadPeriod(const QString& text, bool yearAtOnce);
    void YearAfterTwenty(const QString& s);

    TStatementTables& FTables;
    TDateContext& FDates;
    bool FPeriodFound = false; // the year to use came from a statement period
    bool FYearArmed = false;   // a date column title was seen; the next date may set the year
};
