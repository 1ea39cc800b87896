#include "recognition/DateHelper.h"
#include "recognition/RegionalSettings.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <ostream>

namespace {

// The calendar year the expectations below assume ("13/04/24" lies in the last five years).
constexpr int kThisYear = 2026;

class DateHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDateHelper::SetThisYear(kThisYear);
        TDateHelper::InitDateState();
    }
};

// "no date", "date without value" or yyyy-MM-dd; a date whose time is not 13:00 shows it.
std::string Describe(bool recognised, double value)
{
    if (!recognised)
        return "no date";
    if (value == 0)
        return "date without value";
    const double days = std::floor(value);
    QString text = QDate(1899, 12, 30).addDays(qint64(days)).toString(Qt::ISODate);
    if (std::abs(value - days - 13.0 / 24.0) > 1e-9)
        text += QStringLiteral(" at fraction %1").arg(value - days);
    return text.toStdString();
}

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

class ConvertDateTest : public DateHelperTest,
                        public ::testing::WithParamInterface<TConvertCase> {};

TEST_P(ConvertDateTest, ReadsTheDateAndConfirmsOnlyProvenOrders)
{
    const TConvertCase& c = GetParam();
    TDateHelper::SetPreferredDateFormat(QString::fromLatin1(c.preferred));
    double value = -1;
    const bool recognised = TDateHelper::ConvertDate(QString::fromUtf8(c.text), value, 0);
    EXPECT_EQ(Describe(recognised, value), c.expected);
    if (!recognised) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QString::fromLatin1(c.confirmed));
}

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
        TConvertCase{"4/13", "d/m/y", "2026-04-13", "m/d/y"}));

TEST_F(DateHelperTest, TextsWithoutYearTakeTheYearToUseOrFail)
{
    double value = 0;
    EXPECT_TRUE(TDateHelper::IsDate(QStringLiteral("05/01")));
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("05/01"), value, 0));
    EXPECT_EQ(Describe(true, value), "2026-05-01");

    TDateHelper::SetYearToUse(2019);
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("05 Jan"), value, 0));
    EXPECT_EQ(Describe(true, value), "2019-01-05");
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("05/01"), value, 2020));
    EXPECT_EQ(Describe(true, value), "2020-05-01");

    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("05/01"), value, -1));
    EXPECT_FALSE(TDateHelper::FindDate(QStringLiteral("Posted 05/01"), value));
    EXPECT_EQ(value, 0);
}

TEST_F(DateHelperTest, CurrentYearMovesTheTwoDigitYearWindow)
{
    TDateHelper::SetCurrentYear(2000);
    double value = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("01/02/29"), value, 0));
    EXPECT_EQ(Describe(true, value), "2029-01-02");
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("01/02/30"), value, 0));
    EXPECT_EQ(TDateHelper::CurrentYear(), 2000);
    TDateHelper::InitCurrentYear();
    EXPECT_EQ(TDateHelper::CurrentYear(), kThisYear);
}

TEST_F(DateHelperTest, OnlyAnUpperCaseYearFirstFormatSplitsEightDigitsFourTwoTwo)
{
    double value = 0;
    ASSERT_TRUE(
        TDateHelper::ConvertDate(QStringLiteral("00991231"), value, QStringLiteral("Y/M/D"), 0));
    EXPECT_EQ(Describe(true, value), "1999-12-31");
    EXPECT_FALSE(
        TDateHelper::ConvertDate(QStringLiteral("00991231"), value, QStringLiteral("y/m/d"), 0));

    ASSERT_TRUE(
        TDateHelper::ConvertDate(QStringLiteral("01011999"), value, QStringLiteral("y/m/d"), 0));
    EXPECT_EQ(Describe(true, value), "1999-01-01");
    EXPECT_FALSE(
        TDateHelper::ConvertDate(QStringLiteral("01011999"), value, QStringLiteral("Y/M/D"), 0));
}

