// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/DateContext.h"
#include "recognition/DateHelper.h"
#include "recognition/RegionalSettings.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <ostream>

namespace {

// The calendar year the expectations below assume ("13/04/24" lies in the last five years).
constexpr int kThisYear = 2026;

// Gives each test a context of its own, built for a fixed year, so neither the clock nor what
// another test has proved or switched can change a result.
class DateContextTest : public ::testing::Test {
protected:
    TDateContext dates{kThisYear};
};

// "no date", "date without value" or yyyy-MM-dd; a date whose time is not 13:00 shows it.
std::string Describe(bool recognised, double value)
{
    // The flag is looked at before the value, because a date that was recognised but does not
    // exist also leaves the value at 0.
    if (!recognised)
        return "no date";
    if (value == 0)
        return "date without value";
    // The whole part counts days from 30 December 1899 and the fraction is the time of day:
    // 44201.541667 is 5 January 2021 at 13:00.
    const double days = std::floor(value);
    QString text = QDate(1899, 12, 30).addDays(qint64(days)).toString(Qt::ISODate);
    // The fraction 13/24 has no exact binary form, so it is compared with a tolerance of 1e-9
    // days, about a tenth of a millisecond.
    if (std::abs(value - days - 13.0 / 24.0) > 1e-9)
        text += QStringLiteral(" at fraction %1").arg(value - days);
    return text.toStdString();
}

// The confirmed order starts out equal to the preferred one, so a row where the two differ is a
// row whose text proves an order.
struct TConvertCase {
    const char* text;
    const char* preferred;
    const char* expected;  // yyyy-MM-dd, "no date" or "date without value"
    const char* confirmed; // the confirmed order afterwards
};

void PrintTo(const TConvertCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" read " << c.preferred;
}

// Takes WithParamInterface and not TestWithParam, which would bring in the Test base class a
// second time beside the one from DateContextTest.
class ConvertDateTest : public DateContextTest,
                        public ::testing::WithParamInterface<TConvertCase> {};

TEST_P(ConvertDateTest, ReadsTheDateAndConfirmsOnlyProvenOrders)
{
    const TConvertCase& c = GetParam();
    // This also sets the confirmed order, so whatever differs from it at the end was learned from
    // the one text read below.
    dates.SetPreferredDateFormat(QString::fromLatin1(c.preferred));
    // The start value of -1 shows that the call writes 0 when it refuses a text.
    double value = -1;
    // The last argument is the year for texts that print none; 0 leaves the choice to the context,
    // here 2026.
    const bool recognised = dates.ConvertDate(QString::fromUtf8(c.text), value, 0);
    EXPECT_EQ(Describe(recognised, value), c.expected);
    if (!recognised) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(dates.ConfirmedDateFormat(), QString::fromLatin1(c.confirmed));
}

// Reading a text in the other order and proving that order are separate results: "01132021" under
// d/m/y is read as 13 January, yet the confirmed order stays d/m/y, while "4/13" is read the same
// way and does confirm m/d/y. For two-digit years, 55 passes because 2055 is 29 years after 2026,
// although the date read is in 1955; 60 is refused. The proving window is narrower: 24 and 26 lie
// inside it, 21 and 27 outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertDateTest,
    ::testing::Values(
        // an ambiguous date takes the preferred order and proves nothing
        TConvertCase{"03/04/2021", "m/d/y", "2021-03-04", "m/d/y"},
        TConvertCase{"03/04/2021", "d/m/y", "2021-04-03", "d/m/y"},
        // a day of 13 or more proves the only order that reads it
        TConvertCase{"13/04/2021", "m/d/y", "2021-04-13", "d/m/y"},
        TConvertCase{"04/13/2021", "d/m/y", "2021-04-13", "m/d/y"},
        TConvertCase{"13.04.2021", "m/d/y", "2021-04-13", "d/m/y"},
        TConvertCase{"13-04-2021", "m/d/y", "2021-04-13", "d/m/y"},
        // two-digit years prove an order only within the last five years
        TConvertCase{"13/04/24", "m/d/y", "2024-04-13", "d/m/y"},
        TConvertCase{"13/04/26", "m/d/y", "2026-04-13", "d/m/y"},
        TConvertCase{"13/04/21", "m/d/y", "2021-04-13", "m/d/y"},
        TConvertCase{"13/04/27", "m/d/y", "2027-04-13", "m/d/y"},
        // names prove nothing
        TConvertCase{"13 Apr 2021", "m/d/y", "2021-04-13", "m/d/y"},
        // year first is read whatever the preferred order
        TConvertCase{"2021-01-05", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"2021-01-05", "d/m/y", "2021-01-05", "d/m/y"},
        TConvertCase{"2021/01/13", "m/d/y", "2021-01-13", "y/m/d"},
        // compact digits: split by length, never a proof
        TConvertCase{"20210105", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"010521", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"010521", "d/m/y", "2021-05-01", "d/m/y"},
        TConvertCase{"01052021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"01132021", "d/m/y", "2021-01-13", "d/m/y"},
        // digits printed apart count together once the spaces are gone
        TConvertCase{"010 521", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"0105 2021", "m/d/y", "2021-01-05", "m/d/y"},
        // 1304 is no year after 1900, so these are split 13/04/2021
        TConvertCase{"13042021", "m/d/y", "2021-04-13", "m/d/y"},
        // month names, weekdays, ordinals, clock times and zones
        TConvertCase{"Jan 5, 2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"Jan 5 2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"January 5, 2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"5 January 2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"05JAN2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"5-Jan-21", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"5 janvier 2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"5. Januar 2021", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"1st Feb 2021", "m/d/y", "2021-02-01", "m/d/y"},
        TConvertCase{"Mon 5 Jan 2021 10:20:30 EST", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"2021-01-05T10:20:30", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"01/05/2020 9:30", "m/d/y", "2020-01-05", "m/d/y"},
        TConvertCase{"01/05/2020 10:30", "m/d/y", "2020-01-05", "m/d/y"},
        TConvertCase{"01/05/2020 100:30", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"01/05/2021 (UTC)", "m/d/y", "2021-01-05", "m/d/y"},
        TConvertCase{"August 5, 2021", "m/d/y", "2021-08-05", "m/d/y"},
        // a month printed twice ("JAN05/JAN06") keeps the first day; the year is the year to use
        TConvertCase{"JAN05/JAN06", "m/d/y", "2026-01-05", "m/d/y"},
        TConvertCase{"JAN5/JAN6", "m/d/y", "2026-01-05", "m/d/y"},
        TConvertCase{"JAN0005/JAN06", "m/d/y", "no date", "m/d/y"},
        // a weekday's comma leaves an empty first part; a long name is no abbreviation
        TConvertCase{"Monday, January 5, 2021", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"January 5 2021", "m/d/y", "no date", "m/d/y"},
        // two-digit years up to 29 years ahead of the current year
        TConvertCase{"01/02/55", "m/d/y", "1955-01-02", "m/d/y"},
        TConvertCase{"01/02/49", "m/d/y", "2049-01-02", "m/d/y"},
        TConvertCase{"01/02/00", "m/d/y", "2000-01-02", "m/d/y"},
        TConvertCase{"01/02/60", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"01/05/120", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"01/05/1902", "m/d/y", "1902-01-05", "m/d/y"},
        TConvertCase{"01/05/1901", "m/d/y", "no date", "m/d/y"},
        // calendar checks: a 29 February the year lacks is a date without value
        TConvertCase{"29/02/2021", "d/m/y", "date without value", "d/m/y"},
        TConvertCase{"29/02/2024", "d/m/y", "2024-02-29", "d/m/y"},
        TConvertCase{"30/02/2021", "d/m/y", "no date", "d/m/y"},
        // amounts, balances and words
        TConvertCase{"$12.50", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"€ 12.05.21", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"+5", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"-5.12", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"Balance 01/01/2021", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"MOBILE DEPOSIT REF 4471103", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"N/A", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"10:30", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"", "m/d/y", "no date", "m/d/y"},
        // digits alone: no day or month, or a month of 13 read in the other order
        TConvertCase{"0/0/0000", "m/d/y", "no date", "m/d/y"},
        TConvertCase{"4/13", "d/m/y", "2026-04-13", "m/d/y"},
        // day and month with the dot after each, as German statements print them
        TConvertCase{"19.01.", "d/m/y", "2026-01-19", "d/m/y"},
        TConvertCase{"31.12.", "m/d/y", "2026-12-31", "d/m/y"},
        TConvertCase{"19.01.2020", "d/m/y", "2020-01-19", "d/m/y"}));

TEST_F(DateContextTest, TextsWithoutYearTakeTheYearToUseOrFail)
{
    double value = 0;
    // IsDate() accepts a text without a year, just as the conversion with 0 does.
    EXPECT_TRUE(dates.IsDate(QStringLiteral("05/01")));
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("05/01"), value, 0));
    EXPECT_EQ(Describe(true, value), "2026-05-01");

    // The year to use applies to dates with a month name and to dates in figures alike.
    dates.SetYearToUse(2019);
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("05 Jan"), value, 0));
    EXPECT_EQ(Describe(true, value), "2019-01-05");
    // A year given in the call goes before the context's own: 2020 is used, not 2019.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("05/01"), value, 2020));
    EXPECT_EQ(Describe(true, value), "2020-05-01");

    // With -1 a missing year is not filled in, so the same text that read above now fails.
    EXPECT_FALSE(dates.ConvertDate(QStringLiteral("05/01"), value, -1));
    // FindDate() refuses a date without its year, even though the context has 2019 to offer, and
    // sets the value to 0.
    EXPECT_FALSE(dates.FindDate(QStringLiteral("Posted 05/01"), value));
    EXPECT_EQ(value, 0);
}

