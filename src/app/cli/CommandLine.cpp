// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/CommandLine.h"

#include "app/Version.h"
#include "app/cli/BatchConversion.h"
#include "app/cli/ConversionSettings.h"
#include "app/settings/Storage.h"
#include "app/workflow/ConversionWorkflow.h"
#include "app/workflow/FileIdentity.h"
#include "pdf/TextDump.h"
#include "pdf/extract/AbandonableCall.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace {

// "--dump-text" reads the arguments itself: given among the options, the command line is its.
bool AsksForTextDump(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // Everything after "--" is a file name, so a "--dump-text" that stands behind it names a
        // file and the search ends here.
        if (argument == u"--")
            return false;
        if (argument == u"--dump-text" || argument.startsWith(u"--dump-text="))
            return true;
    }
    return false;
}

// The arguments with each "--name=value" as "--name" and "value", as the text dump reads them.
QStringList ValuesApart(const QStringList& arguments)
{
    QStringList apart;
    for (const QString& argument : arguments) {
        // Splits at the first "=" and only in arguments that start with "--": "--password=a=b"
        // becomes "--password" and "a=b", while a file called "a=b.pdf" stays whole.
        const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
        if (equals < 0) {
            apart.append(argument);
        } else {
            apart.append(argument.left(equals));
            apart.append(argument.mid(equals + 1));
        }
    }
    return apart;
}

// `files` with each file once, under the name it was first given; a later name of the same file
// (the same text, a link to it, another path) is dropped and told in `warnings`.
QStringList EachFileOnce(const QStringList& files, QStringList& warnings)
{
    QStringList kept;
    QHash<QString, QString> firstNames;
    for (const QString& file : files) {
        // Files are compared by this key and not by their text, so two spellings of one file meet
        // in the same entry. The map keeps the name given first, which the warning below then
        // quotes.
        const QString key = FileIdentity::Key(file);
        const auto first = firstNames.constFind(key);
        if (first == firstNames.cend()) {
            firstNames.insert(key, file);
            kept.append(file);
        } else if (*first == file) {
            warnings.append(
                QStringLiteral("%1 is named more than once; it is read once").arg(file));
        } else {
            warnings.append(
                QStringLiteral("%1 is the same file as %2; it is read once").arg(file, *first));
        }
    }
    return kept;
}

// Why nothing is written from what the inputs gave, or an empty text.
QString WhyNotWritten(const QList<TLoadReport>& reports, bool strict)
{
    // An empty list of reports ends here as well, since none_of holds for it; the all_of tests
    // below would otherwise pass judgement on nothing.
    if (std::none_of(reports.begin(), reports.end(), [](const TLoadReport& r) { return r.Read; }))
        return QStringLiteral("no input file could be read");
    // An empty file would report a PDF without a table, or a bank's error answer, as success.
    if (std::all_of(reports.begin(), reports.end(),
                    [](const TLoadReport& r) { return r.Transactions == 0 && r.Statements == 0; }))
        return QStringLiteral("the inputs hold no transaction and no statement");
    // One input that was not read, has a problem or has notes is enough to fail this. Without
    // --strict it does not matter: a good file beside an unreadable one still gives an output.
    const bool allAsWritten = std::all_of(reports.begin(), reports.end(), [](const TLoadReport& r) {
        return r.Read && r.Problem.isEmpty() && r.Notes.IsEmpty();
    });
    if (strict && !allAsWritten)
        return QStringLiteral("not every input was read as written (--strict)");
    return QString();
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments)
{
    TCommandLine line;
    // The self-update hand-over ("setup" and a path) is not available in this build; a start
    // with those arguments goes on as after a failed hand-over.
    if (arguments.size() == 2 && arguments.first() == u"setup") {
        // Action stays Window and Files stays empty, so the two arguments are not taken for
        // statements to load.
        line.ProcessingOn = false;
        return line;
    }
    // Must come before the options are read: "--dump-text" has no row in the option table, so
    // TCommandLineOptions::Read would refuse it as unknown.
    if (AsksForTextDump(arguments)) {
        line.Action = TAction::DumpText;
        line.Files = ValuesApart(arguments);
        return line;
    }
    QStringList files = TCommandLineOptions::Read(arguments, line.Settings, line.Error);
    if (!line.Error.isEmpty()) {
        line.Action = TAction::UsageError;
        return line;
    }
    // Reading stops at the first of the two, so at most one is set. A wrong option in front of it
    // has already ended as a usage error above.
    if (line.Settings.Help || line.Settings.Version) {
        line.Action = line.Settings.Help ? TAction::Help : TAction::Version;
        return line;
    }
    // The folder test comes first because an existing folder may itself be called "x.ofx"; it
    // passes both tests and has to be treated as a folder, not as a file to write.
    if (isCommandLineBatch(files))
        line.Action = TAction::Batch;
    else if (isCommandLineQuiet(files))
        line.Action = TAction::Quiet;
    if (line.Action == TAction::Window) {
        // The window has fields of its own: an option given for it would be lost unseen.
        if (!line.Settings.ConversionOption.isEmpty()) {
            line.Action = TAction::UsageError;
            line.Error = QStringLiteral("option \"%1\" is for conversions: name the output file "
                                        "(ending in \".ofx\") or folder last")
                             .arg(line.Settings.ConversionOption);
            return line;
        }
        line.Files = EachFileOnce(files, line.Warnings);
        return line;
    }
    // The output is taken off before repeated names are dropped. With "a.ofx b.qif a.ofx" the last
    // name would otherwise vanish as a repeat and b.qif would become the output; this way the
    // check below finds that a.ofx is also an input.
    const QString output = files.takeLast();
    files = EachFileOnce(files, line.Warnings);
    // A batch needs no such check: its last name is a folder, and TBatchConversion::OutputNames
    // picks names in it that replace no input.
    if (line.Action == TAction::Quiet) {
        for (const QString& input : std::as_const(files)) {
            if (FileIdentity::Same(input, output)) {
                line.Action = TAction::UsageError;
                line.Error = QStringLiteral("the output file %1 is the input %2; an input is "
                                            "never overwritten, name another output file")
                                 .arg(output, input);
                return line;
            }
        }
    }
    // The output goes back to the end, where LoadFromCommandLine and RunBatch expect to take it
    // off again. At least one input is left in front of it, since dropping repeats keeps the first
    // of each.
    line.Files = files << output;
    return line;
}

