// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankDetection.h"
#include "pdf/Page.h"
#include "pdf/StatementTables.h"

class TDateContext;

// The walk over one page in reading order: the page's clean-up passes, the table it starts with,
// then element by element the joins of pieces the PDF split, section titles, header rows and the
// transaction lines under them. One walk serves one run, page after page.
class TStatementPageWalk {
public:
    // The bank may still change while the walk reads the first page; all three must outlive it.
    TStatementPageWalk(TStatementKind& kind, TStatementTables& tables, TDateContext& dates);

    void WalkPage(TPage& page, bool firstPage);

private:
    // How the handling of one element ends.
    enum class TStep {
        Go,    // go on with the next rule for the same element
        Next,  // the walk moves to the next element
        Moved, // the walk index was set by the rule
        Again  // the element is examined once more
    };

    // Pages
    void TidyLaterPage(TPage& page);
    void CleanUpPage(TPage& page);
    void ArmYearFromDateTitle(const TTextElement* f);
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

    // Year to use and header continuation
    static int YearOf(double day);
    TStep YearAndHeaderContinuation();
    TStep YearWithHeader();
    TStep YearWithoutHeader();
    bool NumberSetsYear(const TTextElement* f);
    bool ReadPeriod(const QString& text, bool yearAtOnce);
    void YearAfterTwenty(const QString& s);

    // Sections
    void AccountTitleRule();
    bool SectionRuleApplies(const TTextElement* f) const;
    TStep ApplySectionRules();
    bool TotalsRule();
    bool TableStopRule();
    void GapRule();
    bool SummaryRule();
    bool StatementInfoRule();
    bool ActivityRule();
    bool TransfersRule();
    bool WithdrawalsRule();
    bool CardSummaryRule();
    bool ChecksRule();
    bool DepositsRule();
    bool CheckImagesRule();
    TStep ClosingBlockRule();
    bool OpensItsRow(int k) const;
    bool ClosingBookedOnRow(int k) const;
    bool FreeTitle() const;
    void ClearSectionFlags();
    void JoinCheckTitleRow();

public:
    // `s` without a leading section number: "3 TRANSFERS" gives "TRANSFERS".
    static QString SectionCleanUp(const QString& s);

private:
    TStatementKind& FKind;
    TStatementTables& FTables;
    TDateContext& FDates;
    bool FPeriodFound = false;    // the year to use came from a statement period
    bool FInClosingBlock = false; // between a closing's title and the next dated row
    // The page being walked
    TPage* FPage = nullptr;
    int FIndex = 0;
    bool FFirstPage = false;
    bool FYearArmed = false; // a date column title was seen; the next date may set the year
    bool FSkipPage = false;
};
