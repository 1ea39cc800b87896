// SPDX-License-Identifier: AGPL-3.0-or-later
// Transcripts of the program itself: each case is the command, its standard error and exit
// status, and the file it writes, compared with tests/app/transcripts/<case>.ofx. The program
// runs without any display, with a settings folder of its own.
#include "app/cli/CommandLine.h"

#include "PdfGenerator.h"
#include "ProgramRun.h"
#include "ShortStatement.h"
#include "recognition/DateContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

using ProgramRun::Args;
using ProgramRun::kSourceDir;
using ProgramRun::RunFintrove;
using ProgramRun::Stable;
using ProgramRun::TRun;
using TestEnvironment::ReadFileBytes;
using TestEnvironment::WriteFileBytes;

// Both runs are given arguments alone, with no input, output or settings folder. The version is
// checked first, then the help, which must come on standard output with exit status 0 and nothing
// on standard error, unlike the usage errors further down that exit with 2.
TEST(CommandLineTest, VersionAndHelpNeedNoDisplay)
{
    const TRun version = RunFintrove({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Just the start is compared, so a new version number does not break the test.
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Fintrove "))) << version.out.toStdString();

    const TRun help = RunFintrove({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: fintrove"))) << help.out.toStdString();
    // The formats are one sentence of the help, matched word for word: a change to the list in the
    // program has to be made here too.
    EXPECT_TRUE(help.out.contains(
        QStringLiteral("Statements are read from PDF, OFX, QFX, QBO, OFC, ASO, QIF and QMTF "
                       "files.")))
        << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
}

// Settings that cannot be read are told of once, before the run's report; the run goes on with
// the defaults.
TEST(CommandLineTest, SettingsThatCannotBeReadAreToldOfOnce)
{
    QTemporaryDir dir;
    // Handed to RunFintrove as the settings folder of the run. The program looks for its settings
    // below it, in Quarrymoss/Fintrove.ini.
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString settings = config + QStringLiteral("/Quarrymoss/Fintrove.ini");
    // mkpath makes a folder of the settings file's own name, so opening it as a file fails. A file
    // with its read permission taken away would still open for a privileged user, and the test
    // would then find nothing to be told.
    ASSERT_TRUE(QDir().mkpath(settings));
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                            dir.filePath(QStringLiteral("checking.qif"))));

    // The file names are relative: the second argument is the working folder the program runs in.
    const TRun run = RunFintrove({QStringLiteral("checking.qif"), QStringLiteral("out.ofx")},
                                 dir.path(), config);
    EXPECT_EQ(run.exitCode, 0);
    // The whole of standard error is compared, so the message coming a second time, or after the
    // summary, fails the test. The place marker takes the full path of the folder standing in for
    // the settings file. The run still converts and exits with 0.
    EXPECT_EQ(run.err.toStdString(),
              QStringLiteral("fintrove: The settings in %1 could not be read (it is a folder): "
                             "the defaults are used, and nothing can be saved there.\n"
                             "fintrove: 7 transactions in 1 account from 1 file written to "
                             "out.ofx\n")
                  .arg(settings)
                  .toStdString());
}

// One command and everything it may leave behind. The table below fills the fields by position, so
// a new field belongs at the end with a default, as the transcript's name has, or every row must
// change.
struct TTranscript {
    // Serves three times: as the last part of the test's name, as what a failure prints, and as
    // the transcript's file name when no other is given. The test's name makes it keep to letters,
    // digits and underscores, and no two cases may share one.
    const char* name;
    // Names in it are relative to the working folder that SetUp fills.
    QStringList args;
    // The whole of standard error, compared exactly. An empty text therefore demands silence, as
    // in the quiet case. It is a std::string so that rows can join it from the shared messages
    // below.
    std::string err;
    // In the table 0 goes with a file written, 1 with a conversion that was tried and wrote
    // nothing, and 2 with a command line refused or a window that cannot open.
    int exitCode;
    // Null when the command must write nothing; the test then checks that there is no out.ofx.
    const char* output;   // file the command writes, compared with transcripts/<expected>.ofx
    // Written before the run and compared byte for byte after it. It has to hold an "installed"
    // line, since a run adds that day where it is missing and the comparison would then fail.
    const char* settings; // the stored settings file of the run, when there is one
    // Names another case's transcript, which ties the two together: the stored day order of
    // stored_date_order must give the very file that --date-order gives in day_first. A case with
    // this set never rewrites the transcript it borrows.
    const char* expected = nullptr; // the transcript, when it is not the case's own
};

// GoogleTest finds this by the type's namespace, so it has to stay in the same one. Without it a
// failing case would be printed as a dump of the struct's bytes.
void PrintTo(const TTranscript& t, std::ostream* os)
{
    *os << t.name;
}

// Values that do not read as written: each is read by the rules and told.
const char kDamagedQIF[] =
    "!Type:Bank\nD01/02/2024\nT1e3\nPShop\n^\nD01/03/2024\nT--5\nPRefund\n^\n"
    "D01/04/2024\nT-10.00\nPRent\nSFood\n$-3.00\nSRent\n$-400.00\n^\n"
    "D01/05/2024\nTNaN\nPCafe\n^\n";

// The blank line at the end closes the header, and the elements follow it directly. The users wrap
// it in a QByteArray first because two plain character arrays cannot be joined with "+".
const char kOFXHeader[] = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\n"
                          "ENCODING:USASCII\nCHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\n"
                          "NEWFILEUID:NONE\n\n";

// What a bank sends when it could not make the statement asked for: a status and nothing more.
const QByteArray kBankErrorOFX = QByteArray(kOFXHeader) +
                                 "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO"
                                 "</STATUS><DTSERVER>20250401<LANGUAGE>ENG<FI><ORG>Example Bank"
                                 "<FID>1234</FI></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS>"
                                 "<TRNUID>1<STATUS><CODE>2000<SEVERITY>ERROR<MESSAGE>General "
                                 "error</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// A checking statement of one transaction from a bank that names itself.
const QByteArray kNamedBankOFX =
    QByteArray(kOFXHeader) +
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20250401"
    "<LANGUAGE>ENG<FI><ORG>Example Bank<FID>1234</FI></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>"
    "<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD"
    "<BANKACCTFROM><BANKID>021000021<ACCTID>555123<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<BANKTRANLIST><DTSTART>20250401<DTEND>20250430<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250402"
    "<TRNAMT>-8.00<FITID>B1<NAME>LIBRARY FINE</STMTTRN></BANKTRANLIST><LEDGERBAL><BALAMT>100.00"
    "<DTASOF>20250430</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// The statement of a month without activity: an answer, though it holds no transaction.
const QByteArray kEmptyStatementOFX =
    QByteArray(kOFXHeader) +
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20250501"
    "<LANGUAGE>ENG<FI><ORG>Example Bank<FID>1234</FI></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1>"
    "<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD"
    "<BANKACCTFROM><BANKID>021000021<ACCTID>555123<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<BANKTRANLIST><DTSTART>20250401<DTEND>20250430</BANKTRANLIST><LEDGERBAL><BALAMT>100.00"
    "<DTASOF>20250430</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// GoogleTest builds a new object of this class for each case, so each has its own folder and no
// case sees another's files. SetUp puts the same inputs there whether the case names them or not.
// The test body then runs the program in that folder and compares what it said, what it wrote and
// what it left alone.
class TranscriptTest : public testing::TestWithParam<TTranscript> {
protected:
    // The inputs every case can name, in a fresh working folder.
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp, and GoogleTest then skips the test body, so the program is
        // not run on half a set of inputs.
        ASSERT_TRUE(m_dir.isValid());
        for (const QString& input :
             {kSourceDir + QStringLiteral("/samples/checking.qif"),
              kSourceDir + QStringLiteral("/tests/app/data/card.ofx"),
              kSourceDir + QStringLiteral("/tests/app/data/truncated.ofx")}) {
            // The copy keeps just the file name, so the cases can write "card.ofx" without a path.
            // QFile::copy does not overwrite and reports failure if the name is there already.
            ASSERT_TRUE(QFile::copy(input, Path(QFileInfo(input).fileName())))
                << input.toStdString();
        }
        // 05/03 is a date in both orders: 5 March with the day first, 3 May with the month first.
        // The day_first and month_first cases read this one file and so show the effect of the
        // option.
        WriteFileBytes(Path(QStringLiteral("dmy.qif")),
                       "!Type:Bank\nD05/03/2025\nT-12.00\nPBakery\n^\n");
        // The same contents as dmy.qif under a name that begins with a dash. That lets the
        // end_of_options case share the month_first transcript.
        WriteFileBytes(Path(QStringLiteral("-dash.qif")),
                       "!Type:Bank\nD05/03/2025\nT-12.00\nPBakery\n^\n");
        // Starts as a PDF does but holds no document, so it is skipped with the PDF reader's
        // reason and not taken for another format.
        WriteFileBytes(Path(QStringLiteral("statement.pdf")), "%PDF-1.4\n%%EOF\n");
        // One page with nothing on it: a PDF that opens but has no text. Unlike statement.pdf it
        // counts as read, and the run fails because it gives no transaction.
        ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("scanned.pdf")), {{}}));
        // Gives the three transactions of the pdf case; the verbose case reads it as well.
        ASSERT_TRUE(
            PdfGenerator::Write(Path(QStringLiteral("statement-2.pdf")), {ShortStatement()}));
        WriteFileBytes(Path(QStringLiteral("notes.txt")), "not a statement\n");
        // Has a name the program reads but no bytes, which has a reason of its own among the
        // skipped files.
        WriteFileBytes(Path(QStringLiteral("empty.qif")), "");
        WriteFileBytes(Path(QStringLiteral("damaged.qif")), kDamagedQIF);
        // QByteArrayLiteral takes the length from the literal, so the zero byte and the record
        // after it are kept; a plain character pointer would end at the zero. The literal is split
        // after the first byte because a hex escape takes in every hex digit that follows, and the
        // "E" is one. The name says QIF, the contents make the program call it no text file.
        WriteFileBytes(Path(QStringLiteral("garbage.qif")),
                       QByteArrayLiteral("\x7f"
                                         "ELF\x02\x01\x01\x00T-5\n^\n"));
        WriteFileBytes(Path(QStringLiteral("error.ofx")), kBankErrorOFX);
        WriteFileBytes(Path(QStringLiteral("bank.ofx")), kNamedBankOFX);
        WriteFileBytes(Path(QStringLiteral("quiet-month.ofx")), kEmptyStatementOFX);
        // A folder with an input's extension: it is to be skipped with a reason. It is not among
        // the remembered inputs, as the listing below takes files alone.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.qif")));
        // Must come after the last input is written, as a file made later would not be watched.
        // The settings file of a case is written in the test body and compared there.
        for (const QFileInfo& file : QDir(m_dir.path()).entryInfoList(QDir::Files))
            m_inputs.insert(file.fileName(), ReadFileBytes(file.filePath()));
    }

    // Turns a name within the working folder into a full path, since the test itself does not run
    // in that folder.
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Lies within the working folder, so it goes away with it. SetUp does not create it: the test
    // body does so when the case stores settings, and otherwise the program starts without any.
    QString ConfigHome() const { return Path(QStringLiteral("config")); }

    // Deletes the folder and all in it when the case ends and the fixture is destroyed.
    QTemporaryDir m_dir;
    // Every input as it was before the run, which must leave them all as they were.
    QMap<QString, QByteArray> m_inputs;
};

