// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/ConversionSettings.h"

#include "app/Version.h"
#include "app/cli/BatchConversion.h"
#include "app/cli/CommandLineOptions.h"
#include "app/cli/PasswordPrompt.h"
#include "app/settings/MainOptions.h"
#include "app/settings/Storage.h"
#include "app/workflow/ConversionWorkflow.h"
#include "app/workflow/StartupSettings.h"
#include "model/ParsedAccount.h"

namespace {

// Gathers what a conversion without the window is made with and hands it to a workflow. Stored
// reads the kept options, Override lays the command line over them, and the const methods then
// serve one workflow after another: ApplyInputs before loading, PasswordFor for a protected file,
// ApplyOutputs once the accounts are mapped. Take carries the rule of precedence: an unset
// optional leaves the setting alone, while a given false or 0 replaces it.
template <typename T> void Take(T& setting, const std::optional<T>& given)
{
    if (given)
        setting = *given;
}

QString Counted(qsizetype count, const QString& singular)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(singular,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Why the values given for the accounts in order cannot all be used: "3 account ids given for
// 2 accounts".
QString TooMany(qsizetype given, qsizetype accounts, const QString& what)
{
    return QStringLiteral("%1 given for %2")
        .arg(Counted(given, what), Counted(accounts, QStringLiteral("account")));
}

} // namespace

TConversionSettings TConversionSettings::Stored()
{
    TConversionSettings settings;
    TStartupSettings::Apply(QString::fromLatin1(kFintroveProductName), TStartupSettings::Today(),
                            settings.TextMappings);
    const TMainOptions options(TStorage::Application());
    settings.RowOptions = options.RowOptions();
    settings.InputDateFormat = options.InputDateFormat();
    settings.PDFLibrary = options.PDFLibrary();
    settings.TimeLimit = options.TimeLimit();
    // A reference, so that the assignments below land in the settings returned and not in a copy.
    TOFXWriterOptions& writer = settings.Writer;
    writer.Target = options.OFXVersion();
    writer.Encoding = options.OFXOutputEncoding();
    writer.DefaultCurrency = options.DefaultCurrency();
    writer.ForceCurrency = options.ForceCurrency();
    // The window's bank id field is empty until something is stored; the writer then writes
    // its standard bank id.
    writer.DefaultBankID = options.DefaultBankID(QString());
    writer.BranchID = options.BranchNumber(QString());
    writer.DeterministicReference = options.DeterministicReference();
    settings.MemoryBudgetMiB =
        options.BatchMemoryBudgetMiB(TBatchConversion::DefaultMemoryBudgetMiB());
    return settings;
}

void TConversionSettings::Override(const TCommandLineSettings& given)
{
    // Take deduces one type from both arguments, so a field and its command-line option must have
    // exactly the same type or the call does not compile.
    Take(RowOptions.SwitchPayeeAndMemo, given.SwitchPayeeMemo);
    Take(RowOptions.AllowEmptyName, given.AllowEmptyName);
    Take(RowOptions.GetMemoFromName, given.MemoFromName);
    Take(InputDateFormat, given.DateOrder);
    Take(PDFLibrary, given.PDFLibrary);
    Take(Year, given.Year);
    Take(TimeLimit, given.TimeLimit);
    // Password is itself an optional, which Take cannot match with its own type. An empty password
    // that was given still counts as given and keeps the terminal from being asked.
    if (given.Password)
        Password = given.Password;
    Take(Writer.Target, given.Target);
    Take(Writer.Encoding, given.Encoding);
    Take(Writer.DefaultCurrency, given.Currency);
    Take(Writer.ForceCurrency, given.ForceCurrency);
    Take(Writer.Balance, given.Balance);
    Take(Writer.DefaultBankID, given.BankID);
    Take(Writer.BranchID, given.BranchID);
    Take(Writer.DeterministicReference, given.StableIDs);
    // Stored leaves the two lists and ReplaceAnyFile at their defaults, so these are assigned
    // outright and not merged: nothing given means empty lists and false.
    AccountIDs = given.AccountIDs;
    AccountTypes = given.AccountTypes;
    ReplaceAnyFile = given.Force;
    Take(MemoryBudgetMiB, given.MemoryBudgetMiB);
}

void TConversionSettings::ApplyInputs(TConversionWorkflow& workflow) const
{
    workflow.TextMappings = TextMappings;
    workflow.RowOptions = RowOptions;
    workflow.InputDateFormat = InputDateFormat;
    workflow.PDFLibrary = PDFLibrary;
    workflow.TimeLimit = TimeLimit;
    // Zero stands for no year chosen and leaves the workflow's dates alone, so a given 0 works
    // like none.
    if (Year != 0)
        workflow.AdjustYear(Year);
}

TPDFPasswordCallback TConversionSettings::PasswordFor(const QString& fileName) const
{
    // A given password wins over the terminal. The callback holds its own copy, so it may outlive
    // these settings; it ignores the prompt and gives the same answer each time.
    if (Password) {
        const QString password = *Password;
        return [password](const QString&, QString& answer) {
            answer = password;
            return true;
        };
    }
    if (!PasswordPrompt::Available())
        return {};
    const QString name = fileName;
    // "The PDF password is not correct." comes before the question again.
    return [name](const QString& prompt, QString& answer) {
        // The last line of the prompt is the question itself and is replaced by one naming the
        // file; the lines before it are kept as messages. A prompt of one line leaves just
        // "Password for a.pdf: ". Splitting gives at least one entry even for an empty prompt, so
        // removeLast has something to remove.
        QStringList lines = prompt.split(u'\n');
        lines.removeLast();
        QString question;
        for (const QString& line : std::as_const(lines))
            question += QStringLiteral("fintrove: %1: %2\n").arg(name, line);
        question += QStringLiteral("Password for %1: ").arg(name);
        return PasswordPrompt::Ask(question, answer);
    };
}

QString TConversionSettings::ApplyOutputs(TConversionWorkflow& workflow) const
{
    const QList<TParsedAccount*>& accounts = workflow.MappedAccounts();
    // Both lists are checked before anything is set, so a refusal leaves the workflow and its
    // accounts unchanged. The checks also keep the indexes of the loops below within the accounts.
    if (AccountIDs.size() > accounts.size())
        return TooMany(AccountIDs.size(), accounts.size(), QStringLiteral("account id"));
    if (AccountTypes.size() > accounts.size())
        return TooMany(AccountTypes.size(), accounts.size(), QStringLiteral("account type"));
    workflow.WriterOptions = Writer;
    workflow.ReplaceAnyFile = ReplaceAnyFile;
    workflow.KeepInputs = true;
    // The first id goes to the first mapped account and so on: two ids for three accounts leave
    // the third with its own. The list holds pointers, so the accounts themselves are changed.
    for (qsizetype i = 0; i < AccountIDs.size(); ++i)
        accounts.at(i)->SetTargetAccountID(AccountIDs.at(i));
    for (qsizetype i = 0; i < AccountTypes.size(); ++i)
        accounts.at(i)->SetTargetAccountType(AccountTypes.at(i));
    return QString();
}
