// SPDX-License-Identifier: AGPL-3.0-or-later
#include "PdfGenerator.h"

#include "pdf/TextDump.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A statement that writes its dates "13.04.2021" and groups thousands with dots ("1.234,56"):
// its dates read as dates only while dots separate date parts.
std::vector<PdfGenerator::TPage> DottedStatement(int pageCount)
{
    std::vector<PdfGenerator::TPage> pages;
    int day = 0;
    for (int p = 1; p <= pageCount; ++p) {
        PdfGenerator::TPage page;
        page.Text(36, 30, QStringLiteral("ZWEITE BEISPIELBANK"), 14);
        page.Row(70, {{36, QStringLiteral("Datum")},
                      {120, QStringLiteral("Buchungstext")},
                      {460, QStringLiteral("Betrag")}});
        for (int row = 0; row < 40; ++row, ++day) {
            const QString date = QStringLiteral("%1.%2.2021")
                                     .arg(1 + day % 28, 2, 10, QChar(u'0'))
                                     .arg(1 + day / 28 % 12, 2, 10, QChar(u'0'));
            const QString amount = QStringLiteral("%1.%2,%3")
                                       .arg(1 + day % 9)
                                       .arg(day * 37 % 1000, 3, 10, QChar(u'0'))
                                       .arg(day % 100, 2, 10, QChar(u'0'));
            page.Row(90 + 16 * row,
                     {{36, date}, {120, QStringLiteral("LASTSCHRIFT STADTWERKE")}, {460, amount}},
                     9);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

struct TRun {
    TDateContext dates;
    TPageList pages;
    QString dump;
};

void Extract(const QString& fileName, TRun& run)
{
    TPDFLibraries::CreateExtractor(0)->Process(fileName, run.pages, run.dates);
    run.dump = TTextDump::DumpPages(run.pages);
}

// Two statements extracted at once, each in the date context of its own run, come out as they
// do one after the other: the slashes of one ("01/05") end dotted dates in its run only.
TEST(ConcurrentExtractionTest, TwoRunsAtOnceClassifyAsOneAfterTheOther)
{
    QTemporaryDir dir;
    const QString slashes = dir.filePath(QStringLiteral("slashes.pdf"));
    const QString dots = dir.filePath(QStringLiteral("dots.pdf"));
    ASSERT_TRUE(PdfGenerator::Write(slashes, PdfGenerator::Statement(8)));
    ASSERT_TRUE(PdfGenerator::Write(dots, DottedStatement(8)));

    TRun slashesAlone;
    TRun dotsAlone;
    Extract(slashes, slashesAlone);
    Extract(dots, dotsAlone);
    ASSERT_TRUE(dotsAlone.dump.contains(QStringLiteral("date \"13.01.2021\"")));
    EXPECT_TRUE(dotsAlone.dates.IsDotConsideredAsSeparator());
    EXPECT_FALSE(slashesAlone.dates.IsDotConsideredAsSeparator());

    TRun slashesAtOnce;
    TRun dotsAtOnce;
    std::thread other([&] { Extract(slashes, slashesAtOnce); });
    Extract(dots, dotsAtOnce);
    other.join();
    EXPECT_EQ(slashesAtOnce.dump, slashesAlone.dump);
    EXPECT_EQ(dotsAtOnce.dump, dotsAlone.dump);
    EXPECT_TRUE(dotsAtOnce.dates.IsDotConsideredAsSeparator());
}

} // namespace
