// SPDX-License-Identifier: AGPL-3.0-or-later
// The element walk over one page: joins of pieces the PDF split, section titles, header rows and
// the transaction lines under them.
#include "pdf/HeaderRecognition.h"
#include "pdf/LineFinder.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/PageWords.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/DateHelper.h"

#include <cstdlib>

using namespace WordMatch;
using V = TStatementVocabulary;

namespace {

bool OnlyDots(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'.'; });
}

// A short number that can be a day of the month.
bool IsDayNumber(const TTextElement* e)
{
    if (e->ElementType != tenumber || e->Value().size() >= 3)
        return false;
    bool ok = false;
    const int n = e->Value().toInt(&ok);
    return ok && n >= 1 && n <= 31;
}

bool IsYearNumber(const TTextElement* e)
{
    if (!e->isWholeNumber())
        return false;
    const int n = e->Value().trimmed().toInt();
    return n > 2000 && n < 2100;
}

bool IsPair(const TTextElement* f, const TTextElement* g, const char* a, const char* b)
{
    return f->Value() == QLatin1String(a) && g->Value() == QLatin1String(b);
}

// Pieces of one title that PDFs print as separate words.
bool IsTitlePair(const TTextElement* f, const TTextElement* g)
{
    static const char* const pairs[][2] = {{"Serial", "#"},
                                           {"Check", "#"},
                                           {"Daily", "Balance"},
                                           {"Statement", "Date"},
                                           {"Summary of", "Checks"},
                                           {"Other", "Debits"},
                                           {"Cardholder", "Summary"},
                                           {"YOUR TRANSACTION", "DETAILS"},
                                           {"DAILY", "ENDING"},
                                           {"DAILY", "ACCOUNT"},
                                           {"DAILYACCOUNT", "ACTIVITY"},
                                           {"HERES", "WHAT"},
                                           {"HERESWHAT", "HAPPENED"}};
    return std::any_of(std::begin(pairs), std::end(pairs),
                       [&](const auto& pair) { return IsPair(f, g, pair[0], pair[1]); });
}

bool IsListTitlePair(const TTextElement* f, const TTextElement* g)
{
    return IsPair(f, g, "Balance", "forward") || IsPair(f, g, "Transactions by", "date") ||
           IsPair(f, g, "Your Transaction", "details");
}

// "OTHER" over "WITHDRAWALS": a section title wrapped onto the row right below, from the same left
// edge. The upper piece is no title on its own, so a title over its column titles stays apart.
bool WrapsOntoNextRow(const TTextElement* f, const TTextElement* g)
{
    return f->isText() && g->isText() && !HasWord(f->Value(), V::SectionWords()) &&
           g->Top > f->Middle() && g->Top - f->Bottom() < f->Height / 2 &&
           std::abs(g->Left - f->Left) < f->Height;
}

bool IsThroughWord(const QString& s, bool upperCase)
{
    return upperCase ? (s == QLatin1String("THROUGH") || s == QLatin1String("TO"))
                     : (s == QLatin1String("through") || s == QLatin1String("to"));
}

bool HasBalanceTitle(const TCompleteTable& table)
{
    return std::any_of(table.Header.Texts.begin(), table.Header.Texts.end(),
                       [](const auto* t) { return t->Value().contains(QLatin1String("Balance")); });
}

} // namespace

TTextElement* TPDFStatementParser::At(int k) const
{
    return k >= 0 && k < int(FPage->Texts.size()) ? FPage->Texts[k].get() : nullptr;
}

void TPDFStatementParser::HandleElement()
{
    const int start = FIndex;
    if (PassedOver(At(FIndex), At(FIndex + 1))) {
        ++FIndex;
        return;
    }
    SplitElement(At(FIndex));
    SwapPeriodWords();
    NormalizeValue(At(FIndex));
    TStep step = JoinNeighbours();
    if (step == TStep::Again)
        return;
    if (step == TStep::Go)
        step = YearAndHeaderContinuation();
    if (step == TStep::Go) {
        AccountTitleRule();
        AssembleSectionTitle();
        SecondHeader();
        step = ApplySectionRules();
    }
    if (step == TStep::Go)
        step = ClosingBlockRule();
    if (step == TStep::Go)
        step = CurrentTable->HeaderFound() ? LinesUnderHeader() : SeekHeader();
    if (step == TStep::Go)
        step = HeaderlessLine();
    // A rule that hands back an index at or behind the element still moves the walk on.
    if (step != TStep::Moved || FIndex <= start)
        FIndex = start + 1;
}

