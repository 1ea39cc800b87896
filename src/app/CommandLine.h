#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;
class TConversionWorkflow;

// Settings given on the command line, as the window's option fields would give them. A writer
// setting left unset keeps the writer's own default; an input setting left unset keeps the
// stored option or the window's default.
struct TCommandLineSettings {
    std::optional<int> Target; // index in the writer's target list
    std::optional<QString> Encoding;
    std::optional<QString> Currency;
    std::optional<QString> BankID;
    std::optional<QString> DateOrder; // "M/D/Y", "D/M/Y" or "Y/M/D"
    std::optional<int> PDFLibrary;    // index in the PDF library list
    std::optional<int> Year;          // for dates printed without one
};

// What LoadFromCommandLine did.
struct TCommandLineOutcome {
    bool Quiet = false; // a quiet conversion was done
    bool Saved = false; // its output file was written
    QString OutputFile;
    QStringList Missing; // named files that do not exist, skipped
    QString Problem;     // why the output file was not written, when no save was tried
};

// The program's arguments: options first, then file names. Decides what this start does and runs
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
        DumpText,   // print the positioned text of a PDF; Files holds "--dump-text" and the rest
        UsageError, // Error says what is wrong
    };

    // `arguments` without the program name.
    static TCommandLine Parse(const QStringList& arguments);

    // Whether `files` ask for a quiet conversion: at least two, the last ending in ".ofx" (any
    // letter case), and command-line processing on.
    static bool isCommandLineQuiet(const QStringList& files, bool processingOn = true);
    // Whether `files` ask for a batch: at least two, the last an existing folder.
    static bool isCommandLineBatch(const QStringList& files);
    // Whether there is a display to open the window on: a desktop session, or a platform chosen
    // by the environment (such as "offscreen").
    static bool HasDisplay();

    // Loads every existing file named (all but the output in a quiet conversion) into the
    // workspace; in a quiet conversion also applies the settings and writes the output. The
    // workflow comes with the stored options already applied.
    TCommandLineOutcome LoadFromCommandLine(TConversionWorkflow& workflow) const;

    // Runs what the arguments ask for and gives the program's exit status: 0 when done (in a
    // quiet conversion: the output was written), 1 when the output could not be written (or, with
    // Strict, an input was not read as written), 2 for a
    // usage error or a start that needs the window (which the program opens itself when there
    // is a display).
    int Run(QTextStream& out, QTextStream& err) const;

    static QString Usage();
    // The one-line account of a quiet conversion for standard error.
    static QString Summary(const TConversionWorkflow& workflow, const TCommandLineOutcome& outcome);

    TAction Action = TAction::Window;
    // Off after a failed self-update hand-over: the window starts and ignores the file names.
    bool ProcessingOn = true;
    QStringList Files;
    TCommandLineSettings Settings;
    // Nothing is written from inputs that were not all read as written: none skipped, none with
    // a problem, no value changed on reading.
    bool Strict = false;
    QString Error;

private:
    // Loads `inputs` that exist; with an `output`, also applies the settings and writes it.
    TCommandLineOutcome Convert(TConversionWorkflow& workflow, const QStringList& inputs,
                                const QString& output) const;
    int RunBatch(QTextStream& err) const;
    void ApplyInputSettings(TConversionWorkflow& workflow) const;
    void ApplyWriterSettings(TConversionWorkflow& workflow) const;
};
