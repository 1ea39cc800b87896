// SPDX-License-Identifier: AGPL-3.0-or-later
// A statement under a large diagonal watermark reads as it reads without one.
#include "PdfGenerator.h"

#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "pdf/PDFStatementParser.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/DateContext.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The transactions of a file as "amount memo", one a line.
QStringList Convert(const QString& file, int library)
{
    QStringList captions;
    TPDFLibraries::FillPDFLibraries(captions);
    // Extractor and parser share one context, so what extraction learns about dots in dates holds
    // for parsing too. A new one per call keeps the first file from influencing the second.
    TDateContext dates(2020);
    TPDFStatementParser parser(dates);
    TPageList pages;
    TPDFLibraries::CreateExtractor(library)->Process(file, pages, dates);
    TAccountRegistry accounts;
    QList<TParsedTransaction*> transactions;
    parser.Run(pages, accounts, transactions);
    QStringList list;
    for (const TParsedTransaction* t : transactions)
        list << QStringLiteral("%1 %2").arg(t->Amount(), 0, 'f', 2).arg(t->RawMemo());
    // The list holds its own strings by now, so the transactions, which the caller must free, can
    // go.
    qDeleteAll(transactions);
    return list;
}

class WatermarkedStatementTest : public ::testing::TestWithParam<int> {};

TEST_P(WatermarkedStatementTest, EveryRowKeepsItsAmountAndMemo)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString marked = dir.filePath(QStringLiteral("marked.pdf"));
    // The pages are kept and extended after the plain file is written, so the two files differ by
    // the letters alone.
    std::vector<PdfGenerator::TPage> pages = PdfGenerator::Statement(1);
    ASSERT_TRUE(PdfGenerator::Write(plain, pages));
    // Letters of 60 points rising at 45 degrees from the lower left, across rows and columns.
    const QString word = QStringLiteral("SAMPLE");
    for (qsizetype i = 0; i < word.size(); ++i) {
        // Each letter moves 29.4 points right and up, so the sixth stands at 307, 453. Heights
        // count from the top, hence the minus below.
        const double step = 42 * i * 0.7;
        pages[0].Text(160 + step, 600 - step, word.mid(i, 1), 60, -40);
    }
    ASSERT_TRUE(PdfGenerator::Write(marked, pages));

    const QStringList expected = Convert(plain, GetParam());
    // Two empty lists would compare as equal, so this guards against a pass in which nothing was
    // read. The expected rows come from the same library as the marked ones.
    ASSERT_GE(expected.size(), 30);
    EXPECT_EQ(Convert(marked, GetParam()).join(u'\n').toStdString(),
              expected.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Libraries, WatermarkedStatementTest, ::testing::Values(0, 1),
                         [](const auto& library) {
                             // Googletest accepts letters, digits and underscores in these names,
                             // and they must differ.
                             return std::string(library.param == 1 ? "Poppler" : "MuPDF");
                         });

} // namespace
