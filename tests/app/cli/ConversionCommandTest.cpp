// SPDX-License-Identifier: AGPL-3.0-or-later
// The program converting from the command line, where a transcript cannot show what matters:
// inputs reached through links, references that must stay the same from run to run, the
// machine's locale, a password typed on a terminal, and the help against the manual page.
#include "app/cli/CommandLineOptions.h"

#include "PdfGenerator.h"
#include "ProgramRun.h"
#include "ShortStatement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <ostream>

namespace {

using ProgramRun::Args;
using ProgramRun::kSourceDir;
using ProgramRun::RunFintrove;
using ProgramRun::TRun;
using ProgramRun::Values;
using TestEnvironment::ReadFileBytes;
using TestEnvironment::WriteFileBytes;

class ConversionCommandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString ConfigHome() const { return Path(QStringLiteral("config")); }
    void StoreSettings(const QByteArray& settings) const
    {
        ASSERT_TRUE(QDir().mkpath(ConfigHome() + QStringLiteral("/Quarrymoss")));
        WriteFileBytes(ConfigHome() + QStringLiteral("/Quarrymoss/Fintrove.ini"), settings);
    }
    TRun Run(const QStringList& args, const QMap<QString, QString>& environment = {}) const
    {
        return RunFintrove(args, m_dir.path(), ConfigHome(), environment);
    }

    QTemporaryDir m_dir;
};

// An output that is an input by another name is refused before anything is read or written.
TEST_F(ConversionCommandTest, AnInputIsNeverTheOutputWhateverItsName)
{
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/tests/app/data/card.ofx"),
                            Path(QStringLiteral("card.ofx"))));
    const QByteArray card = ReadFileBytes(Path(QStringLiteral("card.ofx")));
    ASSERT_TRUE(QFile::link(QStringLiteral("card.ofx"), Path(QStringLiteral("link.ofx"))));
    ASSERT_EQ(::link(QFile::encodeName(Path(QStringLiteral("card.ofx"))).constData(),
                     QFile::encodeName(Path(QStringLiteral("hard.ofx"))).constData()),
              0);
    for (const QString& output : {QStringLiteral("link.ofx"), QStringLiteral("hard.ofx"),
                                  Path(QStringLiteral("card.ofx"))}) {
        SCOPED_TRACE(output.toStdString());
        const TRun run = Run({QStringLiteral("card.ofx"), output});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, QStringLiteral("fintrove: the output file %1 is the input card.ofx; an "
                                          "input is never overwritten, name another output "
                                          "file\nTry \"fintrove --help\".\n")
                               .arg(output));
        EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("card.ofx"))), card);
    }
    // Read once through the link, though named twice.
    const TRun twice = Run(Args({"card.ofx", "link.ofx", "out.ofx"}));
    EXPECT_EQ(twice.exitCode, 0);
    EXPECT_EQ(twice.err.toStdString(),
              "fintrove: link.ofx is the same file as card.ofx; it is read once\n"
              "fintrove: 3 transactions in 1 account from 1 file written to out.ofx\n");
}

// A PDF row whose amount does not read is left out of the file and named on standard error, and
// a strict conversion writes nothing.
TEST_F(ConversionCommandTest, RowsThatDoNotReadAreLeftOutAndNamed)
{
    PdfGenerator::TPage page = ShortStatement();
    page.Row(138, {{36, QStringLiteral("01/14")},
                   {96, QStringLiteral("PHARMACY")},
                   {330, QStringLiteral("1O.25")},
                   {500, QStringLiteral("2,027.25")}});
    ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("unread.pdf")), {page}));
    const TRun run = Run(Args({"--year", "2021", "unread.pdf", "out.ofx"}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.toStdString(),
              "fintrove: 3 transactions in 1 account from 1 file written to out.ofx; 1 value "
              "changed in unread.pdf: the row \"2021-01-14 PHARMACY\" is left unchecked (not "
              "converted): the amount \"1O.25\" does not read (0.00 is used)\n");
    EXPECT_EQ(Values(ReadFileBytes(Path(QStringLiteral("out.ofx"))), QStringLiteral("<TRNAMT>")),
              QStringList({"-12.50", "1250.00", "-200.00"}));
    EXPECT_EQ(Run(Args({"--strict", "--year", "2021", "unread.pdf", "strict.ofx"})).exitCode, 1);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("strict.ofx"))));
}

