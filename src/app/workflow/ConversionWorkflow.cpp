// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/ConversionWorkflow.h"

#include "app/review/ParsedTransactionView.h"
#include "app/workflow/FileIdentity.h"
#include "app/workflow/InputFormats.h"
#include "app/workflow/RawSource.h"
#include "app/workflow/StartupSettings.h"
#include "app/workflow/StatementReader.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/TextDump.h"
#include "recognition/DayValue.h"
#include "recognition/PayeeCleanup.h"
#include "writers/FileReplacement.h"
#include "writers/OFXWriter.h"
#include "writers/OwnOutput.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <utility>

namespace {

// Statement groups of the file, in the order written.
const QList<int> kBankGroup = {TParsedAccount::kTypeChequing,   TParsedAccount::kTypeSaving,
                               TParsedAccount::kTypeCreditLine, TParsedAccount::kTypeCash,
                               TParsedAccount::kTypeAsset,      TParsedAccount::kTypeLiability};
// The three groups must not share a type, or its rows would be written twice. A checked row whose
// account's final type is in none of them is neither written nor counted.
const QList<int> kCreditCardGroup = {TParsedAccount::kTypeCreditCard};
// Being the group with the investment type, this one also gets a securities list after its
// statements.
const QList<int> kInvestmentGroup = {TParsedAccount::kTypeInvestment};

// Gives T and its split parts `date` and notes their accounts in `changed`.
void SetDateWithParts(TParsedTransaction* T, double date, QSet<TParsedAccount*>& changed)
{
    T->SetDate(date);
    // The account may be null here; RefreshPeriods passes over it.
    changed.insert(T->Account());
    // Split parts carry their parent's date.
    for (TParsedTransaction* part : T->Split()) {
        part->SetDate(date);
        // A part can belong to another account than its parent, whose period then has to be worked
        // out again too.
        changed.insert(part->Account());
    }
}

// Setting a date only widens the account's period, which may still span the old dates.
void RefreshPeriods(const QSet<TParsedAccount*>& changed)
{
    for (TParsedAccount* A : changed) {
        if (A)
            A->RefreshMinMaxDate();
    }
}

} // namespace

// The workspace exists from the start and is never null afterwards, as the accessors dereference
// it unchecked; TakeLoad keeps to this by leaving a new one in the loader.
TConversionWorkflow::TConversionWorkflow() : m_workspace(std::make_unique<TWorkspace>())
{
}

TConversionWorkflow::~TConversionWorkflow()
{
    ClearListView();
}

// Adds to what is already loaded: a second call keeps the first file's transactions. The rows are
// rebuilt for the whole workspace, though, so earlier check marks and a sorted order are lost.
void TConversionWorkflow::OpenStatementFile(const QString& aFileName)
{
    TReadOptions options = ReadOptions();
    if (KeepRawSource) {
        // Emptied before the read, so that a file that fails to load does not leave the text of
        // the one before it on show.
        m_rawSource.clear();
        options.PDFPages = [this](const TPageList& pages) {
            m_rawSource = TTextDump::LayoutText(pages);
        };
    }
    const TLoadReport report = TStatementReader::Read(aFileName, *m_workspace, options);
    m_loadReports.append(report);
    // Format is null when no input format was found for the file, hence the test before its reader
    // is asked for. A PDF's text has already come through the callback above.
    if (KeepRawSource && report.Format && report.Format->Reader != TInputReader::PDF)
        m_rawSource = TRawSource::OfTextFile(
            aFileName, TStatementReader::EncodingDeclaration(report.Format->Reader));
    // A PDF run adopts the order its data proves before it makes its transactions; the text
    // readers leave the dates they read to be converted again here.
    if (report.Read && report.Format->Reader != TInputReader::PDF)
        RescanDates();
    // Accounts first: the rows show each transaction's mapped account and its output number.
    UpdateAccountMapping();
    UpdateTransactionsView();
    // After the rows: a PDF statement's payees are made from the memos as the rows are filled.
    TextMappings.FillPayeeCategoryMapping(Transactions());
}

