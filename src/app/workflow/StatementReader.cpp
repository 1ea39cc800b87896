// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/StatementReader.h"

#include "app/workflow/BankNames.h"
#include "app/workflow/InputFormats.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "pdf/extract/PDFLibraries.h"
#include "readers/OFXParser.h"
#include "readers/QIFParser.h"
#include "readers/TextFileReader.h"
#include "recognition/DateContext.h"

#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

// Why a file that exists could not be read.
QString ReadFailure(const QFileInfo& info)
{
    if (info.isDir())
        return QStringLiteral("is a folder, not a file");
    if (!info.isReadable())
        return QStringLiteral("cannot be read (permission denied)");
    return QStringLiteral("cannot be read");
}

// Runs the reader on `lines`, taken as they are read; returns what it could not read, and gives
// `report` the values it changed and the bank the file names.
QStringList RunTextReader(TInputReader reader, TLineSource& lines, const QString& path,
                          TWorkspace& workspace, const TReadOptions& options, TLoadReport& report)
{
    TReadNotes& notes = report.Notes;
    const TImportItemCallback keep = [&workspace](TParsedTransaction* T) {
        workspace.AddTransaction(std::unique_ptr<TParsedTransaction>(T));
    };
    if (reader == TInputReader::OFX) {
        TOFXReadResult result = TOFXParser::ParseLines(
            lines, path, workspace.Accounts(), workspace.Securities(), options.Progress, keep);
        notes = std::move(result.Notes);
        report.Bank = result.Institution;
        report.Statements = result.Statements;
        return result.Errors;
    }
    notes = TQIFParser::ParseLines(
                lines, path, workspace.Accounts(), workspace.Securities(), options.Progress, keep,
                [&workspace](std::unique_ptr<TParsedCategory> C) {
                    workspace.AddCategory(std::move(C));
                },
                TImportMemorizedItemCallback(), options.DateOrder, options.Currency, options.Dates,
                options.Today)
                .Notes;
    return QStringList();
}

void ReadText(const QFileInfo& info, TLoadReport& report, TWorkspace& workspace,
              const TReadOptions& options)
{
    // The file is read as its lines are needed: it is never held whole as lines.
    TTextFileReader lines(report.FileName,
                          TStatementReader::EncodingDeclaration(report.Format->Reader));
    if (!lines.IsReadable()) {
        report.Problem = ReadFailure(info);
        return;
    }
    if (lines.IsEmpty()) {
        report.Problem = QStringLiteral("the file is empty");
        return;
    }
    // Statement files hold text; a NUL character means the bytes are something else.
    if (lines.HoldsNul()) {
        report.Problem = QStringLiteral("not a text file");
        return;
    }
    const size_t before = workspace.Transactions().size();
    QStringList errors;
    try {
        errors = RunTextReader(report.Format->Reader, lines, report.FileName, workspace, options,
                               report);
    } catch (const std::exception& e) {
        errors.append(QString::fromLocal8Bit(e.what()));
    }
    // How the text was decoded comes before what was read from it.
    TReadNotes notes = lines.Notes();
    notes.Append(report.Notes);
    report.Notes = std::move(notes);
    report.Problem = errors.join(QStringLiteral("; "));
    report.Read = true;
    report.Transactions = static_cast<int>(workspace.Transactions().size() - before);
}

// A PDF with text in which no table was recognised: another library may extract it better, and
// a layout no library helps with is worth learning.
QString NoTransactionTable(int PDFLibrary)
{
    const int other =
        PDFLibrary == TPDFLibraries::kPoppler ? TPDFLibraries::kMuPDF : TPDFLibraries::kPoppler;
    return QStringLiteral("This PDF file holds text, but I could not find a transaction table in "
                          "it. Try reading it with the other PDF library, %1; if that finds none "
                          "either, please report the file so that its layout can be learnt.")
        .arg(TPDFLibraries::Caption(other));
}

// The recognition makes each row's transaction in its account before it knows whether the row is
// one: an account it added that kept none holds no statement, and is not counted as one.
void DropEmptyAccounts(TAccountRegistry& accounts, size_t accountsBefore)
{
    for (size_t i = accounts.Accounts().size(); i-- > accountsBefore;) {
        TParsedAccount* account = accounts.Accounts()[i].get();
        if (!account->HasTransactions())
            accounts.Remove(account);
    }
}

