// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/LineFinder.h"

#include "pdf/ColumnTitle.h"
#include "pdf/PageWords.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"

#include <algorithm>
#include <cstdlib>

using V = TStatementVocabulary;
using namespace WordMatch;

namespace {

// The element's top lies below the given y (y grows downward).
bool Below(const TTextElement* q, int y)
{
    return q->Top > y;
}

// "12.50" and its "-" or "CR": on the same top, or the second starting inside the first.
bool OnOneRow(const TTextElement* q, const TTextElement* n)
{
    return n->Top == q->Top || (n->Left > q->Left && n->Left < q->Right());
}

// "-" "12.50": a sign printed apart stands next to its amount, not a column away, where a dash
// stands for an amount the row lacks.
bool NextTo(const TTextElement* q, const TTextElement* n)
{
    return n->Left - q->Right() <= std::max(q->Height, n->Height);
}

bool IsPositiveInteger(const TTextElement* e)
{
    bool ok = false;
    const int n = e->Value().toInt(&ok);
    return ok && n > 0;
}

// The width of a `part` of an element's value, in proportion to the whole value.
int PartWidth(const TTextElement* e, const QString& part)
{
    if (part.isEmpty() || e->Value().isEmpty())
        return 1;
    return int(e->Width * part.size() / e->Value().size());
}

} // namespace

TLineFinder::TLineFinder(TCompleteTable& table, TPage& page)
    : FTable(table), FPage(page), FLine(std::make_unique<TLine>())
{
}

std::unique_ptr<TLine> TLineFinder::FindLine(TCompleteTable& table, TPage& page,
                                             TTextElement* first, int& ifirst)
{
    return TLineFinder(table, page).Find(first, ifirst);
}

TTextElement* TLineFinder::At(int i) const
{
    return i >= 0 && i < int(FPage.Texts.size()) ? FPage.Texts[i].get() : nullptr;
}

void TLineFinder::RemoveAt(int i)
{
    FPage.Texts.erase(FPage.Texts.begin() + i);
}

TTextElement* TLineFinder::InsertAt(int i, const QString& value, int top, int left, int height,
                                    int width)
{
    auto e = std::make_unique<TTextElement>(FTable.Dates(), value, top, left, height, width);
    TTextElement* result = e.get();
    FPage.Texts.insert(FPage.Texts.begin() + i, std::move(e));
    return result;
}

const TTextElement* TLineFinder::Title(size_t k) const
{
    return FTable.Header.Texts[k];
}

std::unique_ptr<TLine> TLineFinder::Find(TTextElement* first, int& ifirst)
{
    FDescriptionLeft = first->Left;
    AddFirst(first, ifirst);
    JoinMonth(first, ifirst);
    FAmountFirst = AmountFirstLayout();
    int i = ifirst + 1;
    while (i < int(FPage.Texts.size())) {
        if (Examine(i) == TOutcome::Stop)
            break;
        ++i;
    }
    ifirst = i < int(FPage.Texts.size()) ? i : int(FPage.Texts.size()) - 1;
    Finish();
    return std::move(FLine);
}

// ---- The opening element ----

void TLineFinder::AddFirst(TTextElement* first, int ifirst)
{
    if (!DateBesideNumber(first, ifirst) && !DateInFirstText(first, ifirst)) {
        MadeUpDateOrDateTitle(first, ifirst);
        FLine->AddText(first);
    }
    first->FYear = FTable.Dates().YearToUse();
}

