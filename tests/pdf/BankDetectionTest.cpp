#include "pdf/BankDetection.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TDetectionCase {
    const char* text;
    int current;
    int expected;
};

void PrintTo(const TDetectionCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" from " << c.current;
}

class DetermineBankTest : public ::testing::TestWithParam<TDetectionCase> {};

TEST_P(DetermineBankTest, GivesTheCodeOfTheFirstRuleThatApplies)
{
    const TDetectionCase& c = GetParam();
    EXPECT_EQ(TBankDetection::DetermineBank(QString::fromUtf8(c.text), c.current), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, DetermineBankTest,
    ::testing::Values(
        TDetectionCase{"RBC Rewards Visa", 0, 15}, TDetectionCase{"Esso Visa Classic", 0, 15},
        TDetectionCase{"RBC Royal Bank", 0, 1}, TDetectionCase{"Royal Bank of Canada", 0, 1},
        TDetectionCase{"TD Emerald Visa", 0, 3}, TDetectionCase{"TD CANADA", 0, 3},
        TDetectionCase{"Call 1-800-983-8472", 0, 3}, TDetectionCase{"TD Bank, N.A.", 0, 2},
        TDetectionCase{"BMO Harris Bank N.A.", 0, 30},
        TDetectionCase{"BMO Bank of Montreal", 0, 26}, TDetectionCase{"HSBC UK", 0, 4},
        TDetectionCase{"www.fnb.co.za", 0, 20}, TDetectionCase{"FNB Business Account", 0, 20},
        TDetectionCase{"Chase Total Checking", 0, 6},
        TDetectionCase{"JPMorgan Chase Bank, N.A.", 0, 6},
        TDetectionCase{"Capital One, N.A.", 0, 5}, TDetectionCase{"NAB", 0, 7},
        TDetectionCase{"1-866-222-3456", 0, 8}, TDetectionCase{"https://www.usbank.com", 0, 9},
        TDetectionCase{"American Express Gold", 0, 10}, TDetectionCase{"PNC Bank", 0, 21},
        TDetectionCase{"NCB, FSB", 0, 11}, TDetectionCase{"wellsfargo.com/biz", 0, 12},
        TDetectionCase{"BB&T", 0, 13}, TDetectionCase{"KeyBank National Association", 0, 16},
        TDetectionCase{"Bank of America, N.A.", 0, 17}, TDetectionCase{"suntrust.com", 0, 18},
        TDetectionCase{"Citizens Bank", 0, 19}, TDetectionCase{"Smile current account", 0, 22},
        TDetectionCase{"AAdvantage Aviator", 0, 24}, TDetectionCase{"ABSA Bank Limited", 0, 27},
        TDetectionCase{"www.achievacu.com", 0, 25}, TDetectionCase{"Santander Bank", 0, 23},
        TDetectionCase{"www.commerzbank.de", 0, 14}, TDetectionCase{"Discover it Card", 0, 29},
        TDetectionCase{"Barclays Bank UK PLC", 0, 31}, TDetectionCase{"TrueEarnings Card", 0, 32},
        TDetectionCase{"usaa.com", 0, 33}, TDetectionCase{"Guilford Savings Bank", 0, 34},
        TDetectionCase{"Opening balance", 0, 0}));

INSTANTIATE_TEST_SUITE_P(
    OrderAndRefinement, DetermineBankTest,
    ::testing::Values(
        // only the rules admitting the code held can change it
        TDetectionCase{"RBC Rewards Visa", 1, 15}, TDetectionCase{"RBC Royal Bank", 1, 1},
        TDetectionCase{"TD Emerald Visa", 2, 3}, TDetectionCase{"TD Emerald Visa", 1, 1},
        TDetectionCase{"HARRISBANK", 26, 30}, TDetectionCase{"HARRISBANK", 4, 4},
        TDetectionCase{"HSBC", 26, 26}, TDetectionCase{"RBC Rewards Visa", 3, 3},
        // starts with, and exact
        TDetectionCase{"Payments to Chase", 0, 0}, TDetectionCase{"NAB Business", 0, 0},
        TDetectionCase{"Call 18662223456 today", 0, 0}));

class DetermineTypeTest : public ::testing::TestWithParam<TDetectionCase> {};

TEST_P(DetermineTypeTest, TellsCardFromAccountStatements)
{
    const TDetectionCase& c = GetParam();
    EXPECT_EQ(TBankDetection::DetermineType(QString::fromUtf8(c.text), c.current), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetermineTypeTest,
    ::testing::Values(
        TDetectionCase{"Platinum Card Statement", 0, 2}, TDetectionCase{"Your Mastercard", 0, 2},
        TDetectionCase{"Payment due date", 0, 2}, TDetectionCase{"NEW VISA CARD", 0, 0},
        // an excluded card word falls through to the account words
        TDetectionCase{"Visa Debit - Checking", 0, 1}, TDetectionCase{"Business Checking", 0, 1},
        TDetectionCase{"Bank charges", 0, 1}, TDetectionCase{"Page 1 of 4", 0, 0},
        // only an unknown type is determined
        TDetectionCase{"Business Checking", 1, 0}, TDetectionCase{"MASTERCARD", 1, 0},
        TDetectionCase{"MASTERCARD", 2, 0}));

} // namespace
