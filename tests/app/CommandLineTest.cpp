// Transcripts of the program itself: each case is the command, its standard error and exit
// status, and the file it writes, compared with tests/app/transcripts/<case>.ofx. The program
// runs without any display.
#include "app/CommandLine.h"

#include "PdfGenerator.h"
#include "ShortStatement.h"
#include "recognition/DateContext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <ostream>

namespace {

using TestEnvironment::ReadFileBytes;
using TestEnvironment::WriteFileBytes;

// Comes from the build. Samples, test data and transcripts are found through it, whatever folder
// the tests are started in.
const QString kSourceDir = QStringLiteral(FINTROVE_SOURCE_DIR);

// What one finished run of the program left behind, with both output streams decoded as UTF-8.
struct TRun {
    int exitCode;
    QString out;
    QString err;
};

// `configHome`, when given, holds the settings the run reads and writes.
TRun RunFintrove(const QStringList& args, const QString& workingDirectory = QString(),
                 const QString& configHome = QString())
{
    QProcess process;
    // Starts from the environment of the tests and changes what could alter the result from one
    // machine to another.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!configHome.isEmpty())
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // With both display variables gone there is no screen to open a window on. A Qt platform
    // chosen for the tests themselves must not reach the program either, as it could let a window
    // open after all.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The expected messages contain system error texts such as "No such file or directory", which
    // follow the locale.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // The writer takes its time zone from the local clock, so the zone is fixed as well.
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process.setProcessEnvironment(env);
    // An empty folder leaves the program in the working folder of the tests.
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(FINTROVE_BINARY_DIR "/fintrove"), args);
    // Waits for one minute at most; the limit is in milliseconds.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The written file without what changes from run to run: the server time and the references
// made from the clock. Line ends are compared as LF; a byte-order mark shows as a first line.
QString Stable(const QByteArray& written)
{
    // Decoding drops a byte-order mark, so the mark is looked for in the raw bytes and put back as
    // a visible line. Without that, "Unicode" and "UTF8" output would compare as equal.
    QString text = QString::fromUtf8(written);
    if (written.startsWith("\xEF\xBB\xBF"))
        text.prepend(QStringLiteral("(byte-order mark)\n"));
    text.remove(u'\r');
    // Replaces the rest of the line: "<DTSERVER>20240315102030.000[-12]" becomes
    // "<DTSERVER>(now)". A closing tag on that line goes with it.
    text.replace(QRegularExpression(QStringLiteral("<DTSERVER>[^\n]*")),
                 QStringLiteral("<DTSERVER>(now)"));
    // Matches an "R" followed by digits. References in another form, such as those taken over from
    // an input file, stay and are compared.
    text.replace(QRegularExpression(QStringLiteral("<FITID>R\\d+")),
                 QStringLiteral("<FITID>(generated)"));
    return text;
}

// Both options have to be answered before a window is tried, since RunFintrove takes the display
// away.
TEST(CommandLineTest, VersionAndHelpNeedNoDisplay)
{
    const TRun version = RunFintrove({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Fintrove "))) << version.out.toStdString();

    const TRun help = RunFintrove({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: fintrove"))) << help.out.toStdString();
    // A selection of the options. One that is missing from this list could vanish from the help
    // without failing the test.
    for (const char* option : {"--target", "--encoding", "--currency", "--bank-id", "--date-order",
                               "--year", "--pdf-library", "--strict"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    EXPECT_TRUE(help.out.contains(
        QStringLiteral("Statements are read from PDF, OFX, QFX, QBO, OFC, ASO, QIF and QMTF "
                       "files.")))
        << help.out.toStdString();
    // Help that was asked for belongs on standard output, and nothing may appear beside it on
    // standard error.
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
}

// One command and everything it must leave behind. To add a case that writes a file, add its
// transcript under the same name too.
struct TTranscript {
    // Also the base name of the transcript, so renaming a case that writes a file means renaming
    // its .ofx file.
    const char* name;
    QStringList args;
    // The whole of standard error, compared exactly, with the line end included.
    const char* err;
    // In the cases below 0 means the output was written, even if inputs were skipped or values
    // changed. 1 means that it was not written, and 2 that the command line was wrong or no window
    // could be opened.
    int exitCode;
    // Null when nothing may be written; the test then checks that out.ofx does not exist.
    const char* output;   // file the command writes, compared with transcripts/<name>.ofx
    // The text of the settings file, put in place before the run. Null leaves the run without
    // stored settings.
    const char* settings; // the stored settings file of the run, when there is one
};

// GoogleTest finds this by the type of its argument and shows the name when a case fails, instead
// of the bytes of the struct.
void PrintTo(const TTranscript& t, std::ostream* os)
{
    *os << t.name;
}

// Values that do not read as written: each is read by the rules and told.
const char kDamagedQIF[] =
    "!Type:Bank\nD01/02/2024\nT1e3\nPShop\n^\nD01/03/2024\nT--5\nPRefund\n^\n"
    "D01/04/2024\nT-10.00\nPRent\nSFood\n$-3.00\nSRent\n$-400.00\n^\n"
    "D01/05/2024\nTNaN\nPCafe\n^\n";

// GoogleTest makes a new object for every case, so each one has its own folder and no case sees
// the output of another.
class TranscriptTest : public testing::TestWithParam<TTranscript> {
protected:
    // The inputs every case can name, in a fresh working folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Copies, so that the commands can use bare file names, which is also how the expected
        // messages show them, and so that the sources are left alone.
        for (const QString& input :
             {kSourceDir + QStringLiteral("/samples/checking.qif"),
              kSourceDir + QStringLiteral("/tests/app/data/card.ofx"),
              kSourceDir + QStringLiteral("/tests/app/data/truncated.ofx")}) {
            ASSERT_TRUE(QFile::copy(input, Path(QFileInfo(input).fileName())))
                << input.toStdString();
        }
        // 05/03 is a valid date in both orders, so the file alone cannot settle it. The cases that
        // use it get their order from an option, a stored setting or the default.
        WriteFileBytes(Path(QStringLiteral("dmy.qif")),
                       "!Type:Bank\nD05/03/2025\nT-12.00\nPBakery\n^\n");
        // Has the signature and the end mark of a PDF but no objects between them, so it is
        // recognised as a PDF and then cannot be opened.
        WriteFileBytes(Path(QStringLiteral("statement.pdf")), "%PDF-1.4\n%%EOF\n");
        // A valid PDF without text, which to the program looks like a scanned one.
        ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("scanned.pdf")), {{}}));
        ASSERT_TRUE(
            PdfGenerator::Write(Path(QStringLiteral("statement-2.pdf")), {ShortStatement()}));
        WriteFileBytes(Path(QStringLiteral("notes.txt")), "not a statement\n");
        // Has a supported suffix but no content, and is reported as empty and not as an unknown
        // kind.
        WriteFileBytes(Path(QStringLiteral("empty.qif")), "");
        WriteFileBytes(Path(QStringLiteral("damaged.qif")), kDamagedQIF);
        // Binary data under a statement's suffix. The literal is split after \x7f because the E
        // that follows is a hex digit and would be read as part of the escape. QByteArrayLiteral
        // keeps the zero byte, where a plain C string would end.
        WriteFileBytes(Path(QStringLiteral("garbage.qif")),
                       QByteArrayLiteral("\x7f"
                                         "ELF\x02\x01\x01\x00T-5\n^\n"));
        // A folder whose name looks like an input file; skipped_inputs expects it to be reported
        // as a folder.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.qif")));
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Not created by SetUp. A case with stored settings makes it before the run.
    QString ConfigHome() const { return Path(QStringLiteral("config")); }

    // Deletes the folder and everything in it when the case ends.
    QTemporaryDir m_dir;
};

TEST_P(TranscriptTest, MatchesTheTranscript)
{
    // Settings have to be in place first, as the program reads them during its run. The checks on
    // messages and status come before those on the file, so a run that failed shows its own
    // explanation first.
    const TTranscript& t = GetParam();
    if (t.settings) {
        ASSERT_TRUE(QDir().mkpath(ConfigHome() + QStringLiteral("/Quarrymoss")));
        WriteFileBytes(ConfigHome() + QStringLiteral("/Quarrymoss/Fintrove.ini"), t.settings);
    }
    // The settings folder is passed even when the case stores none, which keeps the settings of
    // whoever runs the tests out of the result.
    const TRun run = RunFintrove(t.args, m_dir.path(), ConfigHome());
    EXPECT_EQ(run.err.toStdString(), t.err);
    EXPECT_EQ(run.exitCode, t.exitCode);
    // Messages of a conversion go to standard error; standard output has to stay empty.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // The cases without an output include bad options, --strict refusals and a target folder that
    // does not exist.
    if (!t.output) {
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.ofx"))));
        return;
    }
    const QString expectedPath =
        kSourceDir + QStringLiteral("/tests/app/transcripts/%1.ofx").arg(QString::fromUtf8(t.name));
    // Only the written file goes through Stable. The transcript is compared as stored, so it has
    // to contain "(now)" and "(generated)" itself and have LF line ends.
    const QString written = Stable(ReadFileBytes(Path(QString::fromUtf8(t.output))));
    EXPECT_EQ(written.toStdString(), ReadFileBytes(expectedPath).toStdString())
        << "expected " << expectedPath.toStdString();
}

// Turns plain literals into the list QProcess takes, reading them as UTF-8.
QStringList Args(std::initializer_list<const char*> args)
{
    QStringList list;
    for (const char* arg : args)
        list.append(QString::fromUtf8(arg));
    return list;
}

const char kDamagedSummary[] =
    "fintrove: 4 transactions from 1 file written to out.ofx; 4 values changed in damaged.qif: "
    "line 3: amount \"1e3\" could not be read (0.00 used), line 7: amount \"--5\" was read as "
    "5.00, line 11: total \"-10.00\" is not the -403.00 its splits add up to, and 1 more\n";

// Expected when the last name given is not taken as an output, as in "window", where both names
// are inputs, and also for "failed_hand_over".
const char kWindowMessage[] = "fintrove: no display to open the window on; to convert without it, "
                              "name the files and the output file last (see --help)\n";

// The cases have no name generator, so GoogleTest numbers them by position and a case put in the
// middle renumbers those after it. Some belong together: day_first and month_first read the same
// file with and without --date-order, stored_date_order gets that order from the settings, and the
// strict cases repeat inputs that convert without --strict. In writer_options "ynab" and "eur" are
// in lower case on purpose, since names and codes are accepted that way.
INSTANTIATE_TEST_SUITE_P(
    Commands, TranscriptTest,
    testing::Values(
        TTranscript{"qif", Args({"checking.qif", "out.ofx"}),
                    "fintrove: 6 transactions from 1 file written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"qif_and_ofx", Args({"checking.qif", "card.ofx", "out.ofx"}),
                    "fintrove: 9 transactions from 2 files written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"upper_case_output", Args({"card.ofx", "OUT.OFX"}),
                    "fintrove: 3 transactions from 1 file written to OUT.OFX\n", 0, "OUT.OFX",
                    nullptr},
        TTranscript{"writer_options",
                    Args({"--target", "ynab", "--encoding=Unicode", "--currency", "eur",
                          "--bank-id", "021000021", "checking.qif", "out.ofx"}),
                    "fintrove: 6 transactions from 1 file written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"day_first", Args({"--date-order", "D/M/Y", "dmy.qif", "out.ofx"}),
                    "fintrove: 1 transaction from 1 file written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"month_first", Args({"dmy.qif", "out.ofx"}),
                    "fintrove: 1 transaction from 1 file written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"truncated", Args({"truncated.ofx", "out.ofx"}),
                    "fintrove: 1 transaction from 1 file written to out.ofx; truncated.ofx: the "
                    "file ends before its statement closes; 1 transaction was read\n",
                    0, "out.ofx", nullptr},
        TTranscript{"changed_values", Args({"damaged.qif", "out.ofx"}), kDamagedSummary, 0,
                    "out.ofx", nullptr},
        // --strict writes nothing unless every input was read as written.
        TTranscript{"strict_changed_values", Args({"--strict", "damaged.qif", "out.ofx"}),
                    "fintrove: out.ofx not written: not every input was read as written "
                    "(--strict); 1 file read; 4 values changed in damaged.qif: line 3: amount "
                    "\"1e3\" could not be read (0.00 used), line 7: amount \"--5\" was read as "
                    "5.00, line 11: total \"-10.00\" is not the -403.00 its splits add up to, and "
                    "1 more\n",
                    1, nullptr, nullptr},
        TTranscript{"strict_truncated", Args({"--strict", "truncated.ofx", "out.ofx"}),
                    "fintrove: out.ofx not written: not every input was read as written "
                    "(--strict); 1 file read; truncated.ofx: the file ends before its statement "
                    "closes; 1 transaction was read\n",
                    1, nullptr, nullptr},
        TTranscript{"strict_skipped", Args({"--strict", "nothere.qif", "checking.qif", "out.ofx"}),
                    "fintrove: out.ofx not written: not every input was read as written "
                    "(--strict); 1 file read; 1 file skipped: nothere.qif (no such file)\n",
                    1, nullptr, nullptr},
        TTranscript{"strict_clean", Args({"--strict", "checking.qif", "out.ofx"}),
                    "fintrove: 6 transactions from 1 file written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"strict_with_value", Args({"--strict=yes", "checking.qif", "out.ofx"}),
                    "fintrove: option \"--strict\" takes no value\nTry \"fintrove --help\".\n", 2,
                    nullptr, nullptr},
        TTranscript{
            "skipped_inputs",
            Args({"nothere.qif", "statement.pdf", "notes.txt", "folder.qif", "empty.qif",
                  "garbage.qif", "checking.qif", "out.ofx"}),
            "fintrove: 6 transactions from 1 file written to out.ofx; 6 files skipped: "
            "nothere.qif (no such file), statement.pdf (The file is not a readable PDF "
            "document.), notes.txt (not a PDF, OFX, QFX, QBO, OFC, ASO, QIF or QMTF file), "
            "folder.qif (is a folder, not a file), empty.qif (the file is empty), garbage.qif "
            "(not a text file)\n",
            0, "out.ofx", nullptr},
        TTranscript{"nothing_to_read", Args({"nothere.qif", "empty.qif", "out.ofx"}),
                    "fintrove: out.ofx not written: no input file could be read; 0 files read; "
                    "2 files skipped: nothere.qif (no such file), empty.qif (the file is "
                    "empty)\n",
                    1, nullptr, nullptr},
        TTranscript{"cannot_save", Args({"checking.qif", "missing/out.ofx"}),
                    "fintrove: missing/out.ofx not written: Cannot save to this file (No such "
                    "file or directory); 1 file read\n",
                    1, nullptr, nullptr},
        TTranscript{"unknown_target", Args({"--target", "Nope", "checking.qif", "out.ofx"}),
                    "fintrove: unknown target \"Nope\"; the targets are \"Regular OFX\", \"QB "
                    "Online\", \"YNAB\", \"iBank\", \"Ariett\", \"MS Money 99\", \"GoDaddy "
                    "Outright\", \"PeachTree\", \"Domínio Contábil\", \"Xero\", \"Simply "
                    "Accounting\"\nTry \"fintrove --help\".\n",
                    2, nullptr, nullptr},
        TTranscript{"unknown_currency", Args({"--currency", "XYZ", "checking.qif", "out.ofx"}),
                    "fintrove: unknown currency code \"XYZ\"\nTry \"fintrove --help\".\n", 2,
                    nullptr, nullptr},
        TTranscript{"unknown_option", Args({"--colour", "checking.qif", "out.ofx"}),
                    "fintrove: unknown option \"--colour\"\nTry \"fintrove --help\".\n", 2, nullptr,
                    nullptr},
        TTranscript{"option_without_value", Args({"--bank-id"}),
                    "fintrove: option \"--bank-id\" needs a value\nTry \"fintrove --help\".\n", 2,
                    nullptr, nullptr},
        // The stored "Get Memo from Name" off: an empty memo stays empty.
        TTranscript{"stored_row_options", Args({"checking.qif", "out.ofx"}),
                    "fintrove: 6 transactions from 1 file written to out.ofx\n", 0, "out.ofx",
                    "[main]\nmemopayeeduplicate=0\n"},
        // The stored input date order, as the window would take it.
        TTranscript{"stored_date_order", Args({"dmy.qif", "out.ofx"}),
                    "fintrove: 1 transaction from 1 file written to out.ofx\n", 0, "out.ofx",
                    "[main]\ninputdateformat=D/M/Y\n"},
        TTranscript{"scanned_pdf", Args({"--pdf-library", "Poppler", "scanned.pdf", "out.ofx"}),
                    "fintrove: 0 transactions from 1 file written to out.ofx; scanned.pdf: I "
                    "could not find any text data in this file. Please make sure it is not "
                    "scanned PDF file, and it has transaction data.\n",
                    0, "out.ofx", nullptr},
        TTranscript{"pdf", Args({"--year", "2021", "statement-2.pdf", "out.ofx"}),
                    "fintrove: 3 transactions from 1 file written to out.ofx\n", 0, "out.ofx",
                    nullptr},
        TTranscript{"unknown_pdf_library",
                    Args({"--pdf-library", "Foxy", "scanned.pdf", "out.ofx"}),
                    "fintrove: unknown PDF library \"Foxy\"; the PDF libraries are \"MuPDF\", "
                    "\"Poppler\" (or 0, 1)\nTry \"fintrove --help\".\n",
                    2, nullptr, nullptr},
        TTranscript{"window", Args({"checking.qif", "dmy.qif"}), kWindowMessage, 2, nullptr,
                    nullptr},
        TTranscript{"failed_hand_over", Args({"setup", "out.ofx"}), kWindowMessage, 2, nullptr,
                    nullptr}));

// Options read in the test's own process, with this year pinned.
struct TOptionCase {
    // Shown by PrintTo when the case fails; it plays no part in the check.
    const char* name;
    QStringList args;
    // The position in the list of libraries: 0 is MuPDF and 1 is Poppler. "Not given" therefore
    // needs a value outside the list.
    int pdfLibrary; // -1: none given
    int year;       // 0: none given
    // Empty when the options must be accepted. May contain the placeholders that WithYearRange
    // fills in.
    const char* error;
};

void PrintTo(const TOptionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no folder and no process: the cases call the parser directly and look at what it returns.
class InputOptionTest : public testing::TestWithParam<TOptionCase> {};

// The year field offers 1900 to a hundred years from now: "{last}" in a case is that year,
// "{beyond}" the year after.
QString WithYearRange(QString text)
{
    // Worked out from the clock so that the cases do not go out of date. With 2024 as the current
    // year, "{last}" is 2124 and "{beyond}" is 2125.
    const int last = TDateContext::ClockYear() + 100;
    return text.replace(QStringLiteral("{last}"), QString::number(last))
        .replace(QStringLiteral("{beyond}"), QString::number(last + 1));
}

TEST_P(InputOptionTest, ReadsTheValueOrSaysWhatIsWrong)
{
    const TOptionCase& c = GetParam();
    // The arguments get the same years as the expected message, so that "--year={beyond}" and the
    // text complaining about it agree.
    QStringList args;
    for (const QString& arg : c.args)
        args << WithYearRange(arg);
    // An input and an output are added to make the command complete. A case that expects no error
    // then ends as a conversion without a window, and an error can come from the options alone.
    const TCommandLine line = TCommandLine::Parse(args + Args({"a.pdf", "out.ofx"}));
    EXPECT_EQ(line.Error, WithYearRange(QString::fromUtf8(c.error)));
    // The first character of the expected error decides: an empty string starts with its
    // terminating zero, so it stands for success.
    EXPECT_EQ(line.Action,
              *c.error ? TCommandLine::TAction::UsageError : TCommandLine::TAction::Quiet);
    // An option that was refused must leave its setting unset, which is why the error cases expect
    // -1 and 0. A year of 0 cannot be mistaken for a real one, as the range starts at 1900.
    EXPECT_EQ(line.Settings.PDFLibrary.value_or(-1), c.pdfLibrary);
    EXPECT_EQ(line.Settings.Year.value_or(0), c.year);
}

// The rejected values must come back in the message exactly as typed. "%1" checks this for text
// that QString::arg would take for a placeholder. "PDFium" is still accepted as a name for library
// 1, and names are matched in any case.
INSTANTIATE_TEST_SUITE_P(
    Options, InputOptionTest,
    testing::Values(
        TOptionCase{"LibraryByName", Args({"--pdf-library", "Poppler"}), 1, 0, ""},
        TOptionCase{"LibraryAnyCase", Args({"--pdf-library=mupdf"}), 0, 0, ""},
        TOptionCase{"LibraryByNumber", Args({"--pdf-library", "1"}), 1, 0, ""},
        TOptionCase{"LibraryOlderName", Args({"--pdf-library", "PDFium"}), 1, 0, ""},
        TOptionCase{"LibraryNumberOutOfList", Args({"--pdf-library", "2"}), -1, 0,
                    "unknown PDF library \"2\"; the PDF libraries are \"MuPDF\", \"Poppler\" "
                    "(or 0, 1)"},
        TOptionCase{"Year", Args({"--year", "2021", "--pdf-library", "0"}), 0, 2021, ""},
        TOptionCase{"YearWithTwoDigits", Args({"--year", "21"}), -1, 0,
                    "the year \"21\" is not from 1900 to {last}"},
        TOptionCase{"YearTooFarAhead", Args({"--year={beyond}"}), -1, 0,
                    "the year \"{beyond}\" is not from 1900 to {last}"},
        TOptionCase{"YearLikeAPlaceholder", Args({"--year", "%1"}), -1, 0,
                    "the year \"%1\" is not from 1900 to {last}"},
        TOptionCase{"YearNotANumber", Args({"--year", "next"}), -1, 0,
                    "the year \"next\" is not from 1900 to {last}"}));

} // namespace

// A batch writes the same files as converting its inputs one by one, though the conversions run
// side by side: statements of both day/month orders, PDFs of both libraries, and OFX and QIF
// files, where a state shared between conversions would show in another's output.
TEST(BatchCommandTest, WritesWhatSingleConversionsWrite)
{
    // Every input is converted alone first, then all of them in one command, and both messages and
    // files are compared. The single runs are the reference, so no stored transcript is needed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    QStringList inputs;
    for (const QString& input : {kSourceDir + QStringLiteral("/samples/checking.qif"),
                                 kSourceDir + QStringLiteral("/samples/statement.pdf"),
                                 kSourceDir + QStringLiteral("/tests/app/data/card.ofx")}) {
        ASSERT_TRUE(QFile::copy(input, work.filePath(QFileInfo(input).fileName())));
        inputs.append(QFileInfo(input).fileName());
    }
    // 05/03 fits both orders but 13/03 can only be day first, so the file settles its own order.
    // An order leaking in from another conversion would change the first date.
    WriteFileBytes(work.filePath(QStringLiteral("dmy.qif")),
                   "!Type:Bank\nD05/03/2025\nT-12.00\nPBakery\n^\nD13/03/2025\nT-4.00\n^\n");
    ASSERT_TRUE(
        PdfGenerator::Write(work.filePath(QStringLiteral("short.pdf")), {ShortStatement()}));
    inputs << QStringLiteral("dmy.qif") << QStringLiteral("short.pdf");
    // The shared files are optional. Without them the test still runs, on the five inputs gathered
    // above.
    if (const QString shared = TestEnvironment::SharedFixtures(); !shared.isEmpty()) {
        for (const QString& name :
             {QStringLiteral("/qif/jemmyw_ddmmyyyy.qif"), QStringLiteral("/ofx/br_bb_checking.ofx"),
              QStringLiteral("/ofx/us_fidelity_invest_seclist.ofx"),
              QStringLiteral("/pdf/in_synthetic_icici_sample_2024_2025.pdf"),
              QStringLiteral("/pdf/us_woodforest_biz_checking_template_2022.pdf")})
            inputs.append(shared + name);
    }
    // Both folders must exist before the runs. The batch command ends in the name of a folder, and
    // its files are expected inside it.
    ASSERT_TRUE(work.mkdir(QStringLiteral("single")) && work.mkdir(QStringLiteral("batch")));

    // Runs everything once with each PDF library. The second round writes to the same paths as the
    // first, and its files are compared before the loop ends.
    for (const QString& library : {QStringLiteral("0"), QStringLiteral("1")}) {
        // The fixed year keeps statements that print no year from depending on the day the test is
        // run.
        const QStringList options = {QStringLiteral("--pdf-library"), library,
                                     QStringLiteral("--year"), QStringLiteral("2022")};
        QStringList expectedErr;
        for (const QString& input : inputs) {
            // "dmy.qif" gives "single/dmy.ofx". The inputs need different base names: two alike
            // would overwrite each other here, while a batch numbers the second one.
            const QString output =
                QStringLiteral("single/%1.ofx").arg(QFileInfo(input).completeBaseName());
            TRun single = RunFintrove(options + QStringList{input, output}, dir.path());
            // Stops the test, because without a good single conversion there is nothing to compare
            // the batch with.
            ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
            // The messages name the output path, so the folder in them is swapped to get what the
            // batch has to print. The replacement changes `single.err` itself, which is why
            // `single` is not const.
            expectedErr.append(
                single.err.replace(QStringLiteral("single/"), QStringLiteral("batch/")));
        }
        const TRun batch =
            RunFintrove(options + inputs + QStringList{QStringLiteral("batch")}, dir.path());
        EXPECT_EQ(batch.exitCode, 0);
        // One line per file, in the order given, whatever order they finish in.
        EXPECT_EQ(batch.err.toStdString(), expectedErr.join(QString()).toStdString());
        for (const QString& input : inputs) {
            const QString name = QFileInfo(input).completeBaseName() + QStringLiteral(".ofx");
            // Stable removes the server time and clock-made references, which differ between two
            // runs even when everything else is equal.
            const QStringList batchLines =
                Stable(ReadFileBytes(work.filePath(QStringLiteral("batch/") + name))).split(u'\n');
            const QStringList singleLines =
                Stable(ReadFileBytes(work.filePath(QStringLiteral("single/") + name))).split(u'\n');
            // The first line that differs says more than two whole files.
            qsizetype line = 0;
            // Stops at the first difference or at the end of the shorter file.
            while (line < batchLines.size() && line < singleLines.size() &&
                   batchLines[line] == singleLines[line])
                ++line;
            // Holds when every line of the batch file was matched. `value` gives an empty text
            // past the end, so the message also works when one file is shorter, and the line
            // number in it counts from 1.
            EXPECT_EQ(batchLines.size(), line)
                << name.toStdString() << " with PDF library " << library.toStdString() << ", line "
                << line + 1 << ": " << batchLines.value(line).toStdString() << " instead of "
                << singleLines.value(line).toStdString();
            // Needed as well: a batch file that is merely the beginning of the single one passes
            // the check before this.
            EXPECT_EQ(singleLines.size(), batchLines.size()) << name.toStdString();
        }
    }
}

// With --strict, a file not read as written is not converted; the others are.
TEST(BatchCommandTest, StrictLeavesOutOnlyTheFilesNotReadAsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                            dir.filePath(QStringLiteral("checking.qif"))));
    WriteFileBytes(dir.filePath(QStringLiteral("damaged.qif")), kDamagedQIF);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    // The damaged file comes first, so the second line of output also shows that the run went on
    // after refusing it.
    const TRun run =
        RunFintrove(Args({"--strict", "damaged.qif", "checking.qif", "out"}), dir.path());
    // One refused file is enough for a status of 1, although the other was written.
    EXPECT_EQ(run.exitCode, 1);
    // Compares the beginning only; the list of changed values that follows is checked in full by
    // the strict_changed_values case.
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("fintrove: out/damaged.ofx not written: not every input was read as "
                       "written (--strict); 1 file read; 4 values changed in damaged.qif: ")))
        << run.err.toStdString();
    // The line end in front shows that this message has a line to itself and comes last.
    EXPECT_TRUE(run.err.endsWith(
        QStringLiteral("\nfintrove: 6 transactions from 1 file written to out/checking.ofx\n")))
        << run.err.toStdString();
    // The message alone would not prove it, so the folder is checked too: no file for the refused
    // input, and one for the good input.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/damaged.ofx"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("out/checking.ofx"))));
}

// A file that cannot be converted fails alone: the others are written and the status says so.
TEST(BatchCommandTest, OneFailureFailsTheRunButNotTheOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                            dir.filePath(QStringLiteral("checking.qif"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    // The same input is named twice. Its second output gets the name checking-2.ofx and does not
    // overwrite the first.
    const TRun run =
        RunFintrove(Args({"nothere.pdf", "checking.qif", "checking.qif", "out"}), dir.path());
    EXPECT_EQ(run.exitCode, 1);
    // Compared in full: one line per input in the order of the command, with the failed one first.
    EXPECT_EQ(run.err.toStdString(),
              "fintrove: out/nothere.ofx not written: no input file could be read; 0 files read; "
              "1 file skipped: nothere.pdf (no such file)\n"
              "fintrove: 6 transactions from 1 file written to out/checking.ofx\n"
              "fintrove: 6 transactions from 1 file written to out/checking-2.ofx\n");
    // The failed input must not leave an empty or partial file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/nothere.ofx"))));
}