// The file named last may be a statement the user meant to read: unless told to, a conversion
// replaces only a file it wrote itself (or one holding nothing), so that converting again into
// the same file stays as easy as the first time.
TEST_F(ConversionCommandTest, OnlyItsOwnFileIsReplacedUnlessForced)
{
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/samples/checking.qif"),
                            Path(QStringLiteral("jan.qif"))));
    ASSERT_TRUE(QFile::copy(kSourceDir + QStringLiteral("/tests/app/data/card.ofx"),
                            Path(QStringLiteral("feb.ofx"))));
    const QByteArray statement = ReadFileBytes(Path(QStringLiteral("feb.ofx")));
    const auto written = [&](const QString& name) {
        return Values(ReadFileBytes(Path(name)), QStringLiteral("<TRNAMT>")).size();
    };
    EXPECT_EQ(Run(Args({"-q", "jan.qif", "feb.ofx"})).exitCode, 1);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("feb.ofx"))), statement);

    WriteFileBytes(Path(QStringLiteral("empty.ofx")), "");
    for (const char* output : {"out.ofx", "out.ofx", "empty.ofx"}) {
        const TRun run = Run(Args({"-q", "jan.qif", output}));
        EXPECT_EQ(run.exitCode, 0) << output << ": " << run.err.toStdString();
        EXPECT_EQ(written(QString::fromUtf8(output)), 7) << output;
    }
    // Its own output in another encoding and for another target is its own too.
    EXPECT_EQ(Run(Args({"-q", "--encoding", "Unicode", "--target", "Dom\u00ednio Cont\u00e1bil",
                        "jan.qif", "out.ofx"}))
                  .exitCode,
              0);
    EXPECT_EQ(Run(Args({"-q", "--target", "PeachTree", "jan.qif", "out.ofx"})).exitCode, 0);
    EXPECT_EQ(written(QStringLiteral("out.ofx")), 7);

    const TRun forced = Run(Args({"-q", "--force", "jan.qif", "feb.ofx"}));
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(written(QStringLiteral("feb.ofx")), 7);
}

// Two statements of one account that overlap, with two equal coffees on one day and two checks
// told apart only by their numbers.
const char kJanuary[] = "!Type:Bank\n"
                        "D01/15/2025\nT-3.50\nPCoffee\n^\n"
                        "D01/15/2025\nT-3.50\nPCoffee\n^\n"
                        "D01/15/2025\nT-20.00\nN101\nPCity Water\n^\n"
                        "D01/15/2025\nT-20.00\nN102\nPCity Water\n^\n"
                        "D01/20/2025\nT-9.00\nPBooks\n^\n";
const char kLateJanuary[] = "!Type:Bank\n"
                            "D01/15/2025\nT-3.50\nPCoffee\n^\n"
                            "D01/15/2025\nT-3.50\nPCoffee\n^\n"
                            "D01/15/2025\nT-20.00\nN102\nPCity Water\n^\n"
                            "D01/25/2025\nT-5.00\nPLunch\n^\n";

