/*
 * Turns statement files into one in-memory list of transactions and writes the checked ones out as
 * an OFX file. A load goes through OpenStatementFile, which hands the name to the PDF or the text
 * path; both append to m_transactions and leave an entry in m_loadReports. Then accounts are
 * merged and mapped, and the rows in m_rows are rebuilt from the raw texts of the transactions.
 * SaveOFXFile works from those rows, so it sees only what the last rebuild put there. The workflow
 * owns the transactions; rows and mapped accounts are plain pointers that go stale once the
 * transactions are cleared.
 */
#include "app/ConversionWorkflow.h"

#include "app/InputDispatcher.h"
#include "app/ParsedTransactionView.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/extract/PDFLibraries.h"
#include "readers/TextFileReader.h"
#include "recognition/DayValue.h"
#include "recognition/PayeeCleanup.h"
#include "writers/OFXWriter.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// Statement groups of the file, in the order written.
const QList<int> kBankGroup = {TParsedAccount::kTypeChequing,   TParsedAccount::kTypeSaving,
                               TParsedAccount::kTypeCreditLine, TParsedAccount::kTypeCash,
                               TParsedAccount::kTypeAsset,      TParsedAccount::kTypeLiability};
// A type belongs to one group only: SaveOFXFile makes a pass for each group, so a type listed in
// two would have its transactions written twice.
const QList<int> kCreditCardGroup = {TParsedAccount::kTypeCreditCard};
const QList<int> kInvestmentGroup = {TParsedAccount::kTypeInvestment};

// What the input date format field shows until the user picks another order.
const QString kDefaultInputDateFormat = QStringLiteral("M/D/Y");

// `day` (a day value) with its year replaced, the time of day kept.
double DateInYear(double day, int year)
{
    // For 29 February 2024 moved to 2023, the first QDate is invalid and the day before, 28
    // February 2023, is taken. A day value of 45000.25 keeps its .25, because only the whole part
    // is replaced.
    const QDate date = DayValueToDate(day);
    QDate moved(year, date.month(), date.day());
    if (!moved.isValid()) // 29 February in a common year
        moved = QDate(year, date.month(), date.day() - 1);
    return DateToDayValue(moved) + (day - std::floor(day));
}

// Why a file that exists could not be read.
QString ReadFailure(const QFileInfo& info)
{
    // Tested before readability, since a folder can be readable and would otherwise get the vague
    // last answer.
    if (info.isDir())
        return QStringLiteral("is a folder, not a file");
    if (!info.isReadable())
        return QStringLiteral("cannot be read (permission denied)");
    return QStringLiteral("cannot be read");
}

// Statement files hold text; a NUL character means the bytes are something else.
bool HoldsBinaryData(const QStringList& lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& line) { return line.contains(QChar(u'\0')); });
}

// Gives T and its split parts `date` and notes their accounts in `changed`.
void SetDateWithParts(TParsedTransaction* T, double date, QSet<TParsedAccount*>& changed)
{
    T->SetDate(date);
    // The account may be null here; RefreshPeriods skips that entry. Being a set, `changed` has
    // each account refreshed once, however many of its transactions moved.
    changed.insert(T->Account());
    // Split parts carry their parent's date.
    for (TParsedTransaction* part : T->Split()) {
        part->SetDate(date);
        changed.insert(part->Account());
    }
}

// Setting a date only widens the account's period, which may still span the old dates.
void RefreshPeriods(const QSet<TParsedAccount*>& changed)
{
    // Call this after all dates are set, so that the period is worked out from the final dates and
    // not from a mix of old and new.
    for (TParsedAccount* A : changed) {
        if (A)
            A->RefreshMinMaxDate();
    }
}

} // namespace

TConversionWorkflow::~TConversionWorkflow()
{
    ClearListView();
}

void TConversionWorkflow::OpenStatementFile(const QString& aFileName)
{
    const QFileInfo info(aFileName);
    // Only the part after the last dot counts, in any letter case: "march.2.Pdf" gives "PDF".
    const QString extension = info.suffix().toUpper();
    if (!info.exists()) {
        m_loadReports.append({aFileName, false, 0, QStringLiteral("no such file")});
    } else if (extension == u"PDF") {
        ParsePDFFile(aFileName, true);
    } else if (extension == u"QBO" || extension == u"QIF" || extension == u"OFX" ||
               extension == u"QFX") {
        LoadFile(aFileName);
    } else {
        m_loadReports.append(
            {aFileName, false, 0, QStringLiteral("not a PDF, OFX, QFX, QBO or QIF file")});
    }
    // Runs before the rows are filled, because FillTransactionListItem applies these same
    // TextMappings. The three steps cover the whole list, not just the new file, and also run when
    // the file was refused.
    TextMappings.FillPayeeCategoryMapping(m_transactions);
    // Accounts first: the rows show each transaction's mapped account and its output number.
    UpdateAccountMapping();
    UpdateTransactionsView();
}

