// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/extract/PDFExtractor.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr int kMuPDF = 0;
constexpr int kPoppler = 1;

// Comparing the written count with the size also covers an empty array: 0 bytes written equals
// size 0, so an empty file is made and the result is true. Opening with WriteOnly truncates, so a
// test may write the same name again. The QFile closes on return, before an extractor opens the
// path.
bool WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A hand-written PDF whose page tree holds `kids` (and the objects they refer to).
QByteArray HandWrittenPdf(const QByteArray& kids, int count, const QByteArray& objects)
{
    // There is no cross-reference table and no startxref, so a reader has to find the objects by
    // scanning the file. That is why no byte offsets need computing here. Objects 1 and 2 are
    // taken; callers number theirs from 3.
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [" +
           kids + "] /Count " + QByteArray::number(count) + " >> endobj\n" + objects +
           "trailer << /Root 1 0 R >>\n%%EOF\n";
}

// One page object, numbered `number`, drawing content stream `content` in Helvetica (object 4).
QByteArray PageObject(int number, int content, const QByteArray& mediaBox = "0 0 612 792")
{
    // The parent is fixed to object 2, so such a page can hang only directly under the root of the
    // page tree. The file must also contain kFont, because the resources refer to object 4.
    return QByteArray::number(number) + " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [" +
           mediaBox + "] /Resources << /Font << /F1 4 0 R >> >> /Contents " +
           QByteArray::number(content) + " 0 R >> endobj\n";
}

QByteArray StreamObject(int number, const QByteArray& data, bool compress = false)
{
    // qCompress puts the length in front of the zlib stream that FlateDecode reads.
    const QByteArray bytes = compress ? qCompress(data, 9).mid(4) : data;
    // Length counts the bytes as stored, so after compression when there is any. The line break
    // before endstream is not part of it.
    return QByteArray::number(number) + " 0 obj << /Length " + QByteArray::number(bytes.size()) +
           (compress ? " /Filter /FlateDecode" : "") + " >> stream\n" + bytes +
           "\nendstream endobj\n";
}

const QByteArray kFont = "4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n";

// `pageCount` pages sharing one content stream (object 3), from object 5 on.
QByteArray SharedContentPdf(int pageCount, const QByteArray& content,
                            const QByteArray& mediaBox = "0 0 612 792", bool compress = false)
{
    // Kids and page objects are built in step, so three pages give "5 0 R 6 0 R 7 0 R " and
    // objects 5 to 7. Sharing object 3 keeps a file small however much text its pages add up to.
    QByteArray kids;
    QByteArray objects = StreamObject(3, content, compress) + kFont;
    for (int i = 0; i < pageCount; ++i) {
        kids += QByteArray::number(5 + i) + " 0 R ";
        objects += PageObject(5 + i, 3, mediaBox);
    }
    return HandWrittenPdf(kids, pageCount, objects);
}

// One line of `characters` letters, in type small enough to stay on a page wide enough.
QByteArray LineOfLetters(qint64 characters)
{
    // A Helvetica x is half an em wide, so 0.25 points at this size. 30,000 letters take 7,500
    // points and end at x = 7,510, inside the 9,000 points of kWideBox.
    return "BT /F1 0.5 Tf 10 50 Td (" + QByteArray(characters, 'x') + ") Tj ET";
}

const QByteArray kWideBox = "0 0 9000 100";

// Members are destroyed in reverse order, so `pages` goes before the `dates` its elements refer
// to. Keep `dates` declared first.
struct TRun {
    // The pages' elements refer to it, wherever the run is moved.
    std::unique_ptr<TDateContext> dates = std::make_unique<TDateContext>();
    TPageList pages;
    QString error;
};

TRun Extract(int library, const QString& fileName, TPDFPasswordCallback callback = {})
{
    const auto extractor = TPDFLibraries::CreateExtractor(library);
    extractor->SetPasswordCallback(std::move(callback));
    TRun run;
    extractor->Process(fileName, run.pages, *run.dates);
    run.error = extractor->LastError();
    return run;
}

// A file near a limit, and what reading it says.
struct TLimitCase {
    const char* name;
    QByteArray pdf;
    QString error; // empty: read
};

class UnreadableFileTest : public ::testing::TestWithParam<int> {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Each file is read whole or refused whole with its message.
    void ExpectReadOrRefused(const std::vector<TLimitCase>& cases)
    {
        for (const TLimitCase& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(WriteBytes(Path("limit.pdf"), c.pdf));
            const TRun run = Extract(GetParam(), Path("limit.pdf"));
            EXPECT_EQ(run.error, c.error);
            EXPECT_EQ(run.pages.empty(), !c.error.isEmpty());
        }
    }
    QTemporaryDir dir;
};

TEST_P(UnreadableFileTest, NoPagesAndSayWhy)
{
    ASSERT_TRUE(WriteBytes(Path("text.pdf"), "Date,Description,Amount\n01/05,COFFEE,12.50\n"));
    ASSERT_TRUE(WriteBytes(Path("empty.pdf"), QByteArray()));
    ASSERT_TRUE(WriteBytes(Path("nopages.pdf"), HandWrittenPdf("", 0, "")));
    ASSERT_TRUE(PdfGenerator::Write(Path("whole.pdf"), PdfGenerator::Statement(1)));
    // The first 200 bytes keep the PDF header but lose the end of the file, where the
    // cross-reference table and trailer are.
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
    // Nothing at all is drawn on this page. It must still count as one page, with no characters
    // and no error, unlike the files above that yield no pages.
    PdfGenerator::TPage imageOnly;
    ASSERT_TRUE(PdfGenerator::Write(Path("blank.pdf"), {imageOnly}));
    const TRun blank = Extract(GetParam(), Path("blank.pdf"));
    ASSERT_EQ(blank.pages.size(), 1u);
    EXPECT_TRUE(blank.pages[0]->Chars.empty());
    EXPECT_TRUE(blank.error.isEmpty());

    // Object 4 is the content stream here, so kFont, which has the same number, must not be added
    // to this file.
    const QByteArray page = "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] "
                            "/Contents 4 0 R >> endobj\n"
                            "4 0 obj << /Length 35 >> stream\n"
                            "BT /F1 12 Tf 10 10 Td (Hello) Tj ET\n"
                            "endstream endobj\n";
    ASSERT_TRUE(WriteBytes(Path("nosize.pdf"), HandWrittenPdf("3 0 R", 1, page)));
    // Both libraries read an empty media box as a Letter page.
    const TRun noSize = Extract(GetParam(), Path("nosize.pdf"));
    ASSERT_EQ(noSize.pages.size(), 1u);
    // Sizes come back in units of 1/300 inch: 612 points / 72 * 300 = 2550, and 792 / 72 * 300 =
    // 3300.
    EXPECT_EQ(noSize.pages[0]->Width, 2550);
    EXPECT_EQ(noSize.pages[0]->Height, 3300);
}

TEST_P(UnreadableFileTest, PasswordAskedThroughTheCallback)
{
    ASSERT_TRUE(PdfGenerator::Write(Path("plain.pdf"), PdfGenerator::Statement(1)));
    // Without the tool there is no locked file, so the test ends here and names what it lacks.
    if (!PdfGenerator::CanEncrypt())
        return TestEnvironment::Missing(PdfGenerator::kEncryptionTool);
    ASSERT_TRUE(
        PdfGenerator::Encrypt(Path("plain.pdf"), Path("locked.pdf"), QStringLiteral("s3cret")));

    const TRun noOneToAsk = Extract(GetParam(), Path("locked.pdf"));
    EXPECT_TRUE(noOneToAsk.pages.empty());
    EXPECT_EQ(noOneToAsk.error, QStringLiteral("The PDF file is protected by a password."));

    QString asked;
    // Returning false from the callback means the user cancelled. The first prompt is the bare
    // question, without a remark about a wrong password.
    const TRun cancelled =
        Extract(GetParam(), Path("locked.pdf"), [&](const QString& prompt, QString&) {
            asked = prompt;
            return false;
        });
    EXPECT_EQ(asked, QStringLiteral("PDF Password:"));
    EXPECT_TRUE(cancelled.pages.empty());

    // Makes a callback that gives the same password each time it is asked. It keeps only the
    // pointer, which is fine for string literals because they live as long as the program.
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
            // The prompt is appended before the size is tested, so the calls see sizes 1, 2 and 3:
            // two wrong guesses, then the right password on the last try.
            prompts.append(prompt);
            typed = prompts.size() < 3 ? QStringLiteral("guess") : QStringLiteral("s3cret");
            return true;
        });
    EXPECT_EQ(third.pages.size(), 1u);
    // This has to be an ASSERT, since the next line indexes the list. prompts[1] is the second
    // question, the first one asked after a wrong guess.
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[1], QStringLiteral("The PDF password is not correct.\nPDF Password:"));

    const TRun right = Extract(GetParam(), Path("locked.pdf"), answer("s3cret"));
    ASSERT_EQ(right.pages.size(), 1u);
    EXPECT_FALSE(right.pages[0]->Texts.empty());
    EXPECT_TRUE(right.error.isEmpty());

    // An unprotected file never asks.
    bool askedPlain = false;
    // The callback would cancel if it were called, so a needless question would show up in the
    // page count as well as in the flag.
    const TRun plain = Extract(GetParam(), Path("plain.pdf"), [&](const QString&, QString&) {
        askedPlain = true;
        return false;
    });
    EXPECT_FALSE(askedPlain);
    EXPECT_EQ(plain.pages.size(), 1u);
}

