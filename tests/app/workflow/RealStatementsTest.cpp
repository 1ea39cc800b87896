// SPDX-License-Identifier: AGPL-3.0-or-later
// The real PDF statements of the shared fixtures, converted through the workflow with each PDF
// library and compared with their truth files by date and signed amount; the counts are also
// printed as a table.
#include "app/workflow/ConversionWorkflow.h"

#include "model/ParsedTransaction.h"
#include "recognition/RegionalSettings.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>

namespace {

struct TStatement {
    const char* name;   // NAME.pdf and NAME.truth.csv under pdf/
    const char* locale; // the regional settings of a customer of the bank
};

// "2020-01-19" and the amount in cents: what a truth row and a transaction are compared by.
using TKey = QPair<QString, qint64>;

qint64 Cents(double amount)
{
    return std::llround(amount * 100);
}

// The rows of NAME.truth.csv ("date,amount,desc", no quoted dates or amounts).
QList<TKey> ReadTruth(const QString& fileName)
{
    QList<TKey> keys;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    in.readLine(); // the titles
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u',');
        if (fields.size() >= 2)
            keys.append({fields.at(0), Cents(fields.at(1).toDouble())});
    }
    return keys;
}

QString IsoDate(double day)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(day))).toString(Qt::ISODate);
}

// How many of `found` pair off with a truth row of the same key, each row used once.
int Matching(const QList<TKey>& truth, const QList<TKey>& found)
{
    QHash<TKey, int> open;
    for (const TKey& key : truth)
        ++open[key];
    int matching = 0;
    for (const TKey& key : found) {
        int& left = open[key];
        if (left > 0) {
            --left;
            ++matching;
        }
    }
    return matching;
}

const TStatement kStatements[] = {
    {"de_postbank_demo_2020_01", "de_DE"},
    {"us_woodforest_biz_checking_template_2022", "en_US"},
    {"in_synthetic_icici_sample_2024_2025", "en_IN"},
};
const char* const kLibraries[] = {"MuPDF", "Poppler"};

// Truth rows a statement cannot give, whatever the library and settings, and why.
struct TShortfall {
    int rows;
    const char* why;
};
const std::map<std::string, TShortfall> kShortfalls = {
    {"us_woodforest_biz_checking_template_2022",
     {1, "its truth keeps the row printed 02-29 in 2022, a day that year lacks"}},
};
// Rows a statement prints with a date or amount that does not read, which the grid offers
// unchecked and a conversion leaves out.
const std::map<std::string, int> kRowsInDoubt = {
    {"us_woodforest_biz_checking_template_2022", 1}, // the 02-29 of 2022
};

// Every statement, converted at the program's default settings (English regional settings,
// M/D/Y, the year field this year) and under the regional settings of a customer of the bank,
// with each library: every row is well-formed and written, and exactly the truth rows it can
// give are matched, so that a regression fails and so does an improvement left unrecorded.
TEST(RealStatementsTest, EachStatementConvertsAtDefaultSettings)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();

    QString table =
        QStringLiteral("| statement | regional settings | library | expected | found | matching |\n"
                       "|---|---|---|---|---|---|\n");
    for (const TStatement& statement : kStatements) {
        const QString base = fixtures + QStringLiteral("/pdf/") + QString::fromUtf8(statement.name);
        const QList<TKey> truth = ReadTruth(base + QStringLiteral(".truth.csv"));
        ASSERT_FALSE(truth.isEmpty()) << statement.name;
        const auto shortfall = kShortfalls.find(statement.name);
        const qsizetype matchable =
            truth.size() - (shortfall == kShortfalls.end() ? 0 : shortfall->second.rows);
        const auto doubtful = kRowsInDoubt.find(statement.name);
        const qsizetype inDoubt = doubtful == kRowsInDoubt.end() ? 0 : doubtful->second;
        for (const char* locale : {"default", statement.locale}) {
            for (int library = 0; library < 2; ++library) {
                SCOPED_TRACE(std::string(statement.name) + " with " + kLibraries[library] +
                             ", regional settings " + locale);
                TestEnvironment::ResetEngineState();
                if (std::string(locale) != "default")
                    TRegionalSettings::SetCurrent(
                        TRegionalSettings::FromLocale(QLocale(QString::fromUtf8(locale))));
                TConversionWorkflow workflow;
                workflow.PDFLibrary = library;
                workflow.OpenStatementFile(base + QStringLiteral(".pdf"));

                ASSERT_EQ(workflow.LoadReports().size(), 1);
                EXPECT_TRUE(workflow.LoadReports().first().Read)
                    << workflow.LoadReports().first().Problem.toStdString();
                EXPECT_EQ(workflow.LoadReports().first().PDFLibrary.toStdString(),
                          kLibraries[library]);
                // Every row found is written, but for the rows in doubt.
                QTemporaryDir out;
                ASSERT_TRUE(workflow.SaveOFXFile(out.filePath(QStringLiteral("out.ofx"))))
                    << workflow.SaveError().toStdString();
                EXPECT_EQ(workflow.WrittenCount(), workflow.Transactions().size() - inDoubt);
                EXPECT_EQ(workflow.LoadReports().first().Notes.Count(), inDoubt);
                QList<TKey> found;
                for (const std::unique_ptr<TParsedTransaction>& T : workflow.Transactions()) {
                    EXPECT_TRUE(std::isfinite(T->Amount())) << T->Memo().toStdString();
                    found.append({IsoDate(T->Date()), Cents(T->Amount())});
                }
                const int matching = Matching(truth, found);
                EXPECT_EQ(matching, matchable)
                    << (matching > matchable ? "converts better now: correct kShortfalls"
                                             : "fewer truth rows than before");
                EXPECT_EQ(found.size(), truth.size());
                table += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                             .arg(QString::fromUtf8(statement.name), QString::fromUtf8(locale),
                                  QString::fromUtf8(kLibraries[library]))
                             .arg(truth.size())
                             .arg(found.size())
                             .arg(matching);
            }
        }
    }
    std::cout << table.toStdString();
}

} // namespace