// The order matters at the start: stored settings have to be in place before the program runs. The
// checks after the run are EXPECTs, so a failing case reports its message, status and file
// together instead of stopping at the first difference.
TEST_P(TranscriptTest, MatchesTheTranscript)
{
    const TTranscript& t = GetParam();
    // The path the program forms below the settings folder; the same one is blocked by a folder in
    // the test of unreadable settings.
    const QString settingsFile = ConfigHome() + QStringLiteral("/Quarrymoss/Fintrove.ini");
    if (t.settings) {
        // The folder is made first because SetUp leaves the settings folder out.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
        WriteFileBytes(settingsFile, t.settings);
    }
    const TRun run = RunFintrove(t.args, m_dir.path(), ConfigHome());
    EXPECT_EQ(run.err.toStdString(), t.err);
    EXPECT_EQ(run.exitCode, t.exitCode);
    // A conversion reports on standard error. Standard output has to stay empty, even with
    // --verbose.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Goes through all remembered inputs, also those the command does not name. In the
    // output_is_input case this is what shows that card.ofx was kept although it was named as the
    // output.
    for (auto input = m_inputs.cbegin(); input != m_inputs.cend(); ++input) {
        EXPECT_EQ(ReadFileBytes(Path(input.key())), input.value()) << input.key().toStdString();
    }
    // Options given on the command line count for the run only: the settings stay as they were
    // (they hold the day of the first start, the one thing a run may add).
    if (t.settings) {
        // A comparison of bytes: writing the same values back in another order or layout would
        // fail as well.
        EXPECT_EQ(ReadFileBytes(settingsFile).toStdString(), t.settings);
    }
    // A case without an output has no transcript, so the test ends here, before a path is made
    // from a null name.
    if (!t.output) {
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.ofx"))));
        return;
    }
    // The case's own name unless it borrows a transcript: qif_and_ofx is compared with
    // qif_and_ofx.ofx, while quiet is compared with qif.ofx.
    const QString expectedPath =
        kSourceDir + QStringLiteral("/tests/app/transcripts/%1.ofx")
                         .arg(QString::fromUtf8(t.expected ? t.expected : t.name));
    // Stable is applied to what the program wrote and not to the transcript. The transcripts are
    // therefore stored in the form Stable gives, which is also what an update writes.
    const QString written = Stable(ReadFileBytes(Path(QString::fromUtf8(t.output))));
    // After a change that is meant to change what is written: the transcripts are written anew,
    // to be read through before they are committed.
    if (qEnvironmentVariableIsSet("FINTROVE_UPDATE_TRANSCRIPTS") && !t.expected)
        WriteFileBytes(expectedPath, written.toUtf8());
    // In an update run a case with its own transcript has just written this file and is compared
    // with it. A case that borrows one is compared with the file as it stands at that moment.
    EXPECT_EQ(written.toStdString(), ReadFileBytes(expectedPath).toStdString())
        << "expected " << expectedPath.toStdString();
}

const char kDamagedNotes[] =
    "4 values changed in damaged.qif: line 3: amount \"1e3\" could not be read (0.00 used), "
    "line 7: amount \"--5\" was read as 5.00, line 11: total \"-10.00\" is not the -403.00 its "
    "splits add up to, and 1 more\n";

// Four records give five transactions because the one with two splits counts twice: 1 + 1 + 2 + 1.
// Changed values alone do not fail a run, so this goes with exit status 0.
const std::string kDamagedSummary =
    std::string("fintrove: 5 transactions in 1 account from 1 file written to out.ofx; ") +
    kDamagedNotes;

// Shared by the commands that end up at the window: names without an output file last, and "setup"
// followed by one name. The tests run without a display, so the window cannot open and the status
// is 2.
const char kWindowMessage[] = "fintrove: no display to open the window on; to convert without it, "
                              "name the files and the output file last (see --help)\n";

// Has no program name before it and no line end after it, because it is set into the middle of
// longer messages. Whoever uses it adds the line end.
const char kBankError[] = "error.ofx: The bank reported an error (code 2000): General error";

// The same text is expected with and without --quiet: quiet hides the summary of a success, not
// the reason of a failure. The file counts as read, since it is a proper OFX file that merely
// holds no statement.
const std::string kBankErrorAlone =
    std::string("fintrove: out.ofx not written: the inputs hold no transaction and no statement; "
                "1 file read; ") +
    kBankError + "\n";

// Also without a line end. With --verbose the reason comes twice, once in the file's own line and
// once in the summary, and here it carries the file name that the summary puts first.
const char kScannedNote[] = "scanned.pdf: I could not find any text data in this file. Please make "
                            "sure it is not scanned PDF file, and it has transaction data.";

