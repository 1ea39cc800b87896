/*
 * Turns the program's arguments into an action and carries out those that need no window. Parse
 * reads options up to the first file name, then picks batch, quiet or window from the last name;
 * Run acts on that and returns the exit status. Quiet and batch runs both go through Convert,
 * which loads the inputs, applies the settings and saves one output, and Summary then words the
 * result as one line. Stored settings are applied to a workflow before the command line's, so an
 * option given there wins.
 */
#include "app/CommandLine.h"

#include "app/BatchConversion.h"
#include "app/ConversionWorkflow.h"
#include "app/InputFormats.h"
#include "app/MainOptions.h"
#include "app/StartupSettings.h"
#include "app/Storage.h"
#include "app/Version.h"
#include "pdf/TextDump.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/CurrencyList.h"
#include "recognition/DateContext.h"
#include "writers/OFXWriter.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <QFileInfo>
#include <QTextStream>

namespace {

// These spellings are what the settings receive: "utf8" on the command line is stored as "UTF8".
// The help text lists them in this order.
const QStringList kEncodings = {QStringLiteral("Western"), QStringLiteral("Unicode"),
                                QStringLiteral("UTF8"), QStringLiteral("Hebrew"),
                                QStringLiteral("Japanese")};
const QStringList kDateOrders = {QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"),
                                 QStringLiteral("Y/M/D")};

// The entry of `list` equal to `value` ignoring letter case, as written in the list.
std::optional<qsizetype> FindIgnoringCase(const QStringList& list, const QString& value)
{
    // The first match wins, and surrounding spaces count as a difference because nothing is
    // trimmed here.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

// Two names a and b give "a", "b": the join supplies the inner quotes and the two added characters
// the outer ones.
QString Quoted(const QStringList& names)
{
    return u'"' + names.join(QStringLiteral("\", \"")) + u'"';
}

// Each option reads its value into the settings, or gives what is wrong with it.
// `value` as one of `choices` (letter case ignored): its index, or the error text naming the
// choices, such as `unknown encoding "x"; the encodings are ...`.
std::optional<qsizetype> ReadChoice(const QStringList& choices, const QString& value,
                                    const QString& what, QString& error)
{
    const std::optional<qsizetype> index = FindIgnoringCase(choices, value);
    if (!index) {
        // All three texts go into one arg() call, so a "%3" typed by the user is printed as it is
        // and not replaced. The plural is made by adding an s, so `what` must be a word that
        // allows it.
        error =
            QStringLiteral("unknown %1 \"%2\"; the %1s are %3").arg(what, value, Quoted(choices));
    }
    return index;
}

// The stored target is the position in the list FillOFXVersions gives, the same index Usage looks
// up for the default, so the order of that list matters.
QString ReadTarget(TCommandLineSettings& settings, const QString& value)
{
    QStringList targets;
    TOFXWriter::FillOFXVersions(targets);
    QString error;
    if (const auto index = ReadChoice(targets, value, QStringLiteral("target"), error))
        settings.Target = static_cast<int>(*index);
    return error;
}

QString ReadEncoding(TCommandLineSettings& settings, const QString& value)
{
    QString error;
    if (const auto index = ReadChoice(kEncodings, value, QStringLiteral("encoding"), error))
        settings.Encoding = kEncodings.at(*index);
    return error;
}

// Spaces and letter case are forgiven, so " cad " is looked up as "CAD"; the error quotes the
// value as typed.
QString ReadCurrency(TCommandLineSettings& settings, const QString& value)
{
    const QString code = value.trimmed().toUpper();
    if (!TCurrencyList::OfferedCodes().contains(code))
        return QStringLiteral("unknown currency code \"%1\"").arg(value);
    settings.Currency = code;
    return QString();
}

// Only a blank id is refused; the form of the id is not checked.
QString ReadBankID(TCommandLineSettings& settings, const QString& value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("the bank id is empty");
    settings.BankID = value.trimmed();
    return QString();
}

QString ReadDateOrder(TCommandLineSettings& settings, const QString& value)
{
    QString error;
    if (const auto index = ReadChoice(kDateOrders, value, QStringLiteral("date order"), error))
        settings.DateOrder = kDateOrders.at(*index);
    return error;
}

QString ReadPDFLibrary(TCommandLineSettings& settings, const QString& value)
{
    // A negative index means no such library. Zero is a valid choice, so the test must not be for
    // a non-zero result.
    const int index = TPDFLibraries::IndexOfChoice(value.trimmed());
    if (index < 0) {
        return QStringLiteral("unknown PDF library \"%1\"; the PDF libraries are %2 (or 0, 1)")
            .arg(value, Quoted(TMainOptions::PDFLibraries()));
    }
    settings.PDFLibrary = index;
    return QString();
}

// The range the window's year field offers.
QString ReadYear(TCommandLineSettings& settings, const QString& value)
{
    // toInt gives 0 for text that is no number, and the flag tells the two apart. Both ends are
    // allowed: with a clock year of 2024 the range is 1900 to 2124.
    bool isNumber = false;
    const int year = value.trimmed().toInt(&isNumber);
    const int last = TDateContext::ClockYear() + 100;
    if (!isNumber || year < 1900 || year > last)
        return QStringLiteral("the year \"%1\" is not from 1900 to %2")
            .arg(value, QString::number(last));
    settings.Year = year;
    return QString();
}

// Pairs an option that takes a value with its reader. The reader stores the value and returns an
// empty string, or returns the error text that Parse reports.
struct TOptionEntry {
    const char16_t* name;
    QString (*read)(TCommandLineSettings&, const QString&);
};
// A new option with a value needs an entry here and a line in Usage. Options without one, such as
// --strict, are handled in Parse itself.
const TOptionEntry kOptions[] = {
    {u"--target", ReadTarget},
    {u"--encoding", ReadEncoding},
    {u"--currency", ReadCurrency},
    {u"--bank-id", ReadBankID},
    {u"--date-order", ReadDateOrder},
    {u"--pdf-library", ReadPDFLibrary},
    {u"--year", ReadYear},
};

// Names must match in full and in letter case; there are no abbreviations. Null means unknown,
// which Parse turns into a usage error.
const TOptionEntry* FindOption(const QString& name)
{
    for (const TOptionEntry& option : kOptions) {
        if (name == QStringView(option.name))
            return &option;
    }
    return nullptr;
}

// The names in double quotes, separated by commas, in lines of at most `width` characters, each
// indented by `indent`; a name is never broken.
QString WrappedNames(const QStringList& names, int indent, int width)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString item = u'"' + names.at(i) + u'"';
        if (i + 1 < names.size())
            item += u',';
        // The 1 is the space before the item. With indent 22 and width 80, a line of 40 characters
        // still takes an item of 17 (22 + 40 + 1 + 17 = 80), while one of 18 starts a new line.
        // The check for an empty line lets a name that is too long stand alone without a blank
        // line before it.
        if (!line.isEmpty() && indent + line.size() + 1 + item.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + item;
    }
    // The last line is still pending when the loop ends; for an empty list this leaves just the
    // margin.
    lines.append(line);
    const QString margin(indent, u' ');
    return margin + lines.join(u'\n' + margin);
}

// What a quiet conversion takes from the stored settings, as the window would: the text mappings
// and the input options the user keeps. Read once, however many conversions start from it.
struct TStoredInputs {
    TTextMappings TextMappings;
    TRowOptions RowOptions;
    int PDFLibrary = 0;
    QString InputDateFormat; // empty while the user chose none

