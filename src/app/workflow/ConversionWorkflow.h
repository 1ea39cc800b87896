// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/mapping/AccountMappingMemory.h"
#include "app/mapping/TextMappings.h"
#include "app/review/ParsedTransactionView.h"
#include "app/review/WorkspaceRow.h"
#include "app/settings/RowOptions.h"
#include "app/workflow/LoadReport.h"
#include "model/Workspace.h"
#include "pdf/extract/PDFExtractor.h"
#include "recognition/DateContext.h"
#include "writers/OFXWriterOptions.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TOFXOutput;
class TOFXWriter;
class TParsedAccount;
class TParsedTransaction;
struct TReadOptions;

// The spine between the readers and the writer, without any window: the workspace of loaded
// transactions in load order, the grid rows over it with their check marks, the accounts
// mapped for output, and the conversion of the checked rows into an OFX file. The main window
// owns one and drives it; the quiet command line drives one on its own.
//
// The workspace owns the transactions with their accounts, categories and securities: clearing
// it (or destroying the workflow) destroys them.
class TConversionWorkflow {
public:
    TConversionWorkflow();
    ~TConversionWorkflow();
    TConversionWorkflow(const TConversionWorkflow&) = delete;
    TConversionWorkflow& operator=(const TConversionWorkflow&) = delete;

    // Reads one file into the workspace by its extension (TStatementReader), then rebuilds the
    // account mapping and the rows. After an OFX or QIF file that proved another day/month order,
    // the loaded dates are converted again.
    void OpenStatementFile(const QString& aFileName);
    // The readers' progress: reports the workspace size to ProgressHook at most every 200 ms.
    // Asks the reader to stop once StopRequested says so.
    bool LoadingProgress(int mode, int progress);
    // The PDF parser's progress: reports the workspace size to ProgressHook at every stage.
    void PDFParseCallback(int stage, const QString& stext);

    // Forgets the rows and the mapped accounts and clears the workspace, which destroys its
    // transactions, accounts, categories and securities.
    void ClearListView();
    // Rebuilds the rows from the workspace: numbered from 1, filled, checked but for the rows
    // whose transaction is in doubt.
    void UpdateTransactionsView();
    // Refills every row after an option or a mapping changed, keeping the rows' order and check
    // marks: the user's choices in the grid survive a change of how the rows read.
    void RefillRows();
    // Derives the shown payee and memo of one row's transaction and applies the text mappings;
    // the row's cells show the result.
    void FillTransactionListItem(TWorkspaceRow& L);
    // The year field's change: the date context assumes `newyear` (TDateContext::AssumeYear),
    // every workspace date whose year was assumed gets it, or the year before when that puts it
    // after today (29 February becomes 28 February in a common year), and the rows are refilled.
    // A date whose file gave its year keeps it.
    void AdjustYear(int newyear);
    // The transactions of the checked rows, in row order.
    QList<TParsedTransaction*> PrepareTransactionList() const;

    // The file "Convert" proposes for the statement `inputFile`: the same path with the extension
    // ".ofx", with "-new" before it when that is the input itself ("stmt.ofx" proposes
    // "stmt-new.ofx"); "file1.ofx" when there is no input.
    static QString ProposedOutputName(const QString& inputFile);
    // Writes the checked rows as an OFX file with a writer made from WriterOptions, replacing the
    // file only once every byte of it is on the disk (TFileReplacement: a link is written where
    // it leads, and only to a regular file), and, without ReplaceAnyFile, only a file this
    // program wrote (OwnOutput). False when it could not be written: the old file is kept and
    // SaveError says why ("Cannot save to this file (No space left on device)").
    bool SaveOFXFile(const QString& aFileName);
    // Appends, through `writer`, the statements of the checked rows whose account's final type is
    // in ATypes and returns how many transactions it wrote.
    int PrepareOFXAccountType(TOFXWriter& writer, TOFXOutput& out, const QList<int>& ATypes) const;

    // A workflow made to load in the background: the same inputs, mappings and remembered
    // accounts as this one, with an empty workspace and a new date context: what earlier files
    // proved about their dates does not carry over to a new load.
    std::unique_ptr<TConversionWorkflow> NewLoader() const;
    // Takes over what `loader` loaded: its workspace, dates, rows, mapped accounts, load reports
    // and the mapping inputs it offered. This workflow's own workspace is destroyed.
    void TakeLoad(TConversionWorkflow& loader);

    // Moves transactions of accounts with the same label onto the first such account, and
    // gives every account in the workspace its output number and type.
    void UpdateAccountMapping();
    // Gives one account its place among the mapped accounts, its output number and type.
    void AddAccountMapping(TParsedAccount* A);

