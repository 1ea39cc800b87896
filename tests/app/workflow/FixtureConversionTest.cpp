// SPDX-License-Identifier: AGPL-3.0-or-later
// Every real statement of the shared fixtures, loaded through the workflow and converted; the
// file written must satisfy libofx's ofxdump and hand back every transaction written.
#include "app/workflow/ConversionWorkflow.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each row of the table at the end drives one run of the parameterized test. A run loads the
// fixture, checks the load report and the transaction count, and saves the result as OFX in a
// temporary folder. It then counts the transactions of the saved file twice, once by its tags and
// once by what ofxdump prints, and the two counts must agree. Without the fixtures folder or
// ofxdump, the run returns through TestEnvironment before anything is loaded.
struct TFixture {
    const char* file; // under the shared fixtures folder
    int transactions; // rows the workspace holds and the file is written from
    bool bankError;   // the bank reported an error status instead of a statement
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside
// TFixture. Without it, a failure would show the struct's raw bytes instead of the path.
void PrintTo(const TFixture& f, std::ostream* os)
{
    *os << f.file;
}

struct TDump {
    int exitCode;
    QString out;
};

TDump RunOFXDump(const QString& ofxdump, const QString& file)
{
    QProcess process;
    // Must be set before start. Both output streams then land in one string, so the error check
    // sees a message whichever stream carried it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ofxdump, {file});
    // Blocks for at most two minutes; no event loop is needed.
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

class FixtureConversionTest : public testing::TestWithParam<TFixture> {};

TEST_P(FixtureConversionTest, ConvertsAndReadsBack)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();
    const QString ofxdump = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
    if (ofxdump.isEmpty())
        return TestEnvironment::Missing(
            QStringLiteral("ofxdump (scripts/install-deps installs it)"));

    const TFixture& f = GetParam();
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.ofx"));
    {
        // The inner scope destroys the workflow before the file is read back, so the checks below
        // depend only on what reached the disk. The temporary folder is declared outside and
        // outlives them.
        TConversionWorkflow workflow;
        workflow.OpenStatementFile(fixtures + u'/' + QString::fromUtf8(f.file));
        // Fatal on purpose: first() below needs a non-empty list.
        ASSERT_EQ(workflow.LoadReports().size(), 1);
        EXPECT_TRUE(workflow.LoadReports().first().Read);
        // An error status still counts as read: for ofx/error_status_no_statement.ofx, Read must
        // be true, Problem non-empty, the count 0, and saving must succeed.
        EXPECT_EQ(!workflow.LoadReports().first().Problem.isEmpty(), f.bankError)
            << workflow.LoadReports().first().Problem.toStdString();
        EXPECT_EQ(workflow.Transactions().size(), f.transactions);
        ASSERT_TRUE(workflow.SaveOFXFile(output)) << workflow.SaveError().toStdString();
        EXPECT_EQ(workflow.WrittenCount(), f.transactions);
    }

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only opening tags match, since a closing tag has a slash after the bracket.
    const qsizetype blocks = file.readAll().count("<STMTTRN>");
    const TDump dump = RunOFXDump(ofxdump, output);
    EXPECT_EQ(dump.exitCode, 0) << dump.out.toStdString();
    // The leading line break ties the match to the start of a line, so text such as "NAME:" inside
    // a line does not count as an error.
    EXPECT_FALSE(dump.out.contains(QStringLiteral("\nE:"))) << dump.out.toStdString();
    // Compared with the blocks found in the file, not with the row's count, which WrittenCount has
    // already been checked against.
    EXPECT_EQ(dump.out.count(QStringLiteral("ofx_proc_transaction")), blocks);
}

// A count of 0 has two forms here: with true the bank sent an error, with false the statement
// simply holds no transactions and Problem must be empty.
INSTANTIATE_TEST_SUITE_P(
    Statements, FixtureConversionTest,
    testing::Values(TFixture{"ofx/au_anz_cc_v203.ofx", 1, false},
                    TFixture{"ofx/au_suncorp_v200_cdata.ofx", 1, false},
                    TFixture{"ofx/br_bb_checking.ofx", 81, false},
                    TFixture{"ofx/br_nubank_cc.ofx", 6, false},
                    TFixture{"ofx/ca_bmo_cc_no_blank_after_header.qfx", 1, false},
                    TFixture{"ofx/ca_cibc_visa_tz.qfx", 15, false},
                    TFixture{"ofx/ca_latin1_accents.ofx", 1, false},
                    TFixture{"ofx/error_status_no_statement.ofx", 0, true},
                    TFixture{"ofx/fr_body_one_line.ofx", 8, false},
                    TFixture{"ofx/uk_natwest_closed_tags_no_txn.ofx", 0, false},
                    TFixture{"ofx/us_amex_multi_stmt_one_line.ofx", 15, false},
                    TFixture{"ofx/us_bofa_multi_decimal.ofx", 2, false},
                    TFixture{"ofx/us_capitalone360_v202.qfx", 4, false},
                    TFixture{"ofx/us_fidelity_invest_seclist.ofx", 17, false},
                    TFixture{"ofx/xml_three_accounts_v200.ofx", 3, false},
                    TFixture{"qif/actual_account_header.qif", 1, false},
                    TFixture{"qif/gnucash_cbb_splits_unsorted.qif", 9, false},
                    TFixture{"qif/gnucash_iso_dates_prices.qif", 4, false},
                    // 47 investment records; the memorized ones are not loaded.
                    TFixture{"qif/gnucash_quicken3_lists_invst_memorized.qif", 47, false},
                    TFixture{"qif/jemmyw_bank_address_splits.qif", 3, false},
                    TFixture{"qif/jemmyw_ddmmyyyy.qif", 3, false},
                    TFixture{"qif/kmymoney_account_balance_ddmm.qif", 1, false},
                    // 3 cash and 2 investment records; the memorized ones are not loaded.
                    TFixture{"qif/qifparse_cash_invst_memorized.qif", 5, false},
                    // 6 bank records and 1 investment record.
                    TFixture{"qif/quiffen_classes_cats_splits.qif", 7, false}));

} // namespace
