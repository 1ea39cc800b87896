// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/StatementPageWalk.h"

#include "pdf/HeaderRecognition.h"
#include "pdf/LineFinder.h"
#include "pdf/PageWords.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/WordMatch.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"
#include "recognition/DateHelper.h"
#include "recognition/MonthNames.h"

#include <cstdlib>

using namespace WordMatch;
using V = TStatementVocabulary;

namespace {

// Bank reference codes printed in the margin of every page ("RBPDA0123...").
bool IsMarginReference(const TTextElement& e)
{
    // The length keeps short texts with the same beginning: 20 characters stay, 21 go.
    return e.Value().startsWith(QLatin1String("RBPDA")) && e.Value().size() > 20;
}

// Dots are removed in pairs, so "...." counts while "..." leaves one dot and does not. An empty
// value counts too, and TidyLaterPage removes it.
bool IsLeaderDots(const TTextElement& e)
{
    return QString(e.Value()).remove(QLatin1String("..")).isEmpty();
}

bool OnlyDots(const QString& s)
{
    // std::all_of is true for an empty range, so the empty text has to be ruled out first.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'.'; });
}

// A short number that can be a day of the month.
bool IsDayNumber(const TTextElement* e)
{
    // At most two characters: "05" goes on to the range check, "005" does not.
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
    // The bounds are exclusive: 2001 to 2099 count as years, 2000 does not. Text that toInt cannot
    // read gives 0 and fails here.
    return n > 2000 && n < 2100;
}

// "JAN", "January", "févr.", "mei": a month name of any language statements are printed in.
bool IsMonthName(const QString& v, const TKeywordList& english)
{
    return IsWord(v, english) || TMonthNames::MonthOf(v) > 0;
}

// "14 févr." "24": a two-digit year a word space after the day and month, not a figure of a
// column further right.
bool IsShortYearBeside(const TTextElement* date, const TTextElement* e)
{
    // The gap may be no wider than the date is high. For a date of height 10 ending at 100, a
    // number starting at 108 is its year, one starting at 140 is not.
    return e->isWholeNumber() && e->Value().trimmed().size() == 2 && date->SharesRowWith(*e) &&
           e->Left - date->Right() <= date->Height;
}

bool IsPair(const TTextElement* f, const TTextElement* g, const char* a, const char* b)
{
    return f->Value() == QLatin1String(a) && g->Value() == QLatin1String(b);
}

// Pieces of one title that PDFs print as separate words.
bool IsTitlePair(const TTextElement* f, const TTextElement* g)
{
    // The comparison is exact, letter case included, and looks at the wording alone, not at where
    // the two pieces stand.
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
    // For an upper piece 10 high, the lower one must start below its middle and less than 5 under
    // its bottom, with left edges less than 10 apart.
    return f->isText() && g->isText() && !HasWord(f->Value(), V::SectionWords()) &&
           g->Top > f->Middle() && g->Top - f->Bottom() < f->Height / 2 &&
           std::abs(g->Left - f->Left) < f->Height;
}

// The two cases serve different rules: SwapPeriodWords looks for the capitals, JoinNeighbours for
// the small letters. A mixed "Through" matches neither.
bool IsThroughWord(const QString& s, bool upperCase)
{
    return upperCase ? (s == QLatin1String("THROUGH") || s == QLatin1String("TO"))
                     : (s == QLatin1String("through") || s == QLatin1String("to"));
}

} // namespace

TStatementPageWalk::TStatementPageWalk(TStatementKind& kind, TStatementTables& tables,
                                       TDateContext& dates)
    : FKind(kind), FTables(tables), FDates(dates), FSections(kind, tables), FYear(tables, dates)
{
}

void TStatementPageWalk::TidyLaterPage(TPage& page)
{
    for (size_t i = 0; i < page.Texts.size();) {
        const TTextElement& e = *page.Texts[i];
        // An element that moves to the front after an erase is tested here as well. Once the
        // address is found, the rest of the page is left untouched, with its references and dots.
        if (i == 0 && e.Value().startsWith(QLatin1String("https://"))) {
            FKind.WebPrinted = true;
            return;
        }
        if (IsMarginReference(e) || IsLeaderDots(e))
            page.Texts.erase(page.Texts.begin() + qsizetype(i));
        else
            ++i;
    }
}

