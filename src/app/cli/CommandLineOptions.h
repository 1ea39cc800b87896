// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Settings given on the command line, as the window's option fields would give them. One left
// unset keeps the stored option of the window (or the window's default); one given counts for
// this run only and is never stored.
struct TCommandLineSettings {
    // How much a conversion tells on standard error.
    enum class TReport {
        Normal,  // one summary line per output
        Quiet,   // the summary only when something went wrong or was skipped
        Verbose, // one more line per input
    };

    // --- what is written
    std::optional<int> Target; // index in the writer's target list
    std::optional<QString> Encoding;
    std::optional<QString> Currency;
    std::optional<bool> ForceCurrency;
    std::optional<double> Balance;
    std::optional<QString> BankID;
    std::optional<QString> BranchID;
    std::optional<bool> StableIDs;
    // Outputs this program did not write are replaced too.
    bool Force = false;
    // The account numbers and types written, for the accounts in the order they are mapped.
    QStringList AccountIDs;
    QList<quint8> AccountTypes; // account type codes
    // --- how the rows read
    std::optional<bool> SwitchPayeeMemo;
    std::optional<bool> AllowEmptyName;
    std::optional<bool> MemoFromName;
    // --- how the inputs read
    std::optional<QString> DateOrder; // "M/D/Y", "D/M/Y" or "Y/M/D"
    std::optional<int> PDFLibrary;    // index in the PDF library list
    std::optional<int> Year;          // for dates printed without one
    std::optional<QString> Password;  // of protected PDF statements
    std::optional<double> TimeLimit;  // seconds a PDF library may take over one file
    // --- how many inputs of a batch run at once
    std::optional<int> MemoryBudgetMiB;
    // --- the run
    // Nothing is written from inputs that were not all read as written: none skipped, none with
    // a problem, no value changed on reading.
    bool Strict = false;
    TReport Report = TReport::Normal;
    bool Help = false;
    bool Version = false;
    // The first option given that only a conversion uses, such as "--target"; empty when none.
    QString ConversionOption;
};

// The options the program takes and the help text that lists them.
class TCommandLineOptions {
public:
    // Reads the options among `arguments` into `settings` and returns the other arguments, the
    // file names, in their order. Options may stand before, between or after the file names; a
    // value follows its option as the next argument or after "=" ("--target=YNAB"); "--" ends the
    // options. Reading stops at --help or --version. On an unknown option, a value missing or one
    // that does not read, `error` says what is wrong and the result is empty.
    static QStringList Read(const QStringList& arguments, TCommandLineSettings& settings,
                            QString& error);
    // Every option name, long and short, in the order the help lists them.
    static QStringList Names();
    // The account types --account-type takes, in the order the help names them.
    static QStringList AccountTypeNames();
    // The text of --help.
    static QString Usage();
};