// Stored options as the window leaves them; "installed" is there already, so that a run has
// nothing to add.
const char kStoredWriterOptions[] = "[main]\ninstalled=45000\nofxversion=YNAB\n"
                                    "ofxoutputencoding=Unicode\nDefaultCurrency=EUR\n"
                                    "ForceCurrency=1\nDefaultBankID=021000021\nBranchNumber=77\n"
                                    "switchpayeedescription=1\nmemopayeeduplicate=0\n";

// Each row becomes one test named after its first field. The counts follow the split rule:
// checking.qif is read as 6 transactions but written as 7, so the verbose case reports 6 + 1 + 3
// for its files and 7 + 1 + 3 = 11 in the summary. A new case that writes a file needs a
// transcript, made by running with FINTROVE_UPDATE_TRANSCRIPTS set; a case that must give
// another's file names that one's transcript instead.
INSTANTIATE_TEST_SUITE_P(
    Commands, TranscriptTest,
    testing::Values(
        // A split counts as the transactions written for its parts.
        TTranscript{"qif", Args({"checking.qif", "out.ofx"}),
                    "fintrove: 7 transactions in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"qif_and_ofx", Args({"checking.qif", "card.ofx", "out.ofx"}),
                    "fintrove: 10 transactions in 2 accounts from 2 files written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"upper_case_output", Args({"card.ofx", "OUT.OFX"}),
                    "fintrove: 3 transactions in 1 account from 1 file written to OUT.OFX\n", 0,
                    "OUT.OFX", nullptr},
        // Options before, between and after the file names, with and without "=".
        TTranscript{"writer_options",
                    Args({"--target", "ynab", "checking.qif", "--encoding=Unicode", "out.ofx",
                          "--currency", "eur", "--bank-id", "021000021"}),
                    "fintrove: 7 transactions in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"bank_and_card", Args({"bank.ofx", "card.ofx", "out.ofx"}),
                    "fintrove: 4 transactions in 2 accounts from 2 files written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"writer_switches",
                    Args({"bank.ofx", "card.ofx", "--balance=-12.5", "--branch-id", "042",
                          "--force-currency", "--currency", "CAD", "--switch-payee-memo",
                          "--no-memo-from-name", "out.ofx", "--allow-empty-name"}),
                    "fintrove: 4 transactions in 2 accounts from 2 files written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        // The accounts in the order they are read: a checking account written as a card, a card
        // as an asset account (among the bank statements).
        TTranscript{"account_options",
                    Args({"--account-id", "12-345", "--account-type", "creditcard", "checking.qif",
                          "card.ofx", "out.ofx", "--account-id=999", "--account-type=ASSET"}),
                    "fintrove: 10 transactions in 2 accounts from 2 files written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"too_many_account_ids",
                    Args({"--account-id", "1", "--account-id", "2", "checking.qif", "out.ofx"}),
                    "fintrove: out.ofx not written: 2 account ids given for 1 account; 1 file "
                    "read\n",
                    1, nullptr, nullptr},
        TTranscript{"day_first", Args({"--date-order", "D/M/Y", "dmy.qif", "out.ofx"}),
                    "fintrove: 1 transaction in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"month_first", Args({"dmy.qif", "out.ofx"}),
                    "fintrove: 1 transaction in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        // A stored value that is no bank id gives way to the standard one, and the summary says so.
        TTranscript{"stored_bank_id_of_markup", Args({"bank.ofx", "out.ofx"}),
                    "fintrove: 1 transaction in 1 account from 1 file written to out.ofx; 1 value "
                    "written otherwise: BANKID \"<>\" is not a bank id of up to 9 digits; "
                    "122000661 written\n",
                    0, "out.ofx", "[main]\ninstalled=45000\nDefaultBankID=<>\n"},
        TTranscript{"stored_date_order", Args({"dmy.qif", "out.ofx"}),
                    "fintrove: 1 transaction in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", "[main]\ninstalled=45000\ninputdateformat=D/M/Y\n", "day_first"},
        // "--" ends the options: a file name may start with a dash after it.
        TTranscript{"end_of_options", Args({"--", "-dash.qif", "out.ofx"}),
                    "fintrove: 1 transaction in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr, "month_first"},
        TTranscript{"dash_name_without_end_of_options", Args({"-dash.qif", "out.ofx"}),
                    "fintrove: unknown option \"-dash.qif\"\nTry \"fintrove --help\".\n", 2,
                    nullptr, nullptr},
        TTranscript{"truncated", Args({"truncated.ofx", "out.ofx"}),
                    "fintrove: 1 transaction in 1 account from 1 file written to out.ofx; "
                    "truncated.ofx: the file ends before its statement closes; 1 transaction was "
                    "read\n",
                    0, "out.ofx", nullptr},
        TTranscript{"changed_values", Args({"damaged.qif", "out.ofx"}), kDamagedSummary, 0,
                    "out.ofx", nullptr},
        // --strict writes nothing unless every input was read as written.
        TTranscript{"strict_changed_values", Args({"--strict", "damaged.qif", "out.ofx"}),
                    (std::string("fintrove: out.ofx not written: not every input was read as "
                                 "written (--strict); 1 file read; ") +
                     kDamagedNotes),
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
        TTranscript{"strict_clean", Args({"checking.qif", "out.ofx", "--strict"}),
                    "fintrove: 7 transactions in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"strict_with_value", Args({"--strict=yes", "checking.qif", "out.ofx"}),
                    "fintrove: option \"--strict\" takes no value\nTry \"fintrove --help\".\n", 2,
                    nullptr, nullptr},
        TTranscript{
            "skipped_inputs",
            Args({"nothere.qif", "statement.pdf", "notes.txt", "folder.qif", "empty.qif",
                  "garbage.qif", "checking.qif", "out.ofx"}),
            "fintrove: 7 transactions in 1 account from 1 file written to out.ofx; 6 files "
            "skipped: nothere.qif (no such file), statement.pdf (The file is not a readable PDF "
            "document.), notes.txt (not a PDF, OFX, QFX, QBO, OFC, ASO, QIF or QMTF file), "
            "folder.qif (is a folder, not a file), empty.qif (the file is empty), garbage.qif "
            "(not a text file)\n",
            0, "out.ofx", nullptr, "qif"},
        TTranscript{"nothing_to_read", Args({"nothere.qif", "empty.qif", "out.ofx"}),
                    "fintrove: out.ofx not written: no input file could be read; 0 files read; "
                    "2 files skipped: nothere.qif (no such file), empty.qif (the file is "
                    "empty)\n",
                    1, nullptr, nullptr},
        TTranscript{"cannot_save", Args({"checking.qif", "missing/out.ofx"}),
                    "fintrove: missing/out.ofx not written: Cannot save to this file (No such "
                    "file or directory); 1 file read\n",
                    1, nullptr, nullptr},
        // A failure is not reported as success: nothing read means nothing written.
        TTranscript{"scanned_pdf", Args({"--pdf-library", "Poppler", "scanned.pdf", "out.ofx"}),
                    (std::string("fintrove: out.ofx not written: the inputs hold no transaction "
                                 "and no statement; 1 file read; ") +
                     kScannedNote + "\n"),
                    1, nullptr, nullptr},
        TTranscript{"empty_statement", Args({"--verbose", "quiet-month.ofx", "out.ofx"}),
                    "fintrove: quiet-month.ofx: read as OFX, bank Example Bank: 0 transactions in "
                    "0 accounts; 1 statement without transactions\n"
                    "fintrove: 0 transactions in 0 accounts from 1 file written to out.ofx; no "
                    "transactions in quiet-month.ofx\n",
                    0, "out.ofx", nullptr},
        TTranscript{"bank_error", Args({"error.ofx", "out.ofx"}), kBankErrorAlone, 1, nullptr,
                    nullptr},
        // The bank's error is told however little else is.
        TTranscript{"bank_error_quiet", Args({"-q", "error.ofx", "out.ofx"}), kBankErrorAlone, 1,
                    nullptr, nullptr},
        TTranscript{"bank_error_beside_a_statement",
                    Args({"--quiet", "card.ofx", "error.ofx", "out.ofx"}),
                    (std::string("fintrove: 3 transactions in 1 account from 2 files written to "
                                 "out.ofx; ") +
                     kBankError + "\n"),
                    0, "out.ofx", nullptr, "upper_case_output"},
        TTranscript{"quiet", Args({"checking.qif", "-q", "out.ofx"}), "", 0, "out.ofx", nullptr,
                    "qif"},
        TTranscript{
            "verbose",
            Args({"--verbose", "--year", "2021", "checking.qif", "bank.ofx", "nothere.qif",
                  "statement-2.pdf", "scanned.pdf", "out.ofx"}),
            (std::string("fintrove: checking.qif: read as QIF: 6 transactions in 1 account\n"
                         "fintrove: bank.ofx: read as OFX, bank Example Bank: 1 transaction in "
                         "1 account\n"
                         "fintrove: nothere.qif: not read: no such file\n"
                         "fintrove: statement-2.pdf: read as PDF with MuPDF, no bank recognised: 3 "
                         "transactions in 1 account\n"
                         "fintrove: scanned.pdf: read as PDF with MuPDF, no bank recognised: 0 "
                         "transactions in 0 accounts; I could not find any text data in this "
                         "file. Please make sure it is not scanned PDF file, and it has "
                         "transaction data.\n"
                         "fintrove: 11 transactions in 3 accounts from 4 files written to "
                         "out.ofx; 1 file skipped: nothere.qif (no such file); ") +
             kScannedNote + "\n"),
            0, "out.ofx", nullptr},
        TTranscript{"quiet_and_verbose", Args({"-q", "checking.qif", "out.ofx", "--verbose"}),
                    "fintrove: --quiet and --verbose do not go together\nTry \"fintrove "
                    "--help\".\n",
                    2, nullptr, nullptr},
        // A file named twice, or by another name, is read once.
        TTranscript{"input_twice",
                    Args({"checking.qif", "checking.qif", "./checking.qif", "out.ofx"}),
                    "fintrove: checking.qif is named more than once; it is read once\n"
                    "fintrove: ./checking.qif is the same file as checking.qif; it is read once\n"
                    "fintrove: 7 transactions in 1 account from 1 file written to out.ofx\n",
                    0, "out.ofx", nullptr, "qif"},
        // The output is never an input.
        TTranscript{"output_is_input", Args({"card.ofx", "card.ofx"}),
                    "fintrove: the output file card.ofx is the input card.ofx; an input is never "
                    "overwritten, name another output file\nTry \"fintrove --help\".\n",
                    2, nullptr, nullptr},
        TTranscript{"output_is_input_by_another_name",
                    Args({"checking.qif", "card.ofx", "./card.ofx"}),
                    "fintrove: the output file ./card.ofx is the input card.ofx; an input is "
                    "never overwritten, name another output file\nTry \"fintrove --help\".\n",
                    2, nullptr, nullptr},
        // Two statements named for review: the second is not replaced by the first's conversion.
        TTranscript{"output_is_a_statement", Args({"bank.ofx", "card.ofx"}),
                    "fintrove: card.ofx not written: Cannot save to this file (it is not a file "
                    "Fintrove wrote, perhaps a statement to read, and is kept; --force replaces "
                    "it); 1 file read\n",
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
        // An option after the file names is an option, not a file to skip.
        TTranscript{"unknown_option", Args({"checking.qif", "--colour", "out.ofx"}),
                    "fintrove: unknown option \"--colour\"\nTry \"fintrove --help\".\n", 2, nullptr,
                    nullptr},
        TTranscript{"option_without_value", Args({"checking.qif", "out.ofx", "--bank-id"}),
                    "fintrove: option \"--bank-id\" needs a value\nTry \"fintrove --help\".\n", 2,
                    nullptr, nullptr},
        // The window has fields of its own; an option it would not see is refused.
        TTranscript{"option_for_the_window", Args({"--target", "YNAB", "checking.qif"}),
                    "fintrove: option \"--target\" is for conversions: name the output file "
                    "(ending in \".ofx\") or folder last\nTry \"fintrove --help\".\n",
                    2, nullptr, nullptr},
        // The stored "Get Memo from Name" off: an empty memo stays empty.
        TTranscript{"stored_row_options", Args({"checking.qif", "out.ofx"}),
                    "fintrove: 7 transactions in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", "[main]\ninstalled=45000\nmemopayeeduplicate=0\n"},
        // The window's stored options are the hidden window's; the command line's replace them.
        TTranscript{"stored_writer_options", Args({"bank.ofx", "card.ofx", "out.ofx"}),
                    "fintrove: 4 transactions in 2 accounts from 2 files written to out.ofx\n", 0,
                    "out.ofx", kStoredWriterOptions},
        TTranscript{
            "options_over_stored_ones",
            Args({"bank.ofx", "card.ofx", "out.ofx", "--target=Regular OFX", "--encoding",
                  "western", "--no-force-currency", "--currency=USD", "--bank-id", "122000661",
                  "--branch-id=", "--no-switch-payee-memo", "--memo-from-name"}),
            "fintrove: 4 transactions in 2 accounts from 2 files written to out.ofx\n", 0,
            "out.ofx", kStoredWriterOptions, "bank_and_card"},
        TTranscript{"pdf", Args({"--year", "2021", "statement-2.pdf", "out.ofx"}),
                    "fintrove: 3 transactions in 1 account from 1 file written to out.ofx\n", 0,
                    "out.ofx", nullptr},
        TTranscript{"unknown_pdf_library",
                    Args({"--pdf-library", "Foxy", "scanned.pdf", "out.ofx"}),
                    "fintrove: unknown PDF library \"Foxy\"; the PDF libraries are \"MuPDF\", "
                    "\"Poppler\" (or 0, 1)\nTry \"fintrove --help\".\n",
                    2, nullptr, nullptr},
        TTranscript{"window", Args({"checking.qif", "dmy.qif"}), kWindowMessage, 2, nullptr,
                    nullptr},
        TTranscript{"failed_hand_over", Args({"setup", "out.ofx"}), kWindowMessage, 2, nullptr,
                    nullptr}),
    [](const testing::TestParamInfo<TTranscript>& c) { return std::string(c.param.name); });

// Options read in the test's own process, with this year pinned: what each sets, or what is
// wrong with it.
struct TOptionCase {
    // The last part of the test's name, so it is made of letters and digits and appears once in
    // the table.
    const char* name;
    // Just the options under test. The test puts an input before them and an output after them.
    QStringList args;
    // Compared when the options are accepted. Rows that expect an error leave it empty, and the
    // test does not look at it then.
    const char* settings; // what Described gives
    // Empty, never null, when the options are accepted, as the test reads its first character. It
    // is the bare reason: the program's name and the hint to try --help, seen in the transcripts,
    // are not part of it. It may hold the year markers explained below.
    const char* error;
};

// The counterpart of the function above for this type: it makes a failure show the case's name.
void PrintTo(const TOptionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The settings an option can set, those set only, in a fixed order.
QString Described(const TCommandLineSettings& s)
{
    // The order of the lines below is the order of the text, whatever order the options came in:
    // "--year 2021 --pdf-library 0" gives "library 0, year 2021". A setting without a line here,
    // such as the currency, is not compared by the accepted cases, so a new option that is to be
    // tested needs one.
    QStringList parts;
    // Asks whether a value was given, not whether it differs from zero: library 0 is a choice like
    // any other and must show.
    if (s.PDFLibrary)
        parts << QStringLiteral("library %1").arg(*s.PDFLibrary);
    if (s.Year)
        parts << QStringLiteral("year %1").arg(*s.Year);
    // The number is printed in its shortest form, so "-12.50" on the command line is described as
    // -12.5.
    if (s.Balance)
        parts << QStringLiteral("balance %1").arg(*s.Balance);
    // The quotation marks make a branch set to nothing visible. "--branch-id=" has to differ from
    // no option at all, because it replaces a stored branch number.
    if (s.BranchID)
        parts << QStringLiteral("branch \"%1\"").arg(*s.BranchID);
    // There are three states: on, off, and not given, which adds nothing. An "off" has to show,
    // since it is what overrules a stored "on".
    if (s.StableIDs)
        parts << QStringLiteral("stable ids %1").arg(*s.StableIDs ? u"on" : u"off");
    if (s.MemoFromName)
        parts << QStringLiteral("memo from name %1").arg(*s.MemoFromName ? u"on" : u"off");
    // A list has no separate "not given" state, so an empty one stands for it. The ids are joined
    // in the order given, which is the order in which accounts receive them.
    if (!s.AccountIDs.isEmpty())
        parts << QStringLiteral("account ids %1").arg(s.AccountIDs.join(u','));
    // Each type is shown as the number the parser stored: "savings" gives 8 and "Liability" gives
    // 6, so case and the longer word are accepted.
    for (quint8 type : s.AccountTypes)
        parts << QStringLiteral("account type %1").arg(type);
    // Quoted so that the leading blank of the PasswordAsGiven case shows: the password must not be
    // trimmed.
    if (s.Password)
        parts << QStringLiteral("password \"%1\"").arg(*s.Password);
    if (s.TimeLimit)
        parts << QStringLiteral("time limit %1").arg(*s.TimeLimit);
    if (s.MemoryBudgetMiB)
        parts << QStringLiteral("memory budget %1 MiB").arg(*s.MemoryBudgetMiB);
    // Of the report levels just the two that an option asks for are named; the normal one adds
    // nothing.
    if (s.Report == TCommandLineSettings::TReport::Quiet)
        parts << QStringLiteral("quiet");
    if (s.Report == TCommandLineSettings::TReport::Verbose)
        parts << QStringLiteral("verbose");
    return parts.join(QStringLiteral(", "));
}

// Needs no folder and no program run: the cases call the parser directly, so the files they name
// need not exist.
class InputOptionTest : public testing::TestWithParam<TOptionCase> {};

// The year field offers 1900 to a hundred years from now: "{last}" in a case is that year,
// "{beyond}" the year after.
QString WithYearRange(QString text)
{
    // Taken from the clock the date recognition uses, so that the expected range moves with it.
    // With a clock year of 2025 the last year is 2125 and the one beyond it 2126.
    const int last = TDateContext::ClockYear() + 100;
    // The markers are replaced by name and not with QString::arg, because one case passes the text
    // "%1" as a year and expects it back unchanged in the message. A text without markers comes
    // back as it was.
    return text.replace(QStringLiteral("{last}"), QString::number(last))
        .replace(QStringLiteral("{beyond}"), QString::number(last + 1));
}

// Checks an accepted line and a refused one with the same steps: the message and the action are
// compared for both, the settings and the names just for an accepted one.
TEST_P(InputOptionTest, ReadsTheValueOrSaysWhatIsWrong)
{
    const TOptionCase& c = GetParam();
    // The markers are put into the arguments too: the year that is too far ahead is itself an
    // argument.
    QStringList args;
    for (const QString& arg : c.args)
        args << WithYearRange(arg);
    // The options stand between the two names, so an option that took one argument too many or too
    // few would show in the list of files checked below.
    const TCommandLine line = TCommandLine::Parse(Args({"a.pdf"}) + args + Args({"out.ofx"}));
    EXPECT_EQ(line.Error, WithYearRange(QString::fromUtf8(c.error)));
    // This Quiet is an action, a conversion without the window, and is expected of each accepted
    // line. It is not the report level of the same name that -q sets.
    EXPECT_EQ(line.Action,
              *c.error ? TCommandLine::TAction::UsageError : TCommandLine::TAction::Quiet);
    if (!*c.error) {
        EXPECT_EQ(Described(line.Settings), QString::fromUtf8(c.settings));
        // The options and their values are taken out, and the two names stay in their order.
        EXPECT_EQ(line.Files, Args({"a.pdf", "out.ofx"}));
    }
}

// Many refused values have an accepted neighbour that marks the limit: 0.001 is too fine for USD
// with its 2 decimals but is taken for KWD, a time limit of 0 is refused and 0.5 taken, a memory
// budget of 0 refused and 512 taken. A bank id of ten digits is one more than may be written. When
// a limit changes, both sides of it need a look.
INSTANTIATE_TEST_SUITE_P(
    Options, InputOptionTest,
    testing::Values(
        TOptionCase{"LibraryByName", Args({"--pdf-library", "Poppler"}), "library 1", ""},
        TOptionCase{"LibraryAnyCase", Args({"--pdf-library=mupdf"}), "library 0", ""},
        TOptionCase{"LibraryByNumber", Args({"--pdf-library", "1"}), "library 1", ""},
        TOptionCase{"LibraryOlderName", Args({"--pdf-library", "PDFium"}), "library 1", ""},
        TOptionCase{"LibraryNumberOutOfList", Args({"--pdf-library", "2"}), "",
                    "unknown PDF library \"2\"; the PDF libraries are \"MuPDF\", \"Poppler\" "
                    "(or 0, 1)"},
        TOptionCase{"Year", Args({"--year", "2021", "--pdf-library", "0"}), "library 0, year 2021",
                    ""},
        TOptionCase{"YearWithTwoDigits", Args({"--year", "21"}), "",
                    "the year \"21\" is not from 1900 to {last}"},
        TOptionCase{"YearTooFarAhead", Args({"--year={beyond}"}), "",
                    "the year \"{beyond}\" is not from 1900 to {last}"},
        TOptionCase{"YearLikeAPlaceholder", Args({"--year", "%1"}), "",
                    "the year \"%1\" is not from 1900 to {last}"},
        TOptionCase{"YearNotANumber", Args({"--year", "next"}), "",
                    "the year \"next\" is not from 1900 to {last}"},
        // A value is the next argument whatever it looks like.
        TOptionCase{"NegativeBalance", Args({"--balance", "-12.50"}), "balance -12.5", ""},
        TOptionCase{"BalanceWithAComma", Args({"--balance", "12,50"}), "",
                    "the balance \"12,50\" is not a number such as -1234.56"},
        // A balance the file would hold as another value.
        TOptionCase{"BalanceBeyondEveryAmount", Args({"--balance", "1e308"}), "",
                    "the balance 1e+308 cannot be written in USD (at most 2 "
                    "decimals and 999999999999.99; --currency names another currency)"},
        TOptionCase{"BalanceFinerThanCents", Args({"--balance", "0.001"}), "",
                    "the balance 0.001 cannot be written in USD (at most 2 decimals and "
                    "999999999999.99; --currency names another currency)"},
        TOptionCase{"BalanceInThousandths", Args({"--balance", "0.001", "--currency", "KWD"}),
                    "balance 0.001", ""},
        TOptionCase{"EmptyBranchOverAStoredOne", Args({"--branch-id="}), "branch \"\"", ""},
        TOptionCase{"LastSwitchCounts", Args({"--stable-ids", "--no-stable-ids"}), "stable ids off",
                    ""},
        TOptionCase{"MemoFromNameOff", Args({"--no-memo-from-name"}), "memo from name off", ""},
        TOptionCase{"AccountsInOrder",
                    Args({"--account-id", "A1", "--account-type", "savings", "--account-id=B2",
                          "--account-type", "Liability"}),
                    "account ids A1,B2, account type 8, account type 6", ""},
        TOptionCase{"AccountTypeUnknown", Args({"--account-type", "BROKERAGE"}), "",
                    "unknown account type \"BROKERAGE\"; the account types are \"CHEQUING\", "
                    "\"CREDITCARD\", \"CASH\", \"INVESTMENT\", \"ASSET\", \"LIABILITY\", "
                    "\"CREDITLINE\", \"SAVING\""},
        TOptionCase{"EmptyAccountID", Args({"--account-id", " "}), "", "the account id is empty"},
        // The checks the writer makes of every value, whatever gave it.
        TOptionCase{"AccountIDWithoutDigits", Args({"--account-id", "-"}), "",
                    "the account id \"-\" holds no letter or digit"},
        TOptionCase{"AccountIDWithHyphens", Args({"--account-id", "12-34"}), "account ids 12-34",
                    ""},
        TOptionCase{"BankIDOfMarkup", Args({"--bank-id", "<>"}), "",
                    "the bank id \"<>\" is not a number of 1 to 9 digits"},
        TOptionCase{"BankIDTooLong", Args({"--bank-id", "1234567890"}), "",
                    "the bank id \"1234567890\" is not a number of 1 to 9 digits"},
        TOptionCase{"PasswordAsGiven", Args({"--password", " pass word"}),
                    "password \" pass word\"", ""},
        TOptionCase{"TimeLimitInSeconds", Args({"--time-limit", "0.5"}), "time limit 0.5", ""},
        TOptionCase{"TimeLimitZero", Args({"--time-limit=0"}), "",
                    "the time limit \"0\" is not a number of seconds above 0"},
        TOptionCase{"TimeLimitNotANumber", Args({"--time-limit", "1m"}), "",
                    "the time limit \"1m\" is not a number of seconds above 0"},
        TOptionCase{"TimeLimitInfinite", Args({"--time-limit", "inf"}), "",
                    "the time limit \"inf\" is not a number of seconds above 0"},
        TOptionCase{"MemoryBudget", Args({"--memory-budget", "512"}), "memory budget 512 MiB", ""},
        TOptionCase{"MemoryBudgetOfNothing", Args({"--memory-budget=0"}), "",
                    "the memory budget \"0\" is not a whole number of MiB from 1"},
        TOptionCase{"MemoryBudgetWithAUnit", Args({"--memory-budget", "2G"}), "",
                    "the memory budget \"2G\" is not a whole number of MiB from 1"},
        TOptionCase{"ShortQuiet", Args({"-q"}), "quiet", ""},
        TOptionCase{"ShortOptionWithLongValueForm", Args({"-q=1"}), "", "unknown option \"-q=1\""}),
    [](const testing::TestParamInfo<TOptionCase>& c) { return std::string(c.param.name); });

} // namespace

// A batch writes the same files as converting its inputs one by one, though the conversions run
// side by side: statements of both day/month orders, PDFs of both libraries, and OFX and QIF
// files, where a state shared between conversions would show in another's output.
TEST(BatchCommandTest, WritesWhatSingleConversionsWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    // The names as they go on the command line. Those in the working folder are relative, and
    // their order is the order in which the batch must report.
    QStringList inputs;
    for (const QString& input : {kSourceDir + QStringLiteral("/samples/checking.qif"),
                                 kSourceDir + QStringLiteral("/samples/statement.pdf"),
                                 kSourceDir + QStringLiteral("/tests/app/data/card.ofx")}) {
        ASSERT_TRUE(QFile::copy(input, work.filePath(QFileInfo(input).fileName())));
        inputs.append(QFileInfo(input).fileName());
    }
    // Holds 05/03, which fits both orders, beside 13/03, which can be read with the day first
    // alone, as there is no month 13. A day order carried over from another conversion would
    // change the first date.
    WriteFileBytes(work.filePath(QStringLiteral("dmy.qif")),
                   "!Type:Bank\nD05/03/2025\nT-12.00\nPBakery\n^\nD13/03/2025\nT-4.00\n^\n");
    ASSERT_TRUE(
        PdfGenerator::Write(work.filePath(QStringLiteral("short.pdf")), {ShortStatement()}));
    // The base names must all differ, since each output is named after its input. Two alike would
    // overwrite each other in the single runs, while the batch would number the second.
    inputs << QStringLiteral("dmy.qif") << QStringLiteral("short.pdf");
    // These files are used where they are present. Otherwise the path is empty and the test goes
    // on with the five inputs above. They are read in place and not copied.
    if (const QString shared = TestEnvironment::SharedFixtures(); !shared.isEmpty()) {
        for (const QString& name :
             {QStringLiteral("/qif/jemmyw_ddmmyyyy.qif"), QStringLiteral("/ofx/br_bb_checking.ofx"),
              QStringLiteral("/ofx/us_fidelity_invest_seclist.ofx"),
              QStringLiteral("/pdf/in_synthetic_icici_sample_2024_2025.pdf"),
              QStringLiteral("/pdf/us_woodforest_biz_checking_template_2022.pdf")})
            inputs.append(shared + name);
    }
    // Both folders have to exist before the runs: one is part of the single outputs' paths, and
    // the other is the last argument that makes the run a batch.
    ASSERT_TRUE(work.mkdir(QStringLiteral("single")) && work.mkdir(QStringLiteral("batch")));

    // The second round writes to the same names as the first. That works because the program
    // replaces files it wrote itself, and it means each comparison has to be made before the next
    // round starts.
    for (const QString& library : {QStringLiteral("0"), QStringLiteral("1")}) {
        // The single runs and the batch get the same options, so a difference between their files
        // can come from nothing but the way they were run.
        const QStringList options = {QStringLiteral("--pdf-library"), library,
                                     QStringLiteral("--year"), QStringLiteral("2022")};
        QStringList expectedErr;
        for (const QString& input : inputs) {
            const QString output =
                QStringLiteral("single/%1.ofx").arg(QFileInfo(input).completeBaseName());
            TRun single = RunFintrove(options + QStringList{input, output}, dir.path());
            ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
            // The summary names the file written, which is the one part that may differ: "written
            // to single/dmy.ofx" becomes "written to batch/dmy.ofx". The change is made in place,
            // so the result above is not const.
            expectedErr.append(
                single.err.replace(QStringLiteral("single/"), QStringLiteral("batch/")));
        }
        // One process converts all the inputs, and the folder given last takes the place of an
        // output file.
        const TRun batch =
            RunFintrove(options + inputs + QStringList{QStringLiteral("batch")}, dir.path());
        EXPECT_EQ(batch.exitCode, 0);
        // One line per file, in the order given, whatever order they finish in.
        EXPECT_EQ(batch.err.toStdString(), expectedErr.join(QString()).toStdString());
        for (const QString& input : inputs) {
            const QString name = QFileInfo(input).completeBaseName() + QStringLiteral(".ofx");
            // Both files go through Stable first, which leaves them comparable although they come
            // from different runs.
            const QStringList batchLines =
                Stable(ReadFileBytes(work.filePath(QStringLiteral("batch/") + name))).split(u'\n');
            const QStringList singleLines =
                Stable(ReadFileBytes(work.filePath(QStringLiteral("single/") + name))).split(u'\n');
            // The first line that differs says more than two whole files.
            qsizetype line = 0;
            // Stops at the first line that differs or at the end of the shorter file.
            while (line < batchLines.size() && line < singleLines.size() &&
                   batchLines[line] == singleLines[line])
                ++line;
            // Holds when each line of the batch file was matched. Otherwise the message shows the
            // line, counted from 1, from both files; value() gives an empty text past the end, so
            // the shorter file needs no care here.
            EXPECT_EQ(batchLines.size(), line)
                << name.toStdString() << " with PDF library " << library.toStdString() << ", line "
                << line + 1 << ": " << batchLines.value(line).toStdString() << " instead of "
                << singleLines.value(line).toStdString();
            // Catches what the check above lets through, a batch file that is the beginning of a
            // longer one: with 10 lines against 12, all 10 match and the line count stops at 10,
            // but the sizes differ.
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
    // The folder has to be there for the last argument to stand for one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    // The damaged file comes first, so the test also shows that the conversion after it is still
    // made.
    const TRun run =
        RunFintrove(Args({"--strict", "damaged.qif", "checking.qif", "out"}), dir.path());
    // One file left out is enough for the status 1, though the other was written.
    EXPECT_EQ(run.exitCode, 1);
    // Each file of a batch is judged by itself, hence "1 file read" and not 2. The text stops
    // before the list of changes, which the transcript of the strict run compares in full.
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("fintrove: out/damaged.ofx not written: not every input was read as "
                       "written (--strict); 1 file read; 4 values changed in damaged.qif: ")))
        << run.err.toStdString();
    // The line end in front makes sure that this is a whole line of its own and the last one.
    EXPECT_TRUE(run.err.endsWith(
        QStringLiteral("\nfintrove: 7 transactions in 1 account from 1 file written to "
                       "out/checking.ofx\n")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/damaged.ofx"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("out/checking.ofx"))));
}

// A file that cannot be converted fails alone: the others are written and the status says so. A
// file named twice is converted once; another file of the same name gets a name of its own.
TEST(BatchCommandTest, OneFailureFailsTheRunButNotTheOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    ASSERT_TRUE(work.mkdir(QStringLiteral("out")) && work.mkdir(QStringLiteral("a")));
    // The two copies have the same contents but are two files, so both are converted. What makes a
    // repeated input is the file it leads to, not its contents.
    for (const char* name : {"checking.qif", "a/checking.qif"})
        ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                                work.filePath(QString::fromUtf8(name))));
    WriteFileBytes(work.filePath(QStringLiteral("error.ofx")), kBankErrorOFX);
    // Five inputs are named and four conversions follow. The failures stand first and last, with
    // the successes between them, so a run that stopped at the first failure would leave the
    // folder empty.
    const TRun run = RunFintrove(
        Args({"nothere.pdf", "checking.qif", "a/checking.qif", "checking.qif", "error.ofx", "out"}),
        dir.path());
    EXPECT_EQ(run.exitCode, 1);
    // The repeated name is told before the conversions, and the conversions then report in the
    // order given. The second file called checking.qif gets the number 2 after its base name. Each
    // failure names the output it would have written.
    EXPECT_EQ(run.err.toStdString(),
              "fintrove: checking.qif is named more than once; it is read once\n"
              "fintrove: out/nothere.ofx not written: no input file could be read; 0 files read; "
              "1 file skipped: nothere.pdf (no such file)\n"
              "fintrove: 7 transactions in 1 account from 1 file written to out/checking.ofx\n"
              "fintrove: 7 transactions in 1 account from 1 file written to out/checking-2.ofx\n"
              "fintrove: out/error.ofx not written: the inputs hold no transaction and no "
              "statement; 1 file read; error.ofx: The bank reported an error (code 2000): General "
              "error\n");
    // The failed conversions leave no empty file behind. The listing is sorted by name, and "-"
    // comes before ".", so the numbered file is first.
    EXPECT_EQ(QDir(work.filePath(QStringLiteral("out"))).entryList(QDir::Files),
              QStringList({QStringLiteral("checking-2.ofx"), QStringLiteral("checking.ofx")}));
}

// The conversions run side by side: an output named after one input must not replace another
// input that is still to be read, here an OFX file already in the output folder.
TEST(BatchCommandTest, NoOutputReplacesAnInput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    ASSERT_TRUE(work.mkdir(QStringLiteral("out")));
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                            work.filePath(QStringLiteral("checking.qif"))));
    // This copy plays two parts: it is the second input, and it holds the name that the first
    // input's output would get.
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/tests/app/data/card.ofx"),
                            work.filePath(QStringLiteral("out/checking.ofx"))));
    // Read before the run, to compare the input with afterwards.
    const QByteArray card = ReadFileBytes(work.filePath(QStringLiteral("out/checking.ofx")));
    const TRun run =
        RunFintrove(Args({"-q", "checking.qif", "out/checking.ofx", "out"}), dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFileBytes(work.filePath(QStringLiteral("out/checking.ofx"))), card);
    // The number of amounts tells which input an output came from. Seven is checking.qif, whose
    // own name was taken, so its output became number 2.
    EXPECT_EQ(ProgramRun::Values(ReadFileBytes(work.filePath(QStringLiteral("out/checking-2.ofx"))),
                                 QStringLiteral("<TRNAMT>"))
                  .size(),
              7);
    // The three amounts of the card statement. Its base name is "checking" as well; the plain name
    // belongs to the input and number 2 to the first output, which leaves number 3.
    EXPECT_EQ(ProgramRun::Values(ReadFileBytes(work.filePath(QStringLiteral("out/checking-3.ofx"))),
                                 QStringLiteral("<TRNAMT>"))
                  .size(),
              3);
}

// A name a file in the folder has is taken, unless this program wrote that file: a bank's
// statement, or a link leading nowhere, keeps its name and its contents, while running the
// same batch again replaces its own earlier outputs instead of adding new names.
TEST(BatchCommandTest, OnlyItsOwnEarlierOutputsAreReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    // The second folder is where the link will lead. It stays empty, and anything found in it was
    // written through the link.
    ASSERT_TRUE(work.mkdir(QStringLiteral("out")) && work.mkdir(QStringLiteral("elsewhere")));
    for (const char* name : {"jan.qif", "feb.qif"})
        ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                                work.filePath(QString::fromUtf8(name))));
    const QString bank = work.filePath(QStringLiteral("out/jan.ofx"));
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/tests/app/data/card.ofx"), bank));
    const QByteArray bankBytes = ReadFileBytes(bank);
    // The target is relative to the link's own folder, so it leads into the folder beside it, to a
    // file that does not exist. A plain test for existence follows the link and would call the
    // name free, and writing to it would create a file in that other folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere/evil.ofx"),
                            work.filePath(QStringLiteral("out/feb.ofx"))));
    // The first round finds the two foreign names taken and writes numbered files. The second
    // finds those numbered files too and must replace them, so a "jan-3.ofx" would be an error.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const TRun batch = RunFintrove(Args({"-q", "jan.qif", "feb.qif", "out"}), dir.path());
        // Writing under another name counts as success; the user learns of it from the message and
        // not from the status.
        EXPECT_EQ(batch.exitCode, 0);
        // Told however quiet: the conversion is not where the user may look for it.
        EXPECT_EQ(batch.err.toStdString(),
                  "fintrove: out/jan.ofx is kept, as fintrove did not write it (--force replaces "
                  "it); jan.qif is written to out/jan-2.ofx\n"
                  "fintrove: out/feb.ofx is kept, as fintrove did not write it (--force replaces "
                  "it); feb.qif is written to out/feb-2.ofx\n");
        EXPECT_EQ(ReadFileBytes(bank), bankBytes);
        // QDir::System is needed because QDir leaves out a link that leads nowhere without it. The
        // same four names are expected after both rounds.
        EXPECT_EQ(QDir(work.filePath(QStringLiteral("out")))
                      .entryList(QDir::Files | QDir::System, QDir::Name),
                  QStringList({QStringLiteral("feb-2.ofx"), QStringLiteral("feb.ofx"),
                               QStringLiteral("jan-2.ofx"), QStringLiteral("jan.ofx")}));
        // Nothing was written through the link.
        EXPECT_TRUE(QDir(work.filePath(QStringLiteral("elsewhere"))).isEmpty());
    }
    // Told to, it replaces the bank's file too.
    const TRun forced = RunFintrove(Args({"-q", "--force", "jan.qif", "out"}), dir.path());
    EXPECT_EQ(forced.exitCode, 0);
    // With --force no name is kept back, so there is nothing to tell and -q leaves standard error
    // empty.
    EXPECT_EQ(forced.err.toStdString(), "");
    // Seven amounts are those of jan.qif; the bank's statement had three.
    EXPECT_EQ(ProgramRun::Values(ReadFileBytes(bank), QStringLiteral("<TRNAMT>")).size(), 7);
}