// The year field gives a date printed without its year that year until a statement proves one;
// the caller learns which dates took an assumed year.
TEST(DateContextYearTest, TheYearFieldIsAssumedUntilAStatementProvesAYear)
{
    // The three rows are the three sources of a year: the assumed one, the one printed in the
    // text, and the one a statement has proved. Only the first is reported as assumed.
    const struct {
        const char* text;
        bool proved; // a statement proved 2018 before the field was set
        const char* date;
        bool assumed;
    } cases[] = {
        {"05/01", false, "2020-05-01", true},
        {"05/01/2019", false, "2019-05-01", false},
        {"05/01", true, "2018-05-01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.proved ? " after a proof" : ""));
        // Built anew for each row, since a proved year would otherwise carry over to the next one.
        TDateContext dates(kThisYear);
        if (c.proved)
            dates.SetYearToUse(2018);
        // Called after the proof on purpose: the assumed 2020 must not replace the proved 2018 as
        // the year to use.
        dates.AssumeYear(2020);
        // The current year moves to 2020 in each row, also where the year to use stays 2018; the
        // two are kept apart.
        EXPECT_EQ(dates.CurrentYear(), 2020);
        EXPECT_EQ(dates.YearToUseProved(), c.proved);
        double value = 0;
        // Starts as the opposite of what is expected, so the check fails if the call leaves the
        // flag unwritten.
        bool assumed = !c.assumed;
        ASSERT_TRUE(dates.ConvertDate(QString::fromLatin1(c.text), value, 0, &assumed));
        EXPECT_EQ(Describe(true, value), c.date);
        EXPECT_EQ(assumed, c.assumed);
    }
}

TEST_F(DateContextTest, CurrentYearMovesTheTwoDigitYearWindow)
{
    // Two-digit years may lie up to 29 years ahead, so from 2000 the year 29 is the last one
    // accepted and 30 is refused. From 2026 the limit would be 55.
    dates.SetCurrentYear(2000);
    double value = 0;
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("01/02/29"), value, 0));
    EXPECT_EQ(Describe(true, value), "2029-01-02");
    EXPECT_FALSE(dates.ConvertDate(QStringLiteral("01/02/30"), value, 0));
    EXPECT_EQ(dates.CurrentYear(), 2000);
    // Goes back to the year the context was built with, not to the clock.
    dates.InitCurrentYear();
    EXPECT_EQ(dates.CurrentYear(), kThisYear);
}

