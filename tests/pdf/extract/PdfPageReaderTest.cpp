// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/extract/PdfPageReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kPages = 7;

// The characters of a page as one text, in the order the page gives them.
QString Characters(const TPdf::TPageText& page)
{
    QString text;
    for (const TPdf::TChar& c : page.chars)
        text += c.code;
    return text;
}

class PdfPageReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<PdfGenerator::TPage> pages(kPages);
        for (int n = 0; n < kPages; ++n)
            pages[size_t(n)].Text(36, 40, QStringLiteral("PAGE %1 OF %2").arg(n + 1).arg(kPages));
        file = dir.filePath(QStringLiteral("pages.pdf"));
        ASSERT_TRUE(PdfGenerator::Write(file, pages));
        pdf.FileName = file;
        ASSERT_EQ(pdf.SetActive(true), TPdf::Opened);
    }

    // Takes every page from a reader and checks it is the page read directly.
    void ExpectEveryPageInTurn()
    {
        TPdfPageReader reader(pdf);
        for (int n = 1; n <= kPages; ++n) {
            SCOPED_TRACE(n);
            const TPdf::TPageText page = reader.Take(n);
            EXPECT_EQ(Characters(page), QStringLiteral("PAGE %1 OF %2").arg(n).arg(kPages));
            EXPECT_EQ(page.rectangles.size(), pdf.ReadPage(n).rectangles.size());
            EXPECT_GT(page.height, 0);
        }
    }

    QTemporaryDir dir;
    QString file;
    TPdf pdf;
};

TEST_F(PdfPageReaderTest, HandsOutEveryPageInTurn)
{
    ExpectEveryPageInTurn();
}

// The file is gone once the caller has opened it: the threads' copies cannot open, and the pages
// come from the caller's document.
TEST_F(PdfPageReaderTest, ReadsThePagesItselfWhenNoCopyOpens)
{
    ASSERT_TRUE(QFile::remove(file));
    ExpectEveryPageInTurn();
}

// A reader left before its pages are taken stops its threads.
TEST_F(PdfPageReaderTest, StopsWhenLeftEarly)
{
    TPdfPageReader reader(pdf);
    EXPECT_EQ(Characters(reader.Take(1)), QStringLiteral("PAGE 1 OF %1").arg(kPages));
}

} // namespace
