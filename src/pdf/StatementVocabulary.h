// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "recognition/MatchHelper.h"

// The keyword lists PDF statement recognition compares element texts with, each prepared once on
// first use. Items stand in their order, duplicates included: where a caller takes the first match,
// the order decides. Composite lists are their parts one after the other.
struct TStatementVocabulary {
    // Column titles
    static const TKeywordList& DateHeaderWords();
    static const TKeywordList& DatePartWords();
    static const TKeywordList& DateStartWords();
    static const TKeywordList& DateColumnWords();
    static const TKeywordList& PostDateWords();
    static const TKeywordList& DebitHeaderWords();
    static const TKeywordList& CreditHeaderWords();
    static const TKeywordList& AmountHeaderWords();
    static const TKeywordList& BalanceHeaderWords();
    static const TKeywordList& DescriptionWordsA();
    static const TKeywordList& DescriptionWordsB();
    static const TKeywordList& ShortDescriptionWords();
    static const TKeywordList& CheckHeaderWords();
    static const TKeywordList& ReferenceHeaderWords();
    static const TKeywordList& TypeHeaderWords();
    static const TKeywordList& CurrencyHeaderWords();
    static const TKeywordList& OtherHeaderWords();
    static const TKeywordList& FalseHeaderStarts();
    static const TKeywordList& NoiseHeaderWords();

    // Column titles in the languages of the statements, one list a role with the titles of
    // every language, compared exactly once a currency unit printed with the title is taken off.
    // They name the column as the English title of their role does.
    enum class TTitleRole { Date, ValueDate, Description, Debit, Credit, Amount, Balance };
    static constexpr int kTitleRoles = 7;
    static const TKeywordList& TitleWords(TTitleRole role);

    // Section titles and total or balance lines
    static const TKeywordList& TotalLineStarts();
    static const TKeywordList& SummaryTitles();
    static const TKeywordList& ActivityTitles();
    static const TKeywordList& CheckTitles();
    static const TKeywordList& DepositTitles();
    static const TKeywordList& WithdrawalTitles();
    static const TKeywordList& BalanceLineWords();
    static const TKeywordList& RatesWords();
    static const TKeywordList& StatementInfoWords();
    static const TKeywordList& CardSummaryTitles();
    // The closing of an account for its period ("Abschluss vom 01.10.2021 bis 31.12.2021"): the
    // interest and fees it lists are booked, if at all, in a row of their own.
    static const TKeywordList& ClosingTitles();
    // Kinds of account that a statement of several accounts names over each one's section.
    static const TKeywordList& AccountTitleWords();

    // Values in type columns and on lines
    static const TKeywordList& DebitMarkers();
    static const TKeywordList& CreditMarkers();
    static const TKeywordList& BalanceTypeWords();
    static const TKeywordList& NonTransactionStarts();
    static const TKeywordList& MonthAbbreviations();
    static const TKeywordList& PaymentCodeWords();

    // Words that tell a card statement from an account statement
    static const TKeywordList& CardStatementWords();
    static const TKeywordList& CardStatementExclusions();
    static const TKeywordList& AccountStatementWords();

    // Composite lists
    static const TKeywordList& DescriptionHeaderWords();
    static const TKeywordList& DebitCreditWords();
    static const TKeywordList& HeaderStartWords();
    static const TKeywordList& AllHeaderWords();
    static const TKeywordList& NonHeaderLabels();
    static const TKeywordList& ColumnWords();
    static const TKeywordList& DateAmountWords();
    static const TKeywordList& MoneyHeaderWords();
    static const TKeywordList& AmountBalanceWords();
    static const TKeywordList& DescriptionCheckTypeWords();
    static const TKeywordList& HeaderOrCheckWords();
    static const TKeywordList& DateOrCheckStartWords();
    static const TKeywordList& TableEndPhrases();
    static const TKeywordList& TableStopPhrases();
    static const TKeywordList& SectionWords();
    static const TKeywordList& BalanceOrEndWords();
    static const TKeywordList& SectionOrBalanceWords();
    static const TKeywordList& CheckOrDepositTitles();
    static const TKeywordList& DepositOrCheckTitles();
    static const TKeywordList& WithdrawalOrCheckTitles();
    static const TKeywordList& SectionTitles();
    static const TKeywordList& MonthWords();
};