// A reference number followed by "12/05 COFFEE SHOP" opens the row.
bool TLineFinder::DateBesideNumber(TTextElement* first, int ifirst)
{
    if (!FTable.Bank().ReferenceOpensRow || first->ElementType != tenumber)
        return false;
    FLine->AddText(first);
    TTextElement* next = At(ifirst + 1);
    QString sdate, rest;
    if (!next || !next->isText() || !next->ExtractDate(sdate, rest))
        return true;
    TTextElement* date = FTable.CreateElement(sdate, next->Top, next->Left, next->Height, 1);
    date->FYear = FTable.Dates().YearToUse();
    FLine->AddText(date);
    const int w = rest.isEmpty() ? next->Width - 1
                                 : int(next->Width * (sdate.size() + 1) / next->Value().size());
    next->SetValue(rest);
    if (TitleCount() > 2 && HasWord(Title(1)->Value(), V::DateColumnWords())) {
        next->Left = Title(2)->Left;
        next->Width = Title(2)->Width;
    } else {
        next->Left += w;
        next->Width -= w;
    }
    return true;
}

// "12/05 COFFEE SHOP" in one box: the date opens the row, the rest follows it on the page.
bool TLineFinder::DateInFirstText(TTextElement* first, int ifirst)
{
    QString sdate, rest;
    if (!first->isText() || !first->ExtractDate(sdate, rest))
        return false;
    const int w = PartWidth(first, sdate);
    InsertAt(ifirst + 1, rest, first->Top, first->Left + w, first->Height,
             std::max(first->Width - w - 1, 1));
    first->SetValue(sdate);
    first->Width = w;
    FLine->AddText(first);
    return true;
}

void TLineFinder::MadeUpDateOrDateTitle(TTextElement* first, int ifirst)
{
    if (TitleCount() < 2)
        return;
    const TTextElement* title1 = Title(0);
    // A row without its own date under a date column continues the date of the row before.
    if (!first->isDate() && title1->Right() < first->Left &&
        StartsWithWord(title1->Value(), V::DateStartWords()) &&
        !PageWords::DateOnLine(first, ifirst, FPage)) {
        TTextElement* date = FTable.CreateElement(FTable.LastDate, first->Top, FTable.Header.Left,
                                                  first->Height, title1->Width);
        date->FYear = FTable.Dates().YearToUse();
        date->FIsArtificial = true;
        FLine->AddText(date);
    } else if (first->isDate() && IsWord(title1->Value(), V::ShortDescriptionWords())) {
        // "DESCRIPTION" over a date and its text: the date gets a column of its own.
        TTextElement* date = FTable.CreateElement(QStringLiteral("DATE"), title1->Top, title1->Left,
                                                  first->Height, first->Width);
        TTextElement* memo = FTable.Header.Texts.front();
        FTable.Header.Texts.insert(FTable.Header.Texts.begin(), date);
        memo->Left += first->Width + 1;
        memo->SetValue(QStringLiteral("MEMO"));
    }
}

// "JAN" "05" printed apart.
void TLineFinder::JoinMonth(TTextElement* q, int i)
{
    TTextElement* next = At(i + 1);
    if (!q->isText() || !IsWord(q->Value(), V::MonthAbbreviations()) || !next ||
        next->Top != q->Top || !IsPositiveInteger(next))
        return;
    q->SetValue(q->Value() + u' ' + next->Value());
    RemoveAt(i + 1);
}

// Layouts that print the amount left of the description ("Amount  Description").
bool TLineFinder::AmountFirstLayout() const
{
    const std::vector<TTextElement*>& titles = FTable.Header.Texts;
    int firstAmount = -1;
    int lastDescription = -1;
    for (int k = 0; k < int(titles.size()); ++k) {
        const TColumnTitle title = TColumnTitle::Of(titles[k]->Value());
        if (firstAmount < 0 && title.amountWord)
            firstAmount = k;
        if (title.descriptionWord)
            lastDescription = k;
    }
    return firstAmount >= 0 && firstAmount < lastDescription;
}

// ---- The following elements ----