void TConversionWorkflow::LoadFile(const QString& aFileName)
{
    // The report goes in first and is then completed through last(), so nothing called from here
    // may append another report before the end. An early return leaves Read false with the reason
    // in Problem.
    m_loadReports.append({aFileName, false, 0, QString()});
    const qsizetype before = m_transactions.size();
    const QFileInfo info(aFileName);
    if (!info.exists())
        m_loadReports.last().Problem =
            QStringLiteral("Please rename the file, so it does not have accented characters.");
    QStringList lines;
    if (!TTextFileReader::ReadLines(aFileName, lines)) {
        m_loadReports.last().Problem = ReadFailure(info);
        return;
    }
    if (lines.isEmpty()) {
        m_loadReports.last().Problem = QStringLiteral("the file is empty");
        return;
    }
    if (HoldsBinaryData(lines)) {
        m_loadReports.last().Problem = QStringLiteral("not a text file");
        return;
    }
    QStringList readerErrors;
    // The reader hands over transactions one at a time, so those delivered before an exception
    // stay in the list. The exception's text joins the reader's own errors, and the file still
    // counts as read, with a problem noted.
    try {
        ParseStatementStrings(
            lines, aFileName, InputDateFormat, QString(), [this] { ClearListView(); },
            TImportMemorizedItemCallback(), TImportCategoryItemCallback(),
            [this](TParsedTransaction* T) { AddTransactionCallback(T); },
            [this](int mode, int progress) { return LoadingProgress(mode, progress); }, m_dates,
            &readerErrors);
    } catch (const std::exception& e) {
        readerErrors.append(QString::fromLocal8Bit(e.what()));
    }
    if (!readerErrors.isEmpty())
        m_loadReports.last().Problem = readerErrors.join(QStringLiteral("; "));
    m_loadReports.last().Read = true;
    m_loadReports.last().Transactions = static_cast<int>(m_transactions.size() - before);
    // Has to follow the parse, since it is the dates met in the file that can settle the day/month
    // order.
    RescanDates();
}

void TConversionWorkflow::ParsePDFFile(const QString& aFileName, bool clearbeforeparse)
{
    // Year applies only when positive; zero or less falls back to the current year. Year and date
    // order are set before the parser is built on m_dates.
    m_dates.SetCurrentYear(Year > 0 ? Year : m_dates.ThisYear());
    m_dates.SetPreferredDateFormat(InputDateFormat.isEmpty() ? kDefaultInputDateFormat
                                                             : InputDateFormat);
    TLoadReport report{aFileName, false, 0, QString()};
    const QFileInfo info(aFileName);
    if (!info.isFile() || !info.isReadable()) {
        report.Problem = ReadFailure(info);
        m_loadReports.append(report);
        return;
    }
    // PDFLibrary is an index in this list.
    QStringList libraries;
    TPDFLibraries::FillPDFLibraries(libraries);
    TPDFStatementParser parser(m_dates, PDFLibrary);
    QList<TParsedTransaction*> found;
    // The parser fills a local list, which is moved into the workspace only after Parse returns.
    // Progress reports during the parse therefore show the count from before this file.
    parser.Parse(aFileName, found,
                 [this](int stage, const QString& stext) { PDFParseCallback(stage, stext); });
    for (TParsedTransaction* T : std::as_const(found))
        AddTransactionCallback(T);
    report.Transactions = static_cast<int>(found.size());
    // An encrypted or damaged file has a reason of its own; "no text" would send the user
    // looking for a scanned page.
    const QString& extractionError = parser.Extractor().LastError();
    // An extraction error counts only when nothing was found; with at least one transaction the
    // file is reported as read and the error is not passed on.
    if (found.isEmpty() && !extractionError.isEmpty()) {
        report.Problem = extractionError;
    } else {
        report.Read = true;
        // Despite its name, `clearbeforeparse` clears nothing here; it only decides whether an
        // empty result gets this message.
        if (found.isEmpty() && clearbeforeparse)
            report.Problem = QStringLiteral(
                "I could not find any text data in this file. Please make sure it is not scanned "
                "PDF file, and it has transaction data.");
    }
    m_loadReports.append(report);
}

void TConversionWorkflow::AddTransactionCallback(TParsedTransaction* T)
{
    if (T)
        m_transactions.append(T);
}

bool TConversionWorkflow::LoadingProgress(int mode, int progress)
{
    Q_UNUSED(mode);
    Q_UNUSED(progress);
    // Limits the hook to about one call every 200 ms. The timer is invalid until first started, so
    // the first call reports at once.
    if (ProgressHook && (!m_sinceProgress.isValid() || m_sinceProgress.elapsed() > 200)) {
        ProgressHook(m_transactions.size());
        m_sinceProgress.start();
    }
    return true;
}

