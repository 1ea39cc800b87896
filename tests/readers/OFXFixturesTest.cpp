// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "readers/OFXParser.h"
#include "support/TestEnvironment.h"
#include "writers/OFXOutput.h"
#include "writers/OFXWriter.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Real statement files: how many transactions and accounts a faithful reader makes of each.
struct TFixture {
    // Name of the file under the /ofx/ folder of the fixtures. The part before its first dot also
    // names the test, so two rows must not share that part.
    const char* file;
    int transactions;
    // Distinct accounts the delivered transactions point to. The workspace has to hold the same
    // number after the read, so a statement without rows adds nothing to it.
    int accounts;
    // Whether the read has to report errors. A statement that merely has no transactions does not
    // count as one: both files with 0 transactions stand in the table, one with true and one with
    // false.
    bool bankError;
};

// GoogleTest finds this overload by the type's namespace and names the file in its messages, where
// it would otherwise print the bytes of the struct.
void PrintTo(const TFixture& f, std::ostream* os)
{
    *os << f.file;
}

class OFXFixturesTest : public ::testing::TestWithParam<TFixture> {};

TEST_P(OFXFixturesTest, ReadsEveryTransaction)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();
    const TFixture& f = GetParam();
    // Declared outside the parse call because the delivered pointers are followed long after it
    // returns.
    TWorkspace workspace;
    QList<TParsedTransaction*> delivered;
    const TOFXReadResult read = TOFXParser::ParseFile(
        fixtures + QStringLiteral("/ofx/") + f.file, workspace.Accounts(), workspace.Securities(),
        {}, [&](TParsedTransaction* t) { delivered << t; });
    // The count the parser returns and the number of callback calls are checked apart, so a row
    // counted but not handed over, or the reverse, shows up.
    EXPECT_EQ(read.Count, f.transactions);
    EXPECT_EQ(delivered.size(), f.transactions);
    // A set keeps one entry per account object however many rows share it: the 15 rows of
    // us_amex_multi_stmt_one_line.ofx leave 7.
    QSet<TParsedAccount*> accounts;
    for (const TParsedTransaction* t : delivered) {
        accounts.insert(t->Account());
        EXPECT_TRUE(t->isTouched());
        // A date of 0.0 is what a transaction holds when none could be read.
        EXPECT_NE(t->Date(), 0.0) << t->Row();
        EXPECT_FALSE(t->Reference().isEmpty()) << t->Row();
    }
    EXPECT_EQ(accounts.size(), f.accounts);
    // Accounts left without transactions are not kept.
    EXPECT_EQ(workspace.Accounts().Accounts().size(), size_t(f.accounts));
    // Only the presence of errors is compared; their text is printed when the comparison fails.
    EXPECT_EQ(!read.Errors.isEmpty(), f.bankError) << read.Errors.join(u'\n').toStdString();
    // Real statements read as written: a note here would be a false alarm.
    EXPECT_TRUE(read.Notes.IsEmpty()) << read.Notes.Kept().join(u'\n').toStdString();
}

// The statement of 81 transactions cut in the middle gives those before the cut and says so.
TEST(OFXFixturesTest, AStatementCutShortSaysHowManyItGave)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty()) {
        GTEST_SKIP() << "shared fixtures folder not present";
    }
    // Latin-1 turns each byte into one character, so the decoding cannot fail on a byte and the
    // split at line feeds finds the file's own lines.
    QStringList lines =
        QString::fromLatin1(
            TestEnvironment::ReadFileBytes(fixtures + QStringLiteral("/ofx/br_bb_checking.ofx")))
            .split(u'\n');
    // Guards the halving below: a missing or nearly empty file would otherwise be cut to nothing
    // and compare 0 with 0.
    ASSERT_GT(lines.size(), 100);
    lines = lines.mid(0, lines.size() / 2);
    // The expected count comes from the text that is left, by its closing tags. A transaction
    // still open at the cut has no such tag and is not expected.
    const qsizetype whole = lines.join(u'\n').count(QStringLiteral("</STMTTRN>"));
    TWorkspace workspace;
    const TOFXReadResult read =
        TOFXParser::ParseStrings(lines, QStringLiteral("br_bb_checking.ofx"), workspace.Accounts(),
                                 workspace.Securities(), {}, {});
    EXPECT_EQ(read.Count, whole);
    EXPECT_EQ(read.Errors, QStringList{QStringLiteral("the file ends before its statement closes; "
                                                      "%1 transactions were read")
                                           .arg(whole)});
}