// An OFX file not read as written converts with the reason told, and --strict writes nothing
// for it.
TEST(HostileInputCommandTest, WhatIsNotReadAsWrittenIsToldAndFailsStrict)
{
    const auto statement = [](const QByteArray& rows, const char* header = "CHARSET:1252\n",
                              const char* balance = "10.00") {
        return QByteArray("OFXHEADER:100\nDATA:OFXSGML\n") + header +
               "\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD\n<BANKACCTFROM><BANKID>1"
               "<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n" +
               rows + "</BANKTRANLIST><LEDGERBAL><BALAMT>" + balance +
               "</LEDGERBAL>\n</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    };
    // One transaction on one line, ended by a line break, so that each added row moves what
    // follows by one line.
    const auto row = [](const char* amount, const char* name = "Shop") {
        return QByteArray("<STMTTRN><DTPOSTED>20250105<TRNAMT>") + amount + "<NAME>" + name +
               "</STMTTRN>\n";
    };
    // Each entry is a file and the part of the message that must be told of it. They cover changed
    // amounts, an element given twice, attributes, statements within statements, rows outside a
    // statement, and encodings. For the stray byte the expected letter is written in UTF-8: 0xe9
    // is "é" in Windows-1252, and its UTF-8 form is the two bytes 0xc3 0xa9.
    const std::pair<QByteArray, const char*> cases[] = {
        {statement(row("100.00 CR")), "line 9: <TRNAMT> \"100.00 CR\" was read as 100.00"},
        {statement(row("-1") + "<STMTTRN><TRNAMT>-2<TRNAMT>-3<DTPOSTED>20250106</STMTTRN>\n"),
         "<TRNAMT> given again in one transaction (\"-3\" used, \"-2\" left out)"},
        {statement(row("-1"), "CHARSET:1252\n", "1,234.56"),
         "<BALAMT> \"1,234.56\" was read as 1234.56"},
        {statement("<STMTTRN id=\"7\"><DTPOSTED>20250105<TRNAMT>-1</STMTTRN>\n"),
         "read as <STMTTRN> (OFX elements have no attributes)"},
        {statement(row("-1") + "</BANKTRANLIST><CCSTMTRS><BANKTRANLIST>" + row("-2") +
                   "</BANKTRANLIST></CCSTMTRS><BANKTRANLIST>" + row("-3")),
         "<CCSTMTRS> opens within the <STMTRS> of line 6"},
        {statement(row("-1")).replace("</STMTRS>", "</STMTRS>" + row("-2")),
         "line 11: <STMTTRN> after the end of its statement (line 11), read into that statement"},
        {QByteArray("<OFX><SIGNONMSGSRSV1><SONRS>") + row("-9") + "</SONRS></SIGNONMSGSRSV1>" +
             statement(row("-1")).mid(statement(row("-1")).indexOf("<BANKMSGSRSV1>")),
         "line 1: <STMTTRN> outside any statement, not read"},
        {statement(row("-1", "Caf\xE9 \xC3\xA9t\xC3\xA9"), "ENCODING:UTF-8\nCHARSET:NONE\n"),
         "line 10: a byte is not UTF-8, read as Windows-1252 (the first, 0xe9, as \"\xC3\xA9\")"},
        {statement(row("-1", "\xC3\xA9t\xC3\xA9")),
         "line 3: the file names the encoding \"windows-1252\" but is written in UTF-8"},
    };
    // Each file is converted twice in a folder of its own, first as usual and then with --strict,
    // so the same flaw is shown to be told in one run and to stop the other.
    for (const auto& [bytes, note] : cases) {
        SCOPED_TRACE(note);
        QTemporaryDir dir;
        WriteFileBytes(dir.filePath(QStringLiteral("in.ofx")), bytes);
        const TRun lenient = RunFintrove(Args({"in.ofx", "out.ofx"}), dir.path());
        EXPECT_EQ(lenient.exitCode, 0);
        // Looks for the note within the message, as the counts around it differ from case to case.
        EXPECT_TRUE(lenient.err.contains(QString::fromUtf8(note))) << lenient.err.toStdString();
        // Writes to another name than the first run, so that a file found there could come from
        // this run alone.
        const TRun strict = RunFintrove(Args({"--strict", "in.ofx", "strict.ofx"}), dir.path());
        EXPECT_EQ(strict.exitCode, 1);
        EXPECT_TRUE(strict.err.contains(QStringLiteral("not every input was read as written")))
            << strict.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("strict.ofx"))));
    }
}