// Made anew for each load, so that a field changed between two loads counts for the next. The
// callbacks capture this workflow, so the options must not outlive it.
TReadOptions TConversionWorkflow::ReadOptions()
{
    TReadOptions options(m_dates);
    options.DateOrder = InputDateFormat;
    options.Year = Year;
    options.PDFLibrary = PDFLibrary;
    options.TimeLimit = TimeLimit;
    options.StopRequested = StopRequested;
    options.Today = TStartupSettings::Today();
    options.PDFPassword = PDFPassword;
    options.Progress = [this](int mode, int progress) { return LoadingProgress(mode, progress); };
    options.PDFProgress = [this](int stage, const QString& stext) {
        PDFParseCallback(stage, stext);
    };
    return options;
}

bool TConversionWorkflow::LoadingProgress(int mode, int progress)
{
    Q_UNUSED(mode);
    Q_UNUSED(progress);
    // The timer is not valid before the first report, which therefore goes out at once. It is
    // restarted after the hook returns, so the time the hook itself takes does not count towards
    // the 200 ms.
    if (ProgressHook && (!m_sinceProgress.isValid() || m_sinceProgress.elapsed() > 200)) {
        ProgressHook(qsizetype(Transactions().size()));
        m_sinceProgress.start();
    }
    // Asked at every call, not only when progress is reported, so a stop does not wait for the
    // interval. Without a callback the reading goes on.
    return !StopRequested || !StopRequested();
}

void TConversionWorkflow::PDFParseCallback(int stage, const QString& stext)
{
    Q_UNUSED(stage);
    Q_UNUSED(stext);
    if (ProgressHook)
        ProgressHook(qsizetype(Transactions().size()));
}

// After a load that proved the other day/month order, the dates read in the assumed order are
// read again from their raw texts.
void TConversionWorkflow::RescanDates()
{
    if (!m_dates.RescanNeeded())
        return;
    // Has to come before the loop, since ConvertDate reads in the preferred order: a raw
    // "03/04/2024" taken as 4 March then becomes 3 April.
    m_dates.SetConfirmedAsPreferredDateFormat();
    QSet<TParsedAccount*> changed;
    // Taken once, so that all transactions are measured against the same day even when midnight
    // passes during the loop.
    const double today = TStartupSettings::Today();
    for (const std::unique_ptr<TParsedTransaction>& T : Transactions()) {
        double date = 0.0;
        bool yearAssumed = false;
        // A raw text that does not convert leaves the transaction with the date it had.
        if (!m_dates.ConvertDate(T->RawDate(), date, 0, &yearAssumed))
            continue;
        T->SetYearAssumed(yearAssumed);
        SetDateWithParts(T.get(), yearAssumed ? NotAfterToday(date, today) : date, changed);
    }
    RefreshPeriods(changed);
}

void TConversionWorkflow::ClearListView()
{
    // The rows and the mapped accounts are plain pointers into the workspace, so they are dropped
    // before it destroys what they point to. The load reports, the date context and the raw text
    // stay.
    m_rows.clear();
    m_mappedAccounts.clear();
    m_workspace->Clear();
}

void TConversionWorkflow::UpdateTransactionsView()
{
    m_rows.clear();
    const TTransactionList& transactions = Transactions();
    m_rows.reserve(qsizetype(transactions.size()));
    for (size_t i = 0; i < transactions.size(); ++i) {
        // A row whose values do not read as printed waits for the user's check.
        TWorkspaceRow row{transactions[i].get(), transactions[i]->Doubt().isEmpty()};
        // The number is the place in load order, not in the grid: sorting the rows later does not
        // change it.
        row.Transaction->SetRow(static_cast<qint32>(i + 1));
        FillTransactionListItem(row);
        m_rows.append(row);
    }
}

void TConversionWorkflow::RefillRows()
{
    for (TWorkspaceRow& row : m_rows)
        FillTransactionListItem(row);
}