// A page tree that claims more pages than it holds is read for the pages it holds, at once;
// Poppler refuses a claim no file can hold as unreadable.
TEST_P(UnreadableFileTest, PagesThePageTreeClaimsButDoesNotHold)
{
    // The string in parentheses is what the extracted text has to equal below.
    const QByteArray content = "BT /F1 12 Tf 72 700 Td (01/05 COFFEE 12.50) Tj ET";
    const struct {
        int claimed;
        bool refusedByPoppler;
    } cases[] = {{2, false}, {100, false}, {2147483647, true}};
    // The kids array holds one page in each case; only the Count beside it changes. 2147483647 is
    // the largest value a 32-bit int can hold.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed);
        ASSERT_TRUE(WriteBytes(Path("claims.pdf"), HandWrittenPdf("5 0 R", c.claimed,
                                                                  StreamObject(3, content) + kFont +
                                                                      PageObject(5, 3))));
        const TRun run = Extract(GetParam(), Path("claims.pdf"));
        if (GetParam() == kPoppler && c.refusedByPoppler) {
            EXPECT_TRUE(run.pages.empty());
            EXPECT_EQ(run.error, QStringLiteral("The file is not a readable PDF document."));
            continue;
        }
        ASSERT_EQ(run.pages.size(), 1u);
        ASSERT_FALSE(run.pages[0]->Texts.empty());
        EXPECT_EQ(run.pages[0]->Texts[0]->Value(), QStringLiteral("01/05 COFFEE 12.50"));
        EXPECT_TRUE(run.error.isEmpty());
    }
}

