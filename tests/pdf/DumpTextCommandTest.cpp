// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs the fintrove program as a separate process with --dump-text and checks what it prints and
// how it exits. The fixture writes a small statement and a fake PDF into a temporary directory
// once per suite, and the tests pass those paths on the command line. RunFintrove gathers exit
// code, output and error text into one TRun, so a test can check that results and messages go to
// the right stream.
struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

TRun RunFintrove(const QStringList& args)
{
    QProcess process;
    // The arguments go to the program as a list, without a shell, so paths with spaces need no
    // quoting.
    process.start(QStringLiteral(FINTROVE_BINARY_DIR "/fintrove"), args);
    process.waitForFinished(60000);
    // The braces fill TRun in the order of its members. Output and error text have the same type,
    // so swapping them here or in the struct would compile and mix them up.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The directory is static because the suite's set-up and tear-down are static. DumpTextFailureTest
// inherits them and runs as a suite of its own, so it gets its own freshly written files.
class DumpTextCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        PdfGenerator::TPage page;
        page.Row(70, {{36, QStringLiteral("Date")}, {96, QStringLiteral("Description")}})
            .Row(90, {{36, QStringLiteral("01/05")},
                      {96, QStringLiteral("COFFEE HOUSE")},
                      {330, QStringLiteral("12.50")}});
        ASSERT_TRUE(PdfGenerator::Write(File("statement.pdf"), {page}));
        // Plain text under a PDF name, for the case where the file exists but cannot be read as a
        // PDF. The QFile closes at the end of this function, before a test opens the path.
        QFile notes(File("notes.pdf"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("Date,Description,Amount\n");
    }
    // Destroying the QTemporaryDir also removes the folder and its files.
    static void TearDownTestSuite() { dir.reset(); }
    static QString File(const char* name) { return dir->filePath(QString::fromUtf8(name)); }
    static std::unique_ptr<QTemporaryDir> dir;
};

std::unique_ptr<QTemporaryDir> DumpTextCommandTest::dir;

TEST_F(DumpTextCommandTest, PrintsPagesLinesAndWordsTheSameEveryRun)
{
    for (const char* library : {"0", "1"}) {
        SCOPED_TRACE(library);
        const QStringList args{QStringLiteral("--dump-text"), File("statement.pdf"),
                               QStringLiteral("--pdf-library"), QString::fromUtf8(library)};
        const TRun run = RunFintrove(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("bank code 0, statement type 0\n"
                                                      "page 1: width 2550, height 3300\n"
                                                      "  line 1: top ")))
            << run.out.toStdString();
        const QString texts = run.out.mid(run.out.indexOf(QStringLiteral("  texts:\n")));
        QStringList values;
        // The first line is the "texts:" heading and is skipped. From the others, what stands up
        // to "]" and the blank after it is cut off, leaving for example: date "01/05". This way
        // the same expected list serves both libraries, wherever they place the words.
        for (const QString& line : texts.split(u'\n', Qt::SkipEmptyParts).mid(1))
            values << line.mid(line.indexOf(u']') + 2);
        EXPECT_EQ(
            values,
            QStringList({QStringLiteral("text \"Date\""), QStringLiteral("text \"Description\""),
                         QStringLiteral("date \"01/05\""), QStringLiteral("text \"COFFEE HOUSE\""),
                         QStringLiteral("number \"12.50\"")}));
        // A second run with the same arguments has to give the same output to the last character,
        // including the part cut off above.
        EXPECT_EQ(RunFintrove(args).out, run.out);
    }
}

// The cases are built before the suite's set-up has made the directory, so they cannot hold real
// paths and carry placeholders instead. "{}" becomes the statement's path and "{dir}" the
// directory; in err only "{dir}" is replaced.
struct TFailureCase {
    const char* name;
    QStringList args; // "{}" stands for the test statement
    const char* err;
    int exitCode;
};

void PrintTo(const TFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class DumpTextFailureTest : public DumpTextCommandTest,
                            public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(DumpTextFailureTest, SaysWhatIsWrong)
{
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("{}"), File("statement.pdf"));
    args.replaceInStrings(QStringLiteral("{dir}"), dir->path());
    QString expected = QString::fromUtf8(GetParam().err);
    expected.replace(QStringLiteral("{dir}"), dir->path());
    const TRun run = RunFintrove(args);
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // On failure the standard output stays empty, so a script reading it never mistakes a message
    // for dumped text.
    EXPECT_EQ(run.out, QString());
}

// Exit code 1 goes with a file that cannot be read, 2 with a wrong command line, where the message
// also ends with the hint to --help. A folder is reported just like a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, DumpTextFailureTest,
    ::testing::Values(
        TFailureCase{"MissingFile",
                     {"--dump-text", "{dir}/missing.pdf"},
                     "fintrove: {dir}/missing.pdf: no such file\n",
                     1},
        TFailureCase{"Folder", {"--dump-text", "{dir}"}, "fintrove: {dir}: no such file\n", 1},
        TFailureCase{"NotAPdf",
                     {"--dump-text", "{dir}/notes.pdf"},
                     "fintrove: {dir}/notes.pdf: The file is not a readable PDF document.\n",
                     1},
        TFailureCase{"NoFileNamed",
                     {"--dump-text"},
                     "fintrove: --dump-text needs a PDF file\nTry \"fintrove --help\".\n",
                     2},
        TFailureCase{"UnknownLibrary",
                     {"--dump-text", "{}", "--pdf-library", "Foxy"},
                     "fintrove: --pdf-library needs MuPDF, Poppler, 0 or 1\n"
                     "Try \"fintrove --help\".\n",
                     2},
        TFailureCase{"StrayArgument",
                     {"--dump-text", "{}", "extra"},
                     "fintrove: unexpected argument 'extra'\nTry \"fintrove --help\".\n",
                     2}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DumpTextCommandTest, ProtectedFileNeedsThePassword)
{
    // Encrypting needs an outside tool; without it the test ends here, before a locked file is
    // asked for.
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(
        PdfGenerator::Encrypt(File("statement.pdf"), File("locked.pdf"), QStringLiteral("pw")));
    for (const char* library : {"0", "1"}) {
        SCOPED_TRACE(library);
        const QStringList base{QStringLiteral("--dump-text"), File("locked.pdf"),
                               QStringLiteral("--pdf-library"), QString::fromUtf8(library)};
        // A missing password and a wrong one both exit with 1, so the message is what tells them
        // apart. The right one must bring out the same text as the unprotected statement.
        const TRun locked = RunFintrove(base);
        EXPECT_EQ(locked.exitCode, 1);
        EXPECT_EQ(locked.err,
                  QStringLiteral("fintrove: %1: The PDF file is protected by a password.\n")
                      .arg(File("locked.pdf")));
        const TRun wrong =
            RunFintrove(base + QStringList{QStringLiteral("--password"), QStringLiteral("no")});
        EXPECT_EQ(wrong.exitCode, 1);
        EXPECT_TRUE(wrong.err.endsWith(QStringLiteral(": The PDF password is not correct.\n")));
        const TRun right =
            RunFintrove(base + QStringList{QStringLiteral("--password"), QStringLiteral("pw")});
        EXPECT_EQ(right.exitCode, 0);
        EXPECT_TRUE(right.out.contains(QStringLiteral("text \"COFFEE HOUSE\"")));
    }
}

} // namespace