// Starts from the raw memo and name each time, not from the texts shown, so filling a row again
// does not pile one mapping on another and an option switched off leaves no trace.
void TConversionWorkflow::FillTransactionListItem(TWorkspaceRow& L)
{
    TParsedTransaction* T = L.Transaction;
    QString memo = T->RawMemo();
    QString name = T->RawName();
    if (RowOptions.SwitchPayeeAndMemo)
        std::swap(memo, name);
    // Set before the payee, because ExtractPayee below reads the memo from the transaction.
    T->SetMemo(memo);
    if (!name.isEmpty())
        T->SetPayee(name);
    else if (RowOptions.AllowEmptyName)
        T->SetPayee(QString());
    else
        T->SetPayee(ExtractPayee(T->Memo(), m_dates));
    // Tests the memo as the file gave it, after any swap. Copying the payee comes before the
    // reference fallback, which therefore applies only when the payee was empty too.
    if (memo.isEmpty() && RowOptions.GetMemoFromName)
        T->SetMemo(T->Payee());
    if (T->Memo().isEmpty() && !T->Reference().isEmpty())
        T->SetMemo(QStringLiteral("Reference ") + T->Reference());
    // The last resort for a payee: check number 1021 gives "CHECK 1021", and no check number gives
    // "No payee".
    if (T->Payee().isEmpty() && !RowOptions.AllowEmptyName) {
        T->SetPayee(T->CheckNum().isEmpty() ? QStringLiteral("No payee")
                                            : QStringLiteral("CHECK ") + T->CheckNum());
    }
    // Comes last, so that the mappings see the finished texts, fallbacks included.
    TextMappings.Apply(T);
}

void TConversionWorkflow::AdjustYear(int newyear)
{
    Year = newyear;
    m_dates.AssumeYear(newyear);
    QSet<TParsedAccount*> changed;
    const double today = TStartupSettings::Today();
    for (const std::unique_ptr<TParsedTransaction>& T : Transactions()) {
        // The mark for an assumed year stays set, so a later change of the year moves the same
        // dates again. Dates of 0.0 are left alone.
        if (T->YearAssumed() && T->Date() != 0.0)
            SetDateWithParts(T.get(), NotAfterToday(DateInYear(T->Date(), newyear), today),
                             changed);
    }
    RefreshPeriods(changed);
    // The payees made from memos depend on the date context, which has just changed.
    RefillRows();
}

// The pointers are borrowed from the workspace and are valid only until it is cleared or replaced.
QList<TParsedTransaction*> TConversionWorkflow::PrepareTransactionList() const
{
    QList<TParsedTransaction*> list;
    for (const TWorkspaceRow& row : m_rows) {
        if (row.Checked)
            list.append(row.Transaction);
    }
    return list;
}

QString TConversionWorkflow::ProposedOutputName(const QString& inputFile)
{
    if (inputFile.isEmpty())
        return QStringLiteral("file1.ofx");
    const QFileInfo input(inputFile);
    // Only the last extension is cut off: "stmt.2024.pdf" proposes "stmt.2024.ofx".
    const QString base = input.absolutePath() + u'/' + input.completeBaseName();
    QString proposal = base + QStringLiteral(".ofx");
    // Case is ignored because "stmt.OFX" and "stmt.ofx" are one file on some file systems.
    if (proposal.compare(input.absoluteFilePath(), Qt::CaseInsensitive) == 0)
        proposal = base + QStringLiteral("-new.ofx");
    return proposal;
}