TLineFinder::TOutcome TLineFinder::Examine(int& i)
{
    TTextElement* q = At(i);
    if (BelowBalanceLine(q) == TOutcome::Stop)
        return TOutcome::Stop;
    PrepareText(q, i);
    const TOutcome header = HeaderStops(q);
    if (header != TOutcome::Next)
        return header;
    UpdateRowFlags(q);
    if (FarRightText(q) == TOutcome::Skip)
        return TOutcome::Skip;
    DescriptionStart(q);
    SignSuffix(q, i);
    SplitDecimals(q, i);
    q = StrayZero(q, i);
    LooseMinus(q, i);
    q = DateInsideText(q, i);
    q = AmountInsideText(q, i);
    JoinMonth(q, i);
    if (RowEnds(q, i))
        return TOutcome::Stop;
    if (OutsideTable(q) == TOutcome::Skip)
        return TOutcome::Skip;
    AddOrPassOver(q);
    return TOutcome::Next;
}

// A closing or total balance row ends the transaction above it.
TLineFinder::TOutcome TLineFinder::BelowBalanceLine(const TTextElement* q) const
{
    if (q->Top < FLine->Bottom || !FLine->AmountText)
        return TOutcome::Next;
    const bool balanceRow = StartsWithWord(FLine->Texts.front()->Value(), V::BalanceLineWords());
    const bool farBalanceText = (q->Top - FLine->Bottom) / std::max(q->Height, 1) >= 3 &&
                                HasWord(q->Value(), V::BalanceLineWords());
    return balanceRow || farBalanceText ? TOutcome::Stop : TOutcome::Next;
}

void TLineFinder::PrepareText(TTextElement* q, int i)
{
    if (!q->isText())
        return;
    // "Trans.Date" printed without spaces
    if (HasWord(q->Value(), V::HeaderStartWords()) && !q->Value().contains(u' '))
        q->SetValue(QString(q->Value()).replace(u'.', u' '));
    PageWords::BreakIt(q, i, FPage);
    // "CASHBACK" "20.00" "45.10": the cash amount belongs to the text.
    TTextElement* n = At(i + 1);
    TTextElement* h = At(i + 2);
    if (q->Value().toUpper().startsWith(QStringLiteral("CASHBACK")) && n && h && n->isAmount() &&
        h->isAmount()) {
        q->SetValue(q->Value() + n->Value());
        RemoveAt(i + 1);
    }
}

TLineFinder::TOutcome TLineFinder::HeaderStops(const TTextElement* q) const
{
    if (FLine->Texts.empty() || FTable.Header.Texts.empty())
        return TOutcome::Next;
    const TTextElement* last = FLine->Texts.back();
    const TTextElement* lastTitle = FTable.Header.Texts.back();
    // A new date under a running balance printed after the amount.
    if (q->isDate() && Below(q, last->Bottom()) && last->ElementType == tenumber &&
        TColumnTitle::Of(lastTitle->Value()).balanceWord && lastTitle->Left < last->Right())
        return TOutcome::Stop;
    if (StartsWithWord(q->Value(), V::BalanceOrEndWords()))
        return TOutcome::Stop;
    const TTextElement* first = FLine->Texts.front();
    if (StartsWithWord(q->Value(), V::SectionWords()) && Below(q, first->Bottom()) &&
        q->Left <= first->Left)
        return TOutcome::Stop;
    if (q->Left > lastTitle->Right() && TColumnTitle::Of(lastTitle->Value()).amountOrBalance &&
        FLine->AmountText)
        return TOutcome::Skip;
    return TOutcome::Next;
}

void TLineFinder::UpdateRowFlags(TTextElement* q)
{
    if (q->isDate()) {
        if (FDateSeen)
            FSecondDate = true;
        else
            FDateSeen = true;
    }
    if (q->isAmount()) {
        if (FSecondDate || FAmountSeen) {
            if (FAmountSeen && FDateSeen)
                FFullLine = true;
        } else {
            FAmountSeen = true;
        }
    }
    FLineDone = FLineDone || FSecondDate || FFullLine;
    q->FYear = FTable.Dates().YearToUse();
}