    const TWorkspace& Workspace() const { return *m_workspace; }
    // What the loads add to. Clearing goes through ClearListView, which forgets the rows too.
    TWorkspace& Workspace() { return *m_workspace; }
    const TTransactionList& Transactions() const { return m_workspace->Transactions(); }
    QList<TWorkspaceRow>& Rows() { return m_rows; }
    const QList<TWorkspaceRow>& Rows() const { return m_rows; }
    const QList<TParsedAccount*>& MappedAccounts() const { return m_mappedAccounts; }
    // One entry per OpenStatementFile call since the last ClearLoadReports.
    const QList<TLoadReport>& LoadReports() const { return m_loadReports; }
    void ClearLoadReports() { m_loadReports.clear(); }
    const QString& SaveError() const { return m_saveError; }
    // The text of the last file loaded, for the raw view: a text file's lines, a PDF's pages as
    // extracted. Kept only with KeepRawSource.
    const QString& RawSource() const { return m_rawSource; }
    // The number of rows the last SaveOFXFile wrote.
    int WrittenCount() const { return m_written; }
    // What the last SaveOFXFile wrote as the importer sees it: its STMTTRN blocks (each part of a
    // split row is one) and the accounts they are in.
    int WrittenTransactions() const { return m_writtenTransactions; }
    int WrittenAccounts() const { return m_writtenAccounts; }
    // The values the last SaveOFXFile wrote otherwise than given (TOFXWriter::Changes).
    const QStringList& WrittenChanges() const { return m_writtenChanges; }
    // How the workspace's files write dates, as far as its loads have shown: every reader, the PDF
    // recognition and the payee clean-up of this workflow read dates in it.
    TDateContext& Dates() { return m_dates; }
    const TDateContext& Dates() const { return m_dates; }

    TRowOptions RowOptions;
    // The grid's column titles and date format; the rows' cells are shown through it.
    TParsedTransactionView View;
    // What every file saved is written with.
    TOFXWriterOptions WriterOptions;
    // Applied to every row when it is filled; offered the payees and categories of each load.
    TTextMappings TextMappings;
    // Account numbers and types chosen in earlier runs, given to the accounts as they are mapped.
    TAccountMappingMemory AccountMappingMemory;
    // The input date format field ("M/D/Y", "D/M/Y", "Y/M/D"); empty lets the readers decide,
    // and a PDF run then assumes the order of the regional settings. A PDF statement whose date
    // column proves the other order is read in that order.
    QString InputDateFormat;
    // The PDF library field: an index in the list of TPDFLibraries.
    int PDFLibrary = 0;
    // The longest a PDF library may take over one file, in seconds.
    double TimeLimit = TPDFExtractor::kDefaultTimeLimit;
    // The year field, which every load assumes (TReadOptions::Year); 0 is this year. Set through
    // AdjustYear when it changes.
    int Year = 0;
    // Whether loads keep the text of their file for RawSource (a window shows it).
    bool KeepRawSource = false;
    // Whether a save may replace a file this program did not write: the window's save dialog
    // asks first; the command line does so only when told to, as the file named last may be a
    // statement the user meant to read.
    bool ReplaceAnyFile = true;
    // Whether a save refuses to replace a file this workflow read (the command line's rule: an
    // input is never overwritten, whatever name leads to it).
    bool KeepInputs = false;
    // The hidden INTU.BID field, handed to the writer's header.
    QString IntuBID = QStringLiteral("3000");
    // Lets a window stay responsive during long loads; called with the workspace size.
    std::function<void(qsizetype)> ProgressHook;
    // Asked for the password of a protected PDF; without it such a file is reported as protected.
    TPDFPasswordCallback PDFPassword;
    // Asked by the readers' progress: true stops the file being read. A load in the background
    // checks it between files too, and a PDF library's watch from another thread.
    std::function<bool()> StopRequested;

private:
    TReadOptions ReadOptions();
    void RescanDates();

    // Held through a pointer, so that a whole workspace can be exchanged for one loaded elsewhere.
    std::unique_ptr<TWorkspace> m_workspace;
    QList<TWorkspaceRow> m_rows;
    QList<TParsedAccount*> m_mappedAccounts;
    QList<TLoadReport> m_loadReports;
    QString m_saveError;
    QString m_rawSource;
    int m_written = 0;
    int m_writtenTransactions = 0;
    int m_writtenAccounts = 0;
    QStringList m_writtenChanges;
    QElapsedTimer m_sinceProgress;
    TDateContext m_dates;
};