void ReadPDF(const QFileInfo& info, TLoadReport& report, TWorkspace& workspace,
             const TReadOptions& options)
{
    TDateContext& dates = options.Dates;
    // Without a chosen order, the regional one: a run starts from no order an earlier file left.
    dates.SetPreferredDateFormat(options.DateOrder.isEmpty() ? TDateContext::RegionalDateFormat()
                                                             : options.DateOrder);
    if (!info.isFile() || !info.isReadable()) {
        report.Problem = ReadFailure(info);
        return;
    }
    TPDFStatementParser parser(dates, options.PDFLibrary);
    report.PDFLibrary = parser.Extractor().LibraryName();
    parser.Extractor().SetPasswordCallback(options.PDFPassword);
    parser.Extractor().SetTimeLimit(options.TimeLimit, options.StopRequested);
    parser.PagesExtracted = options.PDFPages;
    parser.Today = options.Today;
    QList<TParsedTransaction*> found;
    const size_t accountsBefore = workspace.Accounts().Accounts().size();
    try {
        parser.Parse(report.FileName, workspace.Accounts(), found, options.PDFProgress);
    } catch (const std::exception& e) {
        qDeleteAll(found);
        DropEmptyAccounts(workspace.Accounts(), accountsBefore);
        report.Read = true;
        report.Problem = QString::fromLocal8Bit(e.what());
        return;
    }
    DropEmptyAccounts(workspace.Accounts(), accountsBefore);
    for (TParsedTransaction* T : std::as_const(found))
        workspace.AddTransaction(std::unique_ptr<TParsedTransaction>(T));
    report.Transactions = static_cast<int>(found.size());
    for (const QString& note : std::as_const(parser.Notes))
        report.Notes.Add(note);
    report.Kind = BankNames::StatementKind(parser.Kind.StatementType);
    report.Bank = BankNames::Name(parser.Kind.Bank);
    // An encrypted or damaged file has a reason of its own; "no text" would send the user
    // looking for a scanned page.
    const QString& extractionError = parser.Extractor().LastError();
    if (found.isEmpty() && !extractionError.isEmpty()) {
        report.Problem = extractionError;
        return;
    }
    report.Read = true;
    if (found.isEmpty())
        report.Problem = parser.HeldText()
                             ? NoTransactionTable(options.PDFLibrary)
                             : QStringLiteral("I could not find any text data in this file. "
                                              "Please make sure it is not scanned PDF file, and "
                                              "it has transaction data.");
}

// The statements of the read: the accounts of the transactions it added (an account of an
// earlier file may take them) and the accounts it added empty; and the financial institutions an
// OFX file names for them.
void CountAccounts(const TWorkspace& workspace, size_t accountsBefore, size_t transactionsBefore,
                   TLoadReport& report)
{
    QSet<const TParsedAccount*> accounts;
    for (size_t i = transactionsBefore; i < workspace.Transactions().size(); ++i)
        accounts.insert(workspace.Transactions()[i]->Account());
    const auto& registry = workspace.Accounts().Accounts();
    for (size_t i = accountsBefore; i < registry.size(); ++i)
        accounts.insert(registry[i].get());
    accounts.remove(nullptr);
    QStringList banks;
    for (const TParsedAccount* account : std::as_const(accounts)) {
        const QString& bank = account->FinancialOrganization();
        if (!bank.isEmpty() && !banks.contains(bank))
            banks.append(bank);
    }
    banks.sort();
    report.Accounts = static_cast<int>(accounts.size());
    report.Statements = std::max(report.Statements, report.Accounts);
    if (report.Bank.isEmpty())
        report.Bank = banks.join(QStringLiteral(", "));
}

} // namespace

TLoadReport TStatementReader::Read(const QString& path, TWorkspace& workspace,
                                   const TReadOptions& options)
{
    TLoadReport report;
    report.FileName = path;
    report.Format = TInputFormats::ForFile(path);
    const size_t accountsBefore = workspace.Accounts().Accounts().size();
    const size_t transactionsBefore = workspace.Transactions().size();
    const QFileInfo info(path);
    options.Dates.AssumeYear(options.Year > 0 ? options.Year : options.Dates.ThisYear());
    if (!info.exists()) {
        report.Problem = QStringLiteral("no such file");
    } else if (!report.Format) {
        report.Problem =
            QStringLiteral("not a %1 file").arg(TInputFormats::Names(QStringLiteral("or")));
    } else if (report.Format->Reader == TInputReader::PDF) {
        ReadPDF(info, report, workspace, options);
    } else {
        ReadText(info, report, workspace, options);
    }
    CountAccounts(workspace, accountsBefore, transactionsBefore, report);
    return report;
}

TEncodingDeclaration TStatementReader::EncodingDeclaration(TInputReader reader)
{
    return reader == TInputReader::OFX ? &TOFXParser::DeclaredEncoding : nullptr;
}