INSTANTIATE_TEST_SUITE_P(
    Files, OFXFixturesTest,
    ::testing::Values(TFixture{"au_anz_cc_v203.ofx", 1, 1, false},
                      TFixture{"au_suncorp_v200_cdata.ofx", 1, 1, false},
                      TFixture{"br_bb_checking.ofx", 81, 1, false},
                      TFixture{"br_nubank_cc.ofx", 6, 1, false},
                      TFixture{"ca_bmo_cc_no_blank_after_header.qfx", 1, 1, false},
                      TFixture{"ca_cibc_visa_tz.qfx", 15, 1, false},
                      TFixture{"ca_latin1_accents.ofx", 1, 1, false},
                      TFixture{"error_status_no_statement.ofx", 0, 0, true},
                      TFixture{"fr_body_one_line.ofx", 8, 1, false},
                      TFixture{"uk_natwest_closed_tags_no_txn.ofx", 0, 0, false},
                      // one account per statement that has transactions (2 card numbers)
                      TFixture{"us_amex_multi_stmt_one_line.ofx", 15, 7, false},
                      TFixture{"us_bofa_multi_decimal.ofx", 2, 1, false},
                      TFixture{"us_capitalone360_v202.qfx", 4, 1, false},
                      TFixture{"us_fidelity_invest_seclist.ofx", 17, 1, false},
                      TFixture{"xml_three_accounts_v200.ofx", 3, 2, false}),
    [](const ::testing::TestParamInfo<TFixture>& p) {
        // Keeps the text before the first dot, "br_bb_checking" of "br_bb_checking.ofx", because
        // GoogleTest takes only letters, digits and underscores in these names.
        return QString::fromUtf8(p.param.file).section(u'.', 0, 0).toStdString();
    });

// Details a faithful reader keeps from the files that exercise them.
TEST(OFXFixturesTest, KeepsTextsAmountsAndCardNumbers)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();
    TWorkspace workspace;
    // Each call reads into the one workspace above but returns a list of its own, so the sizes
    // checked below are those of a single file.
    const auto read = [&](const char* file) {
        QList<TParsedTransaction*> delivered;
        TOFXParser::ParseFile(fixtures + QStringLiteral("/ofx/") + file, workspace.Accounts(),
                              workspace.Securities(), {},
                              [&](TParsedTransaction* t) { delivered << t; });
        return delivered;
    };
    const QList<TParsedTransaction*> latin1 = read("ca_latin1_accents.ofx");
    ASSERT_EQ(latin1.size(), 1);
    // The two escaped bytes are the UTF-8 form of "à", which makes the expected text independent
    // of the encoding this source is compiled in.
    EXPECT_EQ(latin1.at(0)->Payee(), QString::fromUtf8("Virement Interac \xC3\xA0: Jean"));

    const QList<TParsedTransaction*> suncorp = read("au_suncorp_v200_cdata.ofx");
    ASSERT_EQ(suncorp.size(), 1);
    EXPECT_EQ(suncorp.at(0)->Payee(), QStringLiteral("EFTPOS WDL HANDYWAY ALDI STORE"));
    EXPECT_DOUBLE_EQ(suncorp.at(0)->Balance(), 1234.12);

    const QList<TParsedTransaction*> bofa = read("us_bofa_multi_decimal.ofx");
    ASSERT_EQ(bofa.size(), 2);
    // The sum, -33.77, is the same in whichever order the two rows come.
    EXPECT_DOUBLE_EQ(bofa.at(0)->Amount() + bofa.at(1)->Amount(), -30.0 - 3.77);

    QSet<QString> cards;
    for (const TParsedTransaction* t : read("us_amex_multi_stmt_one_line.ofx")) {
        cards.insert(t->AccountID());
    }
    // Two numbers here against 7 accounts for the same file in the table: statements that repeat a
    // card number still get accounts of their own.
    EXPECT_EQ(cards.size(), 2);
}

// A card statement whose TRNTYPE says the opposite of its amounts (payments DEBIT with positive
// amounts, purchases CREDIT with negative ones): the amount's sign is what counts, the type is
// kept as read, and the written type follows the sign.
TEST(OFXFixturesTest, TheAmountsSignWinsOverAContraryType)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty()) {
        return TestEnvironment::MissingSharedFixtures();
    }
    TWorkspace workspace;
    QList<TParsedTransaction*> read;
    TOFXParser::ParseFile(fixtures + QStringLiteral("/ofx/ca_cibc_visa_tz.qfx"),
                          workspace.Accounts(), workspace.Securities(), {},
                          [&](TParsedTransaction* t) { read << t; });
    ASSERT_EQ(read.size(), 15);
    struct TCase {
        // Position in the order of delivery, counted from 0.
        int index;
        double amount;
        const char* typeRead;
        const char* typeWritten;
    };
    const TCase cases[] = {
        {0, 80.00, "DEBIT", "CREDIT"},   // payment
        {2, -49.06, "CREDIT", "DEBIT"},  // purchase
        {3, -840.30, "CREDIT", "DEBIT"}, // purchase
        {12, 0.11, "DEBIT", "CREDIT"},   // interest reversal
        {14, 25.00, "DEBIT", "CREDIT"},  // payment
    };
    TOFXWriter writer;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.index);
        TParsedTransaction* t = read.at(c.index);
        EXPECT_DOUBLE_EQ(t->Amount(), c.amount);
        EXPECT_EQ(t->TransType(), QString::fromUtf8(c.typeRead));
        TOFXOutput out(writer.Options().Encoding);
        // A fresh output for each case, so the type written for one transaction cannot satisfy the
        // check of the next.
        writer.AddTransaction(out, t);
        // The line end belongs to the search text: it makes the type the whole value and not the
        // start of a longer one.
        EXPECT_TRUE(out.Bytes().contains(QByteArray("<TRNTYPE>") + c.typeWritten + "\r\n"));
    }
    double total = 0;
    for (const TParsedTransaction* t : read) {
        total += t->Amount();
    }
    // Fifteen binary fractions are added up, so the sum may be off in its last digits; the
    // tolerance is far below a cent.
    EXPECT_NEAR(total, -189.44, 1e-9);
}

} // namespace
