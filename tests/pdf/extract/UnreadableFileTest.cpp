#include "PdfGenerator.h"

#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

constexpr int kMuPDF = 0;
constexpr int kPoppler = 1;

bool WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A hand-written PDF whose page tree holds `kids` (and the objects they refer to).
QByteArray HandWrittenPdf(const QByteArray& kids, int count, const QByteArray& objects)
{
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [" +
           kids + "] /Count " + QByteArray::number(count) + " >> endobj\n" + objects +
           "trailer << /Root 1 0 R >>\n%%EOF\n";
}

struct TRun {
    // The pages' elements refer to it, wherever the run is moved.
    std::unique_ptr<TDateContext> dates = std::make_unique<TDateContext>();
    TPageList pages;
    QString error;
};

TRun Extract(int library, const QString& fileName, TPDFPasswordCallback callback = {})
{
    QStringList captions;
    TPDFLibraries::FillPDFLibraries(captions);
    const auto extractor = TPDFLibraries::CreateExtractor(library);
    extractor->SetPasswordCallback(std::move(callback));
    TRun run;
    extractor->Process(fileName, run.pages, *run.dates);
    run.error = extractor->LastError();
    return run;
}

class UnreadableFileTest : public ::testing::TestWithParam<int> {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_P(UnreadableFileTest, NoPagesAndSayWhy)
{
    ASSERT_TRUE(WriteBytes(Path("text.pdf"), "Date,Description,Amount\n01/05,COFFEE,12.50\n"));
    ASSERT_TRUE(WriteBytes(Path("empty.pdf"), QByteArray()));
    ASSERT_TRUE(WriteBytes(Path("nopages.pdf"), HandWrittenPdf("", 0, "")));
    ASSERT_TRUE(PdfGenerator::Write(Path("whole.pdf"), PdfGenerator::Statement(1)));
    QFile whole(Path("whole.pdf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WriteBytes(Path("truncated.pdf"), whole.read(200)));

    for (const char* name : {"text.pdf", "empty.pdf", "nopages.pdf", "truncated.pdf"}) {
        SCOPED_TRACE(name);
        const TRun run = Extract(GetParam(), Path(name));
        EXPECT_TRUE(run.pages.empty());
        EXPECT_FALSE(run.error.isEmpty());
    }
    // A missing file gives nothing, not even a message.
    const TRun missing = Extract(GetParam(), Path("missing.pdf"));
    EXPECT_TRUE(missing.pages.empty());
    EXPECT_TRUE(missing.error.isEmpty());
}

TEST_P(UnreadableFileTest, PagesWithoutTextOrSize)
{
    PdfGenerator::TPage imageOnly;
    ASSERT_TRUE(PdfGenerator::Write(Path("blank.pdf"), {imageOnly}));
    const TRun blank = Extract(GetParam(), Path("blank.pdf"));
    ASSERT_EQ(blank.pages.size(), 1u);
    EXPECT_TRUE(blank.pages[0]->Chars.empty());
    EXPECT_TRUE(blank.error.isEmpty());

    const QByteArray page = "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] "
                            "/Contents 4 0 R >> endobj\n"
                            "4 0 obj << /Length 35 >> stream\n"
                            "BT /F1 12 Tf 10 10 Td (Hello) Tj ET\n"
                            "endstream endobj\n";
    ASSERT_TRUE(WriteBytes(Path("nosize.pdf"), HandWrittenPdf("3 0 R", 1, page)));
    // Both libraries read an empty media box as a Letter page.
    const TRun noSize = Extract(GetParam(), Path("nosize.pdf"));
    ASSERT_EQ(noSize.pages.size(), 1u);
    EXPECT_EQ(noSize.pages[0]->Width, 2550);
    EXPECT_EQ(noSize.pages[0]->Height, 3300);
}

TEST_P(UnreadableFileTest, PasswordAskedThroughTheCallback)
{
    ASSERT_TRUE(PdfGenerator::Write(Path("plain.pdf"), PdfGenerator::Statement(1)));
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(
        PdfGenerator::Encrypt(Path("plain.pdf"), Path("locked.pdf"), QStringLiteral("s3cret")));

    const TRun noOneToAsk = Extract(GetParam(), Path("locked.pdf"));
    EXPECT_TRUE(noOneToAsk.pages.empty());
    EXPECT_EQ(noOneToAsk.error, QStringLiteral("The PDF file is protected by a password."));

    QString asked;
    const TRun cancelled =
        Extract(GetParam(), Path("locked.pdf"), [&](const QString& prompt, QString&) {
            asked = prompt;
            return false;
        });
    EXPECT_EQ(asked, QStringLiteral("PDF Password:"));
    EXPECT_TRUE(cancelled.pages.empty());

    auto answer = [](const char* password) {
        return [password](const QString&, QString& typed) {
            typed = QString::fromUtf8(password);
            return true;
        };
    };
    const TRun wrong = Extract(GetParam(), Path("locked.pdf"), answer("guess"));
    EXPECT_TRUE(wrong.pages.empty());
    EXPECT_EQ(wrong.error, QStringLiteral("The PDF password is not correct."));

    // Three tries: a wrong password is asked for again, saying so, and the third may be right.
    QStringList prompts;
    const TRun third =
        Extract(GetParam(), Path("locked.pdf"), [&](const QString& prompt, QString& typed) {
            prompts.append(prompt);
            typed = prompts.size() < 3 ? QStringLiteral("guess") : QStringLiteral("s3cret");
            return true;
        });
    EXPECT_EQ(third.pages.size(), 1u);
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[1], QStringLiteral("The PDF password is not correct.\nPDF Password:"));

    const TRun right = Extract(GetParam(), Path("locked.pdf"), answer("s3cret"));
    ASSERT_EQ(right.pages.size(), 1u);
    EXPECT_FALSE(right.pages[0]->Texts.empty());
    EXPECT_TRUE(right.error.isEmpty());

    // An unprotected file never asks.
    bool askedPlain = false;
    const TRun plain = Extract(GetParam(), Path("plain.pdf"), [&](const QString&, QString&) {
        askedPlain = true;
        return false;
    });
    EXPECT_FALSE(askedPlain);
    EXPECT_EQ(plain.pages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Libraries, UnreadableFileTest, ::testing::Values(kMuPDF, kPoppler),
                         [](const auto& library) {
                             return std::string(library.param == kPoppler ? "Poppler" : "MuPDF");
                         });

} // namespace
