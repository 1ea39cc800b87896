// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/cli/CommandLineOptions.h"
#include "app/cli/ConversionReport.h"

#include <QString>
#include <QStringList>

class QTextStream;
class TConversionWorkflow;
struct TConversionSettings;

// The program's arguments: options and file names. Decides what this start does and runs
// everything that needs no window.
class TCommandLine {
public:
    // What the arguments ask for. Every action but Window ends without a window; a new one (a
    // diagnostic dump, say) gets an entry here, an option in Parse and a case in Run.
    enum class TAction {
        Window, // the window, loading the files named
        Quiet,  // load the files and convert them into the last one, which ends in ".ofx"
        Batch,  // convert each file into its own OFX in the last one, an existing folder
        Help,
        Version,
        DumpText,   // print the positioned text of a PDF; Files holds the arguments for it
        UsageError, // Error says what is wrong
    };

    // `arguments` without the program name. A file named twice (by the same name, through a
    // link or as another name of the same file) is kept once, and Warnings says so; an output
    // file that is one of the inputs is a usage error.
    static TCommandLine Parse(const QStringList& arguments);

    // Whether `files` ask for a quiet conversion: at least two, the last ending in ".ofx" (any
    // letter case), and command-line processing on.
    static bool isCommandLineQuiet(const QStringList& files, bool processingOn = true);
    // Whether `files` ask for a batch: at least two, the last an existing folder.
    static bool isCommandLineBatch(const QStringList& files);
    // Whether there is a display to open the window on: a desktop session, or a platform chosen
    // by the environment (such as "offscreen").
    static bool HasDisplay();
    // The program's exit status. A PDF library call left behind on a file that took too long may
    // still be inside the library: the program then ends here, once what it keeps is written
    // out, without tearing the library's state down under that call.
    static int Finish(int status);

    // Loads every file named (all but the output in a quiet conversion) into the workspace, a
    // missing one reported as such; in a quiet conversion also writes the output, made with
    // `settings`.
    TCommandLineOutcome LoadFromCommandLine(TConversionWorkflow& workflow,
                                            const TConversionSettings& settings) const;

    // Runs what the arguments ask for and gives the program's exit status: 0 when done (in a
    // conversion: every output was written), 1 when an output was not written (it could not be
    // saved, its inputs hold no transaction and no statement, or, with --strict, an input was
    // not read as written), 2 for a usage error or a start that needs the window (which the
    // program opens itself when there is a display).
    int Run(QTextStream& out, QTextStream& err) const;

    static QString Usage();

    TAction Action = TAction::Window;
    // Off after a failed self-update hand-over: the window starts and ignores the file names.
    bool ProcessingOn = true;
    QStringList Files;
    TCommandLineSettings Settings;
    // Told before anything runs: the files named more than once.
    QStringList Warnings;
    QString Error;

private:
    // Loads `inputs`; with an `output`, also writes it.
    TCommandLineOutcome Convert(TConversionWorkflow& workflow, const QStringList& inputs,
                                const QString& output, const TConversionSettings& settings) const;
    int RunQuiet(QTextStream& err) const;
    int RunBatch(QTextStream& err) const;
    // The stored settings with the command line's; tells `err` when the stored ones could not
    // be read.
    TConversionSettings Setup(QTextStream& err) const;
};
