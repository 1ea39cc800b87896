// SPDX-License-Identifier: AGPL-3.0-or-later
// The year for dates printed without one, read from statement periods and year numbers while
// the page walk passes them, and tables that continue on the next page.
#include "pdf/PDFStatementParser.h"
#include "recognition/DateContext.h"
#include "recognition/DayValue.h"

#include <QDate>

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

int TPDFStatementParser::YearOf(double day)
{
    return DayValueToDate(day).year();
}

TPDFStatementParser::TStep TPDFStatementParser::YearAndHeaderContinuation()
{
    // A summary box holds no transactions but often the statement period ("Opening/Closing
    // Date 02/16/20 - 03/15/20"); a title row found in it must not hide that period.
    return CurrentTable->HeaderFound() && !CurrentTable->skip ? YearWithHeader()
                                                              : YearWithoutHeader();
}

TPDFStatementParser::TStep TPDFStatementParser::YearWithHeader()
{
    if (!FFirstPage && FIndex == 0 && !CurrentTable->skip) {
        // A page with dates on it carries on the table; one without starts afresh.
        bool dates = false;
        for (size_t k = 0; k + 1 < FPage->Texts.size() && !dates; ++k)
            dates = FPage->Texts[k]->isDate();
        if (dates)
            FlushTable(true, CurrentTable->HeaderText, false);
        else
            FlushTable(false, QString(), false);
    }
    NumberSetsYear(At(FIndex));
    return TStep::Go;
}

TPDFStatementParser::TStep TPDFStatementParser::YearWithoutHeader()
{
    const TTextElement* f = At(FIndex);
    const QString v = f->Value();
    if (f->isText() && v.contains(QLatin1String("FROM")) && v.contains(QLatin1String("TO"))) {
        ReadPeriod(v, true);
        return TStep::Go;
    }
    if (!f->isDate() || FPeriodFound) {
        if (NumberSetsYear(f) || !f->isText())
            return TStep::Go;
        if (ReadPeriod(v, false))
            return TStep::Next;
        YearAfterTwenty(v);
        return TStep::Go;
    }
    // "12/15/2019" ... "01/14/2020": the statement period as two dates.
    QString period = v;
    if (const TTextElement* g = At(FIndex + 1); DateBeyond(g, f))
        period += QLatin1String(" - ") + g->Value();
    else if (const TTextElement* h = At(FIndex + 2); DateBeyond(h, f))
        period += QLatin1String(" - ") + h->Value();
    ReadPeriod(period, true);
    YearAfterTwenty(v);
    return TStep::Go;
}

// "2020" printed in the date column's corner of the header. Only under a date title: check
// numbers 2000 to 2100 in a first "Number" column are no years.
bool TPDFStatementParser::NumberSetsYear(const TTextElement* f)
{
    const TLine& header = CurrentTable->Header;
    const size_t titles = CurrentTable->HeaderFound() ? 2 : 1;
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
bool TPDFStatementParser::ReadPeriod(const QString& text, bool yearAtOnce)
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
        CurrentTable->fromdate = d1;
        CurrentTable->todate = d2;
    } else {
        CurrentTable->fromdate = 0;
        CurrentTable->todate = 0;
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
void TPDFStatementParser::YearAfterTwenty(const QString& s)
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
