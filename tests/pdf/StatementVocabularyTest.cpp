// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementVocabulary.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TListCase {
    const char* name;
    const TKeywordList& (*list)();
    qsizetype count;
    const char* first; // as prepared for matching: upper case, no spaces or dots
    const char* last;
};

void PrintTo(const TListCase& c, std::ostream* os)
{
    *os << c.name;
}

class VocabularyListTest : public ::testing::TestWithParam<TListCase> {};

TEST_P(VocabularyListTest, HoldsItsItemsInOrder)
{
    const TListCase& c = GetParam();
    const QStringList& keywords = c.list().Keywords();
    ASSERT_EQ(keywords.size(), c.count);
    EXPECT_EQ(keywords.first(), QString::fromUtf8(c.first));
    EXPECT_EQ(keywords.last(), QString::fromUtf8(c.last));
    // prepared once: every call hands out the same list
    EXPECT_EQ(&c.list(), &c.list());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, VocabularyListTest,
    ::testing::Values(
        TListCase{"DateHeaderWords", &TStatementVocabulary::DateHeaderWords, 54, "DATE", "WERT"},
        TListCase{"DatePartWords", &TStatementVocabulary::DatePartWords, 19, "DATE", "COMPLETION"},
        TListCase{"DateStartWords", &TStatementVocabulary::DateStartWords, 17, "DATE",
                  "COMPLETIONTIME"},
        TListCase{"DateColumnWords", &TStatementVocabulary::DateColumnWords, 16, "DATE",
                  "COMPLETIONTIME"},
        TListCase{"PostDateWords", &TStatementVocabulary::PostDateWords, 2, "POST", "EFFDATE"},
        TListCase{"DebitHeaderWords", &TStatementVocabulary::DebitHeaderWords, 39, "CHARGES",
                  "SAÍDAS"},
        TListCase{"CreditHeaderWords", &TStatementVocabulary::CreditHeaderWords, 38, "PAYMENTS",
                  "HABEN"},
        TListCase{"AmountHeaderWords", &TStatementVocabulary::AmountHeaderWords, 19, "AMOUNT",
                  "MOVIMENTO"},
        TListCase{"BalanceHeaderWords", &TStatementVocabulary::BalanceHeaderWords, 9, "BALANCE",
                  "ACCOUNTBALANCE"},
        TListCase{"DescriptionWordsA", &TStatementVocabulary::DescriptionWordsA, 41, "DETAILS",
                  "VORGANG"},
        TListCase{"DescriptionWordsB", &TStatementVocabulary::DescriptionWordsB, 27, "DETAILS",
                  "DESCRIÇÃO"},
        TListCase{"ShortDescriptionWords", &TStatementVocabulary::ShortDescriptionWords, 7,
                  "DETAILS", "BESKRYWING"},
        TListCase{"CheckHeaderWords", &TStatementVocabulary::CheckHeaderWords, 21, "CHECK",
                  "CHECKNBR"},
        TListCase{"ReferenceHeaderWords", &TStatementVocabulary::ReferenceHeaderWords, 16,
                  "REFNUMBER", "TRACEID"},
        TListCase{"TypeHeaderWords", &TStatementVocabulary::TypeHeaderWords, 3, "TRANSACTIONTYPE",
                  "GSTTYPE"},
        TListCase{"CurrencyHeaderWords", &TStatementVocabulary::CurrencyHeaderWords, 5, "CCY",
                  "ВАЛЮТА"},
        TListCase{"OtherHeaderWords", &TStatementVocabulary::OtherHeaderWords, 7, "INSTRUMENT",
                  "CARD"},
        TListCase{"FalseHeaderStarts", &TStatementVocabulary::FalseHeaderStarts, 4, "AMOUNTS",
                  "TRANSIT"},
        TListCase{"NoiseHeaderWords", &TStatementVocabulary::NoiseHeaderWords, 5, "DEBITCARDNO",
                  "PAYMENTDUEDATE"},
        TListCase{"TotalLineStarts", &TStatementVocabulary::TotalLineStarts, 15, "TOTALDEBITS",
                  "TOTALDES"},
        TListCase{"SummaryTitles", &TStatementVocabulary::SummaryTitles, 32, "RETURNEDCHECKS",
                  "YOURCREDITINTERESTRATESUMMARY"},
        TListCase{"ActivityTitles", &TStatementVocabulary::ActivityTitles, 24, "ACCOUNTACTIVITY",
                  "TRANSACCIONES"},
        TListCase{"CheckTitles", &TStatementVocabulary::CheckTitles, 9, "CHECKS",
                  "CHECKSINNUMBERORDER"},
        TListCase{"DepositTitles", &TStatementVocabulary::DepositTitles, 17, "DEPOSITS",
                  "OTHERDEPOSITS"},
        TListCase{"WithdrawalTitles", &TStatementVocabulary::WithdrawalTitles, 39, "PURCHASES",
                  "NEWCHARGES"},
        TListCase{"BalanceLineWords", &TStatementVocabulary::BalanceLineWords, 73, "STARTBALANCE",
                  "NEUERKONTOSTAND"},
        TListCase{"RatesWords", &TStatementVocabulary::RatesWords, 2, "RATES", "TRANSIT"},
        TListCase{"StatementInfoWords", &TStatementVocabulary::StatementInfoWords, 8,
                  "STATEMENTDATE", "DETAILEDSTATEMENT"},
        TListCase{"CardSummaryTitles", &TStatementVocabulary::CardSummaryTitles, 3,
                  "CARDHOLDERSUMMARY", "STATEMENTOFACCOUNT"},
        TListCase{"ClosingTitles", &TStatementVocabulary::ClosingTitles, 5, "RECHNUNGSABSCHLUSS",
                  "ABSCHLUSSZUM"},
        TListCase{"DebitMarkers", &TStatementVocabulary::DebitMarkers, 11, "DIRECTDEBIT", "DÉBITO"},
        TListCase{"CreditMarkers", &TStatementVocabulary::CreditMarkers, 10, "CREDIT", "CRÉDITO"},
        TListCase{"BalanceTypeWords", &TStatementVocabulary::BalanceTypeWords, 3, "CREDITBALANCE",
                  "SERVICE"},
        TListCase{"NonTransactionStarts", &TStatementVocabulary::NonTransactionStarts, 3, "NIL",
                  "LESSTHAN"},
        TListCase{"MonthAbbreviations", &TStatementVocabulary::MonthAbbreviations, 12, "JAN",
                  "DEC"},
        TListCase{"PaymentCodeWords", &TStatementVocabulary::PaymentCodeWords, 8, "VIS", "DR"},
        TListCase{"CardStatementWords", &TStatementVocabulary::CardStatementWords, 26,
                  "PLATINUMCARD", "YOURSTATEMENTSFORINTERESTCHARGEINFORMATION"},
        TListCase{"CardStatementExclusions", &TStatementVocabulary::CardStatementExclusions, 4,
                  "TERMINAL", "DEBIT"},
        TListCase{"AccountStatementWords", &TStatementVocabulary::AccountStatementWords, 11,
                  "CHECKING", "PLATIMUNBUSINESSCHECKING"},
        TListCase{"DescriptionHeaderWords", &TStatementVocabulary::DescriptionHeaderWords, 68,
                  "DETAILS", "DESCRIÇÃO"},
        TListCase{"DebitCreditWords", &TStatementVocabulary::DebitCreditWords, 77, "CHARGES",
                  "HABEN"},
        TListCase{"HeaderStartWords", &TStatementVocabulary::HeaderStartWords, 199, "DATE",
                  "GSTTYPE"},
        TListCase{"AllHeaderWords", &TStatementVocabulary::AllHeaderWords, 281, "DATE", "CARD"},
        TListCase{"NonHeaderLabels", &TStatementVocabulary::NonHeaderLabels, 8, "PAYMENTDUEDATE",
                  "PAYMENTDUEDATE"},
        TListCase{"ColumnWords", &TStatementVocabulary::ColumnWords, 175, "DATE", "ACCOUNTBALANCE"},
        TListCase{"DateAmountWords", &TStatementVocabulary::DateAmountWords, 115, "DATE", "HABEN"},
        TListCase{"MoneyHeaderWords", &TStatementVocabulary::MoneyHeaderWords, 106, "",
                  "ACCOUNTBALANCE"},
        TListCase{"AmountBalanceWords", &TStatementVocabulary::AmountBalanceWords, 28, "AMOUNT",
                  "ACCOUNTBALANCE"},
        TListCase{"DescriptionCheckTypeWords", &TStatementVocabulary::DescriptionCheckTypeWords, 92,
                  "DETAILS", "GSTTYPE"},
        TListCase{"HeaderOrCheckWords", &TStatementVocabulary::HeaderOrCheckWords, 220, "DATE",
                  "CHECKNBR"},
        TListCase{"DateOrCheckStartWords", &TStatementVocabulary::DateOrCheckStartWords, 38, "DATE",
                  "CHECKNBR"},
        TListCase{"TableEndPhrases", &TStatementVocabulary::TableEndPhrases, 4, "PLEASEDETACHHERE",
                  "CONTINUEDON"},
        TListCase{"TableStopPhrases", &TStatementVocabulary::TableStopPhrases, 9,
                  "PLEASEDETACHHERE", "TOTALDUES"},
        TListCase{"SectionWords", &TStatementVocabulary::SectionWords, 141, "TOTALDEBITS",
                  "CONTINUEDON"},
        TListCase{"BalanceOrEndWords", &TStatementVocabulary::BalanceOrEndWords, 77, "STARTBALANCE",
                  "CONTINUEDON"},
        TListCase{"SectionOrBalanceWords", &TStatementVocabulary::SectionOrBalanceWords, 214,
                  "TOTALDEBITS", "NEUERKONTOSTAND"},
        TListCase{"CheckOrDepositTitles", &TStatementVocabulary::CheckOrDepositTitles, 26, "CHECKS",
                  "OTHERDEPOSITS"},
        TListCase{"DepositOrCheckTitles", &TStatementVocabulary::DepositOrCheckTitles, 26,
                  "DEPOSITS", "CHECKSINNUMBERORDER"},
        TListCase{"WithdrawalOrCheckTitles", &TStatementVocabulary::WithdrawalOrCheckTitles, 48,
                  "PURCHASES", "CHECKSINNUMBERORDER"},
        TListCase{"SectionTitles", &TStatementVocabulary::SectionTitles, 80, "PURCHASES",
                  "TRANSACCIONES"},
        TListCase{"MonthWords", &TStatementVocabulary::MonthWords, 24, "JAN", "DECEMBER"}));

