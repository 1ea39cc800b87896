// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/PDFStatementParser.h"

#include "pdf/HeaderRecognition.h"
#include "pdf/PageWords.h"
#include "pdf/StatementVocabulary.h"
#include "pdf/TableTransactions.h"
#include "pdf/WordMatch.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <algorithm>
#include <cstdlib>

using namespace WordMatch;
using V = TStatementVocabulary;

namespace {

// Bank reference codes printed in the margin of every page ("RBPDA0123...").
bool IsMarginReference(const TTextElement& e)
{
    return e.Value().startsWith(QLatin1String("RBPDA")) && e.Value().size() > 20;
}

bool IsLeaderDots(const TTextElement& e)
{
    return QString(e.Value()).remove(QLatin1String("..")).isEmpty();
}

} // namespace

TPDFStatementParser::TPDFStatementParser(TDateContext& dates, int pdfLibrary)
    : FDates(dates), FPDFExtractor(TPDFLibraries::CreateExtractor(pdfLibrary))
{
}

TPDFStatementParser::~TPDFStatementParser() = default;

bool TPDFStatementParser::Parse(const QString& filename, TAccountRegistry& accounts,
                                QList<TParsedTransaction*>& transactions,
                                const TPDFParserCallback& callback,
                                const TPDFVisualParseCallback& visualCallback)
{
    // Elements are classified as they are extracted: "02.01.2020" must already read as a date.
    FDates.ConsiderDotAsSeparator(true);
    TPageList pages;
    FPDFExtractor->Process(filename, pages, FDates, visualCallback);
    FHeldText = std::any_of(pages.begin(), pages.end(), [](const std::unique_ptr<TPage>& page) {
        return !page->Chars.empty();
    });
    if (PagesExtracted)
        PagesExtracted(pages);
    if (callback)
        callback(1, QStringLiteral("extract"));
    Run(pages, accounts, transactions);
    return true;
}

void TPDFStatementParser::Run(TPageList& pages, TAccountRegistry& accounts,
                              QList<TParsedTransaction*>& transactions)
{
    ResetRun();
    for (size_t p = 0; p < pages.size(); ++p) {
        // A file past its time limit, or one the user stopped, gives nothing.
        if (FPDFExtractor->CheckLimit()) {
            ResetRun();
            FPage = nullptr;
            return;
        }
        TPage& page = *pages[p];
        FYearArmed = false;
        FSkipPage = false;
        if (p == 0)
            TBankDetection::Detect(pages, Kind);
        else
            TidyLaterPage(page);
        CleanUpPage(page);
        StartPageTable(page, p == 0);
        WalkPage(page, p == 0);
    }
    FPage = nullptr;
    AdoptDateOrder();
    TTableTransactions builder(Kind, accounts, Today);
    builder.Build(CompleteTables, transactions);
    Notes = std::move(builder.Notes);
}

// Tables of an earlier run refer to pages that are gone: a run starts from nothing.
void TPDFStatementParser::ResetRun()
{
    FDates.ConsiderDotAsSeparator(true);
    Kind = TStatementKind();
    FPeriodFound = false;
    FInClosingBlock = false;
    LastGoodTable = nullptr;
    CurrentTable = nullptr;
    CompleteTables.clear();
    Notes.clear();
}

void TPDFStatementParser::TidyLaterPage(TPage& page)
{
    for (size_t i = 0; i < page.Texts.size();) {
        const TTextElement& e = *page.Texts[i];
        if (i == 0 && e.Value().startsWith(QLatin1String("https://"))) {
            Kind.WebPrinted = true;
            return;
        }
        if (IsMarginReference(e) || IsLeaderDots(e))
            page.Texts.erase(page.Texts.begin() + qsizetype(i));
        else
            ++i;
    }
}

void TPDFStatementParser::CleanUpPage(TPage& page)
{
    for (int i = 0; i + 2 < int(page.Texts.size());) {
        TTextElement* f = page.Texts[i].get();
        QString value = f->Value();
        value.replace(u'_', u' ').replace(u'|', u' ');
        value = value.trimmed();
        if (value.isEmpty()) {
            page.Texts.erase(page.Texts.begin() + i);
            continue;
        }
        if (value != f->Value())
            f->SetValue(value);
        if (StartsWithWord(value, V::HeaderStartWords()) &&
            !StartsWithWord(value, V::SectionWords()))
            PageWords::BreakIt(f, i, page);
        else if (f->isText() && f->StartsWithDate())
            PageWords::BreakIt(f, i, page);
        ArmYearFromDateTitle(f);
        QString first;
        QString second;
        if (FDates.TwoDatesTogether(f->Value(), first, second))
            SplitTwoDates(page, i);
        else
            AlignNeighbours(page, i);
        ++i;
    }
}