void TStatementPageWalk::CleanUpPage(TPage& page)
{
    // The loop stops two elements short of the end because AlignNeighbours reads i + 1 and i + 2
    // without a check. An erase leaves i in place, so the element that moves up is handled next.
    for (int i = 0; i + 2 < int(page.Texts.size());) {
        TTextElement* f = page.Texts[i].get();
        QString value = f->Value();
        // Ruled lines drawn with characters turn into blanks: "____" ends up empty and is erased,
        // "|Date|" becomes "Date".
        value.replace(u'_', u' ').replace(u'|', u' ');
        value = value.trimmed();
        if (value.isEmpty()) {
            page.Texts.erase(page.Texts.begin() + i);
            continue;
        }
        if (value != f->Value())
            f->SetValue(value);
        // A section title that happens to begin with a header word must stay in one piece, since
        // the section rules later read it as a whole. The words split off here are cleaned in the
        // following rounds.
        if (StartsWithWord(value, V::HeaderStartWords()) &&
            !StartsWithWord(value, V::SectionWords()))
            PageWords::BreakIt(f, i, page);
        else if (f->isText() && f->StartsWithDate())
            PageWords::BreakIt(f, i, page);
        FYear.ArmYearFromDateTitle(f);
        QString first;
        QString second;
        if (FDates.TwoDatesTogether(f->Value(), first, second))
            SplitTwoDates(page, i);
        else
            AlignNeighbours(page, i);
        ++i;
    }
}

// "05 JAN 06 JAN": transaction and posting date printed as one piece.
void TStatementPageWalk::SplitTwoDates(TPage& page, int i)
{
    TTextElement* f = page.Texts[i].get();
    QString first;
    QString second;
    // The caller has already seen this call succeed; it is repeated to fetch the two dates.
    FDates.TwoDatesTogether(f->Value(), first, second);
    // Both dates get half the box, rounded down: a piece 101 wide gives two of 50, the second
    // starting 50 right of the first.
    const int half = f->Width / 2;
    f->SetValue(first);
    f->Width = half;
    page.Texts.insert(
        page.Texts.begin() + i + 1,
        std::make_unique<TTextElement>(FDates, second, f->Top, f->Left + half, f->Height, half));
}

void TStatementPageWalk::AlignNeighbours(TPage& page, int i)
{
    TTextElement* f = page.Texts[i].get();
    TTextElement* g = page.Texts[i + 1].get();
    TTextElement* h = page.Texts[i + 2].get();
    // Two equal tops and a third within 2 units: one row printed with a baseline jitter.
    auto align = [](TTextElement* a, TTextElement* b, TTextElement* odd) {
        // Tops of 100, 100 and 102 become 100 throughout, while a third top of 103 is taken for
        // another row. The three calls below let each of the elements be the odd one.
        if (a->Top == b->Top && odd->Top != a->Top && std::abs(odd->Top - a->Top) <= 2)
            odd->Top = a->Top;
    };
    align(f, g, h);
    align(f, h, g);
    align(g, h, f);
    // An amount whose box swallows the date printed inside it starts right of that date.
    if (f->isAmount() && g->isDate() && g->Top == f->Top && f->Left < g->Left &&
        f->Right() > g->Right()) {
        // The right edge is read before Left changes. An amount from 50 to 200 around a date
        // ending at 80 then starts at 82 with a width of 200 - 82 + 1 = 119.
        const int right = f->Right();
        f->Left = g->Right() + 2;
        f->Width = right - f->Left + 1;
    }
}

void TStatementPageWalk::StartPageTable(TPage& page, bool firstPage)
{
    // The rules use CurrentTable without a null check, so the flush has to provide a table before
    // the first element is handled.
    if (!FTables.CurrentTable) {
        FTables.FlushTable(false, QString(), false);
        return;
    }
    if (firstPage)
        return;
    // The first pair of column titles on a row of text decides. If a later page has none, the
    // table of the page before simply goes on.
    for (int i = 0; i + 2 < int(page.Texts.size()); ++i) {
        const TTextElement* f = page.Texts[i].get();
        if (THeaderRecognition::HeaderMatchSure(f, page.Texts[i + 1].get(), FKind.Bank,
                                                FTables.CurrentTable->HeaderText) &&
            PageWords::TextOnlyOnLine(f, i, page)) {
            // A web page printed to PDF repeats no header: its pages continue one table.
            if (FKind.WebPrinted || FKind.Profile().KeepsHeaderOnNewPageTitle)
                FTables.FlushTable(true, FTables.CurrentTable->HeaderText, false);
            else
                FTables.FlushTable(false, QString(), false);
            return;
        }
    }
}