// Beside the table stands a margin note or a panel: no part of a row that has its amount, nor the
// amount of a row without a date of its own.
TLineFinder::TOutcome TLineFinder::FarRightText(const TTextElement* q) const
{
    const bool ownDate = FLine->DateText && !FLine->DateText->FIsArtificial;
    return (FLine->AmountText || !ownDate) && BesideTable(q) ? TOutcome::Skip : TOutcome::Next;
}

// Where a note in the margin or a panel beside the table ("Ihr Dispositionskredit 2.000,00 EUR")
// stands: right of a last column of money, or further right of another last column than its
// values reach.
bool TLineFinder::BesideTable(const TTextElement* q) const
{
    if (FTable.Header.Texts.empty() || FAmountFirst)
        return false;
    const TTextElement* lastTitle = FTable.Header.Texts.back();
    const TColumnTitle last = TColumnTitle::Of(lastTitle->Value());
    const int headerRight = FTable.Header.Right;
    if (last.amountColumn && q->Left > headerRight)
        return true;
    if (!last.columnWord)
        return false;
    const bool bankWithoutMargin = FTable.Bank().NoMarginRightOfHeader;
    return q->Left > headerRight + lastTitle->Width || (bankWithoutMargin && q->Left > headerRight);
}

void TLineFinder::DescriptionStart(const TTextElement* q)
{
    if (q->isText() && FLine->Texts.size() == 1 && FLine->Texts.front()->isDate())
        FDescriptionLeft = q->Left;
}

// "12.50" "-", "12.50" "CR", "154,00" "H": an amount and its mark printed in two boxes are glued
// as other PDF libraries give them, so that the mark decides the sign and stays out of the
// description.
void TLineFinder::SignSuffix(TTextElement* q, int i)
{
    const TTextElement* n = At(i + 1);
    if (q->ElementType != tenumber || !n || !OnOneRow(q, n) || !NextTo(q, n) ||
        AmountMarkSign(n->Value()) == 0 || ReadAmountMark(q->Value()).sign != 0)
        return;
    // "JG 1 D DWP", "0103 - 1203": after a figure without cents a mark is part of the description.
    const QString glued = q->Value() + n->Value();
    if (ReadAmountMark(glued).sign == 0)
        return;
    q->SetValue(glued);
    q->Width = std::max(q->Width, n->Right() - q->Left + 1);
    RemoveAt(i + 1);
}

// "1,234" ".56": decimals printed in a box of their own.
void TLineFinder::SplitDecimals(TTextElement* q, int i)
{
    const TTextElement* n = At(i + 1);
    if (q->ElementType != tenumber || !n || n->ElementType != tenumber || !OnOneRow(q, n) ||
        !n->Value().startsWith(u'.') || q->Value().contains(u'.'))
        return;
    q->SetValue(q->Value() + n->Value());
    q->Width = n->Right() - q->Left + 1;
    RemoveAt(i + 1);
}

// A "0" drawn under the first digit of the number that follows it.
TTextElement* TLineFinder::StrayZero(TTextElement* q, int i)
{
    TTextElement* n = At(i + 1);
    if (q->Value() != QStringLiteral("0") || !n || n->ElementType != tenumber ||
        std::abs(n->Top - q->Top) >= 3 || n->Left <= q->Left || n->Left >= q->Right())
        return q;
    RemoveAt(i);
    return n;
}

// "-" "12.50": a minus printed apart from its amount.
void TLineFinder::LooseMinus(TTextElement* q, int i)
{
    const TTextElement* n = At(i + 1);
    if (q->Value() != QStringLiteral("-") || !n || !n->isAmount() || n->Top != q->Top ||
        !NextTo(q, n))
        return;
    q->SetValue(u'-' + n->Value());
    q->Width += n->Width;
    RemoveAt(i + 1);
}

// "12/05 COFFEE SHOP" after the opening element: the date is examined in the text's place.
TTextElement* TLineFinder::DateInsideText(TTextElement* q, int i)
{
    QString sdate, rest;
    if (!q->isText() || FLine->DateText || !q->ExtractDate(sdate, rest))
        return q;
    return SplitOffLeading(q, i, sdate, rest);
}