TEST_F(DateHelperTest, FindDateSkipsLeadingWords)
{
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
        double value = -1;
        const bool found = TDateHelper::FindDate(QString::fromUtf8(c.text), value);
        EXPECT_EQ(Describe(found, value), c.expected);
    }
}

TEST_F(DateHelperTest, FindDateRangeReadsPeriods)
{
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
        // a dash needs both dates
        {"01/01/2021 - ...", "no date", "no date"},
        {"Opening balance", "no date", "no date"},
    };
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double d1 = -1;
        double d2 = -1;
        const bool found = TDateHelper::FindDateRange(QString::fromUtf8(c.text), d1, d2);
        EXPECT_EQ(Describe(found, d1), c.first);
        EXPECT_EQ(Describe(found, d2), c.second);
        if (!found) {
            EXPECT_EQ(d1, 0);
            EXPECT_EQ(d2, 0);
        }
    }
}

TEST_F(DateHelperTest, TwoDatesTogetherSplitsDayMonthPairs)
{
    QString d1 = QStringLiteral("unchanged");
    QString d2 = d1;
    EXPECT_TRUE(TDateHelper::TwoDatesTogether(QStringLiteral("05 JAN  06 JAN"), d1, d2));
    EXPECT_EQ(d1, QStringLiteral("05 JAN"));
    EXPECT_EQ(d2, QStringLiteral("06 JAN"));

    for (const char* text : {"05 JAN 2021", "JAN 05 JAN 06", "05 JAN 06 JAN 07", "05 XYZ 06 JAN"}) {
        SCOPED_TRACE(text);
        QString a;
        QString b;
        EXPECT_FALSE(TDateHelper::TwoDatesTogether(QString::fromUtf8(text), a, b));
        EXPECT_TRUE(a.isEmpty());
    }
}

TEST_F(DateHelperTest, LocateMonthTakesBeginningsOfNames)
{
    struct {
        const char* text;
        int month;
    } const cases[] = {
        {"SEP", 9},  {"Sept", 9}, {"septiembre", 9}, {"JANUARY", 1},   {" jan ", 1},
        {"März", 3}, {"déc", 12}, {"FŽVR", 2},       {"août", 8},      {"MYE", 5},
        {"MA", 0},   {"JANX", 0}, {"", 0},           {"DECEMBERS", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.text)), c.month);
        EXPECT_EQ(TDateHelper::HasMonth(QString::fromUtf8(c.text)), c.month > 0);
    }
}

TEST_F(DateHelperTest, LocateMonthFollowsTheRegionalMonthNames)
{
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("gennaio")), 0);
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale(QLocale::Italian)));
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("gennaio")), 1);
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("GIU")), 6);
    double value = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("5 gennaio 2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-01-05");
}

TEST(MonthToEnglishTest, ReplacesFirstOccurrenceOfEachForeignName)
{
    EXPECT_EQ(TDateHelper::MonthTranslationCount(), 67);
    struct {
        const char* text;
        const char* expected;
    } const cases[] = {
        {"5 Januar 2021", "5 January 2021"},
        {"5 JANUARY 2021", "5 JANUARY 2021"}, // English stays as it is
        {"FEBRUARY", "FEBRUARY"},
        {"Februar", "February"},
        {"1 MARS", "1 March"},
        {"marzo", "March"},
        {"fevereiro", "February"},
        {"Maart", "March"},
        {"dic", "Dec"},
        {"JUIN JUIN", "June Jun"}, // first by "juin"→June, the second by "juin"→Jun
        {"no month", "no month"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(NormalizeDateFormatTest, QuotesEverythingButDayMonthAndYear)
{
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("YYYY-MM-DD")),
              QStringLiteral("YYYY\"-\"MM\"-\"DD"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("dd.MM.yy")),
              QStringLiteral("dd\".\"MM\".\"yy"));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("\"M\"/d hh")),
              QStringLiteral("M\"/\"d\" \"\"h\"\"h\""));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QString()), QString());
}

