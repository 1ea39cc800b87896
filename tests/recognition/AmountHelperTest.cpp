// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/AmountHelper.h"

#include "recognition/RegionalSettings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks how printed amounts are turned into numbers, under a decimal point and under a decimal
// comma. Each row of the two parameter tables goes through ExpectReads(), which compares the
// strict and the lenient reading of one text. The separator comes from the shared regional
// settings, so the same text can give two values: "1,234" is 1234 with the point and 1.234 with
// the comma. Two further tests look at the cleaned text and at the credit or debit mark printed
// beside an amount.
struct TAmountCase {
    QString text;
    bool amount;  // IsAmount: the whole text is an amount
    double value; // StrToAmount: the lenient reading, 0 when nothing reads
};

void PrintTo(const TAmountCase& c, std::ostream* os)
{
    *os << '"' << c.text.toStdString() << '"';
}

void ExpectReads(const TAmountCase& c)
{
    EXPECT_EQ(IsAmount(c.text), c.amount);
    EXPECT_DOUBLE_EQ(StrToAmount(c.text), c.value);
    // Starting at -1 shows that a refused text sets the result to 0. "Ref 12.00" reads 12
    // leniently, but strictly it gives false and 0.
    double strictValue = -1;
    EXPECT_EQ(TryStrToAmount(c.text, strictValue, true), c.amount);
    EXPECT_DOUBLE_EQ(strictValue, c.amount ? c.value : 0.0);
}

// Sets no separator itself, so its rows rely on the decimal point being in force when a test
// starts.
class AmountInPointLocaleTest : public ::testing::TestWithParam<TAmountCase> {};

TEST_P(AmountInPointLocaleTest, Reads)
{
    ExpectReads(GetParam());
}

// One letter can change the sign: "100.00 CR" is -100 but "100.00C" is 100. The range is not
// symmetric either, as 1000000000000 is refused while the same figure with a minus is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountInPointLocaleTest,
    ::testing::Values(
        // thousands separators of every kind, decimal comma or point
        TAmountCase{"(1,234.56)", true, -1234.56}, TAmountCase{"1.234,56", true, 1234.56},
        TAmountCase{"1 234,56", true, 1234.56}, TAmountCase{"1'234.56", true, 1234.56},
        TAmountCase{"1 234 567,89", true, 1234567.89}, TAmountCase{"1.234", true, 1.234},
        // a lone comma: decimal unless three digits follow
        TAmountCase{"12,5", true, 12.5}, TAmountCase{"12,50", true, 12.5},
        TAmountCase{"1,2345", true, 1.2345}, TAmountCase{"1,234", true, 1234},
        // sign marks
        TAmountCase{"100.00 CR", true, -100}, TAmountCase{"100.00CR", true, -100},
        TAmountCase{"100.00 DR", true, -100}, TAmountCase{"100.00D", true, -100},
        TAmountCase{"100.00 DB", true, -100}, TAmountCase{"100.00-", true, -100},
        TAmountCase{"100.00 OD", true, -100}, TAmountCase{"-12.50", true, -12.5},
        TAmountCase{"100.00C", true, 100},
        // currency signs and codes
        TAmountCase{"$1,234.56", true, 1234.56}, TAmountCase{"USD 1,234.56", true, 1234.56},
        TAmountCase{"US$1,234.56", true, 1234.56}, TAmountCase{u"€ 12,00"_qs, true, 12},
        TAmountCase{"R 150.00", true, 150}, TAmountCase{"+150.00", true, 150},
        TAmountCase{u"£12.50"_qs, true, 12.5}, TAmountCase{"12.50 EUR", true, 12.5},
        TAmountCase{u"1\u00A0234,56"_qs, true, 1234.56},
        // texts that only look like numbers
        TAmountCase{"1.234.56", false, 0}, TAmountCase{"1E5", false, 0},
        TAmountCase{"1000000000000", false, 0}, TAmountCase{"-1000000000000", true, -1e12},
        TAmountCase{"999999999999.99", true, 999999999999.99}, TAmountCase{"", false, 0},
        TAmountCase{".", false, 0}, TAmountCase{"-", false, 0}, TAmountCase{"1.2.3", false, 0},
        TAmountCase{"abc", false, 0},
        // the lenient reading skips words around the number, the strict one does not
        TAmountCase{"Ref 12.00", false, 12}, TAmountCase{"12.00 total", false, 12},
        TAmountCase{"100.00 dr", true, -100}, TAmountCase{"Check 1047", false, 1047},
        // length limit: 120 characters may be an amount, 121 never are
        TAmountCase{QString(115, u' ') + "12.50", true, 12.5},
        TAmountCase{QString(116, u' ') + "12.50", false, 0}));

