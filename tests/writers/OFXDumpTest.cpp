#include "OFXTestFile.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "readers/OFXParser.h"
#include "support/TestEnvironment.h"
#include "writers/OFXWriter.h"

#include <QDir>

#include <gtest/gtest.h>

// What the writer produces is read back by libofx's ofxdump, a client that checks the file
// against the OFX DTD: it must accept every file and find every account and transaction.
namespace {

constexpr double Jan31 = 45322.0 + 13.0 / 24.0;

TParsedAccount* Account(TAccountRegistry& accounts, quint8 type, const QString& id)
{
    TParsedAccount* account = accounts.Add(QStringLiteral("stmt.ofx"));
    account->SetAccountType(type);
    account->SetAccountRawType(TParsedAccount::GetAccountRawType(type));
    account->SetAccountID(id);
    account->SetBalance(12.5);
    return account;
}

TParsedTransaction* Transaction(TParsedAccount* account, double day, double amount,
                                const QString& payee, const QString& memo = QString())
{
    auto* t = new TParsedTransaction(account);
    t->SetDate(day);
    t->SetAmount(amount);
    t->SetPayee(payee);
    t->SetMemo(memo);
    return t;
}

// A workspace with every kind of statement and the texts that need care; `accounts` owns it.
QList<TParsedTransaction*> Workspace(TAccountRegistry& accounts, bool asciiOnly)
{
    TParsedAccount* checking =
        Account(accounts, TParsedAccount::kTypeChequing, QStringLiteral("12-345"));
    TParsedAccount* savings = Account(accounts, TParsedAccount::kTypeSaving, QStringLiteral("999"));
    TParsedAccount* card =
        Account(accounts, TParsedAccount::kTypeCreditCard, QStringLiteral("4111"));
    TParsedAccount* broker =
        Account(accounts, TParsedAccount::kTypeInvestment, QStringLiteral("B1"));

    QList<TParsedTransaction*> list;
    TParsedTransaction* check = Transaction(checking, Jan31, -100, QStringLiteral("Landlord"));
    check->SetCheckNum(QStringLiteral("1001"));
    check->SetReference2(QStringLiteral("REF-1"));
    list << check;
    list << Transaction(checking, Jan31 + 1, 0, QStringLiteral("Marks & Spencer <Food>"),
                        QStringLiteral("a memo<br>with markup & more"));
    list << Transaction(checking, Jan31 + 2, 2500,
                        asciiOnly ? QStringLiteral("Cafe") : QString::fromUtf8("Caf\xC3\xA9"),
                        QStringLiteral("0123456789012345678901234567890123456789"));
    TParsedTransaction* parent = Transaction(checking, Jan31 + 3, -30, QStringLiteral("Shop"));
    for (const double part : {-20.0, -10.0, 0.0}) {
        auto* t = new TParsedTransaction(checking);
        t->SetRawCategory(QStringLiteral("Food"));
        t->SetSplitAmount(part);
        parent->AddSplitTransaction(t);
    }
    list << parent;
    list << Transaction(savings, Jan31, 1.5, QStringLiteral("Interest"));
    list << Transaction(card, Jan31, -9.99, QStringLiteral("Book shop"));
    list << Transaction(card, 0, 20, QStringLiteral("Payment"));
    list << Transaction(broker, Jan31, -1000, QStringLiteral("Transfer"));
    return list;
}

// Statements and transactions the workspace writes: the split parent counts as its two parts
// with an amount.
constexpr int WorkspaceAccounts = 4;
constexpr int WorkspaceTransactions = 9;

void ExpectAccepted(const OFXTestFile::TDump& dump, int accounts, int transactions)
{
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.errors.isEmpty()) << dump.errors.join(u'\n').toStdString();
    EXPECT_EQ(dump.accounts, accounts);
    EXPECT_EQ(dump.transactions, transactions);
}

TEST(OFXDumpTest, EveryTargetWritesAFileTheDTDAccepts)
{
    QStringList targets;
    TOFXWriter::FillOFXVersions(targets);
    for (int target = 0; target < targets.size(); ++target) {
        SCOPED_TRACE(targets.at(target).toStdString());
        TestEnvironment::ResetEngineState();
        TOFXWriterOptions options = OFXTestFile::PinnedOptions();
        options.Target = target;
        options.DeterministicReference = target % 2 == 1;
        TOFXWriter writer(options);
        TAccountRegistry accounts;
        const QByteArray bytes = OFXTestFile::WriteFile(writer, Workspace(accounts, false));
        const OFXTestFile::TDump dump = OFXTestFile::RunOFXDump(bytes);
        ExpectAccepted(dump, WorkspaceAccounts, WorkspaceTransactions);
        for (const QString& line : OFXTestFile::Lines(bytes)) {
            if (line.startsWith(QLatin1String("<FITID>"))) {
                EXPECT_TRUE(dump.out.contains(QStringLiteral("this transaction: ") + line.mid(7)))
                    << line.toStdString();
            }
        }
        EXPECT_TRUE(dump.out.contains(QLatin1String("Marks & Spencer Food")));
    }
}

TEST(OFXDumpTest, EveryEncodingAndClosedTagsAreAccepted)
{
    for (const char* encoding : {"Western", "Unicode", "UTF8", "Hebrew", "Japanese"}) {
        for (const bool closeAllTags : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (closeAllTags ? " closed" : ""));
            TestEnvironment::ResetEngineState();
            TOFXWriterOptions options = OFXTestFile::PinnedOptions();
            options.Encoding = QString::fromUtf8(encoding);
            options.CloseAllTags = closeAllTags;
            TOFXWriter writer(options);
            // libofx reads only ASCII without complaint, whatever the charset.
            TAccountRegistry accounts;
            ExpectAccepted(
                OFXTestFile::RunOFXDump(OFXTestFile::WriteFile(writer, Workspace(accounts, true))),
                WorkspaceAccounts, WorkspaceTransactions);
        }
    }
}

TEST(OFXDumpTest, RealStatementsRoundTrip)
{
    const QString fixtures = TestEnvironment::SharedFixtures();
    if (fixtures.isEmpty())
        return TestEnvironment::MissingSharedFixtures();
    const QStringList files = QDir(fixtures + QStringLiteral("/ofx")).entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        TestEnvironment::ResetEngineState();
        TWorkspace workspace;
        QList<TParsedTransaction*> read;
        const int count = TOFXParser::ParseFile(fixtures + QStringLiteral("/ofx/") + file,
                                                workspace.Accounts(), workspace.Securities(), {},
                                                [&](TParsedTransaction* t) {
                                                    // The grid's payee, as the workflow sets it.
                                                    t->SetMappedPayee(t->Payee());
                                                    read << t;
                                                })
                              .Count;
        TOFXWriter writer(OFXTestFile::PinnedOptions());
        const QByteArray bytes = OFXTestFile::WriteFile(writer, read);
        const OFXTestFile::TDump dump = OFXTestFile::RunOFXDump(bytes);
        ExpectAccepted(
            dump, static_cast<int>(OFXTestFile::Lines(bytes).count(QStringLiteral("<TRNUID>0"))),
            count);
    }
}

} // namespace