TEST_F(DateContextTest, OnlyAnUpperCaseYearFirstFormatSplitsEightDigitsFourTwoTwo)
{
    double value = 0;
    // This overload takes the order for the one call. "Y/M/D" cuts the digits 0099/12/31 and the
    // year 99 becomes 1999; in lower case they are cut 00/99/1231, which holds no valid day and
    // month.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("00991231"), value, QStringLiteral("Y/M/D"), 0));
    EXPECT_EQ(Describe(true, value), "1999-12-31");
    EXPECT_FALSE(dates.ConvertDate(QStringLiteral("00991231"), value, QStringLiteral("y/m/d"), 0));

    // The reverse case: "y/m/d" still finds 01/01/1999 by cutting two, two and four digits, while
    // "Y/M/D" insists on 0101/19/99, where 19 is no month.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("01011999"), value, QStringLiteral("y/m/d"), 0));
    EXPECT_EQ(Describe(true, value), "1999-01-01");
    EXPECT_FALSE(dates.ConvertDate(QStringLiteral("01011999"), value, QStringLiteral("Y/M/D"), 0));
}

TEST_F(DateContextTest, FindDateSkipsLeadingWords)
{
    // The context has the default month-first order, so 05/01/2021 is 1 May. The Spanish row shows
    // that words are skipped and month names read without choosing a language first.
    struct {
        const char* text;
        const char* expected;
    } const cases[] = {
        {"Paid on 05/01/2021", "2021-05-01"},
        {"Statement date Jan 5, 2021", "2021-01-05"},
        {"Fecha 5 dic 2021", "2021-12-05"},
        {"No date here", "no date"},
        {"", "no date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set to -1 so that a value left over from the call before cannot be taken for a result.
        double value = -1;
        const bool found = dates.FindDate(QString::fromUtf8(c.text), value);
        EXPECT_EQ(Describe(found, value), c.expected);
    }
}

TEST_F(DateContextTest, FindDateRangeReadsPeriods)
{
    // With words such as "from" and "to", one readable date is enough and serves as both ends. A
    // year printed once belongs to the second date; the first takes the same year, or the one
    // before if it would otherwise come later: "December 17 to January 17, 2022" starts in 2021,
    // while "February 1 - April 30, 2022" stays within 2022.
    struct {
        const char* text;
        const char* first;
        const char* second;
    } const cases[] = {
        {"Statement period: 01/01/2021 to 31/01/2021", "2021-01-01", "2021-01-31"},
        {"From 01/01/2021 to ...", "2021-01-01", "2021-01-01"},
        {"For the period ... to 31/01/2021", "2021-01-31", "2021-01-31"},
        {"01/01/2021 through 31/01/2021", "2021-01-01", "2021-01-31"},
        {"Jan 1, 2021 thru Jan 31, 2021", "2021-01-01", "2021-01-31"},
        {"01/01/2021 - 31/01/2021", "2021-01-01", "2021-01-31"},
        {"Relevé du 01/01/2021 au 31/01/2021", "2021-01-01", "2021-01-31"},
        {"Kontoauszug: Giro plus vom 01.01.2020 bis 02.02.2020", "2020-01-01", "2020-02-02"},
        // the year printed once, at the end
        {"Statement Period February 1 - April 30, 2022", "2022-02-01", "2022-04-30"},
        {"November 1 - November 30, 2022", "2022-11-01", "2022-11-30"},
        {"December 17 to January 17, 2022", "2021-12-17", "2022-01-17"},
        {"Du 17 décembre au 16 janvier 2022", "2021-12-17", "2022-01-16"},
        // a dash needs both dates
        {"01/01/2021 - ...", "no date", "no date"},
        {"Opening balance", "no date", "no date"},
    };
    // Day first is needed for the plain figures: 31/01/2021 is no month-first date, while
    // 01/01/2021 reads the same in both orders.
    dates.SetPreferredDateFormat(QStringLiteral("d/m/y"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double d1 = -1;
        double d2 = -1;
        const bool found = dates.FindDateRange(QString::fromUtf8(c.text), d1, d2);
        EXPECT_EQ(Describe(found, d1), c.first);
        EXPECT_EQ(Describe(found, d2), c.second);
        // A failed search has to clear both ends, so that a caller does not keep half of a period;
        // the start values of -1 make this visible.
        if (!found) {
            EXPECT_EQ(d1, 0);
            EXPECT_EQ(d2, 0);
        }
    }
}

TEST_F(DateContextTest, TwoDatesTogetherSplitsDayMonthPairs)
{
    // The start text shows that both outputs are replaced on success.
    QString d1 = QStringLiteral("unchanged");
    QString d2 = d1;
    // Two spaces stand between the dates, so the split must not count an empty part between them.
    EXPECT_TRUE(dates.TwoDatesTogether(QStringLiteral("05 JAN  06 JAN"), d1, d2));
    EXPECT_EQ(d1, QStringLiteral("05 JAN"));
    EXPECT_EQ(d2, QStringLiteral("06 JAN"));

    // The text must be exactly day, month, day, month. These fail in turn because there is only
    // one date, the month comes first, a fifth part follows, and XYZ is no month.
    for (const char* text : {"05 JAN 2021", "JAN 05 JAN 06", "05 JAN 06 JAN 07", "05 XYZ 06 JAN"}) {
        SCOPED_TRACE(text);
        QString a;
        QString b;
        EXPECT_FALSE(dates.TwoDatesTogether(QString::fromUtf8(text), a, b));
        EXPECT_TRUE(a.isEmpty());
    }
}

TEST_F(DateContextTest, ReadsTheRegionalMonthNames)
{
    // The fixture's context was built before this change, so the new month names have to reach a
    // context that already exists.
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale(QLocale::Italian)));
    double value = 0;
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("5 gennaio 2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-01-05");
}

