// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/BankProfile.h"

#include <array>
#include <cstddef>

namespace {

// Turns a hand-written list of per-bank layout rules into an array indexed by bank code, built at
// compile time. Detection asks for a profile through TStatementKind once a bank is set, and its
// flags then switch rules on or off. Since the code is the index, a lookup costs one array access
// however many banks are listed.
struct TRow {
    // Decides the slot the profile lands in; the row's place in the list doesn't matter.
    TBank bank;
    // Flags a row leaves out keep their defaults. Those it names must follow the order in which
    // TBankProfile declares them, or the row won't compile.
    TBankProfile profile;
};

// One row per bank: the rules its statements need.
constexpr TRow kRows[] = {
    {TBank::None, {}},
    {TBank::RBC,
     {.RefinedOnFirstPage = true,
      .CutsDoubledReferences = true,
      .ShiftedDescriptionEndsRow = true}},
    {TBank::TDBank,
     {.RefinedOnFirstPage = true,
      .CheckSectionsDropHeader = true,
      .DepositSectionsDropHeader = true}},
    {TBank::TDCard,
     {.CardStatementsOnly = true,
      .IgnoresSecondHeader = true,
      .LinesOnlyFromDates = true,
      .NoSectionRules = true,
      .NoWithdrawalSections = true,
      .ActivityDescriptionTitle = true,
      .TitleRowEndsWhenComplete = true,
      .NotesRightOfAmountTitle = true}},
    {TBank::HSBC, {.PaymentCodeOpensRow = true}},
    {TBank::CapitalOne,
     {.RetestsStatementType = true,
      .NoWithdrawalSections = true,
      .NoDepositSections = true,
      .ReferenceOpensRow = true,
      .NoMarginRightOfHeader = true,
      .RowEndsAtAmount = true,
      .RowEndsBelowMiddle = true,
      .NoCheckNumbers = true}},
    {TBank::Chase,
     {.DropsHeaderOnSection = true,
      .HeadersOnlyInCheckTables = true,
      .NoTotalsRule = true,
      .WithdrawalSectionsDropHeader = true,
      .CheckSectionsDropHeader = true,
      .DepositSectionsDropHeader = true,
      .DateInsideDescription = true}},
    {TBank::NAB, {}},
    {TBank::Phone18662223456, {.TitleRowEndsWhenComplete = true, .RowEndsBelowMiddle = true}},
    {TBank::USBank, {}},
    {TBank::AmericanExpress,
     {.NoTotalsRule = true,
      .NoWithdrawalSections = true,
      .NoDepositSections = true,
      .CheckSectionsDropHeader = true}},
    {TBank::NCB, {.BalanceTitleAlone = true}},
    {TBank::WellsFargo, {}},
    {TBank::BBT,
     {.DropsHeaderOnSection = true,
      .WithdrawalSectionsDropHeader = true,
      .CheckSectionsDropHeader = true,
      .DepositSectionsDropHeader = true}},
    {TBank::Commerzbank, {.DayMonthWithDots = true}},
    {TBank::RBCCard,
     {.CardStatementsOnly = true,
      .KeptHeaderClearsSigns = true,
      .NoSectionRules = true,
      .RewardPointsBesideTitles = true,
      .NotesRightOfAmountTitle = true,
      .NoMarginRightOfHeader = true}},
    {TBank::KeyBank, {.DropsHeaderOnSection = true, .TransfersTakeOppositeSign = true}},
    {TBank::BankOfAmerica,
     {.NeverKeepsHeader = true,
      .WithdrawalSectionsDropHeader = true,
      .CheckSectionsDropHeader = true,
      .DepositSectionsDropHeader = true}},
    {TBank::SunTrust, {}},
    {TBank::Citizens,
     {.WithdrawalSectionsDropHeader = true,
      .CheckSectionsDropHeader = true,
      .DepositSectionsDropHeader = true}},
    {TBank::FNB,
     {.AccountStatementsOnly = true,
      .KeptHeaderClearsSigns = true,
      .ReversedSignsOnAccounts = true}},
    {TBank::PNC, {.KeptHeaderClearsSigns = true, .CheckSectionsDropHeader = true}},
    {TBank::Smile, {.NoStatementInfoRule = true}},
    {TBank::Santander,
     {.WithdrawalSectionsDropHeader = true,
      .CheckSectionsDropHeader = true,
      .DepositSectionsDropHeader = true}},
    {TBank::AAdvantage, {.UntitledTableDropsHeader = true, .NewTableClearsSigns = true}},
    {TBank::AchievaCU, {.UntitledTableDropsHeader = true, .NewTableClearsSigns = true}},
    {TBank::BMO, {.NewTableClearsSigns = true, .CardsWithoutCreditSections = true}},
    {TBank::ABSA, {.UntitledTableDropsHeader = true}},
    {TBank::Discover, {}},
    {TBank::BMOHarris, {.NeverKeepsHeader = true}},
    {TBank::Barclays, {.KeepsHeaderOnNewPageTitle = true}},
    {TBank::TrueEarnings, {.SkipsHeaderSearch = true, .NeverKeepsHeader = true}},
    {TBank::USAA, {.NeverKeepsHeader = true}},
    {TBank::Guilford, {}},
};

// Sized from Guilford, which therefore has to keep the highest code in TBank. A row for a bank
// with a higher code would index past the array, which stops the build because the table is a
// constant expression.
constexpr std::size_t kCodes = std::size_t(TBank::Guilford) + 1;

// The rows by code, so that the rules asked for every element need no search.
constexpr std::array<TBankProfile, kCodes> kByCode = [] {
    // Starts every slot with default rules, so a bank without a row behaves like one whose row is
    // empty.
    std::array<TBankProfile, kCodes> byCode{};
    // If a bank had two rows, the later would replace the earlier whole; their flags aren't
    // merged.
    for (const TRow& row : kRows)
        byCode[std::size_t(row.bank)] = row.profile;
    return byCode;
}();

} // namespace

// The reference points into static storage and stays valid for the whole run, but it describes
// only the bank asked for. When detection refines RBC to RBCCard, the profile has to be fetched
// again to see the card's rules.
const TBankProfile& BankProfile(TBank bank)
{
    // The index isn't checked, so the argument must be a TBank enumerator no higher than Guilford;
    // None is valid and yields the defaults.
    return kByCode[std::size_t(bank)];
}