// Files past a limit no statement reaches are refused whole, saying which limit.
TEST_P(UnreadableFileTest, FilesPastTheLimitsAreRefused)
{
    const QString tooMuchOnPage =
        QStringLiteral("The PDF has more text than a statement holds (over 30,000 characters on "
                       "page 1); it was not read.");
    const QString tooMuchInAll = QStringLiteral(
        "The PDF has more text than a statement holds (over 6,000,000 characters); it was not "
        "read.");
    ExpectReadOrRefused({
        {"a page at the limit",
         SharedContentPdf(1, LineOfLetters(TPDFExtractor::kMaxPageCharacters), kWideBox),
         QString()},
        {"a page past it",
         SharedContentPdf(1, LineOfLetters(TPDFExtractor::kMaxPageCharacters + 1), kWideBox),
         tooMuchOnPage},
        {"pages past the total",
         SharedContentPdf(int(TPDFExtractor::kMaxCharacters / TPDFExtractor::kMaxPageCharacters) +
                              1,
                          LineOfLetters(TPDFExtractor::kMaxPageCharacters), kWideBox),
         tooMuchInAll},
        {"a page past the page count",
         SharedContentPdf(TPDFExtractor::kMaxPages + 1, "BT /F1 12 Tf 72 700 Td (Page) Tj ET"),
         QStringLiteral("The PDF has more pages than a statement holds (over 2,000); it was not "
                        "read.")},
    });
}