void TConversionWorkflow::PDFParseCallback(int stage, const QString& stext)
{
    Q_UNUSED(stage);
    Q_UNUSED(stext);
    if (ProgressHook)
        ProgressHook(m_transactions.size());
}

// After a load that proved the other day/month order, the dates read in the assumed order are
// read again from their raw texts.
void TConversionWorkflow::RescanDates()
{
    if (!m_dates.RescanNeeded())
        return;
    // The confirmed order must become the preferred one before the loop, or ConvertDate would read
    // the raw texts in the old order again. A text that cannot be converted leaves its
    // transaction's date as it was.
    m_dates.SetConfirmedAsPreferredDateFormat();
    QSet<TParsedAccount*> changed;
    for (TParsedTransaction* T : std::as_const(m_transactions)) {
        double date = 0.0;
        if (m_dates.ConvertDate(T->RawDate(), date, 0))
            SetDateWithParts(T, date, changed);
    }
    RefreshPeriods(changed);
}

void TConversionWorkflow::ClearListView()
{
    m_rows.clear();
    // The member list is emptied before any transaction is deleted, so it never holds a dangling
    // pointer during the deletions. The rows, which point at the same objects, go first.
    const QList<TParsedTransaction*> transactions = std::exchange(m_transactions, {});
    // Last first: each is then the last of its account's list, which leaves it cheaply.
    std::for_each(transactions.rbegin(), transactions.rend(), [](auto* T) { delete T; });
    m_mappedAccounts.clear();
}

void TConversionWorkflow::UpdateTransactionsView()
{
    m_rows.clear();
    m_rows.reserve(m_transactions.size());
    for (qsizetype i = 0; i < m_transactions.size(); ++i) {
        // Every rebuild starts with all rows checked, so earlier unchecking is lost. Row numbers
        // count from 1 while the list index counts from 0.
        TWorkspaceRow row{m_transactions.at(i), true};
        row.Transaction->SetRow(static_cast<qint32>(i + 1));
        FillTransactionListItem(row);
        m_rows.append(row);
    }
}

void TConversionWorkflow::FillTransactionListItem(TWorkspaceRow& L)
{
    // Starts from the raw texts each time, so refilling a row after an option change does not
    // build on earlier results. The order matters: the payee may be drawn from the memo, then an
    // empty memo from the payee, then from the reference.
    TParsedTransaction* T = L.Transaction;
    QString memo = T->RawMemo();
    QString name = T->RawName();
    if (RowOptions.SwitchPayeeAndMemo)
        std::swap(memo, name);
    T->SetMemo(memo);
    if (!name.isEmpty())
        T->SetPayee(name);
    else if (RowOptions.AllowEmptyName)
        T->SetPayee(QString());
    else
        T->SetPayee(ExtractPayee(T->Memo(), m_dates));
    if (memo.isEmpty() && RowOptions.GetMemoFromName)
        T->SetMemo(T->Payee());
    if (T->Memo().isEmpty() && !T->Reference().isEmpty())
        T->SetMemo(QStringLiteral("Reference ") + T->Reference());
    // Last resort when the steps above gave no payee: check number 105 gives "CHECK 105", no check
    // number gives "No payee".
    if (T->Payee().isEmpty() && !RowOptions.AllowEmptyName) {
        T->SetPayee(T->CheckNum().isEmpty() ? QStringLiteral("No payee")
                                            : QStringLiteral("CHECK ") + T->CheckNum());
    }
    // Comes last so that the mappings work on the finished payee and memo.
    TextMappings.Apply(T);
}

void TConversionWorkflow::AdjustYear(int newyear)
{
    // Stored as well as applied, so PDF files loaded later use the same year.
    Year = newyear;
    m_dates.SetCurrentYear(newyear);
    m_dates.SetYearToUse(newyear);
    QSet<TParsedAccount*> changed;
    for (TParsedTransaction* T : std::as_const(m_transactions)) {
        // A date of 0.0 stands for no date and is left alone; otherwise DateInYear would turn it
        // into a real-looking one.
        if (T->Date() != 0.0)
            SetDateWithParts(T, DateInYear(T->Date(), newyear), changed);
    }
    RefreshPeriods(changed);
    UpdateTransactionsView();
}

QList<TParsedTransaction*> TConversionWorkflow::PrepareTransactionList() const
{
    QList<TParsedTransaction*> list;
    for (const TWorkspaceRow& row : m_rows) {
        if (row.Checked)
            list.append(row.Transaction);
    }
    return list;
}