    static TStoredInputs Read()
    {
        // The text mappings are filled by the startup step through its last argument; the other
        // fields come from the application's storage.
        TStoredInputs stored;
        TStartupSettings::Apply(QString::fromLatin1(kFintroveProductName),
                                TStartupSettings::Today(), stored.TextMappings);
        const TMainOptions options(TStorage::Application());
        stored.RowOptions = options.RowOptions();
        stored.PDFLibrary = options.PDFLibrary();
        stored.InputDateFormat = options.ChosenInputDateFormat();
        return stored;
    }

    // Copies into the workflow and leaves this object unchanged, so one instance can serve all
    // conversions of a batch. It must run before the inputs are loaded and before
    // ApplyInputSettings, which would otherwise be overwritten.
    void ApplyTo(TConversionWorkflow& workflow) const
    {
        workflow.TextMappings = TextMappings;
        workflow.RowOptions = RowOptions;
        workflow.PDFLibrary = PDFLibrary;
        workflow.InputDateFormat = InputDateFormat;
    }
};

// Gives "1 file", but "0 files" and "2 files"; it suits only words whose plural adds an s.
QString Counted(qsizetype count, const QString& singular)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(singular,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Whether every input was read as written: none skipped, none with a problem or a changed value.
bool AllReadAsWritten(const QList<TLoadReport>& reports, const TCommandLineOutcome& outcome)
{
    // Missing files are checked apart because they are never opened and so leave no load report. A
    // file that was read without trouble but holds no transactions still passes.
    return outcome.Missing.isEmpty() &&
           std::all_of(reports.begin(), reports.end(), [](const TLoadReport& r) {
               return r.Read && r.Problem.isEmpty() && r.Notes.IsEmpty();
           });
}

// Notes past these go as "and N more": the summary stays one readable line.
constexpr qsizetype kNotesInSummary = 3;

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments)
{
    TCommandLine line;
    // The self-update hand-over ("setup" and a path) is not available in this build; a start
    // with those arguments goes on as after a failed hand-over.
    if (arguments.size() == 2 && arguments.first() == u"setup") {
        // Action keeps its default and Files stays empty. The cleared flag also makes
        // LoadFromCommandLine load nothing.
        line.ProcessingOn = false;
        return line;
    }
    // Options end at the first file name, so in "a.qfx --strict out.ofx" the middle word is taken
    // as a file.
    qsizetype i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--") {
            // Steps past the "--" itself; everything after it is a file name, even when it begins
            // with a dash. A lone "-" counts as a file name too.
            ++i;
            break;
        }
        if (!argument.startsWith(u'-') || argument == u"-")
            break;
        if (argument == u"--help" || argument == u"-h") {
            line.Action = TAction::Help;
            return line;
        }
        if (argument == u"--version" || argument == u"-v") {
            line.Action = TAction::Version;
            return line;
        }
        if (argument == u"--dump-text") {
            line.Action = TAction::DumpText;
            // The slice starts at --dump-text itself, so the dump code receives that word and
            // everything after it, and reads its own options from there.
            line.Files = arguments.mid(i);
            return line;
        }
        // "--target Xero" or "--target=Xero".
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        if (name == u"--strict") {
            line.Strict = true;
            if (equals >= 0) {
                line.Action = TAction::UsageError;
                line.Error = QStringLiteral("option \"--strict\" takes no value");
                return line;
            }
            continue;
        }
        const TOptionEntry* option = FindOption(name);
        if (!option) {
            line.Action = TAction::UsageError;
            line.Error = QStringLiteral("unknown option \"%1\"").arg(name);
            return line;
        }
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The increment consumes the value, so the loop does not read it again as an option or
            // a file. The next argument is taken whatever it looks like.
            value = arguments.at(++i);
        } else {
            line.Action = TAction::UsageError;
            line.Error = QStringLiteral("option \"%1\" needs a value").arg(name);
            return line;
        }
        // An empty text means the value was stored. The first error ends parsing, and an option
        // given twice keeps its last value.
        line.Error = option->read(line.Settings, value);
        if (!line.Error.isEmpty()) {
            line.Action = TAction::UsageError;
            return line;
        }
    }
    line.Files = arguments.mid(i);
    // The folder test comes first, so an existing folder named "x.ofx" means a batch and not an
    // output file. When neither test holds, Action keeps its default.
    if (isCommandLineBatch(line.Files))
        line.Action = TAction::Batch;
    else if (isCommandLineQuiet(line.Files))
        line.Action = TAction::Quiet;
    return line;
}