// A small file claiming millions of objects is refused before a library makes a table of them
// (Poppler took 700 MB for 32 KB claiming 18 million, 340 MB for 14 KB claiming 1.5 million); one
// at the limit is read.
TEST_P(UnreadableFileTest, AFileClaimingMillionsOfObjectsIsRefused)
{
    const QByteArray page = SharedContentPdf(1, "BT /F1 12 Tf 72 700 Td (Page) Tj ET");
    const auto withTrailerSize = [&](qint64 size) {
        return QByteArray(page).replace("trailer << ",
                                        "trailer << /Size " + QByteArray::number(size) + " ");
    };
    const QString refused = QStringLiteral(
        "The PDF claims more objects than a statement holds (over 500,000); it was not read.");
    ExpectReadOrRefused({
        {"a cross-reference size at the limit", withTrailerSize(TPDFExtractor::kMaxObjects),
         QString()},
        {"a cross-reference size past it", withTrailerSize(18013673), refused},
        {"an object number past it",
         QByteArray(page).replace("trailer", "1518030 0 obj (x) endobj\ntrailer"), refused},
    });
}

// A valid page tree 1,000 levels deep: MuPDF gives up on it and says so, naming itself, so that
// the user tries the other library; Poppler reads it.
TEST_P(UnreadableFileTest, ALibraryThatGivesUpSaysSo)
{
    ASSERT_TRUE(WriteBytes(Path("deep.pdf"), PdfGenerator::DeepPageTree(1000)));
    const TRun run = Extract(GetParam(), Path("deep.pdf"));
    if (GetParam() == kPoppler) {
        EXPECT_EQ(run.pages.size(), 1u);
        EXPECT_TRUE(run.error.isEmpty());
        return;
    }
    EXPECT_TRUE(run.pages.empty());
    // Only the start and end are compared, because the middle is the library's own wording.
    EXPECT_TRUE(run.error.startsWith(QStringLiteral("The PDF could not be read by MuPDF: ")))
        << run.error.toStdString();
    EXPECT_TRUE(run.error.endsWith(QStringLiteral(". Try the other PDF library.")))
        << run.error.toStdString();
}

// A small file holding one string of millions of characters, which MuPDF would hold whole before
// any of it reaches the extractor: MuPDF stops at its memory budget.
TEST(MuPDFMemoryTest, AStringOfMillionsOfCharactersIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("huge.pdf"));
    // Deflate shrinks a run of one letter about a thousandfold, so the 20,000,000 letters take
    // roughly 20 KB on disk. The expected error is the one about memory, not the one about
    // characters on a page.
    ASSERT_TRUE(WriteBytes(file, SharedContentPdf(1, LineOfLetters(20000000), kWideBox, true)));
    const TRun run = Extract(kMuPDF, file);
    EXPECT_TRUE(run.pages.empty());
    EXPECT_EQ(run.error, QStringLiteral("The PDF needs more memory than a statement does (over 256 "
                                        "MB for page 1); it was not read."));
}

// The generator replaces the default numeric suffixes, so a failing test shows the library's name.
// GoogleTest accepts only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Libraries, UnreadableFileTest, ::testing::Values(kMuPDF, kPoppler),
                         [](const auto& library) {
                             return std::string(library.param == kPoppler ? "Poppler" : "MuPDF");
                         });

} // namespace
