// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The issuer a statement is recognised as. The values are the codes the text dump prints.
enum class TBank : int {
    None = 0, // no bank recognised
    RBC = 1,
    TDBank = 2,
    TDCard = 3, // the card statements of TD Canada
    HSBC = 4,
    CapitalOne = 5,
    Chase = 6,
    NAB = 7,
    Phone18662223456 = 8, // known only by the service number it prints
    USBank = 9,
    AmericanExpress = 10,
    NCB = 11,
    WellsFargo = 12,
    BBT = 13,
    Commerzbank = 14,
    RBCCard = 15, // the card statements of RBC
    KeyBank = 16,
    BankOfAmerica = 17,
    SunTrust = 18,
    Citizens = 19,
    FNB = 20,
    PNC = 21,
    Smile = 22,
    Santander = 23,
    AAdvantage = 24,
    AchievaCU = 25,
    BMO = 26,
    ABSA = 27,
    Discover = 29,
    BMOHarris = 30,
    Barclays = 31,
    TrueEarnings = 32,
    USAA = 33,
    Guilford = 34,
};

// The layout rules one bank's statements need, each on only for the banks that print that way.
struct TBankProfile {
    // Detection on page 1
    bool RefinedOnFirstPage = false;       // "RBC Royal Bank" may still turn out "RBC Rewards Visa"
    bool CardStatementsOnly = false;       // it issues card statements only
    bool AccountStatementsOnly = false;    // it issues account statements only
    bool RetestsStatementType = false;     // every element retests the type; the last word decides
    bool DropsHeaderOnSection = false;     // sections start without the column titles above them
    bool HeadersOnlyInCheckTables = false; // only check lists print column titles

    // Page walk
    bool CutsDoubledReferences = false;     // "AB1234XYZ0AB": a reference printed twice
    bool DayMonthWithDots = false;          // "12.05" is a day and month
    bool KeepsHeaderOnNewPageTitle = false; // titles repeated on a later page go on with the table
    bool IgnoresSecondHeader = false;       // a second title row does not start a table
    bool LinesOnlyFromDates = false;        // only a date opens a row under the titles
    bool SkipsHeaderSearch = false;         // printed title rows are not read; tables make theirs

    // Sections
    bool NeverKeepsHeader = false;          // every new table starts without column titles
    bool UntitledTableDropsHeader = false;  // a table without a section title loses the titles
    bool KeptHeaderClearsSigns = false;     // titles carried over carry no debits or credits
    bool NewTableClearsSigns = false;       // debits, credits and checks end with every table
    bool NoSectionRules = false;            // section titles are not recognised at all
    bool NoTotalsRule = false;              // "Total ..." rows do not end a table
    bool NoStatementInfoRule = false;       // statement information does not end a table
    bool TransfersTakeOppositeSign = false; // transfers follow their section with the other sign
    bool NoWithdrawalSections = false;      // withdrawal titles open no section
    bool NoDepositSections = false;         // deposit titles open no section
    // Sections of these kinds start without the column titles above them.
    bool WithdrawalSectionsDropHeader = false;
    bool CheckSectionsDropHeader = false;
    bool DepositSectionsDropHeader = false;

    // Title rows
    bool BalanceTitleAlone = false;        // "BALANCE" alone is a column title
    bool ActivityDescriptionTitle = false; // "ACTIVITY" "DESCRIPTION" is the description title
    bool RewardPointsBesideTitles = false; // "... points" beside the titles is no title
    bool TitleRowEndsWhenComplete = false; // the row ends once it holds every kind of column
    bool NotesRightOfAmountTitle = false;  // text right of the amount title is no title

    // Transaction rows
    bool ReferenceOpensRow = false;         // "123456" "12/05 COFFEE SHOP"
    bool NoMarginRightOfHeader = false;     // anything right of the titles is a margin note
    bool RowEndsAtAmount = false;           // a row ends with its amount
    bool ShiftedDescriptionEndsRow = false; // the next row's description starts where this did
    bool PaymentCodeOpensRow = false;       // "VIS", "DD", ")))" before every transaction
    bool RowEndsBelowMiddle = false;        // text below a row that has its amount is the next
    bool DateInsideDescription = false;     // a second date in a row is part of the description
    bool NoCheckNumbers = false;            // short whole numbers are references, not checks

    // Transactions
    bool ReversedSignsOnAccounts = false;    // account statements print amounts the other way
    bool CardsWithoutCreditSections = false; // card deposit sections do not force amounts in
};

// The profile of `bank`; every flag is off for TBank::None.
const TBankProfile& BankProfile(TBank bank);