// Tidying and cleaning come first, because they erase and split elements and the walk's index
// would not follow. FPage has to be set before the first HandleElement, as At() reads through it.
void TStatementPageWalk::WalkPage(TPage& page, bool firstPage)
{
    FYear.NewPage();
    FSkipPage = false;
    if (!firstPage)
        TidyLaterPage(page);
    CleanUpPage(page);
    StartPageTable(page, firstPage);
    FPage = &page;
    FFirstPage = firstPage;
    FIndex = 0;
    // The last element is seen as a neighbour but not handled on its own, so an element and a
    // successor exist whenever HandleElement starts. The size is read each time since rules split
    // and join.
    while (FIndex + 1 < int(page.Texts.size()) && !FSkipPage)
        HandleElement();
}

TTextElement* TStatementPageWalk::At(int k) const
{
    return k >= 0 && k < int(FPage->Texts.size()) ? FPage->Texts[k].get() : nullptr;
}

// Elements are split and normalised first, then joined, so that the rules after that read whole
// titles and dates. Each rule runs if the ones before it answered Go; Next, or Go from the last
// rule, moves on by one. With Again the index is unchanged, and WalkPage calls this once more for
// the same element.
void TStatementPageWalk::HandleElement()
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
        step = FYear.YearAndHeaderContinuation(Position());
    if (step == TStep::Go) {
        FSections.AccountTitleRule(Position());
        AssembleSectionTitle();
        SecondHeader();
        step = FollowSectionRules();
    }
    if (step == TStep::Go)
        step = FSections.ClosingBlockRule(Position());
    // Asked here and not earlier, because the section rules and SecondHeader may have put a new
    // table in place.
    if (step == TStep::Go)
        step = FTables.CurrentTable->HeaderFound() ? LinesUnderHeader() : SeekHeader();
    if (step == TStep::Go)
        step = HeaderlessLine();
    // A rule that hands back an index at or behind the element still moves the walk on.
    if (step != TStep::Moved || FIndex <= start)
        FIndex = start + 1;
}

bool TStatementPageWalk::PassedOver(const TTextElement* f, const TTextElement* g) const
{
    if (OnlyDots(f->Value()))
        return true;
    // A lone dash is dropped when the next element stands level with it or lower; with a higher
    // one behind it, it goes through the rules.
    return f->Value() == QLatin1String("-") && g && g->Top >= f->Top;
}

