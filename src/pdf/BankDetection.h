// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankProfile.h"
#include "pdf/Page.h"

#include <QString>

// The run-wide values one PDF run derives from the bank and the kind of statement.
struct TStatementKind {
    TBank Bank = TBank::None;
    int StatementType = 0; // TBankDetection::UnknownStatement, AccountStatement or CardStatement
    bool KeepHeaderOnSection = true; // section changes keep the current header
    bool ChaseLayout = false;        // headers are looked for only inside check tables
    bool WebPrinted = false;         // a web page printed to PDF

    const TBankProfile& Profile() const { return BankProfile(Bank); }
};

// The issuing bank and the kind of statement, read from the texts a statement prints. Both are
// run-wide values of one PDF run that switch bank-specific layout rules on or off.
class TBankDetection {
public:
    // Statement types
    static constexpr int UnknownStatement = 0;
    static constexpr int AccountStatement = 1; // checking, savings or business account
    static constexpr int CardStatement = 2;

    // The bank `s` reveals given the bank found so far: the first bank rule that admits
    // `currentOption` and whose keywords `s` holds; `currentOption` when none does.
    static TBank DetermineBank(const QString& s, TBank currentOption);
    // The statement type `s` reveals; only a type not yet known (0) can be determined, so the
    // result is 0 whenever `currentType` is not.
    static int DetermineType(const QString& s, int currentType);

    // Detection at the start of a run, before page 1 is cleaned up: the file's name, then the
    // elements of page 1 (tidying "TD" "CANADA", "CREDIT" "LIMIT" and "RBPDA..." elements on the
    // way) and, when no statement type shows, the texts of up to three last pages.
    static void Detect(TPageList& pages, TStatementKind& kind);
};
