// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankDetection.h"
#include "pdf/Page.h"
#include "pdf/PagePosition.h"
#include "pdf/StatementSections.h"
#include "pdf/StatementTables.h"
#include "pdf/StatementYear.h"

class TDateContext;

// The walk over one page in reading order: the page's clean-up passes, the table it starts with,
// then element by element the joins of pieces the PDF split, section titles, header rows and the
// transaction lines under them. One walk serves one run, page after page.
class TStatementPageWalk {
public:
    // The walk and its rules learn about the layout into `kind` (a statement printed from a web
    // page, a check list with titles of its own); all three must outlive the walk.
    TStatementPageWalk(TStatementKind& kind, TStatementTables& tables, TDateContext& dates);

    // The bank is detected on the first page before it is walked.
    void WalkPage(TPage& page, bool firstPage);

private:
    using TStep = TWalkStep;

    // Pages
    void TidyLaterPage(TPage& page);
    void CleanUpPage(TPage& page);
    void SplitTwoDates(TPage& page, int i);
    void AlignNeighbours(TPage& page, int i);
    void StartPageTable(TPage& page, bool firstPage);

    // One element of the walk, rule by rule
    TTextElement* At(int k) const;
    void HandleElement();
    bool PassedOver(const TTextElement* f, const TTextElement* g) const;
    void SplitElement(TTextElement* f);
    void SwapPeriodWords();
    void NormalizeValue(TTextElement* f);
    TStep JoinNeighbours();
    void JoinNext(int k, bool withSpace = true);
    void AssembleSectionTitle();
    void SecondHeader();
    TStep LinesUnderHeader();
    TStep SeekHeader();
    TStep HeaderlessLine();
    // What the section rules decided, done: a check title takes the rest of its row.
    TStep FollowSectionRules();
    void JoinCheckTitleRow();
    // Where the walk stands, for the rules it asks.
    TPagePosition Position() const { return {*FPage, FIndex, FFirstPage}; }

    TStatementKind& FKind;
    TStatementTables& FTables;
    TDateContext& FDates;
    TStatementSections FSections;
    TStatementYear FYear;
    // The page being walked
    TPage* FPage = nullptr;
    int FIndex = 0;
    bool FFirstPage = false;
    bool FSkipPage = false;
};