// Text from a file reaches the terminal with its control characters escaped, even when quiet: a
// status message cannot erase the summary line or set the window title.
TEST(HostileInputCommandTest, ControlCharactersFromAFileAreEscaped)
{
    QTemporaryDir dir;
    QByteArray bytes = kBankErrorOFX;
    // The bank's message is replaced by terminal commands: erase the line, go up a line, set the
    // window title.
    bytes.replace("General error", "\x1b[2K\x1b[1Aowned\x1b]0;owned\x07");
    // replace() does nothing when the text is not found. Without this check a change to the sample
    // file would leave no control character in it, and the test would pass without testing
    // anything.
    ASSERT_NE(bytes, kBankErrorOFX);
    WriteFileBytes(dir.filePath(QStringLiteral("error.ofx")), bytes);
    const TRun run = RunFintrove(Args({"-q", "error.ofx", "out.ofx"}), dir.path());
    // The doubled backslashes stand for one each: the program has to print the four visible
    // characters of "\x1b", not the byte itself.
    EXPECT_TRUE(run.err.contains(QStringLiteral("\\x1b[2K\\x1b[1Aowned\\x1b]0;owned\\x07")))
        << run.err.toStdString();
    // Counts as control characters those below 0x20, and the range from 0x7F up to but not
    // including 0xA0, which takes in DEL and the second control block. The line end is excepted
    // because each message ends with one. So 0x1B is found, and 0xA0 and the letters above it are
    // not.
    const auto control = [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\n') || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
    };
    EXPECT_TRUE(std::none_of(run.err.cbegin(), run.err.cend(), control)) << run.err.toStdString();
}