// "12.50 COFFEE SHOP": the amount is examined in the text's place.
TTextElement* TLineFinder::AmountInsideText(TTextElement* q, int i)
{
    QString samount, rest;
    if (!q->isText() || !q->ExtractAmount(samount, rest))
        return q;
    return SplitOffLeading(q, i, samount, rest);
}

// A new element holding `head` is put before q, which keeps `rest` and moves right.
TTextElement* TLineFinder::SplitOffLeading(TTextElement* q, int i, const QString& head,
                                           const QString& rest)
{
    const int w = PartWidth(q, head);
    TTextElement* part = InsertAt(i, head, q->Top, q->Left, q->Height, w);
    q->SetValue(rest);
    q->Left += w;
    return part;
}

// ---- Row end ----

bool TLineFinder::RowEnds(TTextElement* q, int i)
{
    if (BelowBottomStop(q) || LowerRowStop(q) || AmountEndsRowStop() || BelowMiddleStartStop(q, i))
        return true;
    if (!RowComplete(q))
        return false;
    return NewDateStop(q) || TotalStop(q) || ShiftedColumnStop(q) || SecondAmountStop(q, i) ||
           PaymentCodeStop(q) || BelowMiddleStop(q) || AmountAheadStop(q, i);
}

bool TLineFinder::BelowBottomStop(const TTextElement* q) const
{
    if (q->Top < FLine->Bottom)
        return false;
    // A date in the date column opens the next row, also one that does not read.
    if (TitleCount() >= 2 && q->Left < Title(0)->Right() && (q->isDate() || q->isBrokenDate()))
        return true;
    // A value in the amount column of a lower row belongs to that row.
    const TTextElement* amount = FLine->AmountText;
    return amount && !FAmountFirst && q->FitsElementVertically(*amount) &&
           !q->FitsMemoColumn(FTable.MemoColumn());
}

bool TLineFinder::LowerRowStop(const TTextElement* q) const
{
    if (q->Top - FLine->Bottom <= FLine->LastLineHeight)
        return false;
    return !(FAmountFirst && TitleCount() > 0 && q->Left >= FTable.Header.Texts.back()->Left);
}

bool TLineFinder::AmountEndsRowStop() const
{
    return FTable.Bank().RowEndsAtAmount && FLine->AmountText && !FAmountFirst;
}

// A section, balance or closing title below the row, the page number at the foot of the page
// right under it, or an element starting left of a row that does not open with text.
bool TLineFinder::BelowMiddleStartStop(const TTextElement* q, int i) const
{
    if (!Below(q, FLine->Middle))
        return false;
    const TTextElement* first = FLine->Texts.front();
    if (StartsWithWord(q->Value(), V::SectionOrBalanceWords()) ||
        (q->Left < first->Left && !first->isText()))
        return true;
    const QString row = PageWords::RowText(q, i, FPage);
    return StartsWithWord(row, V::ClosingTitles()) || IsPageNumber(row);
}

// The row has what a transaction needs, so a lower element more likely opens the next one.
bool TLineFinder::RowComplete(const TTextElement* q) const
{
    const TTextElement* amount = FLine->AmountText;
    return amount && ((Below(q, FLine->Middle) && !FLineDone) || Below(q, amount->Middle()));
}

bool TLineFinder::NewDateStop(const TTextElement* q) const
{
    return q->Left == FLine->Left && (q->isDate() || q->StartsWithDate() || q->isBrokenDate());
}

bool TLineFinder::TotalStop(const TTextElement* q) const
{
    return q->Value().toUpper().startsWith(QStringLiteral("TOTAL"));
}

// The description of the next row shifted to where this row's description started.
bool TLineFinder::ShiftedColumnStop(const TTextElement* q) const
{
    return FTable.Bank().ShiftedDescriptionEndsRow && std::abs(q->Left - FDescriptionLeft) < 2;
}