TEST_F(DateHelperTest, FormatOrdersGoByFirstLetter)
{
    EXPECT_EQ(
        TDateHelper::GetDefaultDateFormats(),
        (QStringList{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")}));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("M/D/Y")), 0);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("dd.MM.yyyy")), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("Y-M-D")), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("x")), -1);
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    const QStringList own{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &own), QStringLiteral("b"));

    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(), 1);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("x"));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
}

TEST_F(DateHelperTest, RescanAdoptsTheProvenOrder)
{
    TDateHelper::SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    double value = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-03-04");
    EXPECT_FALSE(TDateHelper::RescanNeeded());

    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("13/04/2021"), value, 0));
    EXPECT_TRUE(TDateHelper::RescanNeeded());
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), QStringLiteral("d/m/y"));
    ASSERT_TRUE(TDateHelper::ConvertDate(QStringLiteral("03/04/2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-04-03");
}

TEST_F(DateHelperTest, DotsSeparateOnlyWhileSwitchedOn)
{
    const QStringList withDots{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."),
                               QStringLiteral("'")};
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_EQ(TDateHelper::GetDateSeparators(), withDots);
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_EQ(TDateHelper::GetDateSeparators(),
              (QStringList{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("'")}));
    double value = 0;
    EXPECT_FALSE(TDateHelper::ConvertDate(QStringLiteral("13.04.2021"), value, 0));
    // a month name before the dot still reads
    EXPECT_TRUE(TDateHelper::ConvertDate(QStringLiteral("JAN.05.2021"), value, 0));
    EXPECT_EQ(Describe(true, value), "2021-01-05");
    TDateHelper::ConsiderDotAsSeparator(true);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), withDots);
}

TEST_F(DateHelperTest, SeparatorListFollowsTheRegionalSettings)
{
    TRegionalSettings settings = TRegionalSettings::English();
    settings.DateSeparator = u'|';
    TRegionalSettings::SetCurrent(settings);
    EXPECT_EQ(TDateHelper::GetDateSeparators(),
              (QStringList{QStringLiteral("|"), QStringLiteral("/"), QStringLiteral("-"),
                           QStringLiteral("."), QStringLiteral("'")}));
    settings.DateSeparator = u'/';
    TRegionalSettings::SetCurrent(settings);
    EXPECT_EQ(TDateHelper::GetDateSeparators(),
              (QStringList{QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("."),
                           QStringLiteral("'")}));
}

TEST_F(DateHelperTest, StartUpTakesTheOrderFromTheRegionalShortFormat)
{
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
        TRegionalSettings::SetCurrent(settings);
        TDateHelper::SetYearToUse(1999);
        TDateHelper::SetCurrentYear(1999);
        TDateHelper::InitDateState();
        EXPECT_EQ(TDateHelper::PreferredDateFormat(), QString::fromLatin1(c.preferred));
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QString::fromLatin1(c.preferred));
        EXPECT_EQ(TDateHelper::CurrentYear(), kThisYear);
        EXPECT_EQ(TDateHelper::YearToUse(), kThisYear);
    }
}

TEST(DateStateTest, ResetReturnsToStartUpState)
{
    TDateHelper::SetThisYear(1990);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("y/m/d"));
    TDateHelper::ConsiderDotAsSeparator(false);
    TDateHelper::SetCurrentYear(1980);
    TDateHelper::SetYearToUse(1985);

    TDateHelper::ResetState();
    EXPECT_NE(TDateHelper::ThisYear(), 1990);
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("m/d/y"));
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator());
    EXPECT_EQ(TDateHelper::CurrentYear(), TDateHelper::ThisYear());
    EXPECT_EQ(TDateHelper::YearToUse(), TDateHelper::ThisYear());
}

} // namespace