// References made from the transactions: an overlapping statement gives the transactions it
// shares the references they had, so an importer skips them; identical rows still get
// references of their own, or an importer would drop one.
TEST_F(ConversionCommandTest, StableIDsRepeatForTheSameTransactionsOnly)
{
    WriteFileBytes(Path(QStringLiteral("january.qif")), kJanuary);
    WriteFileBytes(Path(QStringLiteral("late.qif")), kLateJanuary);
    const auto references = [this](const QStringList& args,
                                   const QMap<QString, QString>& environment = {}) {
        const TRun run = Run(args + Args({"out.ofx"}), environment);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return Values(ReadFileBytes(Path(QStringLiteral("out.ofx"))), QStringLiteral("<FITID>"));
    };
    const QStringList january = references(Args({"--stable-ids", "january.qif"}));
    ASSERT_EQ(january.size(), 5);
    EXPECT_EQ(QSet<QString>(january.begin(), january.end()).size(), 5)
        << january.join(u' ').toStdString();

    // Another conversion, in another time zone, on another target: the same references.
    EXPECT_EQ(references(Args({"--stable-ids", "--target", "Xero", "january.qif"}),
                         {{QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo")}}),
              january);
    // Stored as the window's check box, the option applies too.
    StoreSettings("[main]\ninstalled=45000\ndeterministicreference=1\n");
    const QStringList late = references(Args({"late.qif"}));
    ASSERT_EQ(late.size(), 4);
    EXPECT_EQ(late.mid(0, 2), january.mid(0, 2)); // both coffees
    EXPECT_EQ(late.at(2), january.at(3));         // check 102, without check 101 before it
    EXPECT_FALSE(january.contains(late.at(3)));
    // And the option given turns it off for the run.
    EXPECT_FALSE(references(Args({"--no-stable-ids", "late.qif"})).contains(late.at(0)));
}

struct TDateOrderCase {
    const char* name;
    const char* settings; // stored, or none
    QStringList args;
    const char* posted;
};

void PrintTo(const TDateOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateOrderCommandTest : public ConversionCommandTest,
                             public testing::WithParamInterface<TDateOrderCase> {};

// "01/05/2021" under the C locale, where the machine names no date order: the option, else the
// stored order, else month first as the window's default; never the locale.
TEST_P(DateOrderCommandTest, TheOptionThenTheStoredOrderThenMonthFirst)
{
    const TDateOrderCase& c = GetParam();
    WriteFileBytes(Path(QStringLiteral("in.qif")), "!Type:Bank\nD01/05/2021\nT-1.00\nPShop\n^\n");
    if (c.settings)
        StoreSettings(c.settings);
    const TRun run = Run(c.args + Args({"in.qif", "out.ofx"}),
                         {{QStringLiteral("LC_ALL"), QStringLiteral("C")}});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Values(ReadFileBytes(Path(QStringLiteral("out.ofx"))), QStringLiteral("<DTPOSTED>")),
              QStringList{QString::fromUtf8(c.posted)});
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DateOrderCommandTest,
    testing::Values(TDateOrderCase{"NothingStored", nullptr, {}, "20210105130000.000[0]"},
                    TDateOrderCase{"Stored",
                                   "[main]\ninstalled=45000\ninputdateformat=D/M/Y\n",
                                   {},
                                   "20210501130000.000[0]"},
                    TDateOrderCase{"OptionOverStored",
                                   "[main]\ninstalled=45000\ninputdateformat=D/M/Y\n",
                                   Args({"--date-order=m/d/y"}), "20210105130000.000[0]"},
                    TDateOrderCase{"Option", nullptr, Args({"--date-order", "D/M/Y"}),
                                   "20210501130000.000[0]"}),
    [](const testing::TestParamInfo<TDateOrderCase>& c) { return std::string(c.param.name); });

// A protected statement: the password given, a wrong one, none with nobody to ask.
TEST_F(ConversionCommandTest, AProtectedStatementNeedsItsPassword)
{
    ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("plain.pdf")), {ShortStatement()}));
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(PdfGenerator::Encrypt(Path(QStringLiteral("plain.pdf")),
                                      Path(QStringLiteral("locked.pdf")), QStringLiteral("pw")));
    const TRun right = Run(Args({"locked.pdf", "--password", "pw", "--year", "2021", "out.ofx"}));
    EXPECT_EQ(right.exitCode, 0);
    EXPECT_EQ(right.err.toStdString(),
              "fintrove: 3 transactions in 1 account from 1 file written to out.ofx\n");
    for (const QStringList& args :
         {Args({"locked.pdf", "--password=nope", "out2.ofx"}), Args({"locked.pdf", "out2.ofx"})}) {
        const TRun run = Run(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("fintrove: out2.ofx not written: no input "
                                                      "file could be read; 0 files read; 1 file "
                                                      "skipped: locked.pdf (The PDF ")))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out2.ofx"))));
    }
}

// A statement that keeps the PDF library busy past the time limit (the option, else the stored
// one) is reported as not read, and the batch converts the others.
TEST_F(ConversionCommandTest, AStatementPastTheTimeLimitIsSkippedAndTheOthersConverted)
{
    ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("short.pdf")), {ShortStatement()}));
    WriteFileBytes(Path(QStringLiteral("slow.pdf")), PdfGenerator::NestedForms(5, 12));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    const QString skipped =
        QStringLiteral("fintrove: out/slow.ofx not written: no input file could be read; 0 files "
                       "read; 1 file skipped: slow.pdf (Reading it took longer than 0.5 s with "
                       "Poppler; try the other PDF library (MuPDF), or raise the time limit "
                       "(--time-limit).)\n");
    const QString written =
        QStringLiteral("fintrove: 3 transactions in 1 account from 1 file written to "
                       "out/short.ofx\n");
    const struct {
        const char* name;
        QByteArray stored;
        QStringList args;
    } cases[] = {
        {"option", "[main]\ninstalled=45000\ntimelimit=600\n", Args({"--time-limit", "0.5"})},
        {"stored", "[main]\ninstalled=45000\ntimelimit=0.5\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSettings(c.stored);
        const TRun run = Run(c.args + Args({"--pdf-library", "Poppler", "--year", "2021",
                                            "slow.pdf", "short.pdf", "out"}));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.toStdString(), (skipped + written).toStdString());
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out/slow.ofx"))));
        ASSERT_TRUE(QFile::remove(Path(QStringLiteral("out/short.ofx"))));
    }
}