bool TPDFStatementParser::PassedOver(const TTextElement* f, const TTextElement* g) const
{
    if (OnlyDots(f->Value()))
        return true;
    return f->Value() == QLatin1String("-") && g && g->Top >= f->Top;
}

void TPDFStatementParser::SplitElement(TTextElement* f)
{
    const QString& v = f->Value();
    const bool checkTitle = StartsWithWord(v, V::CheckHeaderWords()) &&
                            StartsWithWord(CurrentTable->HeaderText, V::DepositOrCheckTitles());
    if ((StartsWithWord(v, V::HeaderStartWords()) || checkTitle) &&
        !StartsWithWord(v, V::SectionWords()))
        PageWords::BreakIt(f, FIndex, *FPage);
    else if (f->isText() && f->StartsWithDate())
        PageWords::BreakIt(f, FIndex, *FPage);
    // "Date.......Description": titles joined by leader dots.
    if (f->isText() && f->Value().contains(u'.') && !HasDigit(f->Value()) &&
        HasWord(f->Value(), V::HeaderOrCheckWords())) {
        f->SetValue(QString(f->Value()).replace(u'.', u' '));
        if (StartsWithWord(f->Value(), V::DateOrCheckStartWords()))
            PageWords::BreakHeader(f, FIndex, *FPage);
    }
}

// "01/15/2020 01/14/2020 THROUGH": the period word printed after both dates.
void TPDFStatementParser::SwapPeriodWords()
{
    TTextElement* f = At(FIndex);
    TTextElement* g = At(FIndex + 1);
    TTextElement* h = At(FIndex + 2);
    if (!g || !h || !f->isDate() || !g->isDate() || !IsThroughWord(h->Value(), true))
        return;
    const QString date = g->Value();
    g->SetValue(h->Value());
    h->SetValue(date);
    h->Top = g->Top;
    if (CurrentTable->Lines.empty())
        FlushTable(false, QString(), false);
}

void TPDFStatementParser::NormalizeValue(TTextElement* f)
{
    if (f->Value().contains(u'='))
        f->SetValue(QString(f->Value()).remove(u'='));
    const QString& v = f->Value();
    // A reference printed twice around the transaction code: "AB1234XYZ0AB".
    if (Kind.Profile().CutsDoubledReferences && v.size() == 12 && v.left(2) == v.right(2))
        f->SetValue(v.left(6));
    if (Kind.Profile().DayMonthWithDots) {
        for (TTextElement* e : {f, At(FIndex + 1)}) {
            if (e && e->Value().size() == 5 && e->Value()[2] == u'.')
                e->SetValue(QString(e->Value()).replace(u'.', u'/'));
        }
    }
}

void TPDFStatementParser::JoinNext(int k, bool withSpace)
{
    TTextElement* f = At(k);
    const TTextElement* g = At(k + 1);
    f->SetValue(withSpace ? f->Value() + u' ' + g->Value() : f->Value() + g->Value());
    f->Width = std::max(f->Width, g->Right() - f->Left + 1);
    FPage->Texts.erase(FPage->Texts.begin() + k + 1);
}

