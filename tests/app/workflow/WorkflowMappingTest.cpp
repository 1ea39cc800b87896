// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/ConversionWorkflow.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the conversion workflow over a card statement with three transactions and checks how stored
// mappings reach its rows and its account. Two tests drive the workflow object directly: they fill
// the mappings or remembered choices, open the statement, then read rows or accounts back. The
// last test starts the built program with an input and an output path, so its mappings have to
// come from an ini file on disk, and it inspects the written statement. The input path is shared
// and comes from a compile-time source directory macro.
const QString kCardStatement = QStringLiteral(FINTROVE_SOURCE_DIR "/tests/app/data/card.ofx");

TEST(WorkflowMappingTest, EveryRowIsMappedAndLoadedPayeesAreOfferedForMapping)
{
    TConversionWorkflow workflow;
    // Entries read as pattern=value, with * standing for other text, so STREAMBOX SUBSCRIPTION
    // becomes Streambox. They are set before the statement is opened because opening it already
    // maps the rows.
    workflow.TextMappings.PayeeMapping.FromStrings({QStringLiteral("*STREAMBOX*=Streambox")});
    workflow.TextMappings.PayeeCategoryMapping.FromStrings({QStringLiteral("*FUEL*=Car")});
    workflow.OpenStatementFile(kCardStatement);
    ASSERT_EQ(workflow.Rows().size(), 3);

    const TParsedTransaction* fuel = workflow.Rows().at(0).Transaction;
    const TParsedTransaction* streambox = workflow.Rows().at(1).Transaction;
    // No payee pattern fits this row, so its mapped payee stays the statement's own text, while
    // *FUEL* still gives it a category. The Streambox row is the reverse case: a mapped payee and
    // an empty category.
    EXPECT_EQ(fuel->MappedPayee(), u"NORTHSIDE FUEL");
    EXPECT_EQ(fuel->MappedCategory(), u"Car");
    EXPECT_EQ(streambox->MappedPayee(), u"Streambox");
    EXPECT_EQ(streambox->MappedCategory(), u"");

    // A mapping added later shows at the next rebuild of the rows.
    workflow.TextMappings.PayeeMapping.SetRow(QStringLiteral("PAYMENT*"), QStringLiteral("Paid"));
    workflow.UpdateTransactionsView();
    EXPECT_EQ(workflow.Rows().at(2).Transaction->MappedPayee(), u"Paid");

    // Loading adds the payees to the category mapping with nothing after the equals sign, ready to
    // be filled in. They appear under the statement's wording, STREAMBOX SUBSCRIPTION, not under
    // the mapped name.
    const QStringList offered = workflow.TextMappings.PayeeCategoryMapping.ToStrings();
    EXPECT_TRUE(offered.contains(u"NORTHSIDE FUEL="_qs)) << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(u"STREAMBOX SUBSCRIPTION="_qs))
        << offered.join(u'|').toStdString();
}

TEST(WorkflowMappingTest, RememberedAccountChoicesApplyByPosition)
{
    TConversionWorkflow workflow;
    // The T entry supplies the target type and the A entry the target ID; the closing 0 is the
    // position of the first account. The account's own ID must stay as the statement gave it.
    workflow.AccountMappingMemory.SetEntry(QStringLiteral("T0"), QStringLiteral("CREDITLINE"));
    workflow.AccountMappingMemory.SetEntry(QStringLiteral("ACREDITCARD0"), QStringLiteral("77"));
    workflow.OpenStatementFile(kCardStatement);
    ASSERT_EQ(workflow.MappedAccounts().size(), 1);
    const TParsedAccount* card = workflow.MappedAccounts().first();
    EXPECT_EQ(card->AccountID(), u"4111000011112222");
    EXPECT_EQ(card->TargetAccountID(), u"77");
    EXPECT_EQ(card->TargetAccountRawType(), u"CREDITLINE");
}

TEST(WorkflowMappingTest, TheQuietCommandLineAppliesTheStoredMappings)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // This check has to come before the recursive removal below: outside the temporary folder,
    // that would delete a user's real settings.
    ASSERT_TRUE(config.startsWith(QDir::tempPath()))
        << "the configuration folder must be a test one";
    const QString folder = config + QStringLiteral("/Quarrymoss");
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile ini(folder + QStringLiteral("/Fintrove.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[main]\npayeemapping=1\n\n[main_payeemapping]\n0=*STREAMBOX*=Streambox\n");
    // Closing flushes the text to disk, so the child process started below finds a complete file.
    ini.close();

    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("card.ofx"));
    QProcess process;
    process.start(QStringLiteral(FINTROVE_BINARY_DIR "/fintrove"), {kCardStatement, output});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("<NAME>Streambox")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("STREAMBOX SUBSCRIPTION"));
    // The same file is opened again because the program run adds an entry to it. The leading
    // newline in the search makes sure that the key starts a line.
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("\ninstalled=")) << "the first run is marked";
    QDir(folder).removeRecursively();
}

} // namespace