// A terminal on standard input: the password is asked for, and what is typed is not shown.
TEST_F(ConversionCommandTest, ThePasswordIsAskedOnATerminalWithoutEcho)
{
    ASSERT_TRUE(PdfGenerator::Write(Path(QStringLiteral("plain.pdf")), {ShortStatement()}));
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(PdfGenerator::Encrypt(Path(QStringLiteral("plain.pdf")),
                                      Path(QStringLiteral("locked.pdf")), QStringLiteral("pw")));
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // Opened here without becoming anybody's controlling terminal: a test run without one (as
    // ctest runs it) would otherwise take it, and be hung up when it closes.
    const int typist = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(typist, 0);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_dir.path());
    process.setChildProcessModifier([typist] { ::dup2(typist, STDIN_FILENO); });
    process.start(QStringLiteral(FINTROVE_BINARY_DIR "/fintrove"),
                  Args({"--year", "2021", "locked.pdf", "out.ofx"}));
    ::close(typist);
    QString err;
    // Each answer is typed once its question is there: the terminal drops what was typed before.
    const auto answer = [&](const QString& question, const QByteArray& typed) {
        while (!err.contains(question) && process.waitForReadyRead(20000))
            err += QString::fromUtf8(process.readAllStandardError());
        ASSERT_TRUE(err.contains(question)) << err.toStdString();
        err.clear();
        ASSERT_EQ(::write(terminal, typed.constData(), size_t(typed.size())), typed.size());
    };
    process.setReadChannel(QProcess::StandardError);
    answer(QStringLiteral("Password for locked.pdf: "), "nope\n");
    answer(QStringLiteral("fintrove: locked.pdf: The PDF password is not correct.\nPassword for "
                          "locked.pdf: "),
           "pw\n");
    ASSERT_TRUE(process.waitForFinished(60000));
    err += QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(err.toStdString(),
              "fintrove: 3 transactions in 1 account from 1 file written to out.ofx\n");
    // What the terminal showed: line ends, never the password.
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    char shown[256];
    const ssize_t n = ::read(terminal, shown, sizeof shown);
    const QByteArray echoed(shown, n > 0 ? int(n) : 0);
    EXPECT_FALSE(echoed.contains("pw")) << echoed.toStdString();
    ::close(terminal);
}

// The option names a text shows, such as "--target" and "-q"; "--" alone is none.
QSet<QString> OptionNames(QString text)
{
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    QSet<QString> names;
    const QRegularExpression option(QStringLiteral("(?<![\\w-])(--[a-z][a-z-]*|-[a-z])\\b"));
    for (auto match = option.globalMatch(text); match.hasNext();)
        names.insert(match.next().captured(1));
    return names;
}

// What --help lists, what the manual page lists and what the program takes are the same options.
TEST(ManualPageTest, ListsTheOptionsTheHelpLists)
{
    const TRun help = RunFintrove({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const QStringList names = TCommandLineOptions::Names();
    const QSet<QString> taken(names.cbegin(), names.cend());
    const QString manual =
        QString::fromUtf8(ReadFileBytes(kSourceDir + QStringLiteral("/data/fintrove.1")));
    ASSERT_FALSE(manual.isEmpty());
    EXPECT_EQ(OptionNames(help.out), taken);
    EXPECT_EQ(OptionNames(manual), taken);
    for (const char* section :
         {".SH SYNOPSIS", ".SH OPTIONS", ".SH EXIT STATUS", ".SH FILES", ".SH EXAMPLES"})
        EXPECT_TRUE(manual.contains(QString::fromUtf8(section))) << section;
}

} // namespace