bool TConversionWorkflow::SaveOFXFile(const QString& aFileName)
{
    m_saveError.clear();
    m_written = 0;
    m_writtenTransactions = 0;
    m_writtenAccounts = 0;
    m_writtenChanges.clear();
    // The target is replaced only by a complete file; a failure leaves it as it was. The lines go
    // to the file as they are made, so the file is never held whole.
    // Looked at in the file the save would replace, as found once its links are followed: the
    // same name may have led elsewhere when it was checked before.
    TFileReplacement::TKeepCheck keep;
    if (!ReplaceAnyFile || KeepInputs) {
        // A text returned from here is the reason to keep the old file; an empty one lets it be
        // replaced.
        keep = [this](int fd) {
            if (KeepInputs) {
                // Inputs are tested first and whatever ReplaceAnyFile says, so even a file this
                // program wrote is kept if it was read in this run.
                for (const TLoadReport& report : std::as_const(m_loadReports)) {
                    if (FileIdentity::Is(fd, report.FileName))
                        return QStringLiteral("it is the input %1; an input is never overwritten")
                            .arg(report.FileName);
                }
            }
            if (!ReplaceAnyFile && !OwnOutput::Replaceable(fd))
                return QStringLiteral("it is not a file Fintrove wrote, perhaps a statement to "
                                      "read, and is kept; --force replaces it");
            return QString();
        };
    }
    TFileReplacement file(aFileName, keep);
    bool saved = file.Open();
    if (saved) {
        TOFXWriter writer(WriterOptions);
        TOFXOutput out(WriterOptions.Encoding, &file);
        writer.AddOFXHeader(out, IntuBID);
        m_written += PrepareOFXAccountType(writer, out, kBankGroup);
        m_written += PrepareOFXAccountType(writer, out, kCreditCardGroup);
        m_written += PrepareOFXAccountType(writer, out, kInvestmentGroup);
        writer.AddOFXFooter(out);
        // The order matters: Commit runs only when the last buffered bytes went out, so an
        // incomplete file does not take the old one's place.
        saved = out.Flush() && file.Commit();
        m_writtenTransactions = writer.TransactionsWritten();
        m_writtenAccounts = writer.AccountsWritten();
        m_writtenChanges = writer.Changes();
    }
    if (!saved) {
        m_saveError = QStringLiteral("Cannot save to this file (%1)").arg(file.Error());
        // The rows may have been counted before the failure, but nothing reached the target, so
        // the counts go back to zero.
        m_written = m_writtenTransactions = m_writtenAccounts = 0;
        m_writtenChanges.clear();
        return false;
    }
    return true;
}

int TConversionWorkflow::PrepareOFXAccountType(TOFXWriter& writer, TOFXOutput& out,
                                               const QList<int>& ATypes) const
{
    const bool statementPerTransaction = writer.Options().Target == TOFXWriterOptions::kAriett;
    const TParsedAccount* previous = nullptr;
    int written = 0;
    for (const TWorkspaceRow& row : m_rows) {
        const TParsedAccount* A = row.Transaction->Account();
        if (!row.Checked || !A || !ATypes.contains(A->FinalAccountType()))
            continue;
        // Written with the first matching row, so a group without one leaves nothing in the file.
        if (written == 0)
            writer.AddAccountTypeHeader(out, A);
        // A statement covers a run of neighbouring rows of one account: rows of accounts A, A, B,
        // A give three statements, A, B and A. The Ariett target gets one statement for each row.
        if (A != previous || statementPerTransaction) {
            if (previous)
                writer.AddAccountFooter(out, previous);
            writer.AddAccountHeader(out, A);
            previous = A;
        }
        writer.AddTransaction(out, row.Transaction);
        ++written;
    }
    if (written > 0) {
        // The loop closes a statement only when the next one opens, so the last is closed here;
        // previous is set because at least one row was written.
        writer.AddAccountFooter(out, previous);
        writer.AddAccountTypeFooter(out, previous);
        if (ATypes.contains(TParsedAccount::kTypeInvestment))
            writer.OFXSecurities(out, QList<TSecurity>());
    }
    return written;
}