// A PDF that gives no transaction holds no statement, however far its recognition got: its
// conversion, alone or into a folder, writes nothing, fails, and names the file and why.
TEST(NoStatementCommandTest, APdfWithoutTransactionsWritesNothing)
{
    // Adds the heading row of a statement table to the page it is given and returns the page, so
    // that another row can be chained to it.
    const auto header = [](PdfGenerator::TPage page) {
        return page.Row(70, {{36, QStringLiteral("Date")},
                             {96, QStringLiteral("Description")},
                             {330, QStringLiteral("Withdrawals")},
                             {420, QStringLiteral("Deposits")},
                             {500, QStringLiteral("Balance")}});
    };
    // The name serves as the PDF's base name and, in the batch, as that of the output that must
    // not appear.
    struct TCase {
        const char* name;
        PdfGenerator::TPage page;
    };
    // Three pages that get further one after another: text without a table, a table heading
    // without rows, and a row with a date and a description but no amount. All three must end with
    // the same message.
    const TCase cases[] = {
        {"prose", PdfGenerator::TPage().Text(36, 70, QStringLiteral("Thank you for banking."))},
        {"header", header({})},
        // Its row is made in an account before it proves to hold no amount.
        {"rows",
         header({}).Row(90, {{36, QStringLiteral("01/05")}, {96, QStringLiteral("COFFEE HOUSE")}})},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir work(dir.path());
    // The runs share one settings folder of their own, inside the temporary folder.
    const QString config = work.filePath(QStringLiteral("config"));
    ASSERT_TRUE(work.mkdir(QStringLiteral("batch")));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = QString::fromUtf8(c.name) + QStringLiteral(".pdf");
        ASSERT_TRUE(PdfGenerator::Write(work.filePath(pdf), {c.page}));
        // The part of the message that is the same for both ways of running; the output's name is
        // put in front of it below. It suggests Poppler because no library was chosen and the PDF
        // is read with MuPDF then.
        const QString why =
            QStringLiteral("not written: the inputs hold no transaction and no statement; 1 file "
                           "read; %1: This PDF file holds text, but I could not find a transaction "
                           "table in it. Try reading it with the other PDF library, Poppler; if "
                           "that finds none either, please report the file so that its layout can "
                           "be learnt.\n")
                .arg(pdf);

        const TRun single =
            RunFintrove({QStringLiteral("-q"), pdf, QStringLiteral("out.ofx")}, dir.path(), config);
        EXPECT_EQ(single.exitCode, 1);
        // Compared in full although -q is given: a failed conversion has to say why.
        EXPECT_EQ(single.err.toStdString(),
                  (QStringLiteral("fintrove: out.ofx ") + why).toStdString());
        EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("out.ofx"))));

        const TRun batch =
            RunFintrove({QStringLiteral("-q"), pdf, QStringLiteral("batch")}, dir.path(), config);
        EXPECT_EQ(batch.exitCode, 1);
        // Both place markers are filled in one call, so that the message put in for the second is
        // not itself searched for markers.
        EXPECT_EQ(batch.err.toStdString(),
                  QStringLiteral("fintrove: batch/%1.ofx %2").arg(c.name, why).toStdString());
        // The folder is shared by the three cases, so it has to be empty after each of them.
        EXPECT_TRUE(QDir(work.filePath(QStringLiteral("batch"))).isEmpty());
    }
}
