// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/CompleteTable.h"

#include <memory>

// Collects the elements of one transaction row of a table: the element that opens it, the
// elements right of it and description text that wraps onto following rows, up to the first
// element that ends the row. Each rule is one step below, tried in the order a row is read.
class TLineFinder {
public:
    // The line of `table` that starts at `first` (index `ifirst` of the page); `ifirst` becomes
    // the index of the element that ended it, or the page's last index.
    static std::unique_ptr<TLine> FindLine(TCompleteTable& table, TPage& page, TTextElement* first,
                                           int& ifirst);

private:
    TLineFinder(TCompleteTable& table, TPage& page);
    std::unique_ptr<TLine> Find(TTextElement* first, int& ifirst);

    enum class TOutcome { Next, Stop, Skip }; // go on with the next rule, end the row, pass over

    // The opening element
    void AddFirst(TTextElement* first, int ifirst);
    bool DateBesideNumber(TTextElement* first, int ifirst);
    bool DateInFirstText(TTextElement* first, int ifirst);
    void MadeUpDateOrDateTitle(TTextElement* first, int ifirst);
    void JoinMonth(TTextElement* q, int i);
    bool AmountFirstLayout() const;

    // One following element q at index i, rule by rule
    TOutcome Examine(int& i);
    TOutcome BelowBalanceLine(const TTextElement* q) const;
    void PrepareText(TTextElement* q, int i);
    TOutcome HeaderStops(const TTextElement* q) const;
    void UpdateRowFlags(TTextElement* q);
    TOutcome FarRightText(const TTextElement* q) const;
    bool BesideTable(const TTextElement* q) const;
    void DescriptionStart(const TTextElement* q);
    void SignSuffix(TTextElement* q, int i);
    void SplitDecimals(TTextElement* q, int i);
    TTextElement* StrayZero(TTextElement* q, int i);
    void LooseMinus(TTextElement* q, int i);
    TTextElement* DateInsideText(TTextElement* q, int i);
    TTextElement* AmountInsideText(TTextElement* q, int i);
    TTextElement* SplitOffLeading(TTextElement* q, int i, const QString& head, const QString& rest);
    bool RowEnds(TTextElement* q, int i);
    TOutcome OutsideTable(const TTextElement* q) const;
    void AddOrPassOver(TTextElement* q);
    void Finish();

    // Row end tests, in the order they are tried
    bool BelowBottomStop(const TTextElement* q) const;
    bool LowerRowStop(const TTextElement* q) const;
    bool AmountEndsRowStop() const;
    bool BelowMiddleStartStop(const TTextElement* q, int i) const;
    bool RowComplete(const TTextElement* q) const;
    bool NewDateStop(const TTextElement* q) const;
    bool TotalStop(const TTextElement* q) const;
    bool ShiftedColumnStop(const TTextElement* q) const;
    bool SecondAmountStop(const TTextElement* q, int i);
    bool PaymentCodeStop(const TTextElement* q) const;
    bool BelowMiddleStop(const TTextElement* q) const;
    bool AmountAheadStop(const TTextElement* q, int i) const;

    TTextElement* At(int i) const;
    void RemoveAt(int i);
    TTextElement* InsertAt(int i, const QString& value, int top, int left, int height, int width);
    const TTextElement* Title(size_t k) const;
    size_t TitleCount() const { return FTable.Header.Texts.size(); }

    TCompleteTable& FTable;
    TPage& FPage;
    std::unique_ptr<TLine> FLine;
    int FDescriptionLeft = 0;
    bool FAmountFirst = false;
    bool FDateSeen = false;
    bool FSecondDate = false;
    bool FAmountSeen = false;
    bool FFullLine = false;
    bool FLineDone = false;
};
