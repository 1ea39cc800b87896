// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementYear.h"

#include "pdf/StatementTables.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/DateContext.h"
#include "recognition/DayValue.h"

#include <QDate>

using namespace WordMatch;
using V = TStatementVocabulary;

namespace {

// A year the dates of a statement can carry: this century and not after the current year. The
// year to use itself changes nothing, but the statement proves it.
bool PlausibleYear(int y, TDateContext& dates)
{
    if (y <= 2000 || y >= 2100 || y > dates.CurrentYear())
        return false;
    if (y == dates.YearToUse()) {
        dates.SetYearToUse(y);
        return false;
    }
    return true;
}

bool DateBeyond(const TTextElement* e, const TTextElement* f)
{
    return e && e->isDate() && e->DateValue() - f->DateValue() > 20;
}

} // namespace

TStatementYear::TStatementYear(TStatementTables& tables, TDateContext& dates)
    : FTables(tables), FDates(dates)
{
}

int TStatementYear::YearOf(double day)
{
    return DayValueToDate(day).year();
}

// A date under a date column title tells the statement's year; only years a statement can
// still be converted for (the last five) are believed.
void TStatementYear::ArmYearFromDateTitle(const TTextElement* f)
{
    if (!FPeriodFound && StartsWithWord(f->Value(), V::DateHeaderWords()))
        FYearArmed = true;
    if (!FYearArmed || !f->isDate())
        return;
    bool yearAssumed = false;
    const int y = YearOf(f->DateValue(&yearAssumed));
    const int thisYear = FDates.ThisYear();
    if (y != FDates.YearToUse() && y > thisYear - 5 && y <= thisYear) {
        FDates.SetYearToUse(y);
        FYearArmed = false;
    } else if (y == FDates.YearToUse() && !yearAssumed) {
        // The printed year is the one assumed: it holds now as the statement's.
        FDates.SetYearToUse(y);
    }
}

TWalkStep TStatementYear::YearAndHeaderContinuation(const TPagePosition& at)
{
    // A summary box holds no transactions but often the statement period ("Opening/Closing
    // Date 02/16/20 - 03/15/20"); a title row found in it must not hide that period.
    return FTables.CurrentTable->HeaderFound() && !FTables.CurrentTable->skip
               ? YearWithHeader(at)
               : YearWithoutHeader(at);
}

TWalkStep TStatementYear::YearWithHeader(const TPagePosition& at)
{
    if (!at.FirstPage && at.Index == 0 && !FTables.CurrentTable->skip) {
        // A page with dates on it carries on the table; one without starts afresh.
        bool dates = false;
        for (size_t k = 0; k + 1 < at.Page.Texts.size() && !dates; ++k)
            dates = at.Page.Texts[k]->isDate();
        if (dates)
            FTables.FlushTable(true, FTables.CurrentTable->HeaderText, false);
        else
            FTables.FlushTable(false, QString(), false);
    }
    NumberSetsYear(at.Element());
    return TWalkStep::Go;
}

TWalkStep TStatementYear::YearWithoutHeader(const TPagePosition& at)
{
    const TTextElement* f = at.Element();
    const QString v = f->Value();
    if (f->isText() && v.contains(QLatin1String("FROM")) && v.contains(QLatin1String("TO"))) {
        ReadPeriod(v, true);
        return TWalkStep::Go;
    }
    if (!f->isDate() || FPeriodFound) {
        if (NumberSetsYear(f) || !f->isText())
            return TWalkStep::Go;
        if (ReadPeriod(v, false))
            return TWalkStep::Next;
        YearAfterTwenty(v);
        return TWalkStep::Go;
    }
    // "12/15/2019" ... "01/14/2020": the statement period as two dates.
    QString period = v;
    if (const TTextElement* g = at.Element(1); DateBeyond(g, f))
        period += QLatin1String(" - ") + g->Value();
    else if (const TTextElement* h = at.Element(2); DateBeyond(h, f))
        period += QLatin1String(" - ") + h->Value();
    ReadPeriod(period, true);
    YearAfterTwenty(v);
    return TWalkStep::Go;
}

// "2020" printed in the date column's corner of the header. Only under a date title: check
// numbers 2000 to 2100 in a first "Number" column are no years.
bool TStatementYear::NumberSetsYear(const TTextElement* f)
{
    const TLine& header = FTables.CurrentTable->Header;
    const size_t titles = FTables.CurrentTable->HeaderFound() ? 2 : 1;
    if (f->ElementType != tenumber || header.Texts.size() < titles ||
        f->Left >= header.Texts.front()->Right() ||
        !TCompleteTable::IsDateColumn(header.Texts.front()->Value()))
        return false;
    bool ok = false;
    const int y = f->Value().trimmed().toInt(&ok);
    if (!ok || y < 2000 || y > 2100)
        return false;
    FDates.SetYearToUse(y);
    return true;
}

// The period in `text`: one spanning a year end is kept for the table, so that December and
// January dates get their own years; its first year becomes the year to use. True when the year
// was set from a period within one year.
bool TStatementYear::ReadPeriod(const QString& text, bool yearAtOnce)
{
    double d1 = 0;
    double d2 = 0;
    if (!FDates.FindDateRange(text, d1, d2) || (d1 <= 0 && d2 <= 0))
        return false;
    const bool spans = d1 > 0 && d2 > 0 && YearOf(d2) == YearOf(d1) + 1;
    if (d1 <= 0)
        d1 = d2;
    if (d2 <= 0)
        d2 = d1;
    if (d1 > d2)
        d1 = d2;
    if (spans) {
        FTables.CurrentTable->fromdate = d1;
        FTables.CurrentTable->todate = d2;
    } else {
        FTables.CurrentTable->fromdate = 0;
        FTables.CurrentTable->todate = 0;
        if (yearAtOnce)
            FDates.SetYearToUse(YearOf(d1));
    }
    const int y = YearOf(d1);
    if (!PlausibleYear(y, FDates))
        return false;
    FDates.SetYearToUse(y);
    FPeriodFound = true;
    return !spans;
}

// "Balance as of 2020", "TOTAL FOR 2019": a year after the words that introduce one.
void TStatementYear::YearAfterTwenty(const QString& s)
{
    if (FPeriodFound)
        return;
    const qsizetype p = s.indexOf(QLatin1String("20"));
    if (p < 0)
        return;
    static const char* const words[] = {"as of", "year", "TO", "THROUGH", "TOTAL"};
    if (std::none_of(std::begin(words), std::end(words),
                     [&](const char* w) { return s.contains(QLatin1String(w)); }))
        return;
    bool ok = false;
    const int y = s.mid(p, 4).toInt(&ok);
    if (!ok || !PlausibleYear(y, FDates))
        return;
    FDates.SetYearToUse(y);
    FPeriodFound = true;
}
