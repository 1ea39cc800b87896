// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/TestEnvironment.h"

#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QDir>
#include <QHash>

#include <gtest/gtest.h>

namespace {

// Reads each shared PDF statement with both extraction back-ends and requires equal page counts,
// equal page sizes and at least nine tenths of the non-blank characters in common. Each call of
// Extract makes its own extractor for the library number it is given, and the test gives each run
// its own date context, so neither reading can lean on the other. Without fixtures the test ends
// early through TestEnvironment.
TPageList Extract(int library, const QString& fileName, TDateContext& dates)
{
    TPageList pages;
    TPDFLibraries::CreateExtractor(library)->Process(fileName, pages, dates);
    return pages;
}

// Real statements: both libraries read the same pages and nearly the same text
// (they differ in how they space out runs of blanks and where they cut a line into pieces).
TEST(FixtureExtractionTest, BothLibrariesReadTheSameStatement)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();
    const QStringList files =
        QDir(fixtures + QStringLiteral("/pdf")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (files.isEmpty())
        return TestEnvironment::Missing(QStringLiteral("every PDF statement of ") + fixtures);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString file = fixtures + QStringLiteral("/pdf/") + name;
        TDateContext blockDates;
        TDateContext rectangleDates;
        const TPageList blocks = Extract(0, file, blockDates);
        const TPageList rectangles = Extract(1, file, rectangleDates);
        // Two empty results would agree with each other and pass. The size check below also has to
        // stop the test, because the page loop uses one index for both lists.
        ASSERT_FALSE(blocks.empty());
        ASSERT_EQ(blocks.size(), rectangles.size());
        for (size_t p = 0; p < blocks.size(); ++p) {
            EXPECT_EQ(blocks[p]->Width, rectangles[p]->Width);
            EXPECT_EQ(blocks[p]->Height, rectangles[p]->Height);
            // Counted by character: the libraries cut a line into pieces at different gaps.
            QHash<QChar, int> blockChars;
            int blockTotal = 0;
            for (const auto& e : blocks[p]->Texts) {
                for (const QChar c : e->Value()) {
                    if (!c.isSpace()) {
                        ++blockChars[c];
                        ++blockTotal;
                    }
                }
            }
            int shared = 0;
            int rectangleTotal = 0;
            for (const auto& e : rectangles[p]->Texts) {
                for (const QChar c : e->Value()) {
                    if (c.isSpace())
                        continue;
                    ++rectangleTotal;
                    // Each counted character can be matched once: "AAB" against "ABB" shares 2,
                    // one A and one B. A character the first library never gave is inserted here
                    // with a count of 0, so it adds to the total but not to the shared count.
                    int& left = blockChars[c];
                    if (left > 0) {
                        --left;
                        ++shared;
                    }
                }
            }
            // Nine tenths in whole numbers, asked of both sides so that neither library may add or
            // lose much. With 95 shared, totals of 100 and 105 pass (950 against 900 and 945), but
            // a total of 106 fails (954). Two pages without text pass as 0 against 0.
            EXPECT_GE(shared * 10, blockTotal * 9) << "page " << p + 1;
            EXPECT_GE(shared * 10, rectangleTotal * 9) << "page " << p + 1;
        }
    }
}

} // namespace
