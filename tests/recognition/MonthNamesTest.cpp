// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/MonthNames.h"
#include "recognition/DateContext.h"
#include "recognition/RegionalSettings.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <ostream>

namespace {

constexpr int kThisYear = 2026;
constexpr int kYearToUse = 2023;

struct TMonthCase {
    const char* text;
    const char* expected; // yyyy-MM-dd or "no date"
};

void PrintTo(const TMonthCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

std::string Read(const char* text, const char* order = "d/m/y")
{
    TDateContext dates(kThisYear);
    dates.SetPreferredDateFormat(QString::fromLatin1(order));
    dates.SetYearToUse(kYearToUse);
    double value = 0;
    if (!dates.ConvertDate(QString::fromUtf8(text), value, 0))
        return "no date";
    return QDate(1899, 12, 30)
        .addDays(qint64(std::floor(value)))
        .toString(Qt::ISODate)
        .toStdString();
}

class MonthNameDateTest : public ::testing::TestWithParam<TMonthCase> {
protected:
    void SetUp() override { TRegionalSettings::SetCurrent(TRegionalSettings::English()); }
};

TEST_P(MonthNameDateTest, ReadsTheMonthNamesOfEveryLanguage)
{
    EXPECT_EQ(Read(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MonthNameDateTest,
    ::testing::Values(
        // Dutch
        TMonthCase{"3 mei", "2023-05-03"}, TMonthCase{"3 mei 2024", "2024-05-03"},
        TMonthCase{"12 okt", "2023-10-12"}, TMonthCase{"14 mrt 2024", "2024-03-14"},
        TMonthCase{"1 maart 2024", "2024-03-01"}, TMonthCase{"17 oktober", "2023-10-17"},
        // French, abbreviations with their dot and two-digit years
        TMonthCase{"14 févr. 24", "2024-02-14"}, TMonthCase{"5 juil. 23", "2023-07-05"},
        TMonthCase{"14 févr.", "2023-02-14"}, TMonthCase{"14 FEVR 2024", "2024-02-14"},
        TMonthCase{"2 déc. 2024", "2024-12-02"}, TMonthCase{"1er mars 2024", "2024-03-01"},
        TMonthCase{"22 juin", "2023-06-22"}, TMonthCase{"8 janv. 24", "2024-01-08"},
        TMonthCase{"15 juill. 24", "2024-07-15"}, TMonthCase{"3 août", "2023-08-03"},
        // German and Austrian
        TMonthCase{"12. März 2024", "2024-03-12"}, TMonthCase{"13. März", "2023-03-13"},
        TMonthCase{"5 Dez. 2024", "2024-12-05"}, TMonthCase{"20. Jän. 2024", "2024-01-20"},
        TMonthCase{"9 Okt", "2023-10-09"}, TMonthCase{"30 Mai", "2023-05-30"},
        TMonthCase{"12-Okt-2024", "2024-10-12"}, TMonthCase{"12/set/2024", "2024-09-12"},
        // Spanish
        TMonthCase{"12 de marzo de 2024", "2024-03-12"}, TMonthCase{"5 ene 2024", "2024-01-05"},
        TMonthCase{"25 dic", "2023-12-25"}, TMonthCase{"7 sept. 2024", "2024-09-07"},
        // Italian
        TMonthCase{"3 gen 2024", "2024-01-03"}, TMonthCase{"21 set", "2023-09-21"},
        TMonthCase{"18 luglio 2024", "2024-07-18"}, TMonthCase{"4 mag", "2023-05-04"},
        // Portuguese
        TMonthCase{"10 out. 2024", "2024-10-10"},
        TMonthCase{"2 de fevereiro de 2024", "2024-02-02"}, TMonthCase{"1º dez", "2023-12-01"},
        // Polish, the names dates use and the calendar's
        TMonthCase{"12 marca 2024", "2024-03-12"}, TMonthCase{"3 paź 2024", "2024-10-03"},
        TMonthCase{"12 wrzesnia 2024", "2024-09-12"}, // printed without its accent
        TMonthCase{"15 lipiec", "2023-07-15"}, TMonthCase{"28 lut", "2023-02-28"},
        // Swedish, Danish, Norwegian
        TMonthCase{"4 maj 2024", "2024-05-04"}, TMonthCase{"17 des. 2024", "2024-12-17"},
        TMonthCase{"6 marts", "2023-03-06"}, TMonthCase{"19 augusti", "2023-08-19"},
        // Japanese numbered months
        TMonthCase{"2024年1月5日", "2024-01-05"}, TMonthCase{"12月25日", "2023-12-25"},
        // the month first, and a year after it
        TMonthCase{"févr. 14, 2024", "2024-02-14"}, TMonthCase{"mei 3", "2023-05-03"},
        // English as before, and ordinals
        TMonthCase{"Feb 12, 2024", "2024-02-12"}, TMonthCase{"12th Feb", "2023-02-12"},
        TMonthCase{"1 1th Mar", "2023-03-11"}, TMonthCase{"Mar 1 1th", "2023-03-11"},
        TMonthCase{"2nd Jan 2024", "2024-01-02"}, TMonthCase{"23rd Dec 24", "2024-12-23"},
        // month names that are words too, in descriptions: no date without its shape
        TMonthCase{"set 2 pagamento", "no date"}, TMonthCase{"MAI", "no date"},
        TMonthCase{"out 2024", "no date"}, TMonthCase{"Loyer mai 1250", "no date"},
        TMonthCase{"Mar 2 paid at the bistro", "no date"},
        // figures stay figures
        TMonthCase{"1.234,56", "no date"}, TMonthCase{"12,50", "no date"}));

// Names are written in English beside a day number only: many are words of a description too.
TEST(MonthNamesTest, NamesBesideADayOnlyAreWrittenInEnglish)
{
    const std::pair<const char*, const char*> cases[] = {
        {"LOYER MAI 1250", "LOYER MAI 1250"},
        {"SET DI 12 PEZZI", "SET DI 12 PEZZI"},
        {"OUT 2024", "OUT 2024"},
        {"12 MAI", "12 MAY"},
        {"SET 12", "SEP 12"},
        {"12-OKT-2024", "12-OCT-2024"},
        {"1 1TH MAR", "11 MAR"},
        {"JANUARY 5 2021", "JANUARY 5 2021"},
    };
    for (const auto& [text, english] : cases)
        EXPECT_EQ(TMonthNames::InEnglish(QString::fromUtf8(text)).toStdString(), english);
}

// A name in the regional settings wins over the same word in the languages of the table: in
// Croatian "listopad" is October, in Polish November.
TEST(MonthNamesTest, RegionalNamesComeFirst)
{
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
    EXPECT_EQ(TMonthNames::MonthOf(u"listopad"), 11);
    TRegionalSettings::SetCurrent(TRegionalSettings::FromLocale(QLocale(QLocale::Croatian)));
    EXPECT_EQ(TMonthNames::MonthOf(u"listopad"), 10);
    EXPECT_EQ(Read("3 listopad 2024"), "2024-10-03");
    TRegionalSettings::SetCurrent(TRegionalSettings::English());
}

} // namespace