TEST_F(DateContextTest, PreferredOrderIsADefaultFormatEntry)
{
    // The order is stored in lower case whatever the caller writes, and the confirmed order is set
    // along with it.
    dates.SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    EXPECT_EQ(dates.PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(dates.ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(dates.GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(dates.PreferredDateFormat()), 1);
    // No order given (a QIF file loaded without one) keeps the order and drops what was proven.
    dates.SetConfirmedDateFormat(QStringLiteral("y/m/d"));
    // An empty order is no choice: d/m/y stays preferred, and the confirmed y/m/d falls back to
    // it.
    dates.SetPreferredDateFormat(QString());
    EXPECT_EQ(dates.PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(dates.ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    // An unknown order is treated differently from an empty one: it does not keep d/m/y but falls
    // back to m/d/y.
    dates.SetPreferredDateFormat(QStringLiteral("x"));
    EXPECT_EQ(dates.PreferredDateFormat(), QStringLiteral("m/d/y"));
}

TEST_F(DateContextTest, RescanAdoptsTheProvenOrder)
{
    dates.SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    double value = 0;
    // Both figures could be a month, so the preferred order decides and no rescan is asked for.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("03/04/2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-03-04");
    EXPECT_FALSE(dates.RescanNeeded());

    // 13 can only be a day, so this text is read as 13 April and confirms d/m/y. The preferred
    // order is still m/d/y, and that difference is what RescanNeeded() reports.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("13/04/2021"), value, 0));
    EXPECT_TRUE(dates.RescanNeeded());
    // Makes both orders equal again, which ends the need for a rescan.
    dates.SetConfirmedAsPreferredDateFormat();
    EXPECT_FALSE(dates.RescanNeeded());
    EXPECT_EQ(dates.GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    // The text read as 4 March before is now 3 April. Dates read before the proof may therefore be
    // wrong, which is why they have to be read again.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("03/04/2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-04-03");
}

// What a reading proves is told without being kept; dates printing their year are told apart
// from those without, which figures of other kinds can look like ("06/18", an instalment).
TEST_F(DateContextTest, ProofsAreToldAndThoseOfDatesWithTheirYearKept)
{
    dates.SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    // The preferred order is day first, but 18 cannot be a month, so the text proves the other
    // order. The year 2020 stands in for the one not printed.
    EXPECT_EQ(dates.OrderProvedBy(QStringLiteral("06/18"), 2020), QStringLiteral("m/d/y"));
    EXPECT_EQ(dates.OrderProvedBy(QStringLiteral("17/10"), 2020), QStringLiteral("d/m/y"));
    // Both 10 and 6 can be a month, so nothing is proved and the answer is empty.
    EXPECT_EQ(dates.OrderProvedBy(QStringLiteral("10/06"), 2020), QString());
    EXPECT_EQ(dates.OrderProvedBy(QStringLiteral("17 OCT 2020"), 0), QString()); // by name
    // Asking what a text would prove leaves the context as it was, even after the answer m/d/y
    // above.
    EXPECT_EQ(dates.ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_TRUE(dates.OrdersProvedWithYear().isEmpty());

    double value = 0;
    // Converting the same text does confirm the order. It still stays out of the list of orders
    // proved with a year, because "06/18" prints none.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("06/18"), value, 0));
    EXPECT_EQ(dates.ConfirmedDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_TRUE(dates.OrdersProvedWithYear().isEmpty());
    // Three proofs give two entries: the list keeps each order once, in the order it was first
    // proved, so the second d/m/y adds nothing.
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("25/09/2020"), value, 0));
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("10/28/2020"), value, 0));
    ASSERT_TRUE(dates.ConvertDate(QStringLiteral("24/10/2020"), value, 0));
    EXPECT_EQ(dates.OrdersProvedWithYear(),
              QStringList({QStringLiteral("d/m/y"), QStringLiteral("m/d/y")}));
    // Choosing an order starts afresh and drops the earlier proofs, even though the order chosen
    // is one of those proved.
    dates.SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    EXPECT_TRUE(dates.OrdersProvedWithYear().isEmpty());
}

TEST_F(DateContextTest, DotsSeparateOnlyWhileSwitchedOn)
{
    const QStringList withDots{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."),
                               QStringLiteral("'")};
    EXPECT_TRUE(dates.IsDotConsideredAsSeparator());
    EXPECT_EQ(dates.GetDateSeparators(), withDots);
    // The switch takes the dot out of the list and leaves the other separators in their order.
    dates.ConsiderDotAsSeparator(false);
    EXPECT_FALSE(dates.IsDotConsideredAsSeparator());
    EXPECT_EQ(dates.GetDateSeparators(),
              (QStringList{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("'")}));
    double value = 0;
    // With the dot switched on this text is read as 13 April 2021; without it the figures have no
    // separator between them.
    EXPECT_FALSE(dates.ConvertDate(QStringLiteral("13.04.2021"), value, 0));
    // a month name before the dot still reads
    EXPECT_TRUE(dates.ConvertDate(QStringLiteral("JAN.05.2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-01-05");
    // The dot returns to its old place before the apostrophe, not to the end of the list.
    dates.ConsiderDotAsSeparator(true);
    EXPECT_EQ(dates.GetDateSeparators(), withDots);
}

TEST_F(DateContextTest, SeparatorListFollowsTheRegionalSettings)
{
    // This is a copy, so a change to it has no effect until SetCurrent() is called, which is why
    // that call is repeated below.
    TRegionalSettings settings = TRegionalSettings::English();
    settings.DateSeparator = u'|';
    TRegionalSettings::SetCurrent(settings);
    // The regional separator comes first and the four fixed ones follow. The same context gives a
    // new list after each change of settings, so it does not keep the separator it started with.
    EXPECT_EQ(dates.GetDateSeparators(),
              (QStringList{QStringLiteral("|"), QStringLiteral("/"), QStringLiteral("-"),
                           QStringLiteral("."), QStringLiteral("'")}));
    // The slash is already among the fixed separators and must not be listed twice.
    settings.DateSeparator = u'/';
    TRegionalSettings::SetCurrent(settings);
    EXPECT_EQ(dates.GetDateSeparators(), (QStringList{QStringLiteral("/"), QStringLiteral("-"),
                                                      QStringLiteral("."), QStringLiteral("'")}));
}

TEST(DateContextStartTest, TakesTheOrderFromTheRegionalShortFormat)
{
    // What counts is whether the day or the month comes first in the format; the year and the
    // weekday "ddd" are passed over.
    struct {
        const char* shortFormat;
        const char* preferred;
    } const cases[] = {
        {"M/d/yyyy", "m/d/y"},
        {"dd.MM.yyyy", "d/m/y"},
        {"yyyy-MM-dd", "m/d/y"}, // a year-first locale still assumes month before day
        {"ddd d MMM", "d/m/y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortFormat);
        TRegionalSettings settings = TRegionalSettings::English();
        settings.ShortDateFormat = QString::fromLatin1(c.shortFormat);
        // Has to come before the context is built, because the order is taken from the settings in
        // the constructor.
        TRegionalSettings::SetCurrent(settings);
        const TDateContext started(kThisYear);
        EXPECT_EQ(started.PreferredDateFormat(), QString::fromLatin1(c.preferred));
        // The confirmed order starts equal to the preferred one, so a new context does not ask for
        // a rescan.
        EXPECT_EQ(started.ConfirmedDateFormat(), QString::fromLatin1(c.preferred));
        EXPECT_EQ(started.CurrentYear(), kThisYear);
        EXPECT_EQ(started.YearToUse(), kThisYear);
    }
}

TEST(DateContextStartTest, WithoutAYearFollowsTheClock)
{
    // Each setting is first moved away from its default, so that the checks below would notice one
    // that survived the assignment.
    TDateContext dates(1990);
    dates.SetPreferredDateFormat(QStringLiteral("d/m/y"));
    dates.SetConfirmedDateFormat(QStringLiteral("y/m/d"));
    dates.ConsiderDotAsSeparator(false);
    dates.SetCurrentYear(1980);
    dates.SetYearToUse(1985);

    // Assigning a new context replaces the whole state: the orders, the dot switch and the years
    // together.
    dates = TDateContext();
    // Without an argument the year comes from the clock, so the expected value is asked for rather
    // than written down.
    EXPECT_EQ(dates.ThisYear(), TDateContext::ClockYear());
    EXPECT_NE(dates.ThisYear(), 1990);
    EXPECT_EQ(dates.PreferredDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_EQ(dates.ConfirmedDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_TRUE(dates.IsDotConsideredAsSeparator());
    EXPECT_EQ(dates.CurrentYear(), dates.ThisYear());
    EXPECT_EQ(dates.YearToUse(), dates.ThisYear());
}

// Two conversions at once each learn about their own files: what one proves, switches or takes
// as its year stays out of the other.
TEST(DateContextIndependenceTest, WhatOneContextLearnsStaysInIt)
{
    TDateContext dayFirst(kThisYear);
    TDateContext monthFirst(kThisYear);
    double value = 0;
    // Proves day first in one context only; the other still needs no rescan.
    ASSERT_TRUE(dayFirst.ConvertDate(QStringLiteral("13/04/2021"), value, 0));
    EXPECT_TRUE(dayFirst.RescanNeeded());
    EXPECT_FALSE(monthFirst.RescanNeeded());
    // From here the two contexts differ in four ways, and each row of the table below tests one of
    // them.
    dayFirst.SetConfirmedAsPreferredDateFormat();
    dayFirst.ConsiderDotAsSeparator(false);
    dayFirst.SetYearToUse(2019);
    // Moves the window for two-digit years to end in 2029, so 49 is refused here, while the other
    // context reads 2049.
    dayFirst.SetCurrentYear(2000);

    struct {
        const char* text;
        const char* dayFirst;
        const char* monthFirst;
    } const cases[] = {
        {"03/04/2021", "2021-04-03", "2021-03-04"}, // the proven order
        {"13.04.2021", "no date", "2021-04-13"},    // the dot switch
        {"05/01", "2019-01-05", "2026-05-01"},      // the year to use
        {"01/02/49", "no date", "2049-01-02"},      // the two-digit-year window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bool recognised = dayFirst.ConvertDate(QString::fromUtf8(c.text), value, 0);
        EXPECT_EQ(Describe(recognised, value), c.dayFirst);
        // In the second row this confirms d/m/y in the month-first context too, but its preferred
        // order stays. That is why 05/01 in the next row is still 1 May there.
        recognised = monthFirst.ConvertDate(QString::fromUtf8(c.text), value, 0);
        EXPECT_EQ(Describe(recognised, value), c.monthFirst);
    }
    // The dot switch is looked at directly as well, since a refused date alone would not show why
    // it was refused.
    EXPECT_FALSE(dayFirst.GetDateSeparators().contains(QStringLiteral(".")));
    EXPECT_TRUE(monthFirst.GetDateSeparators().contains(QStringLiteral(".")));
    EXPECT_EQ(monthFirst.PreferredDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_EQ(monthFirst.ConfirmedDateFormat(), QStringLiteral("d/m/y")); // "13.04.2021" proved it
}

} // namespace