bool TConversionWorkflow::SaveOFXFile(const QString& aFileName)
{
    m_saveError.clear();
    m_written = 0;
    // The whole output is built in memory before the target is opened. With no checked rows the
    // header and footer are still written, and the result is true with m_written at 0.
    QByteArray bytes;
    {
        TOFXWriter writer(WriterOptions);
        QStringList lines;
        writer.AddOFXHeader(lines, IntuBID);
        m_written += PrepareOFXAccountType(writer, lines, kBankGroup);
        m_written += PrepareOFXAccountType(writer, lines, kCreditCardGroup);
        m_written += PrepareOFXAccountType(writer, lines, kInvestmentGroup);
        writer.AddOFXFooter(lines);
        bytes = writer.EncodeOFXLines(lines);
    }
    // The target is replaced only by a complete file; a failure leaves it as it was.
    QSaveFile file(aFileName);
    // The checks run left to right and stop at the first failure. Without commit() QSaveFile
    // discards what was written, so a short write never reaches the target.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_saveError = QStringLiteral("Cannot save to this file");
        if (!file.errorString().isEmpty())
            m_saveError += QStringLiteral(" (") + file.errorString() + u')';
        m_written = 0;
        return false;
    }
    return true;
}

// Writes one statement group and returns its number of transactions. Checked rows of accounts A,
// A, B give: type header, header A, two transactions, footer A, header B, one transaction, footer
// B, type footer, and 3 is returned. A group without matching rows adds nothing.
int TConversionWorkflow::PrepareOFXAccountType(TOFXWriter& writer, QStringList& OFXLines,
                                               const QList<int>& ATypes) const
{
    const bool statementPerTransaction = writer.Options().Target == TOFXWriterOptions::kAriett;
    const TParsedAccount* previous = nullptr;
    int written = 0;
    for (const TWorkspaceRow& row : m_rows) {
        const TParsedAccount* A = row.Transaction->Account();
        if (!row.Checked || !A || !ATypes.contains(A->FinalAccountType()))
            continue;
        if (written == 0)
            writer.AddAccountTypeHeader(OFXLines, A);
        // A statement runs as long as the account stays the same from row to row; A, B, A opens A
        // twice, since rows are not sorted here. For the kAriett target each transaction gets a
        // statement of its own.
        if (A != previous || statementPerTransaction) {
            if (previous)
                writer.AddAccountFooter(OFXLines, previous);
            writer.AddAccountHeader(OFXLines, A);
            previous = A;
        }
        writer.AddTransaction(OFXLines, row.Transaction);
        ++written;
    }
    if (written > 0) {
        writer.AddAccountFooter(OFXLines, previous);
        writer.AddAccountTypeFooter(OFXLines, previous);
        if (ATypes.contains(TParsedAccount::kTypeInvestment))
            writer.OFXSecurities(OFXLines, QList<TSecurity>());
    }
    return written;
}

void TConversionWorkflow::UpdateAccountMapping()
{
    QList<TParsedAccount*> kept;
    QHash<QString, TParsedAccount*> byLabel;
    // Accounts whose labels differ only in letter case are merged into the first one met.
    // Transactions are in load order, so an account from an earlier file is kept and later ones
    // with its label give way to it.
    for (TParsedTransaction* T : std::as_const(m_transactions)) {
        TParsedAccount* A = T->Account();
        if (!A)
            continue;
        const QString label = A->AccountLabel().toUpper();
        // operator[] inserts a null pointer for a new label, and the reference lets the assignment
        // below fill that entry in place.
        TParsedAccount*& first = byLabel[label];
        if (!first) {
            first = A;
            kept.append(A);
        } else if (first != A) {
            T->SwitchAccount(first);
        }
    }
    for (TParsedAccount* A : std::as_const(kept))
        AddAccountMapping(A);
}

void TConversionWorkflow::AddAccountMapping(TParsedAccount* A)
{
    // This runs again after each load; an account already mapped keeps its order number and target
    // values.
    if (m_mappedAccounts.contains(A))
        return;
    const qsizetype n = m_mappedAccounts.size();
    m_mappedAccounts.append(A);
    A->SetOrderID(static_cast<qint32>(n));
    // The number follows the account's position among all mapped accounts, not among those lacking
    // an ID: if the first two have IDs and the third has none, the third gets 10000003.
    if (A->AccountID().isEmpty())
        A->SetAccountID(QString::number(10000001 + n));
    A->SetTargetAccountID(A->AccountID());
    const QString type = TOFXWriter::OFXAccountType(A->AccountRawType());
    // Anything but the offered types is mapped to the first.
    const QStringList& offered = TAccountMappingMemory::MappingAccountTypes();
    A->SetTargetAccountRawType(offered.contains(type) ? type : offered.first());
    // Applied after the defaults are set, so that remembered mappings can replace them.
    AccountMappingMemory.ApplyTo(A);
}