// At least two names are needed: a single "out.ofx" is a statement to open, not an output to
// write.
bool TCommandLine::isCommandLineQuiet(const QStringList& files, bool processingOn)
{
    return processingOn && files.size() >= 2 && files.last().endsWith(u".ofx", Qt::CaseInsensitive);
}

// Looks at the disk, so a folder that does not exist yet does not make a batch.
bool TCommandLine::isCommandLineBatch(const QStringList& files)
{
    return files.size() >= 2 && QFileInfo(files.last()).isDir();
}

// One non-empty variable is enough; a variable set to nothing counts as absent. QT_QPA_PLATFORM
// counts because it names the Qt platform to use even where no display server is announced.
bool TCommandLine::HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

TCommandLineOutcome TCommandLine::LoadFromCommandLine(TConversionWorkflow& workflow) const
{
    QStringList inputs = ProcessingOn ? Files : QStringList();
    // takeLast also removes the output from `inputs`, so this must come before the call to
    // Convert; otherwise the output file would be loaded as a statement.
    const QString output = isCommandLineQuiet(inputs, ProcessingOn) ? inputs.takeLast() : QString();
    return Convert(workflow, inputs, output);
}

TCommandLineOutcome TCommandLine::Convert(TConversionWorkflow& workflow, const QStringList& inputs,
                                          const QString& output) const
{
    TCommandLineOutcome outcome;
    // An empty `output` means loading for the window: the command line's settings are not applied
    // and nothing is saved. For a conversion, the input settings must be in place before the first
    // file is opened, since they steer how it is read.
    if (!output.isEmpty()) {
        outcome.Quiet = true;
        outcome.OutputFile = output;
        ApplyInputSettings(workflow);
    }
    for (const QString& input : std::as_const(inputs)) {
        if (QFileInfo::exists(input))
            workflow.OpenStatementFile(input);
        else
            outcome.Missing.append(input);
    }
    if (!outcome.Quiet)
        return outcome;
    // An empty statement written when no input could be read would report a failure as success.
    const QList<TLoadReport>& reports = workflow.LoadReports();
    // none_of is true for an empty list, so a new workflow whose inputs are all missing stops here
    // as well.
    if (std::none_of(reports.begin(), reports.end(), [](const TLoadReport& r) { return r.Read; })) {
        outcome.Problem = QStringLiteral("no input file could be read");
        return outcome;
    }
    // Checked after every input is loaded but before saving, so a strict failure leaves the output
    // unwritten.
    if (Strict && !AllReadAsWritten(reports, outcome)) {
        outcome.Problem = QStringLiteral("not every input was read as written (--strict)");
        return outcome;
    }
    // Set just before saving, so options given on the command line replace whatever the writer
    // options hold by then.
    ApplyWriterSettings(workflow);
    outcome.Saved = workflow.SaveOFXFile(outcome.OutputFile);
    return outcome;
}

