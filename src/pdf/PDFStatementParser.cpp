// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/PDFStatementParser.h"

#include "pdf/HeaderRecognition.h"
#include "pdf/StatementPageWalk.h"
#include "pdf/TableTransactions.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <algorithm>

// Drives a statement from file to transactions. Parse extracts the pages and hands them to Run,
// which detects the bank, walks the pages to fill Tables, settles the date order and builds the
// transactions. Kind and Tables carry results between these stages, so their order matters. Run
// also accepts pages extracted elsewhere, but still asks this parser's extractor about the limit
// before each page.
TPDFStatementParser::TPDFStatementParser(TDateContext& dates, int pdfLibrary)
    : Tables(Kind, dates), FDates(dates), FPDFExtractor(TPDFLibraries::CreateExtractor(pdfLibrary))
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
    // One raw piece on one page is enough; an empty page list gives false.
    FHeldText = std::any_of(pages.begin(), pages.end(), [](const std::unique_ptr<TPage>& page) {
        return !page->Chars.empty();
    });
    if (PagesExtracted)
        PagesExtracted(pages);
    if (callback)
        callback(1, QStringLiteral("extract"));
    Run(pages, accounts, transactions);
    // Also returned when Run gave up at the limit, so true does not mean that transactions were
    // found.
    return true;
}

void TPDFStatementParser::Run(TPageList& pages, TAccountRegistry& accounts,
                              QList<TParsedTransaction*>& transactions)
{
    ResetRun();
    TStatementPageWalk walk(Kind, Tables, FDates);
    for (size_t p = 0; p < pages.size(); ++p) {
        // A file past its time limit, or one the user stopped, gives nothing.
        if (FPDFExtractor->CheckLimit()) {
            // Drops the tables of pages already walked. Building starts only after the loop, so
            // nothing has been appended to the caller's list yet.
            ResetRun();
            return;
        }
        if (p == 0)
            TBankDetection::Detect(pages, Kind);
        walk.WalkPage(*pages[p], p == 0);
    }
    // Waits for the last page, since a later table may hold the date that proves the order.
    AdoptDateOrder();
    TTableTransactions builder(Kind, accounts, Today);
    builder.Build(Tables.CompleteTables, transactions);
    Notes = std::move(builder.Notes);
}

void TPDFStatementParser::ResetRun()
{
    // Repeated from Parse because Run can be called directly.
    FDates.ConsiderDotAsSeparator(true);
    Kind = TStatementKind();
    Tables.Clear();
    Notes.clear();
}

TBank TPDFStatementParser::DetermineBank(const QString& s, TBank currentOption)
{
    return TBankDetection::DetermineBank(s, currentOption);
}

int TPDFStatementParser::DetermineType(const QString& s, int currentType)
{
    return TBankDetection::DetermineType(s, currentType);
}

// Uses the bank left by the latest Run, or the default Kind before one.
bool TPDFStatementParser::FindHeader(TPage& page, TCompleteTable& table, int& ifirst,
                                     TTextElement* first) const
{
    return THeaderRecognition::FindHeader(page, table, ifirst, first, Kind.Bank);
}