// A date under a date column title tells the statement's year; only years a statement can
// still be converted for (the last five) are believed.
void TPDFStatementParser::ArmYearFromDateTitle(const TTextElement* f)
{
    if (!FPeriodFound && StartsWithWord(f->Value(), V::DateHeaderWords()))
        FYearArmed = true;
    if (!FYearArmed || !f->isDate())
        return;
    bool yearAssumed = false;
    const int y = YearOf(f->DateValue(&yearAssumed));
    const int thisYear = FDates.ThisYear();
    if (y != FDates.YearToUse() && y > thisYear - 5 && y <= thisYear) {
        FDates.SetYearToUse(y);
        FYearArmed = false;
    } else if (y == FDates.YearToUse() && !yearAssumed) {
        // The printed year is the one assumed: it holds now as the statement's.
        FDates.SetYearToUse(y);
    }
}

// "05 JAN 06 JAN": transaction and posting date printed as one piece.
void TPDFStatementParser::SplitTwoDates(TPage& page, int i)
{
    TTextElement* f = page.Texts[i].get();
    QString first;
    QString second;
    FDates.TwoDatesTogether(f->Value(), first, second);
    const int half = f->Width / 2;
    f->SetValue(first);
    f->Width = half;
    page.Texts.insert(
        page.Texts.begin() + i + 1,
        std::make_unique<TTextElement>(FDates, second, f->Top, f->Left + half, f->Height, half));
}

void TPDFStatementParser::AlignNeighbours(TPage& page, int i)
{
    TTextElement* f = page.Texts[i].get();
    TTextElement* g = page.Texts[i + 1].get();
    TTextElement* h = page.Texts[i + 2].get();
    // Two equal tops and a third within 2 units: one row printed with a baseline jitter.
    auto align = [](TTextElement* a, TTextElement* b, TTextElement* odd) {
        if (a->Top == b->Top && odd->Top != a->Top && std::abs(odd->Top - a->Top) <= 2)
            odd->Top = a->Top;
    };
    align(f, g, h);
    align(f, h, g);
    align(g, h, f);
    // An amount whose box swallows the date printed inside it starts right of that date.
    if (f->isAmount() && g->isDate() && g->Top == f->Top && f->Left < g->Left &&
        f->Right() > g->Right()) {
        const int right = f->Right();
        f->Left = g->Right() + 2;
        f->Width = right - f->Left + 1;
    }
}

void TPDFStatementParser::StartPageTable(TPage& page, bool firstPage)
{
    if (!CurrentTable) {
        FlushTable(false, QString(), false);
        return;
    }
    if (firstPage)
        return;
    for (int i = 0; i + 2 < int(page.Texts.size()); ++i) {
        const TTextElement* f = page.Texts[i].get();
        if (THeaderRecognition::HeaderMatchSure(f, page.Texts[i + 1].get(), Kind.Bank,
                                                CurrentTable->HeaderText) &&
            PageWords::TextOnlyOnLine(f, i, page)) {
            // A web page printed to PDF repeats no header: its pages continue one table.
            if (Kind.WebPrinted || Kind.Profile().KeepsHeaderOnNewPageTitle)
                FlushTable(true, CurrentTable->HeaderText, false);
            else
                FlushTable(false, QString(), false);
            return;
        }
    }
}

void TPDFStatementParser::WalkPage(TPage& page, bool firstPage)
{
    FPage = &page;
    FFirstPage = firstPage;
    FIndex = 0;
    while (FIndex + 1 < int(page.Texts.size()) && !FSkipPage)
        HandleElement();
}

TBank TPDFStatementParser::DetermineBank(const QString& s, TBank currentOption)
{
    return TBankDetection::DetermineBank(s, currentOption);
}

int TPDFStatementParser::DetermineType(const QString& s, int currentType)
{
    return TBankDetection::DetermineType(s, currentType);
}

bool TPDFStatementParser::FindHeader(TPage& page, TCompleteTable& table, int& ifirst,
                                     TTextElement* first) const
{
    return THeaderRecognition::FindHeader(page, table, ifirst, first, Kind.Bank);
}
