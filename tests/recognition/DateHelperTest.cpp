// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/DateHelper.h"
#include "recognition/RegionalSettings.h"

#include <gtest/gtest.h>

namespace {

// Checks the static date helpers: finding a month from its name, turning foreign month names into
// English, quoting date formats and choosing the day, month and year order. Tables of texts are
// run through the helpers, with SCOPED_TRACE naming the row that failed. Month lookup also depends
// on the current regional settings, which are shared state set through
// TRegionalSettings::SetCurrent.
TEST(LocateMonthTest, TakesBeginningsOfNames)
{
    // Month 0 means no month. "MA" begins both March and May, so it gives 0, and a text that runs
    // past the name, such as "DECEMBERS", is refused too.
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

TEST(LocateMonthTest, FollowsTheRegionalMonthNames)
{
    // Unknown before the switch, which shows that the later 1 comes from the Italian settings.
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("gennaio")), 0);
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale(QLocale::Italian)));
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("gennaio")), 1);
    EXPECT_EQ(TDateHelper::LocateMonth(QStringLiteral("GIU")), 6);
}

TEST(MonthToEnglishTest, ReplacesFirstOccurrenceOfEachForeignName)
{
    EXPECT_EQ(TDateHelper::MonthTranslationCount(), 67);
    // The replacement brings its own capitals, so "MARS" gives "March". "FEBRUARY" contains the
    // foreign "Februar" and must still not gain a second ending.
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
    // Quotes in the input are dropped, so M counts as a month again. Other characters are quoted
    // one by one: the space and "hh" give three quoted pieces.
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QStringLiteral("\"M\"/d hh")),
              QStringLiteral("M\"/\"d\" \"\"h\"\"h\""));
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(QString()), QString());
}

TEST(DateFormatOrderTest, OrdersGoByFirstLetter)
{
    EXPECT_EQ(
        TDateHelper::GetDefaultDateFormats(),
        (QStringList{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")}));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("M/D/Y")), 0);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("dd.MM.yyyy")), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("Y-M-D")), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(QStringLiteral("x")), -1);
    // A negative index falls back to the first format, while one past the end gives an empty text.
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), QStringLiteral("m/d/y"));
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), QString());
    const QStringList own{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &own), QStringLiteral("b"));
}

} // namespace