void TStatementPageWalk::SplitElement(TTextElement* f)
{
    const QString& v = f->Value();
    // A check title is split into words when the current table's own title starts as one of
    // deposits or checks; elsewhere it stays whole.
    const bool checkTitle =
        StartsWithWord(v, V::CheckHeaderWords()) &&
        StartsWithWord(FTables.CurrentTable->HeaderText, V::DepositOrCheckTitles());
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
void TStatementPageWalk::SwapPeriodWords()
{
    TTextElement* f = At(FIndex);
    TTextElement* g = At(FIndex + 1);
    TTextElement* h = At(FIndex + 2);
    if (!g || !h || !f->isDate() || !g->isDate() || !IsThroughWord(h->Value(), true))
        return;
    // The texts change places while the boxes stay: the middle element takes the period word and
    // the third the second date, which gives date, word, date from left to right.
    const QString date = g->Value();
    g->SetValue(h->Value());
    h->SetValue(date);
    // The second date is put level with its neighbours, as it has taken over the box of a word
    // that may stand slightly off.
    h->Top = g->Top;
    // A period ahead of any line starts a fresh table; a table that already holds lines is kept.
    if (FTables.CurrentTable->Lines.empty())
        FTables.FlushTable(false, QString(), false);
}

void TStatementPageWalk::NormalizeValue(TTextElement* f)
{
    if (f->Value().contains(u'='))
        f->SetValue(QString(f->Value()).remove(u'='));
    const QString& v = f->Value();
    // A reference printed twice around the transaction code: "AB1234XYZ0AB".
    if (FKind.Profile().CutsDoubledReferences && v.size() == 12 && v.left(2) == v.right(2))
        f->SetValue(v.left(6));
    if (FKind.Profile().DayMonthWithDots) {
        // "05.01" becomes "05/01". The next element is treated ahead of its turn because the rules
        // that follow compare it with this one.
        for (TTextElement* e : {f, At(FIndex + 1)}) {
            if (e && e->Value().size() == 5 && e->Value()[2] == u'.')
                e->SetValue(QString(e->Value()).replace(u'.', u'/'));
        }
    }
}

// The element at k + 1 must exist, and the erase destroys it, so pointers to it are dead
// afterwards while the one to k stays good. The width never shrinks: it reaches the neighbour's
// right edge if that lies further right.
void TStatementPageWalk::JoinNext(int k, bool withSpace)
{
    TTextElement* f = At(k);
    const TTextElement* g = At(k + 1);
    f->SetValue(withSpace ? f->Value() + u' ' + g->Value() : f->Value() + g->Value());
    f->Width = std::max(f->Width, g->Right() - f->Left + 1);
    FPage->Texts.erase(FPage->Texts.begin() + k + 1);
}

TStatementPageWalk::TStep TStatementPageWalk::JoinNeighbours()
{
    // At most one branch applies, and apart from "Transaction details" the joined element goes on
    // to the next rules in the same pass. The order matters, since the first pattern that fits
    // wins.
    TTextElement* f = At(FIndex);
    TTextElement* g = At(FIndex + 1);
    TTextElement* h = At(FIndex + 2);
    if (!g)
        return TStep::Go;
    const bool level = std::abs(f->Top - g->Top) < 2;
    if (IsDayNumber(f) && f->SharesRowWith(*g) && IsMonthName(g->Value(), V::MonthWords())) {
        // "05" "JAN" "2020", "14" "févr." "24"
        JoinNext(FIndex);
        // The year is fetched anew: the month has just been erased, so the element behind it has
        // moved up and g no longer points to anything.
        if (const TTextElement* year = At(FIndex + 1);
            year && (IsYearNumber(year) || IsShortYearBeside(f, year)))
            JoinNext(FIndex);
    } else if (f->isText() && IsMonthName(f->Value(), V::MonthAbbreviations()) &&
               f->SharesRowWith(*g) && IsDayNumber(g)) {
        JoinNext(FIndex);
    } else if (f->ElementType == tenumber && g->Value() == QLatin1String("-") &&
               ReadAmountMark(f->Value() + g->Value()).sign != 0) {
        // "12.50" "-": a trailing minus printed apart, glued as other PDF libraries give it; in
        // "0103 - 1203" it joins no figure.
        f->SetValue(f->Value() + u'-');
        f->Width = std::max(f->Width, g->Right() - f->Left + 1);
        FPage->Texts.erase(FPage->Texts.begin() + FIndex + 1);
    } else if (IsTitlePair(f, g)) {
        JoinNext(FIndex);
    } else if ((level || WrapsOntoNextRow(f, g)) &&
               StartsWithWord(TStatementSections::SectionCleanUp(f->Value() + u' ' + g->Value()),
                              V::SectionTitles())) {
        JoinNext(FIndex);
    } else if (level && IsWord(f->Value() + g->Value(), V::HeaderStartWords())) {
        // The word was recognised without a space between its halves, so it is joined in the same
        // way.
        JoinNext(FIndex, false);
    } else if (IsPair(f, g, "Transaction", "details")) {
        JoinNext(FIndex);
        FTables.FlushTable(false, f->Value(), false);
        FTables.CurrentTable->HeaderText = f->Value();
        FTables.CurrentTable->skip = false;
        FTables.CurrentTable->credits = false;
        FTables.CurrentTable->checks = false;
        // The element now reads "Transaction details", which this branch no longer matches, so
        // examining it again cannot loop here.
        return TStep::Again;
    } else if (IsListTitlePair(f, g)) {
        JoinNext(FIndex);
    } else if (h && f->isDate() && IsThroughWord(g->Value(), false) && h->isDate()) {
        // Two joins make one text of the period: after the first, the closing date has moved up to
        // the next place.
        JoinNext(FIndex);
        JoinNext(FIndex);
        if (FTables.CurrentTable->Lines.empty())
            FTables.FlushTable(false, QString(), false);
    } else if (f->isText() && TDateHelper::HasMonth(f->Value()) && g->isWholeNumber()) {
        // "December" "2020"
        f->SetValue(f->Value().trimmed() + u' ' + g->Value().trimmed());
        f->Width = std::max(f->Width, g->Right() - f->Left + 1);
        FPage->Texts.erase(FPage->Texts.begin() + FIndex + 1);
    }
    return TStep::Go;
}

// A section title broken into pieces on one row ("DEPOSITS AND" "ADDITIONS") becomes one.
void TStatementPageWalk::AssembleSectionTitle()
{
    TTextElement* f = At(FIndex);
    if (!f->isText())
        return;
    const TBank bank = FKind.Bank;
    const QString& header = FTables.CurrentTable->HeaderText;
    QString s = f->Value();
    int appended = 0;
    // At most two further pieces are considered. Something that reads as a column title stops the
    // search, and so does a text reaching 40 characters: 25 and 14 pass, 25 and 15 do not.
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
    // The pieces must contain a section word when put together, and a text naming both deposits
    // and withdrawals is not turned into one title.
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
void TStatementPageWalk::SecondHeader()
{
    const TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    const TBank bank = FKind.Bank;
    // No step is returned, so the same title goes on through the section rules and, if the table
    // now current has no header yet, on to SeekHeader.
    if (g && FTables.CurrentTable->HeaderFound() && !FKind.Profile().IgnoresSecondHeader &&
        THeaderRecognition::HeaderMatchSure(f, g, bank, FTables.CurrentTable->HeaderText) &&
        THeaderRecognition::HeaderMatchSure(g, nullptr, bank, FTables.CurrentTable->HeaderText))
        FTables.FlushTable(false, FTables.CurrentTable->HeaderText, false);
}

TStatementPageWalk::TStep TStatementPageWalk::FollowSectionRules()
{
    switch (FSections.ApplySectionRules(Position())) {
    case TSectionOutcome::None:
        return TStep::Go;
    case TSectionOutcome::Fired:
        return TStep::Next;
    case TSectionOutcome::CheckTitle:
        JoinCheckTitleRow();
        return TStep::Moved;
    case TSectionOutcome::CheckImages:
        // The flag ends the loop in WalkPage after this element, so the rest of the page is not
        // read.
        FSkipPage = true;
        return TStep::Next;
    }
    return TStep::Go;
}

// "CHECKS PAID" "(continued)": the rest of the title row joins the title.
void TStatementPageWalk::JoinCheckTitleRow()
{
    TTextElement* f = At(FIndex);
    int k = FIndex + 1;
    // Pieces with exactly the title's top are joined, and k stays as the next one moves up. Others
    // still within the title's height are stepped over, unless one lower than the title reads as a
    // column title, which must be left for the header search.
    while (const TTextElement* e = At(k)) {
        if (e->Top > f->Bottom())
            break;
        if (e->Top == f->Top) {
            f->SetValue(f->Value() + u' ' + e->Value());
            f->Width = std::max(f->Width, e->Right() - f->Left + 1);
            FPage->Texts.erase(FPage->Texts.begin() + k);
            continue;
        }
        if (e->Top > f->Top && THeaderRecognition::HeaderMatchSure(
                                   e, nullptr, FKind.Bank, FTables.CurrentTable->HeaderText))
            break;
        ++k;
    }
    // The walk resumes at the first element neither joined nor stepped over, which lies at least
    // one place further on.
    FIndex = k;
}

TStatementPageWalk::TStep TStatementPageWalk::LinesUnderHeader()
{
    TTextElement* f = At(FIndex);
    TCompleteTable& table = *FTables.CurrentTable;
    TTextElement* first = table.Header.Texts.front();
    // A date printed left of its title still belongs to the date column.
    if (f->isDate() && f->Left < first->Left && HasWord(first->Value(), V::DateStartWords())) {
        // The width grows before Left moves, so the right edge holds: a title at 50 and 30 wide
        // with a date at 40 becomes 40 wide at 40.
        first->Width += first->Left - f->Left;
        first->Left = f->Left;
        table.Header.Left = f->Left;
    }
    // An element outside the header's columns or already taken into a line must not open another
    // one.
    if (!table.Header.IsOver(*f) || table.InLines(f))
        return TStep::Next;
    // The page number at the foot, however the PDF cut it, is no row: split into the columns,
    // its "Page" alone would continue the description of the row above.
    if (IsPageNumber(PageWords::RowText(f, FIndex, *FPage))) {
        FIndex = PageWords::RowEnd(f, FIndex, *FPage) + 1;
        return TStep::Moved;
    }
    // The date is noted before the profile's check below, whichever way that goes.
    if (f->isDate())
        table.LastDate = f->Value();
    if (FKind.Profile().LinesOnlyFromDates && !f->isDate() && !f->isBrokenDate())
        return TStep::Next;
    int next = FIndex;
    // `next` comes back as the place to resume at. If it has not advanced, HandleElement steps on
    // by one.
    std::unique_ptr<TLine> line = TLineFinder::FindLine(table, *FPage, f, next);
    FTables.AddLine(std::move(line), false);
    FIndex = next;
    return TStep::Moved;
}

TStatementPageWalk::TStep TStatementPageWalk::SeekHeader()
{
    TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    TCompleteTable& table = *FTables.CurrentTable;
    // A text with an amount behind it on its row is left as printed, since that looks like a line
    // and not like column titles.
    if (!f->Value().contains(QLatin1String("SERIAL SEQUENCE")) &&
        (!g || !g->isAmount() || !f->SharesRowWith(*g))) {
        if (f->isText() && f->Value().contains(u'.') && !HasDigit(f->Value()) &&
            HasWord(f->Value(), V::HeaderStartWords()))
            f->SetValue(QString(f->Value()).replace(u'.', u' '));
        if (!g || !g->isAmount())
            PageWords::BreakHeader(f, FIndex, *FPage);
        // BreakHeader may have inserted the second title right behind f, and the match below needs
        // that one, not the former neighbour.
        g = At(FIndex + 1);
    }
    // Go leaves the element to HeaderlessLine. When the titles match but FindHeader then fails,
    // Next passes the element without trying it as a line.
    if ((FKind.ChaseLayout && !table.checks) || !g || FKind.Profile().SkipsHeaderSearch ||
        !THeaderRecognition::HeaderMatchSure(f, g, FKind.Bank, table.HeaderText))
        return TStep::Go;
    int next = FIndex;
    if (!THeaderRecognition::FindHeader(*FPage, table, next, f, FKind.Bank))
        return TStep::Next;
    // The order counts: a balance column first marks this table as a full list, which then keeps
    // it from being skipped below.
    const bool balance = TStatementTables::HasBalanceTitle(table);
    if (!table.alltransactions && !table.checks && balance)
        table.alltransactions = true;
    // A running list of every transaction already covers the sections that follow it.
    if (!table.alltransactions && !balance && FTables.EarlierBalanceTable())
        table.skip = true;
    FIndex = next;
    return TStep::Moved;
}

TStatementPageWalk::TStep TStatementPageWalk::HeaderlessLine()
{
    TTextElement* f = At(FIndex);
    const TTextElement* g = At(FIndex + 1);
    TCompleteTable& table = *FTables.CurrentTable;
    // The element must be the first of its row and not yet part of a line, or the middle of a row
    // would open a second one.
    const bool opens = !table.InLines(f) && table.FirstInLine(*FPage, f, FIndex);
    if (!opens)
        return TStep::Next;
    const bool dateNext = g && g->isDate();
    const bool candidate = f->isDate() || f->StartsWithDate() || f->isBrokenDate() ||
                           table.checks || (f->isWholeNumber() && dateNext);
    // A second date weeks later is a period, not a transaction.
    const bool periodAhead = dateNext && g->DateValue() - f->DateValue() > 20;
    // A whole number ahead of a date opens a line whatever the period test says, and here the
    // neighbour need only start with a date.
    const bool numberOpens = f->isWholeNumber() && g && (g->isDate() || g->StartsWithDate());
    if (!(candidate && !periodAhead) && !numberOpens)
        return TStep::Next;
    int next = FIndex;
    std::unique_ptr<TLine> line = TLineFinder::FindLine(table, *FPage, f, next);
    // The reference is taken before the pointer is moved away. It stays usable because the line
    // itself does not move, as long as the table AddLine gives it to keeps it.
    TLine& added = *line;
    FTables.AddLine(std::move(line), true);
    // The header is made from this very line, so it has to exist before the balance check and
    // before the line is fitted to it.
    table.ArtificialHeader(added);
    if (!table.alltransactions && !TStatementTables::HasBalanceTitle(table) &&
        FTables.EarlierBalanceTable())
        table.skip = true;
    TextElementSort::Sort(added.Texts, TextElementColumnComparer);
    table.AdjustLineToHeader(added);
    // The flush comes last, since `table` refers to the current table; the title is handed on for
    // the one that follows.
    FTables.FlushTable(false, table.HeaderText, true);
    FIndex = next;
    return TStep::Moved;
}