TPDFStatementParser::TStep TPDFStatementParser::JoinNeighbours()
{
    TTextElement* f = At(FIndex);
    TTextElement* g = At(FIndex + 1);
    TTextElement* h = At(FIndex + 2);
    if (!g)
        return TStep::Go;
    const bool level = std::abs(f->Top - g->Top) < 2;
    if (IsDayNumber(f) && f->SharesRowWith(*g) && IsWord(g->Value(), V::MonthWords())) {
        // "05" "JAN" "2020"
        JoinNext(FIndex);
        if (const TTextElement* year = At(FIndex + 1); year && IsYearNumber(year))
            JoinNext(FIndex);
    } else if (f->isText() && IsWord(f->Value(), V::MonthAbbreviations()) && f->SharesRowWith(*g) &&
               IsDayNumber(g)) {
        JoinNext(FIndex);
    } else if (f->ElementType == tenumber && g->Value() == QLatin1String("-")) {
        // "12.50" "-": a trailing minus printed apart.
        f->SetValue(u'-' + f->Value());
        f->Width = std::max(f->Width, g->Right() - f->Left + 1);
        FPage->Texts.erase(FPage->Texts.begin() + FIndex + 1);
    } else if (IsTitlePair(f, g)) {
        JoinNext(FIndex);
    } else if ((level || WrapsOntoNextRow(f, g)) &&
               StartsWithWord(SectionCleanUp(f->Value() + u' ' + g->Value()), V::SectionTitles())) {
        JoinNext(FIndex);
    } else if (level && IsWord(f->Value() + g->Value(), V::HeaderStartWords())) {
        JoinNext(FIndex, false);
    } else if (IsPair(f, g, "Transaction", "details")) {
        JoinNext(FIndex);
        FlushTable(false, f->Value(), false);
        CurrentTable->HeaderText = f->Value();
        CurrentTable->skip = false;
        CurrentTable->credits = false;
        CurrentTable->checks = false;
        return TStep::Again;
    } else if (IsListTitlePair(f, g)) {
        JoinNext(FIndex);
    } else if (h && f->isDate() && IsThroughWord(g->Value(), false) && h->isDate()) {
        JoinNext(FIndex);
        JoinNext(FIndex);
        if (CurrentTable->Lines.empty())
            FlushTable(false, QString(), false);
    } else if (f->isText() && TDateHelper::HasMonth(f->Value()) && g->isWholeNumber()) {
        // "December" "2020"
        f->SetValue(f->Value().trimmed() + u' ' + g->Value().trimmed());
        f->Width = std::max(f->Width, g->Right() - f->Left + 1);
        FPage->Texts.erase(FPage->Texts.begin() + FIndex + 1);
    }
    return TStep::Go;
}

// A section title broken into pieces on one row ("DEPOSITS AND" "ADDITIONS") becomes one.
void TPDFStatementParser::AssembleSectionTitle()
{
    TTextElement* f = At(FIndex);
    if (!f->isText())
        return;
    const TBank bank = Kind.Bank;
    const QString& header = CurrentTable->HeaderText;
    QString s = f->Value();
    int appended = 0;
    for (int k = 1; k <= 2; ++k) {
        const TTextElement* prev = At(FIndex + k - 1);
        const TTextElement* e = At(FIndex + k);
        if (!e || !e->isText() || !f->SharesRowWith(*e) ||
            THeaderRecognition::HeaderMatchSure(prev, e, bank, header) ||
            THeaderRecognition::HeaderMatchSure(e, nullptr, bank, header) ||
            (s + e->Value()).size() >= 40)
            break;
        s += e->Value();
        ++appended;
    }
    if (appended == 0 || !HasWord(s, V::SectionWords()) ||
        (HasWord(s, V::DepositTitles()) && HasWord(s, V::WithdrawalTitles())))
        return;
    JoinNext(FIndex);
    if (const TTextElement* next = At(FIndex + 1);
        next && next->isText() && f->SharesRowWith(*next))
        JoinNext(FIndex);
}

// A second title row under a table with a header starts the next table. It takes two titles: a
// lone title ending the page (two pieces the walk has just joined) starts nothing.
void TPDFStatementParser::SecondHeader()
{
    const TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    const TBank bank = Kind.Bank;
    if (g && CurrentTable->HeaderFound() && !Kind.Profile().IgnoresSecondHeader &&
        THeaderRecognition::HeaderMatchSure(f, g, bank, CurrentTable->HeaderText) &&
        THeaderRecognition::HeaderMatchSure(g, nullptr, bank, CurrentTable->HeaderText))
        FlushTable(false, CurrentTable->HeaderText, false);
}

void TPDFStatementParser::AddLine(std::unique_ptr<TLine> line, bool onlyGoodTable)
{
    TCompleteTable& table = *CurrentTable;
    table.Lines.push_back(std::move(line));
    if (!table.skip && !table.HeaderText.isEmpty())
        LastGoodTable = &table;
    if (table.HeaderText.isEmpty() && LastGoodTable && !(onlyGoodTable && LastGoodTable->skip)) {
        table.HeaderText = LastGoodTable->HeaderText;
        table.debits = LastGoodTable->debits;
        table.credits = LastGoodTable->credits;
        table.checks = LastGoodTable->checks;
    }
}

