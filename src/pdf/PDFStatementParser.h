#pragma once

#include "pdf/BankDetection.h"
#include "pdf/CompleteTable.h"
#include "pdf/Page.h"
#include "pdf/extract/PDFExtractor.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TParsedTransaction;

// Told after each stage of a parse ("extract"), so a window can stay responsive.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

// Turns the positioned text of a PDF statement into statement tables: the bank and statement
// type of the run, the sections, the header rows and the transaction lines under them, and
// finally the transactions those tables hold. One parser reads one file; only the date
// recognition keeps what a run learnt (the year to use).
class TPDFStatementParser {
public:
    // `pdfLibrary`: the index of the extraction back-end in the PDF library list.
    explicit TPDFStatementParser(int pdfLibrary = 0);
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    // Extracts `filename` and appends the transactions it holds to `transactions`; the caller
    // owns them. A file that cannot be read appends nothing; Extractor().LastError() says why.
    bool Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
               const TPDFParserCallback& callback = {},
               const TPDFVisualParseCallback& visualCallback = {});
    // The page walk over extracted pages, then the transactions of every table.
    void Run(TPageList& pages, QList<TParsedTransaction*>& transactions);

    TPDFExtractor& Extractor() { return *FPDFExtractor; }

    // Run-wide values: bank code, statement type and the layout flags they bring.
    TStatementKind Kind;
    QString LastDate;                        // handed to every new table
    TCompleteTable* LastGoodTable = nullptr; // the last table that received lines; not owned
    TCompleteTable* CurrentTable = nullptr;  // the table being filled; not owned
    std::vector<std::unique_ptr<TCompleteTable>> CompleteTables;

    static int DetermineBank(const QString& s, int currentOption);
    static int DetermineType(const QString& s, int currentType);

    // Collects the title row starting with `first`, at `ifirst` of page.Texts, into the table's
    // header with the bank rules of this run; `ifirst` then is the index after the row.
    bool FindHeader(TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first) const;

    // Closes the current table and opens a new, empty one that inherits the section flags (and,
    // with `keepheader`, the column titles) of the one before.
    void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);
    // `s` without a leading section number: "3 TRANSFERS" gives "TRANSFERS".
    static QString SectionCleanUp(const QString& s);

private:
    std::unique_ptr<TPDFExtractor> FPDFExtractor;
};