using V = TStatementVocabulary;

TEST(VocabularyMatchTest, ListsMatchAsColumnTitlesArePrinted)
{
    const struct {
        const char* text;
        const TKeywordList& list;
        bool exact;
        bool expected;
    } cases[] = {
        {"Posting Date", V::DateHeaderWords(), true, true},
        {"Date of transaction:", V::DateHeaderWords(), true, true},
        {"DESCRIPTION", V::DescriptionHeaderWords(), true, true},
        {"Withdrawals ($)", V::DebitHeaderWords(), false, true},
        // an item keeping an apostrophe never equals a text, which loses it
        {"Date de l'op\u00E9ration", V::DateHeaderWords(), true, false},
        // the empty item heading the money titles matches nothing, not even an empty text
        {"", V::MoneyHeaderWords(), false, false},
        {"Balance", V::MoneyHeaderWords(), true, true},
        {"continued on next page", V::SectionOrBalanceWords(), false, true},
        {"Start balance", V::SectionOrBalanceWords(), true, true},
        {"September", V::MonthWords(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TMatchHelper::Match(QString::fromUtf8(c.text), c.list, c.exact, false),
                  c.expected);
    }
}

TEST(VocabularyMatchTest, CompositesKeepTheItemsOfTheirParts)
{
    EXPECT_TRUE(V::SectionOrBalanceWords().Contains("CONTINUEDON"));
    EXPECT_TRUE(V::SectionOrBalanceWords().Contains("STARTBALANCE"));
    EXPECT_EQ(V::DescriptionHeaderWords().Keywords().count("DESCRIPTION"), 2);
    EXPECT_EQ(V::MoneyHeaderWords().Keywords().first(), QString());
}

} // namespace