// A new field that affects loading has to be copied here too. The callbacks ProgressHook,
// PDFPassword and StopRequested are not copied; whoever runs the loader sets those it needs.
std::unique_ptr<TConversionWorkflow> TConversionWorkflow::NewLoader() const
{
    auto loader = std::make_unique<TConversionWorkflow>();
    loader->RowOptions = RowOptions;
    loader->View = View;
    loader->WriterOptions = WriterOptions;
    loader->TextMappings = TextMappings;
    loader->AccountMappingMemory = AccountMappingMemory;
    loader->InputDateFormat = InputDateFormat;
    loader->PDFLibrary = PDFLibrary;
    loader->TimeLimit = TimeLimit;
    loader->Year = Year;
    loader->IntuBID = IntuBID;
    loader->ReplaceAnyFile = ReplaceAnyFile;
    loader->KeepInputs = KeepInputs;
    loader->KeepRawSource = KeepRawSource;
    return loader;
}

void TConversionWorkflow::TakeLoad(TConversionWorkflow& loader)
{
    ClearListView();
    // The workspace changes hands as a pointer, so the transactions stay where they are and the
    // rows and mapped accounts taken over next remain valid. The loader gets an empty one and no
    // longer destroys what it loaded.
    m_workspace = std::exchange(loader.m_workspace, std::make_unique<TWorkspace>());
    m_rows = std::exchange(loader.m_rows, {});
    m_mappedAccounts = std::exchange(loader.m_mappedAccounts, {});
    // Appended, unlike the rest: the reports of earlier loads stay until ClearLoadReports.
    m_loadReports.append(std::exchange(loader.m_loadReports, {}));
    m_dates = loader.m_dates;
    m_rawSource = std::exchange(loader.m_rawSource, {});
    // The mappings and the account memory are replaced whole by the loader's, not merged with
    // those here.
    TextMappings = loader.TextMappings;
    AccountMappingMemory = loader.AccountMappingMemory;
}

void TConversionWorkflow::UpdateAccountMapping()
{
    QList<TParsedAccount*> kept;
    QHash<QString, TParsedAccount*> byLabel;
    // Transactions of one account come one after another: its label is looked up once a run.
    const TParsedAccount* last = nullptr;
    TParsedAccount* first = nullptr;
    for (const std::unique_ptr<TParsedTransaction>& T : Transactions()) {
        TParsedAccount* A = T->Account();
        if (!A)
            continue;
        if (A != last) {
            last = A;
            // A label not met before is inserted with a null pointer, which marks this account as
            // its first. Upper case makes "Savings 1" and "SAVINGS 1" one account.
            TParsedAccount*& labelFirst = byLabel[A->AccountLabel().toUpper()];
            if (!labelFirst) {
                labelFirst = A;
                kept.append(A);
            }
            first = labelFirst;
        }
        if (first != A)
            T->SwitchAccount(first);
    }
    // Numbered in order of first appearance, and only after all transactions have moved, so merged
    // accounts use up no number.
    for (TParsedAccount* A : std::as_const(kept))
        AddAccountMapping(A);
}

void TConversionWorkflow::AddAccountMapping(TParsedAccount* A)
{
    // An account mapped earlier keeps its number and type when another file is loaded, along with
    // any change made to them since.
    if (m_mappedAccounts.contains(A))
        return;
    // The count before the append: the first account gets order 0 and, without a number of its
    // own, 10000001; the third gets 2 and 10000003.
    const qsizetype n = m_mappedAccounts.size();
    m_mappedAccounts.append(A);
    A->SetOrderID(static_cast<qint32>(n));
    if (A->AccountID().isEmpty())
        A->GiveAccountID(QString::number(10000001 + n));
    A->SetTargetAccountID(A->AccountID());
    const QString type = TOFXWriter::OFXAccountType(A->AccountRawType());
    // Anything but the offered types is mapped to the first.
    const QStringList& offered = TAccountMappingMemory::MappingAccountTypes();
    A->SetTargetAccountRawType(offered.contains(type) ? type : offered.first());
    // Comes last, so that choices remembered from earlier runs win over the defaults set above.
    AccountMappingMemory.ApplyTo(A);
}