class AmountInCommaLocaleTest : public ::testing::TestWithParam<TAmountCase> {
protected:
    // Runs before each row's body, as the reading functions take the separator from the settings
    // and not from an argument.
    void SetUp() override { TRegionalSettings::SetDecimalSeparator(u','); }
};

TEST_P(AmountInCommaLocaleTest, Reads)
{
    ExpectReads(GetParam());
}

// Only a lone comma changes meaning here. With both separators in the text the last one is the
// decimal, so "1,234.56" is 1234.56 in either locale, and a lone point still reads as decimal.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountInCommaLocaleTest,
    ::testing::Values(TAmountCase{"1,234", true, 1.234}, TAmountCase{"1,234.56", true, 1234.56},
                      TAmountCase{"1.234,56", true, 1234.56},
                      TAmountCase{"1 234,56", true, 1234.56}, TAmountCase{"12.50", true, 12.5},
                      TAmountCase{"(12,50)", true, -12.5}, TAmountCase{"Ref 12,00", false, 12},
                      TAmountCase{"-1234.5", true, -1234.5}, TAmountCase{".5", true, 0.5},
                      TAmountCase{",", false, 0}));

TEST(CleanAmountTextTest, TurnsSignMarksIntoMinusWhereTheyStand)
{
    // The result is still text to be parsed: the minus may stand in front, behind or after a
    // space. In "(1,234.56)" the opening bracket becomes the minus and the comma stays, while in
    // "USD 1.234,56" the thousands point goes and the comma becomes a point. In "(-5.00)" bracket
    // and minus cancel out.
    const struct {
        QString text;
        QString cleaned;
    } cases[] = {
        {"(1,234.56)", "-1,234.56"},
        {" 100.00 cr ", "100.00-"},
        {"100.00D", "-100.00"},
        {"USD 1.234,56", " 1234.56"},
        {u"\u00AF$12.00"_qs, "-12.00"},
        {"POS 12.00 DB", " 12.00 -"},
        {"#12", "12"},
        {"(-5.00)", "5.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CleanAmountText(c.text), c.cleaned);
    }
}

TEST(AmountMarkTest, MarkBesideAnAmountWithCentsGivesItsSide)
{
    // The sign is that of the mark alone, so CR gives 1 here although StrToAmount() reads "100.00
    // CR" as -100. The symbol flag tells +, - and brackets from letters. Without a mark the number
    // stays empty, even for "12.00", which is an amount.
    const struct {
        QString text;
        int sign;
        bool symbol;
        QString number;
    } cases[] = {
        {"1,250.00 CR", 1, false, "1,250.00"},
        {"45.10DR", -1, false, "45.10"},
        {"12.00 Cr", 1, false, "12.00"},
        {"80.00 d", -1, false, "80.00"},
        {"12.00DB", -1, false, "12.00"},
        {"154,00 H", 1, false, "154,00"},
        {"1.580,06S", -1, false, "1.580,06"},
        {"45.10-", -1, true, "45.10"},
        {"12.00 +", 1, true, "12.00"},
        {"(412.16)", -1, true, "412.16"},
        // no mark: a bare amount, a figure without cents, a word
        {"12.00", 0, false, ""},
        {"3D", 0, false, ""},
        {"1 D", 0, false, ""},
        {"CARD", 0, false, ""},
        {"(REF)", 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TAmountMark mark = ReadAmountMark(c.text);
        EXPECT_EQ(mark.sign, c.sign);
        EXPECT_EQ(mark.symbol, c.symbol);
        EXPECT_EQ(mark.number, c.number);
    }
    // Takes the mark without its amount: spaces and case do not matter, but the whole text must be
    // one mark, so "SH" gives 0.
    EXPECT_EQ(AmountMarkSign(" cr "), 1);
    EXPECT_EQ(AmountMarkSign("S"), -1);
    EXPECT_EQ(AmountMarkSign("SH"), 0);
}

} // namespace