// A lower row with an amount of its own is the next transaction, also when its amount does not
// read ("1O.25" under a money title). An amount in the description ("Entgelt 5,90EUR") is part of
// it; one beside the table belongs to no row.
bool TLineFinder::SecondAmountStop(const TTextElement* q, int i)
{
    const TTextElement* memo = FTable.MemoColumn();
    const auto ofTheRow = [this, memo](const TTextElement* e) {
        return !e->FitsMemoColumn(memo) && !BesideTable(e);
    };
    const auto unreadAmount = [this](const TTextElement* e) {
        const std::vector<TTextElement*>& titles = FTable.Header.Texts;
        return e->isBrokenAmount() &&
               std::any_of(titles.begin(), titles.end(), [e](const TTextElement* title) {
                   return e->FitsElementVertically(*title) &&
                          TCompleteTable::IsAmountColumn(title->Value());
               });
    };
    if (!PageWords::AmountOnLine(q, i, FPage, ofTheRow, unreadAmount))
        return false;
    if (!FAmountFirst)
        return true;
    const bool rightOfTitles = TitleCount() > 0 && q->Left >= FTable.Header.Texts.back()->Left;
    return !(rightOfTitles || q->Left >= FLine->Texts.back()->Left);
}

// A payment code ("VIS", "DD", ")))") printed at the start of every transaction.
bool TLineFinder::PaymentCodeStop(const TTextElement* q) const
{
    return FTable.Bank().PaymentCodeOpensRow && FLine->AmountText &&
           (IsWord(q->Value(), V::PaymentCodeWords()) || q->Value() == QStringLiteral(")))"));
}

bool TLineFinder::BelowMiddleStop(const TTextElement* q) const
{
    return FTable.Bank().RowEndsBelowMiddle && FLine->AmountText && Below(q, FLine->Middle);
}

// Text whose row holds an amount in the table's columns starts the next transaction.
bool TLineFinder::AmountAheadStop(const TTextElement* q, int i) const
{
    if (!q->isText() || q->Left <= FLine->Left)
        return false;
    for (int k = i + 1; const TTextElement* e = At(k); ++k) {
        if (Below(e, q->Middle()))
            break;
        if (e->isAmount() && (FTable.Header.Texts.empty() || e->Left < FTable.Header.Right) &&
            !e->FitsMemoColumn(FTable.MemoColumn()))
            return true;
    }
    return false;
}

// ---- Adding ----

// Text left of the first column is a margin note.
TLineFinder::TOutcome TLineFinder::OutsideTable(const TTextElement* q) const
{
    if (TitleCount() == 0 || q->Right() >= Title(0)->Left)
        return TOutcome::Next;
    if (FLine->Texts.empty() || q->Right() < FLine->Texts.front()->Left)
        return TOutcome::Skip;
    return TOutcome::Next;
}

void TLineFinder::AddOrPassOver(TTextElement* q)
{
    if (!FTable.HeaderFound() || FAmountFirst || FTable.Header.FitsVertically(*q) ||
        q->Left > FTable.Header.Right)
        FLine->AddText(q);
}

void TLineFinder::Finish()
{
    TextElementSort::Sort(FLine->Texts, TextElementColumnComparer);
    const int map = FTable.HeaderMap();
    if (TitleCount() > 1) {
        if (!(map & 16))
            FTable.AddDateToHeader(*FLine);
        if (!(map & 6))
            FTable.AddAmountToHeader(*FLine);
    }
    if (FTable.HeaderFound())
        FTable.AdjustLineToHeader(*FLine);
    if (FLine->AmountText) {
        const QString amount = FLine->AmountText->Value().toUpper();
        if (amount.contains(QStringLiteral("CR")))
            FTable.credits = true;
        else if (amount.contains(QStringLiteral("DR")))
            FTable.debits = true;
    }
}