TPDFStatementParser::TStep TPDFStatementParser::LinesUnderHeader()
{
    TTextElement* f = At(FIndex);
    TCompleteTable& table = *CurrentTable;
    TTextElement* first = table.Header.Texts.front();
    // A date printed left of its title still belongs to the date column.
    if (f->isDate() && f->Left < first->Left && HasWord(first->Value(), V::DateStartWords())) {
        first->Width += first->Left - f->Left;
        first->Left = f->Left;
        table.Header.Left = f->Left;
    }
    if (!table.Header.IsOver(*f) || table.InLines(f))
        return TStep::Next;
    // The page number at the foot, however the PDF cut it, is no row: split into the columns,
    // its "Page" alone would continue the description of the row above.
    if (IsPageNumber(PageWords::RowText(f, FIndex, *FPage))) {
        FIndex = PageWords::RowEnd(f, FIndex, *FPage) + 1;
        return TStep::Moved;
    }
    if (f->isDate())
        table.LastDate = f->Value();
    if (Kind.Profile().LinesOnlyFromDates && !f->isDate() && !f->isBrokenDate())
        return TStep::Next;
    int next = FIndex;
    std::unique_ptr<TLine> line = TLineFinder::FindLine(table, *FPage, f, next);
    AddLine(std::move(line), false);
    FIndex = next;
    return TStep::Moved;
}

bool TPDFStatementParser::EarlierBalanceTable() const
{
    return std::any_of(CompleteTables.begin(), CompleteTables.end(), [this](const auto& t) {
        return t.get() != CurrentTable && t->alltransactions && !t->Lines.empty() &&
               HasBalanceTitle(*t);
    });
}

TPDFStatementParser::TStep TPDFStatementParser::SeekHeader()
{
    TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    TCompleteTable& table = *CurrentTable;
    if (!f->Value().contains(QLatin1String("SERIAL SEQUENCE")) &&
        (!g || !g->isAmount() || !f->SharesRowWith(*g))) {
        if (f->isText() && f->Value().contains(u'.') && !HasDigit(f->Value()) &&
            HasWord(f->Value(), V::HeaderStartWords()))
            f->SetValue(QString(f->Value()).replace(u'.', u' '));
        if (!g || !g->isAmount())
            PageWords::BreakHeader(f, FIndex, *FPage);
        g = At(FIndex + 1);
    }
    if ((Kind.ChaseLayout && !table.checks) || !g || Kind.Profile().SkipsHeaderSearch ||
        !THeaderRecognition::HeaderMatchSure(f, g, Kind.Bank, table.HeaderText))
        return TStep::Go;
    int next = FIndex;
    if (!FindHeader(*FPage, table, next, f))
        return TStep::Next;
    const bool balance = HasBalanceTitle(table);
    if (!table.alltransactions && !table.checks && balance)
        table.alltransactions = true;
    // A running list of every transaction already covers the sections that follow it.
    if (!table.alltransactions && !balance && EarlierBalanceTable())
        table.skip = true;
    FIndex = next;
    return TStep::Moved;
}

TPDFStatementParser::TStep TPDFStatementParser::HeaderlessLine()
{
    TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    TCompleteTable& table = *CurrentTable;
    const bool opens = !table.InLines(f) && table.FirstInLine(*FPage, f, FIndex);
    if (!opens)
        return TStep::Next;
    const bool dateNext = g && g->isDate();
    const bool candidate = f->isDate() || f->StartsWithDate() || f->isBrokenDate() ||
                           table.checks || (f->isWholeNumber() && dateNext);
    // A second date weeks later is a period, not a transaction.
    const bool periodAhead = dateNext && g->DateValue() - f->DateValue() > 20;
    const bool numberOpens = f->isWholeNumber() && g && (g->isDate() || g->StartsWithDate());
    if (!(candidate && !periodAhead) && !numberOpens)
        return TStep::Next;
    int next = FIndex;
    std::unique_ptr<TLine> line = TLineFinder::FindLine(table, *FPage, f, next);
    TLine& added = *line;
    AddLine(std::move(line), true);
    table.ArtificialHeader(added);
    if (!table.alltransactions && !HasBalanceTitle(table) && EarlierBalanceTable())
        table.skip = true;
    TextElementSort::Sort(added.Texts, TextElementColumnComparer);
    table.AdjustLineToHeader(added);
    FlushTable(false, table.HeaderText, true);
    FIndex = next;
    return TStep::Moved;
}
