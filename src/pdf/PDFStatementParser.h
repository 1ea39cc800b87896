// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankDetection.h"
#include "pdf/CompleteTable.h"
#include "pdf/Page.h"
#include "pdf/StatementTables.h"
#include "pdf/extract/PDFExtractor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAccountRegistry;
class TDateContext;
class TParsedTransaction;

// Told after each stage of a parse ("extract"), so a window can stay responsive.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

// Turns the positioned text of a PDF statement into transactions, one stage after the other: the
// bank and statement type from the first page, the page walk over every page (which asks the
// section rules and the year rules, and fills the statement tables), the day/month order the
// tables prove, and the transactions the tables hold. Each stage calls only those after it. One
// parser reads one file; only the date context keeps what a run learnt (the year to use, the
// proven day/month order).
class TPDFStatementParser {
public:
    // `dates`: the date context of the conversion, which must outlive the parser; `pdfLibrary`:
    // the index of the extraction back-end in the PDF library list.
    explicit TPDFStatementParser(TDateContext& dates, int pdfLibrary = 0);
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    // Extracts `filename` and appends the transactions it holds to `transactions`; the caller
    // owns them, their account is in `accounts`. A file that cannot be read appends nothing;
    // Extractor().LastError() says why.
    bool Parse(const QString& filename, TAccountRegistry& accounts,
               QList<TParsedTransaction*>& transactions, const TPDFParserCallback& callback = {},
               const TPDFVisualParseCallback& visualCallback = {});
    // The page walk over extracted pages, then the transactions of every table; nothing once the
    // extractor's time limit has expired or its reader was stopped.
    void Run(TPageList& pages, TAccountRegistry& accounts,
             QList<TParsedTransaction*>& transactions);

    TPDFExtractor& Extractor() { return *FPDFExtractor; }
    // Whether the last file parsed had any text on its pages: a file without transactions is
    // then one whose tables were not recognised, not a scanned one.
    bool HeldText() const { return FHeldText; }
    // Shown the extracted pages before the recognition works on them (a raw view of the text).
    std::function<void(const TPageList& pages)> PagesExtracted;
    // The day the statement is read (0: none known): a date without its year, whose year the
    // statement does not prove, is not after it.
    double Today = 0;

    // Run-wide values: the bank, the statement type and the layout flags they bring.
    TStatementKind Kind;
    // The tables of the last run in page order, as the walk left them.
    TStatementTables Tables;
    // Rows of the last run that the statement prints as transactions but were left out.
    QStringList Notes;

    static TBank DetermineBank(const QString& s, TBank currentOption);
    static int DetermineType(const QString& s, int currentType);

    // Collects the title row starting with `first`, at `ifirst` of page.Texts, into the table's
    // header with the bank rules of this run; `ifirst` then is the index after the row.
    bool FindHeader(TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first) const;

private:
    void ResetRun();
    // The day/month order the statement's dates prove becomes the preferred one.
    void AdoptDateOrder();

    TDateContext& FDates;
    std::unique_ptr<TPDFExtractor> FPDFExtractor;
    bool FHeldText = false;
};