// An option that was not given leaves the workflow's value alone, which for a quiet or batch run
// is the stored one.
void TCommandLine::ApplyInputSettings(TConversionWorkflow& workflow) const
{
    if (Settings.DateOrder)
        workflow.InputDateFormat = *Settings.DateOrder;
    if (Settings.PDFLibrary)
        workflow.PDFLibrary = *Settings.PDFLibrary;
    if (Settings.Year)
        workflow.AdjustYear(*Settings.Year);
}

void TCommandLine::ApplyWriterSettings(TConversionWorkflow& workflow) const
{
    TOFXWriterOptions& options = workflow.WriterOptions;
    if (Settings.Target)
        options.Target = *Settings.Target;
    if (Settings.Encoding)
        options.Encoding = *Settings.Encoding;
    if (Settings.Currency)
        options.DefaultCurrency = *Settings.Currency;
    if (Settings.BankID)
        options.DefaultBankID = *Settings.BankID;
}

// Returns the exit status: 0 for success, 1 when an output was not written and 2 for a command
// line that cannot be carried out. Help and version go to `out`; errors and summaries go to `err`,
// which keeps standard output free for text the user asked for.
int TCommandLine::Run(QTextStream& out, QTextStream& err) const
{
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
        err << "fintrove: " << Error << "\nTry \"fintrove --help\".\n";
        return 2;
    case TAction::Quiet: {
        TConversionWorkflow workflow;
        // The stored inputs go in first, so that the command line's settings, applied while
        // converting, can override them.
        TStoredInputs::Read().ApplyTo(workflow);
        const TCommandLineOutcome outcome = LoadFromCommandLine(workflow);
        err << Summary(workflow, outcome) << '\n';
        return outcome.Saved ? 0 : 1;
    }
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

int TCommandLine::RunBatch(QTextStream& err) const
{
    QStringList inputs = Files;
    const QString folder = inputs.takeLast();
    // Names are settled for the whole list before any conversion starts, so two inputs with the
    // same base name get different outputs. Entry i of `outputs`, `summaries` and `saved` belongs
    // to input i.
    const QStringList outputs = TBatchConversion::OutputNames(inputs, folder);
    const TStoredInputs stored = TStoredInputs::Read();
    std::vector<QString> summaries(size_t(inputs.size()));
    // Conversions may run at once, each writing only its own slots. A vector<bool> packs its flags
    // into shared words, so neighbouring writes would race; char elements are separate objects.
    std::vector<char> saved(size_t(inputs.size()), 0);
    TBatchConversion::Run(
        TBatchConversion::LargestFirst(inputs), 0,
        [&](int i) {
            try {
                // Each file gets a workflow of its own, so no rows, reports or options pass from
                // one conversion to another.
                TConversionWorkflow workflow;
                stored.ApplyTo(workflow);
                const TCommandLineOutcome outcome =
                    Convert(workflow, {inputs.at(i)}, outputs.at(i));
                summaries[size_t(i)] = Summary(workflow, outcome);
                saved[size_t(i)] = outcome.Saved;
            } catch (const std::exception& e) {
                // Out of memory, say: this file fails and the others go on.
                summaries[size_t(i)] = QStringLiteral("fintrove: %1 not written: %2")
                                           .arg(outputs.at(i), QString::fromLocal8Bit(e.what()));
            }
        },
        [&](int i) {
            err << summaries[size_t(i)] << '\n';
            // Flushed after each file, so the summaries appear as the batch proceeds.
            err.flush();
        });
    // Slots start at 0, so a conversion that ended in an exception counts as not saved, and one
    // failure makes the status 1.
    return std::all_of(saved.begin(), saved.end(), [](char s) { return s != 0; }) ? 0 : 1;
}

// Words one outcome as a single line: the result, then skipped files, then notes, joined by
// semicolons. For example: "fintrove: 12 transactions from 2 files written to out.ofx; 1 file
// skipped: c.qif (no such file); no transactions in b.qif".
QString TCommandLine::Summary(const TConversionWorkflow& workflow,
                              const TCommandLineOutcome& outcome)
{
    QStringList skipped;
    QStringList notes;
    for (const QString& missing : outcome.Missing)
        skipped.append(QStringLiteral("%1 (no such file)").arg(missing));
    qsizetype filesRead = 0;
    for (const TLoadReport& report : workflow.LoadReports()) {
        if (!report.Read) {
            skipped.append(QStringLiteral("%1 (%2)").arg(report.FileName, report.Problem));
            // An unread file is listed as skipped with its problem, and is neither counted as read
            // nor given a note.
            continue;
        }
        ++filesRead;
        // A reported problem takes the place of the "no transactions" note, while changed values
        // are noted in addition to either.
        if (!report.Problem.isEmpty())
            notes.append(QStringLiteral("%1: %2").arg(report.FileName, report.Problem));
        else if (report.Transactions == 0)
            notes.append(QStringLiteral("no transactions in %1").arg(report.FileName));
        if (!report.Notes.IsEmpty()) {
            notes.append(QStringLiteral("%1 changed in %2: %3")
                             .arg(Counted(report.Notes.Count(), QStringLiteral("value")),
                                  report.FileName,
                                  report.Notes.Listed(kNotesInSummary).join(QStringLiteral(", "))));
        }
    }
    QString line = QStringLiteral("fintrove: ");
    if (outcome.Saved) {
        line += QStringLiteral("%1 from %2 written to %3")
                    .arg(Counted(workflow.WrittenCount(), QStringLiteral("transaction")),
                         Counted(filesRead, QStringLiteral("file")), outcome.OutputFile);
    } else {
        // Convert sets Problem when it stops before saving. An empty one means that saving itself
        // was tried and failed, so the workflow's save error gives the reason.
        line += QStringLiteral("%1 not written: %2; %3 read")
                    .arg(outcome.OutputFile,
                         outcome.Problem.isEmpty() ? workflow.SaveError() : outcome.Problem,
                         Counted(filesRead, QStringLiteral("file")));
    }
    if (!skipped.isEmpty()) {
        line += QStringLiteral("; %1 skipped: %2")
                    .arg(Counted(skipped.size(), QStringLiteral("file")),
                         skipped.join(QStringLiteral(", ")));
    }
    for (const QString& note : std::as_const(notes))
        line += QStringLiteral("; ") + note;
    return line;
}

QString TCommandLine::Usage()
{
    QStringList targets;
    TOFXWriter::FillOFXVersions(targets);
    // A default-constructed options object supplies the defaults quoted in the help, so the text
    // follows the writer when they change.
    const TOFXWriterOptions defaults;
    // The placeholders are numbered by the order of the arguments below, not by their place in the
    // text: %9 stands near the top. One arg() call fills all nine, so a percent sign in an
    // inserted name is not replaced again. The target names are indented by 22, the column where
    // the descriptions start.
    return QStringLiteral(
               "Usage: fintrove [OPTION]... [FILE]...\n"
               "Convert bank and credit-card statements to OFX.\n"
               "Statements are read from %9 files.\n"
               "\n"
               "Without files, or with files only, the window opens with them loaded for\n"
               "review.\n"
               "\n"
               "With two or more files of which the last ends in \".ofx\", the others are\n"
               "converted into that file without opening a window:\n"
               "\n"
               "  fintrove january.qfx february.qif out.ofx\n"
               "  fintrove statement.pdf out.ofx\n"
               "\n"
               "With a folder last, each of the others is converted into its own file there,\n"
               "named after it (\"name.ofx\", or \"name-2.ofx\" when that name is taken),\n"
               "several at once:\n"
               "\n"
               "  fintrove statements/*.pdf converted/\n"
               "\n"
               "A one-line summary per output file goes to standard error, naming the values\n"
               "that did not read as written and what was used instead. The exit status is 0\n"
               "when every output was written, 1 when one could not be, 2 for a wrong\n"
               "command line.\n"
               "\n"
               "Options (before the file names):\n"
               "  --target NAME       the program the file is for (default \"%2\"):\n"
               "%1\n"
               "  --encoding NAME     %3; default %4\n"
               "  --currency CODE     currency of statements that name none; default %5\n"
               "  --bank-id ID        bank id written for bank accounts; default %6\n"
               "  --date-order ORDER  day/month order assumed for dates: %7\n"
               "                      (the data can prove another)\n"
               "  --year YYYY         year of dates printed without one; default this year\n"
               "  --strict            write no output for inputs not read as written (a value\n"
               "                      changed, a file cut short or skipped): exit status 1\n"
               "  --pdf-library NAME|N\n"
               "                      library reading the text of PDF statements: %8\n"
               "                      (or 0, 1); default the stored choice, else the first\n"
               "  --dump-text FILE [--pdf-library NAME|N] [--password P]\n"
               "                      print the positioned text of a PDF statement and exit\n"
               "  -h, --help          show this help and exit\n"
               "  -v, --version       show the version and exit\n")
        .arg(WrappedNames(targets, 22, 80), targets.value(defaults.Target),
             kEncodings.join(QStringLiteral(", ")), defaults.Encoding, defaults.DefaultCurrency,
             defaults.DefaultBankID, kDateOrders.join(QStringLiteral(", ")),
             TMainOptions::PDFLibraries().join(QStringLiteral(", ")),
             TInputFormats::Names(QStringLiteral("and")));
}