bool TCommandLine::isCommandLineQuiet(const QStringList& files, bool processingOn)
{
    // The size is tested before last() is called, which needs a list that is not empty. A single
    // "out.ofx" is therefore a file to open, not an output.
    return processingOn && files.size() >= 2 && files.last().endsWith(u".ofx", Qt::CaseInsensitive);
}

bool TCommandLine::isCommandLineBatch(const QStringList& files)
{
    // The folder must exist already: with "a.qif new/" and no such folder this is false, and the
    // start is not a batch.
    return files.size() >= 2 && QFileInfo(files.last()).isDir();
}

bool TCommandLine::HasDisplay()
{
    // A variable set to an empty text counts as not set.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int TCommandLine::Finish(int status)
{
    // _Exit runs no destructors and no exit handlers, so nothing is written out by itself: both
    // storages and the C streams have to be flushed first. Text still in a QTextStream's own
    // buffer is not reached by fflush and must have been flushed by its owner.
    if (AbandonableCall::Running() > 0) {
        TStorage::Application().Flush();
        TStorage::Shared().Flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

TCommandLineOutcome TCommandLine::LoadFromCommandLine(TConversionWorkflow& workflow,
                                                      const TConversionSettings& settings) const
{
    QStringList inputs = ProcessingOn ? Files : QStringList();
    // An empty output means "load only", which is how Convert tells a window start from a
    // conversion.
    const QString output = isCommandLineQuiet(inputs, ProcessingOn) ? inputs.takeLast() : QString();
    return Convert(workflow, inputs, output, settings);
}

TCommandLineOutcome TCommandLine::Convert(TConversionWorkflow& workflow, const QStringList& inputs,
                                          const QString& output,
                                          const TConversionSettings& settings) const
{
    TCommandLineOutcome outcome;
    outcome.OutputFile = output;
    const bool converting = !output.isEmpty();
    // The order matters: settings for the inputs go in before the first file is opened, those for
    // the output after the last one is read. Without an output neither is applied and the workflow
    // keeps what it has.
    if (converting)
        settings.ApplyInputs(workflow);
    for (const QString& input : inputs) {
        if (converting)
            workflow.PDFPassword = settings.PasswordFor(input);
        workflow.OpenStatementFile(input);
    }
    if (!converting)
        return outcome;
    // Each step runs only while there is no problem, so the first reason found is the one told and
    // SaveOFXFile is not reached after it. Settings is what the command line gave; settings holds
    // the values in force for this run.
    outcome.Problem = WhyNotWritten(workflow.LoadReports(), Settings.Strict);
    if (outcome.Problem.isEmpty())
        outcome.Problem = settings.ApplyOutputs(workflow);
    if (outcome.Problem.isEmpty())
        outcome.Saved = workflow.SaveOFXFile(output);
    return outcome;
}

TConversionSettings TCommandLine::Setup(QTextStream& err) const
{
    TConversionSettings settings = TConversionSettings::Stored();
    const QString problem = TStorage::Application().ReadProblem();
    if (!problem.isEmpty())
        err << "fintrove: " << problem << '\n';
    // Laid over the stored values last, so that the command line wins. A problem with the stored
    // settings is told but does not stop the conversion.
    settings.Override(Settings);
    return settings;
}

int TCommandLine::Run(QTextStream& out, QTextStream& err) const
{
    for (const QString& warning : Warnings)
        err << "fintrove: " << ConversionReport::Printable(warning) << '\n';
    switch (Action) {
    case TAction::Help:
        out << Usage();
        return 0;
    case TAction::Version:
        out << kFintroveProductName << ' ' << kFintroveVersion << '\n';
        return 0;
    case TAction::DumpText:
        return TTextDump::RunCommandLine(Files, out, err);
    case TAction::UsageError:
        err << "fintrove: " << ConversionReport::Printable(Error) << "\nTry \"fintrove --help\".\n";
        return 2;
    case TAction::Quiet:
        return RunQuiet(err);
    case TAction::Batch:
        return RunBatch(err);
    case TAction::Window:
        break;
    }
    // The window's own start is the program's; it comes here only without a display.
    err << "fintrove: no display to open the window on; to convert without it, name the files "
           "and the output file last (see --help)\n";
    return 2;
}

int TCommandLine::RunQuiet(QTextStream& err) const
{
    const TConversionSettings settings = Setup(err);
    // One workflow takes all inputs, which is what brings them together in one output. The report
    // is written whether or not the file was saved.
    TConversionWorkflow workflow;
    const TCommandLineOutcome outcome = LoadFromCommandLine(workflow, settings);
    err << ConversionReport::Text(workflow, outcome, Settings.Report);
    return outcome.Saved ? 0 : 1;
}

int TCommandLine::RunBatch(QTextStream& err) const
{
    QStringList inputs = Files;
    const QString folder = inputs.takeLast();
    QStringList kept;
    const QStringList outputs =
        TBatchConversion::OutputNames(inputs, folder, Settings.Force, &kept);
    for (const QString& line : std::as_const(kept))
        err << "fintrove: " << line << '\n';
    const TConversionSettings settings = Setup(err);
    // Sized before any job starts and not resized later: job i writes only element i, so the jobs
    // need no lock between them.
    std::vector<QString> reports(size_t(inputs.size()));
    // Plain chars and not vector<bool>, which packs neighbours into one word; jobs on different
    // threads would then write the same memory.
    std::vector<char> saved(size_t(inputs.size()), 0);
    std::vector<qint64> costs;
    costs.reserve(size_t(inputs.size()));
    for (const QString& input : std::as_const(inputs))
        costs.push_back(TBatchConversion::EstimatedMemory(input));
    // Widened to 64 bits before the shift from MiB to bytes: 1024 gives 1,073,741,824, and from
    // 2048 on the result would no longer fit an int.
    TBatchConversion::Run(
        TBatchSchedule(TBatchConversion::LargestFirst(inputs), 0, std::move(costs),
                       qint64(settings.MemoryBudgetMiB) << 20),
        [&](int i) {
            // The job must not throw, so a failure turns into this input's report here. Its saved
            // flag stays 0, which makes the exit status 1.
            try {
                TConversionWorkflow workflow;
                const TCommandLineOutcome outcome =
                    Convert(workflow, {inputs.at(i)}, outputs.at(i), settings);
                reports[size_t(i)] = ConversionReport::Text(workflow, outcome, Settings.Report);
                saved[size_t(i)] = outcome.Saved;
            } catch (const std::exception& e) {
                // Out of memory, say: this file fails and the others go on.
                reports[size_t(i)] =
                    ConversionReport::Printable(
                        QStringLiteral("fintrove: %1 not written: %2")
                            .arg(outputs.at(i), QString::fromLocal8Bit(e.what()))) +
                    u'\n';
            }
        },
        [&](int i) {
            // Runs on the calling thread once job i is done, so the report is complete when read.
            // The flush shows it while later files are still being converted.
            err << reports[size_t(i)];
            err.flush();
        });
    return std::all_of(saved.begin(), saved.end(), [](char s) { return s != 0; }) ? 0 : 1;
}

QString TCommandLine::Usage()
{
    return TCommandLineOptions::Usage();
}
