// SPDX-License-Identifier: AGPL-3.0-or-later
// One statement file read into a given workspace with the options of its conversion: which reader
// each kind of file reaches, and what the options carry into the read.
#include "app/workflow/StatementReader.h"

#include "PdfGenerator.h"
#include "ShortStatement.h"
#include "app/workflow/InputFormats.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "recognition/DateContext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <optional>
#include <ostream>

namespace {

using TestEnvironment::WriteFileBytes;

// Statements kept in the source tree: three card transactions in OFX, six checking ones in QIF.
const QString kCardOFX = QStringLiteral(FINTROVE_SOURCE_DIR "/tests/app/data/card.ofx");
// The tests count on the number of transactions in these two files, so adding one to either
// changes what is expected here.
const QString kChecking = QStringLiteral(FINTROVE_SOURCE_DIR "/samples/checking.qif");

// The file's content comes from the source and its kind from the name it is copied under, so the
// same OFX text can be tried under several extensions.
struct TKindCase {
    const char* name;
    QString source; // copied under `name`
    TInputReader reader;
    int transactions;
};

void PrintTo(const TKindCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatementKindTest : public testing::TestWithParam<TKindCase> {};

// OFC, ASO and QMTF files reach the reader that reads them, like their better-known kin.
TEST_P(StatementKindTest, TheFileReachesTheReaderOfItsKind)
{
    const TKindCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    ASSERT_TRUE(QFile::copy(c.source, path));
    TWorkspace workspace;
    // The options refer to this context and do not own it, so it is declared before them and has
    // to outlive the read.
    TDateContext dates(2024);
    const TLoadReport report = TStatementReader::Read(path, workspace, TReadOptions(dates));
    EXPECT_EQ(report.FileName, path);
    // Format is a pointer, and the next check dereferences it, so a file of no known kind must
    // stop the test here.
    ASSERT_NE(report.Format, nullptr);
    EXPECT_EQ(report.Format->Reader, c.reader);
    EXPECT_TRUE(report.Read);
    EXPECT_EQ(report.Problem, QString());
    EXPECT_EQ(report.Transactions, c.transactions);
    EXPECT_EQ(workspace.Transactions().size(), size_t(c.transactions));
}

// "card.ASO" is in capitals, so the extension must be recognised whatever its case.
INSTANTIATE_TEST_SUITE_P(Kinds, StatementKindTest,
                         testing::Values(TKindCase{"card.ofc", kCardOFX, TInputReader::OFX, 3},
                                         TKindCase{"card.ASO", kCardOFX, TInputReader::OFX, 3},
                                         TKindCase{"checks.qmtf", kChecking, TInputReader::QIF,
                                                   6}));

class StatementReaderTest : public testing::Test {
protected:
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        WriteFileBytes(path, bytes);
        return path;
    }

    // One workspace and one date context serve all the reads of a test, so transactions add up
    // from file to file until the workspace is cleared.
    QTemporaryDir m_dir;
    TWorkspace m_workspace;
    TDateContext m_dates{2024};
};

// The context is the conversion's own object: what a file proves stays in it for the next file.
TEST_F(StatementReaderTest, TheReadLeavesWhatTheFileProvedInTheConversionsDateContext)
{
    TReadOptions options(m_dates);
    // The order is only a starting preference. The second file below contradicts it, and what a
    // file proves must win.
    options.DateOrder = QStringLiteral("M/D/Y");
    TStatementReader::Read(kChecking, m_workspace, options);
    // The first file is read in the order that was asked for, so nothing read so far is in
    // question.
    EXPECT_FALSE(m_dates.RescanNeeded());
    // In "13/02/2018" the 13 can be no month, so this one date proves day/month.
    const TLoadReport report = TStatementReader::Read(
        Write("b.qif", "!Type:Bank\nD13/02/2018\nT-2\n^\n"), m_workspace, options);
    EXPECT_EQ(report.Transactions, 1);
    // The six checking transactions and the one just read, while the report above counts the new
    // file alone.
    EXPECT_EQ(m_workspace.Transactions().size(), 7u);
    EXPECT_EQ(m_dates.ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    // The first file was read as month/day before the proof came, so the context now says its
    // dates need another look.
    EXPECT_TRUE(m_dates.RescanNeeded());
}

TEST_F(StatementReaderTest, QIFAccountsTakeTheCurrencyAndUnreadableDatesToday)
{
    TReadOptions options(m_dates);
    options.Currency = QStringLiteral("EUR");
    // The half is noon. The date is expected back as 45000.5, so the value must be used as given
    // and not cut to a whole day.
    options.Today = 45000.5;
    // "soon" reads as no date in any order, and the file names neither a currency nor an account,
    // so both checked values can come only from the options.
    TStatementReader::Read(Write("a.qif", "!Type:Bank\nDsoon\nT-1\n^\n"), m_workspace, options);
    ASSERT_EQ(m_workspace.Transactions().size(), 1u);
    EXPECT_EQ(m_workspace.Transactions().front()->Date(), 45000.5);
    EXPECT_EQ(m_workspace.Transactions().front()->Account()->Currency(), QStringLiteral("EUR"));
}

TEST_F(StatementReaderTest, ProgressReachesTheCallbacksOfEachKind)
{
    int readerCalls = 0;
    int pdfCalls = 0;
    TReadOptions options(m_dates);
    // Counts the call and returns true in one expression, as the count is above 0 from the first
    // call on.
    options.Progress = [&](int, int) { return ++readerCalls > 0; };
    options.PDFProgress = [&](int, const QString&) { ++pdfCalls; };
    TStatementReader::Read(kChecking, m_workspace, options);
    // Kept so that the calls of the OFX read can be told from those of the QIF read, which share
    // the counter.
    const int afterQIF = readerCalls;
    EXPECT_GT(afterQIF, 0);
    TStatementReader::Read(kCardOFX, m_workspace, options);
    EXPECT_GT(readerCalls, afterQIF);
    // Checked before the PDF is read: the other two kinds must not touch the PDF callback.
    EXPECT_EQ(pdfCalls, 0);
    const QString pdf = m_dir.filePath(QStringLiteral("s.pdf"));
    ASSERT_TRUE(PdfGenerator::Write(pdf, {ShortStatement()}));
    TStatementReader::Read(pdf, m_workspace, options);
    EXPECT_GT(pdfCalls, 0);
}

// A stop that comes once the pages are extracted ends the recognition too: the statement gives
// nothing and is reported as not read.
TEST_F(StatementReaderTest, AStopDuringTheRecognitionLeavesThePDFUnread)
{
    const QString pdf = m_dir.filePath(QStringLiteral("s.pdf"));
    ASSERT_TRUE(PdfGenerator::Write(pdf, {ShortStatement()}));
    TReadOptions options(m_dates);
    // Shows first that the same file gives three transactions when nothing stops it, so the zero
    // below is due to the stop.
    ASSERT_EQ(TStatementReader::Read(pdf, m_workspace, options).Transactions, 3);
    // Takes out the three transactions of the first read, as the last check wants an empty
    // workspace.
    m_workspace.Clear();
    bool extracted = false;
    // The flag turns true once the pages are handed over, and the stop is answered from it. The
    // extraction therefore runs to its end, and the first request that is granted falls in the
    // recognition. Both lambdas hold a reference to the local flag, which outlives the read.
    options.PDFPages = [&extracted](const TPageList&) { extracted = true; };
    options.StopRequested = [&extracted] { return extracted; };
    const TLoadReport report = TStatementReader::Read(pdf, m_workspace, options);
    EXPECT_FALSE(report.Read);
    EXPECT_EQ(report.Transactions, 0);
    EXPECT_EQ(report.Problem, PDFExtractorMessages::Stopped());
    EXPECT_TRUE(m_workspace.Transactions().empty());
}

struct TPasswordCase {
    const char* name;
    // A value makes the test install a callback that gives it, right or wrong. Without one the
    // callback stays unset, which has to lead to a different message than a wrong password.
    std::optional<QString> password; // none: nobody to ask
    bool read;
    int transactions;
    const char* problem;
};

void PrintTo(const TPasswordCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each test gets a pair of a password case and a library index, which makes six tests from three
// cases and two libraries.
class PDFPasswordTest : public testing::TestWithParam<std::tuple<TPasswordCase, int>> {};

TEST_P(PDFPasswordTest, AProtectedStatementOpensWithItsPassword)
{
    const auto& [c, library] = GetParam();
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    ASSERT_TRUE(PdfGenerator::Write(plain, {ShortStatement()}));
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(PdfGenerator::Encrypt(plain, locked, QStringLiteral("pw")));
    TWorkspace workspace;
    TDateContext dates(2024);
    TReadOptions options(dates);
    options.PDFLibrary = library;
    if (c.password) {
        // The password goes back through the reference and the result says that one was given.
        // Capturing the structured binding c needs C++20.
        options.PDFPassword = [&c](const QString&, QString& password) {
            password = *c.password;
            return true;
        };
    }
    const TLoadReport report = TStatementReader::Read(locked, workspace, options);
    EXPECT_EQ(report.Read, c.read);
    EXPECT_EQ(report.Transactions, c.transactions);
    EXPECT_EQ(report.Problem, QString::fromUtf8(c.problem));
    // A file that stays locked must leave nothing behind in the workspace, and an opened one gives
    // the same three transactions as the plain file.
    EXPECT_EQ(workspace.Transactions().size(), size_t(c.transactions));
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, PDFPasswordTest,
    testing::Combine(testing::Values(TPasswordCase{"Right", QStringLiteral("pw"), true, 3, ""},
                                     TPasswordCase{"Wrong", QStringLiteral("nope"), false, 0,
                                                   "The PDF password is not correct."},
                                     TPasswordCase{"NobodyToAsk", std::nullopt, false, 0,
                                                   "The PDF file is protected by a password."}),
                     testing::Values(0, 1)),
    [](const auto& c) {
        // Joins both halves of the pair, as in "RightMuPDF", because the case name alone would
        // occur twice.
        return std::string(std::get<0>(c.param).name) +
               (std::get<1>(c.param) == 0 ? "MuPDF" : "Poppler");
    });

} // namespace
