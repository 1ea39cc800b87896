// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/PagePosition.h"

#include <QString>

class TStatementTables;
struct TStatementKind;

// What the section rules made of an element.
enum class TSectionOutcome {
    None,       // no rule fired: the element is handled further
    Fired,      // a rule closed the table: the walk moves to the next element
    CheckTitle, // a check section began: the rest of its title row belongs to the title
    CheckImages // check images fill the rest of the page: it holds no rows
};

// Section titles, totals and stop phrases: where one statement table ends, the next begins and
// which sign its amounts take. The rules read the element where the walk stands and close tables;
// what the walk does next they return.
class TStatementSections {
public:
    // A check section with titles of its own changes `kind` for the rest of the run; both must
    // outlive the rules.
    TStatementSections(TStatementKind& kind, TStatementTables& tables);

    // An account named over a table starts the account's tables.
    void AccountTitleRule(const TPagePosition& at);
    // The section rules in their order; the first that fires decides (the gap rule goes on).
    TSectionOutcome ApplySectionRules(const TPagePosition& at);
    // Under a closing's title no row is read until the next dated row: Next passes over it.
    TWalkStep ClosingBlockRule(const TPagePosition& at);

    // `s` without a leading section number: "3 TRANSFERS" gives "TRANSFERS".
    static QString SectionCleanUp(const QString& s);

private:
    bool SectionRuleApplies(const TPagePosition& at) const;
    bool TotalsRule(const TPagePosition& at);
    bool TableStopRule(const TPagePosition& at);
    void GapRule(const TPagePosition& at);
    bool SummaryRule(const TPagePosition& at);
    bool StatementInfoRule(const TPagePosition& at);
    bool ActivityRule(const TPagePosition& at);
    bool TransfersRule(const TPagePosition& at);
    bool WithdrawalsRule(const TPagePosition& at);
    bool CardSummaryRule(const TPagePosition& at);
    bool ChecksRule(const TPagePosition& at);
    bool DepositsRule(const TPagePosition& at);
    static bool CheckImagesRule(const TPagePosition& at);
    static bool OpensItsRow(const TPagePosition& at, int k);
    static bool ClosingBookedOnRow(const TPagePosition& at, int k);
    static bool FreeTitle(const TPagePosition& at);
    void ClearSectionFlags();

    TStatementKind& FKind;
    TStatementTables& FTables;
    bool FInClosingBlock = false; // between a closing's title and the next dated row
};
