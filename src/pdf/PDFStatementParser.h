// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/BankDetection.h"
#include "pdf/CompleteTable.h"
#include "pdf/Page.h"
#include "pdf/extract/PDFExtractor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TAccountRegistry;
class TDateContext;
class TParsedTransaction;

// Told after each stage of a parse ("extract"), so a window can stay responsive.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;

// Turns the positioned text of a PDF statement into statement tables: the bank and statement
// type of the run, the sections, the header rows and the transaction lines under them, and
// finally the transactions those tables hold. One parser reads one file; only the date context
// keeps what a run learnt (the year to use, the proven day/month order).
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
    QString LastDate;                        // handed to every new table
    TCompleteTable* LastGoodTable = nullptr; // the last table that received lines; not owned
    TCompleteTable* CurrentTable = nullptr;  // the table being filled; not owned
    std::vector<std::unique_ptr<TCompleteTable>> CompleteTables;
    // Rows of the last run that the statement prints as transactions but were left out.
    QStringList Notes;

    static TBank DetermineBank(const QString& s, TBank currentOption);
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
    // How the handling of one element ends.
    enum class TStep {
        Go,    // go on with the next rule for the same element
        Next,  // the walk moves to the next element
        Moved, // the walk index was set by the rule
        Again  // the element is examined once more
    };

    // Pages
    void ResetRun();
    void TidyLaterPage(TPage& page);
    void CleanUpPage(TPage& page);
    void ArmYearFromDateTitle(const TTextElement* f);
    void SplitTwoDates(TPage& page, int i);
    void AlignNeighbours(TPage& page, int i);
    void StartPageTable(TPage& page, bool firstPage);
    void WalkPage(TPage& page, bool firstPage);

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
    void AddLine(std::unique_ptr<TLine> line, bool onlyGoodTable);
    bool EarlierBalanceTable() const;

    // The day/month order the statement's dates prove becomes the preferred one.
    void AdoptDateOrder();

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

    TDateContext& FDates;
    std::unique_ptr<TPDFExtractor> FPDFExtractor;
    bool FHeldText = false;
    bool FPeriodFound = false;    // the year to use came from a statement period
    bool FInClosingBlock = false; // between a closing's title and the next dated row
    // The page being walked
    TPage* FPage = nullptr;
    int FIndex = 0;
    bool FFirstPage = false;
    bool FYearArmed = false; // a date column title was seen; the next date may set the year
    bool FSkipPage = false;
};
