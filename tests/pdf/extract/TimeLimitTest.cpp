// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/extract/PDFExtractor.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Checks, with both libraries, that a time limit or a stop request ends the reading of a PDF with
// no pages and a message, and that waiting for a password does not count. Each test writes a PDF
// of nested forms into a temporary folder and hands it to Extract, which sets the limit and the
// callbacks on a new extractor before it processes the file, then takes the message. The tests
// then judge the pages and the message together. The parameterized fixture runs once for each
// library; the drawing test runs with MuPDF alone.
struct TRun {
    // On the heap so that its address stays the same when the run is moved; declared before the
    // pages, it is destroyed after them.
    std::unique_ptr<TDateContext> dates = std::make_unique<TDateContext>();
    TPageList pages;
    QString error;
};

TRun Extract(int library, const QString& fileName, double seconds,
             std::function<bool()> stopRequested = {}, TPDFPasswordCallback password = {})
{
    // A new extractor for each call, so no limit, callback or message carries over from an earlier
    // one.
    const auto extractor = TPDFLibraries::CreateExtractor(library);
    extractor->SetTimeLimit(seconds, std::move(stopRequested));
    extractor->SetPasswordCallback(std::move(password));
    TRun run;
    extractor->Process(fileName, run.pages, *run.dates);
    run.error = extractor->LastError();
    return run;
}

bool HasCoffee(const TRun& run)
{
    // A refused file has no first page, and front() needs one.
    if (run.pages.empty())
        return false;
    for (const auto& element : run.pages.front()->Texts) {
        if (element->Value().contains(QLatin1String("COFFEE")))
            return true;
    }
    return false;
}

class TimeLimitTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The file closes when SetUp returns, so its bytes are on disk before a test opens it by
        // name. Five levels of nine draw 9^5 = 59,049 squares.
        QFile file(Path("slow.pdf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(PdfGenerator::NestedForms(5, 9)) > 0);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString Library() const { return TPDFLibraries::Caption(GetParam()); }
    QString Other() const
    {
        return TPDFLibraries::Caption(GetParam() == TPDFLibraries::kPoppler
                                          ? TPDFLibraries::kMuPDF
                                          : TPDFLibraries::kPoppler);
    }

    QTemporaryDir dir;
};

// The file reads whole within the default limit; a limit it passes, or a stop, gives no pages
// and says why.
TEST_P(TimeLimitTest, AFileTakingLongerThanTheLimitIsNotRead)
{
    const TRun whole = Extract(GetParam(), Path("slow.pdf"), TPDFExtractor::kDefaultTimeLimit);
    EXPECT_TRUE(HasCoffee(whole));
    EXPECT_EQ(whole.error, QString());

    const TRun late = Extract(GetParam(), Path("slow.pdf"), 0.05);
    EXPECT_TRUE(late.pages.empty());
    EXPECT_EQ(late.error, PDFExtractorMessages::TookTooLong(Library(), Other(), 0.05));
    EXPECT_TRUE(late.error.contains(QStringLiteral("longer than 0.05 s with ") + Library()))
        << late.error.toStdString();

    // The callback asks for a stop at its first call, so the message must be that of a stop, not
    // of a limit.
    const TRun stopped = Extract(GetParam(), Path("slow.pdf"), 0, [] { return true; });
    EXPECT_TRUE(stopped.pages.empty());
    EXPECT_EQ(stopped.error, PDFExtractorMessages::Stopped());
}

// The time the user takes to give the password of a protected file is not the library's.
TEST_P(TimeLimitTest, AnsweringThePasswordIsNotTimed)
{
    // Replaces the file of SetUp with a lighter one, 7^5 = 16,807 squares, so that the reading
    // itself fits in the one second allowed below.
    QFile slow(Path("slow.pdf"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(slow.write(PdfGenerator::NestedForms(5, 7)) > 0);
    slow.close();
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(
        PdfGenerator::Encrypt(Path("slow.pdf"), Path("locked.pdf"), QStringLiteral("secret")));
    const TRun run =
        Extract(GetParam(), Path("locked.pdf"), 1.0, {}, [](const QString&, QString& password) {
            // Longer than the whole limit of 1.0 s: if the clock ran during the callback, the file
            // would be refused.
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            password = QStringLiteral("secret");
            return true;
        });
    EXPECT_EQ(run.error, QString());
    EXPECT_TRUE(HasCoffee(run));
}

// MuPDF is stopped inside the page it draws, not after it: a page that would keep it busy for
// seconds (a million squares) ends within moments of the limit.
TEST(MuPDFTimeLimitTest, APageIsStoppedWhileItIsDrawn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slower.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(PdfGenerator::NestedForms(6, 10)) > 0);
    file.close();
    QElapsedTimer clock;
    clock.start();
    const TRun run = Extract(TPDFLibraries::kMuPDF, path, 0.05);
    // Forty times the limit, which leaves room for a slow machine.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(run.error, PDFExtractorMessages::TookTooLong(QStringLiteral("MuPDF"),
                                                           QStringLiteral("Poppler"), 0.05));
}

INSTANTIATE_TEST_SUITE_P(Libraries, TimeLimitTest,
                         ::testing::Values(TPDFLibraries::kMuPDF, TPDFLibraries::kPoppler),
                         [](const ::testing::TestParamInfo<int>& c) {
                             // The caption becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores.
                             return TPDFLibraries::Caption(c.param).toStdString();
                         });

} // namespace
