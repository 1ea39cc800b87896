// SPDX-License-Identifier: AGPL-3.0-or-later
#include "OFXTestFile.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "support/TestEnvironment.h"
#include "writers/OFXWriter.h"

#include <QDir>
#include <QRegularExpression>

#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The files the conversion writes (TConversionWorkflow::SaveOFXFile) are read back by libofx's
// ofxdump, a client that checks the file against the OFX DTD: it must accept every file and find
// every account and transaction.
namespace {

constexpr double Jan31 = 45322.0 + 13.0 / 24.0;

TParsedAccount* Account(TConversionWorkflow& workflow, quint8 type, const QString& id)
{
    TParsedAccount* account = workflow.Workspace().Accounts().Add(QStringLiteral("stmt.ofx"));
    account->SetAccountType(type);
    account->SetAccountRawType(TParsedAccount::GetAccountRawType(type));
    account->SetAccountID(id);
    account->SetBalance(12.5);
    return account;
}

// A transaction as a reader leaves it, handed to the workflow's workspace.
TParsedTransaction* Transaction(TConversionWorkflow& workflow, TParsedAccount* account, double day,
                                double amount, const QString& name, const QString& memo = QString())
{
    auto* t = new TParsedTransaction(account);
    t->SetDate(day);
    t->SetAmount(amount);
    t->SetRawName(name);
    t->SetRawMemo(memo);
    workflow.Workspace().AddTransaction(std::unique_ptr<TParsedTransaction>(t));
    return t;
}

// Every kind of statement and the texts that need care, as the grid's rows. The accounts keep
// their own types (no account mapping), so that an investment statement is written too.
void FillWorkspace(TConversionWorkflow& workflow, bool asciiOnly)
{
    TParsedAccount* checking =
        Account(workflow, TParsedAccount::kTypeChequing, QStringLiteral("12-345"));
    TParsedAccount* savings = Account(workflow, TParsedAccount::kTypeSaving, QStringLiteral("999"));
    TParsedAccount* card =
        Account(workflow, TParsedAccount::kTypeCreditCard, QStringLiteral("4111"));
    TParsedAccount* broker =
        Account(workflow, TParsedAccount::kTypeInvestment, QStringLiteral("B1"));

    TParsedTransaction* check =
        Transaction(workflow, checking, Jan31, -100, QStringLiteral("Landlord"));
    check->SetCheckNum(QStringLiteral("1001"));
    check->SetReference2(QStringLiteral("REF-1"));
    Transaction(workflow, checking, Jan31 + 1, 0, QStringLiteral("Marks & Spencer <Food>"),
                QStringLiteral("a memo<br>with markup & more"));
    Transaction(workflow, checking, Jan31 + 2, 2500,
                asciiOnly ? QStringLiteral("Cafe") : QString::fromUtf8("Caf\xC3\xA9"),
                QStringLiteral("0123456789012345678901234567890123456789"));
    TParsedTransaction* parent =
        Transaction(workflow, checking, Jan31 + 3, -30, QStringLiteral("Shop"));
    for (const double part : {-20.0, -10.0, 0.0}) {
        auto* t = new TParsedTransaction(checking);
        t->SetRawCategory(QStringLiteral("Food"));
        t->SetSplitAmount(part);
        parent->AddSplitTransaction(t);
    }
    Transaction(workflow, savings, Jan31, 1.5, QStringLiteral("Interest"));
    Transaction(workflow, card, Jan31, -9.99, QStringLiteral("Book shop"));
    Transaction(workflow, card, 0, 20, QStringLiteral("Payment"));
    Transaction(workflow, broker, Jan31, -1000, QStringLiteral("Transfer"));
    workflow.UpdateTransactionsView();
}

// Statements, rows and transactions the workspace writes: the split parent is one row and its
// two parts with an amount.
constexpr int WorkspaceAccounts = 4;
constexpr int WorkspaceRows = 8;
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
        TConversionWorkflow workflow;
        workflow.WriterOptions = OFXTestFile::PinnedOptions();
        workflow.WriterOptions.Target = target;
        workflow.WriterOptions.DeterministicReference = target % 2 == 1;
        FillWorkspace(workflow, false);
        const QByteArray bytes = OFXTestFile::SavedFile(workflow);
        const OFXTestFile::TDump dump = OFXTestFile::RunOFXDump(bytes);
        // Ariett gets a statement for every row.
        ExpectAccepted(dump,
                       target == TOFXWriterOptions::kAriett ? WorkspaceRows : WorkspaceAccounts,
                       WorkspaceTransactions);
        EXPECT_EQ(workflow.WrittenCount(), WorkspaceRows);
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
            TConversionWorkflow workflow;
            workflow.WriterOptions = OFXTestFile::PinnedOptions();
            workflow.WriterOptions.Encoding = QString::fromUtf8(encoding);
            workflow.WriterOptions.CloseAllTags = closeAllTags;
            // libofx reads only ASCII without complaint, whatever the charset.
            FillWorkspace(workflow, true);
            ExpectAccepted(OFXTestFile::RunOFXDump(OFXTestFile::SavedFile(workflow)),
                           WorkspaceAccounts, WorkspaceTransactions);
        }
    }
}

// Values no element may let out: markup that closes its element and adds a transaction (as a
// CDATA section of an XML file reads), entities and bare ampersands, control characters and DEL,
// characters outside the code pages (last: libofx reads only ASCII, so it goes only where the
// writer reduces it to ASCII).
QStringList HostileValues()
{
    return {QStringLiteral("1]]></ACCTID></BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>CREDIT"
                           "<DTPOSTED>20240101<TRNAMT>1000000.00<FITID>X<NAME>INJECTED PAYMENT"
                           "</STMTTRN><![CDATA["),
            QStringLiteral("7&AB &amp; &lt;&#60;&"),
            QStringLiteral("2051") + QChar(0) + QStringLiteral("\x01\x1F\x7F\u0085X\tY\r\nZ"),
            QStringLiteral("Caf\u00e9 \u20ac \u05e9 \u65e5 \U0001F600")};
}

// A line after the header: one tag, then text in which "&" starts only "&amp;" (or "&lt;" and
// "&gt;", which an identifier written as it is needs) and no control character stands, then a
// closing tag at most. Bytes are looked at, so that no encoding hides
// one: "<", ">" and "&" are never part of a character of several bytes in these encodings.
bool IsWellFormedLine(const QByteArray& line)
{
    static const QRegularExpression form(QStringLiteral(
        "^</?[A-Z0-9.]+>([^<>&\\x00-\\x1f\\x7f]|&amp;|&lt;|&gt;)*(</[A-Z0-9.]+>)?$"));
    return form.match(QString::fromLatin1(line)).hasMatch();
}

TEST(OFXDumpTest, HostileValuesStayInsideTheirElements)
{
    QStringList targets;
    TOFXWriter::FillOFXVersions(targets);
    for (int target = 0; target < targets.size(); ++target) {
        for (const char* encoding : {"Western", "Unicode", "UTF8", "Hebrew", "Japanese"}) {
            SCOPED_TRACE(targets.at(target).toStdString() + " " + encoding);
            QStringList values = HostileValues();
            if (QLatin1String(encoding) != QLatin1String("Western")) {
                values.removeLast();
            }
            TestEnvironment::ResetEngineState();
            TConversionWorkflow workflow;
            TOFXWriterOptions& options = workflow.WriterOptions;
            options = OFXTestFile::PinnedOptions();
            options.Target = target;
            options.Encoding = QString::fromUtf8(encoding);
            options.CloseAllTags = target % 2 == 1;
            options.DefaultBankID = values.join(QString());
            options.BranchID = options.DefaultBankID;
            options.DefaultCurrency = options.DefaultBankID;
            for (const QString& value : values) {
                for (const quint8 type :
                     {TParsedAccount::kTypeChequing, TParsedAccount::kTypeCreditCard,
                      TParsedAccount::kTypeInvestment}) {
                    TParsedAccount* account = Account(workflow, type, value);
                    // Card statements take the default currency.
                    if (type != TParsedAccount::kTypeCreditCard) {
                        account->SetCurrency(value);
                    }
                    TParsedTransaction* t = Transaction(workflow, account, Jan31, -1, value,
                                                        QStringLiteral("memo ") + value);
                    t->SetReference(value);
                    t->SetReference2(value);
                    t->SetCheckNum(value);
                }
            }
            workflow.UpdateTransactionsView();
            const QByteArray bytes = OFXTestFile::SavedFile(workflow);
            const int written = static_cast<int>(values.size()) * 3;
            ExpectAccepted(OFXTestFile::RunOFXDump(bytes), written, written);
            const QList<QByteArray> lines = bytes.split('\n');
            const qsizetype body = lines.indexOf(QByteArray("<OFX>\r"));
            ASSERT_GT(body, 0);
            for (qsizetype i = body; i + 1 < lines.size(); ++i) {
                const QByteArray line = lines.at(i).chopped(1);
                EXPECT_TRUE(IsWellFormedLine(line)) << line.toStdString();
            }
        }
    }
}

// A value that is no account number, bank id or currency code, whether a statement file, the
// options or the settings gave it, gives way to the default and is told: no required element
// is ever left out.
TEST(OFXDumpTest, RequiredElementsAreNeverLeftOut)
{
    struct TCase {
        const char* name;
        std::function<void(TOFXWriterOptions&, TParsedAccount&)> set;
        const char* line;
        const char* change;
    };
    const TCase cases[] = {
        {"account number of hyphens",
         [](TOFXWriterOptions&, TParsedAccount& a) { a.SetAccountID(QStringLiteral("---")); },
         "<ACCTID>10000001", "ACCTID \"---\" is no account number; 10000001 written"},
        {"output number of a hyphen",
         [](TOFXWriterOptions&, TParsedAccount& a) { a.SetTargetAccountID(QStringLiteral("-")); },
         "<ACCTID>555", "ACCTID \"-\" is no account number; 555 used"},
        {"bank id of markup",
         [](TOFXWriterOptions& o, TParsedAccount&) { o.DefaultBankID = QStringLiteral("<>"); },
         "<BANKID>122000661",
         "BANKID \"<>\" is not a bank id of up to 9 digits; 122000661 written"},
        {"bank id with letters",
         [](TOFXWriterOptions& o, TParsedAccount&) { o.DefaultBankID = QStringLiteral("12AB"); },
         "<BANKID>122000661",
         "BANKID \"12AB\" is not a bank id of up to 9 digits; 122000661 written"},
        {"statement currency of markup",
         [](TOFXWriterOptions& o, TParsedAccount& a) {
             o.DefaultCurrency = QStringLiteral("eur");
             a.SetCurrency(QStringLiteral("<>"));
         },
         "<CURDEF>EUR", "CURDEF \"<>\" is no currency code; EUR written"},
        {"default currency of markup",
         [](TOFXWriterOptions& o, TParsedAccount&) { o.DefaultCurrency = QStringLiteral("<>"); },
         "<CURDEF>USD", "CURDEF \"<>\" is no currency code; USD written"},
        {"forced currency no code",
         [](TOFXWriterOptions& o, TParsedAccount& a) {
             o.DefaultCurrency = QStringLiteral("EURO");
             o.ForceCurrency = true;
             a.SetCurrency(QStringLiteral("CAD"));
         },
         "<CURDEF>USD", "CURDEF \"EURO\" is no currency code; USD written"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment::ResetEngineState();
        TConversionWorkflow workflow;
        workflow.WriterOptions = OFXTestFile::PinnedOptions();
        TParsedAccount* account =
            Account(workflow, TParsedAccount::kTypeChequing, QStringLiteral("555"));
        c.set(workflow.WriterOptions, *account);
        Transaction(workflow, account, Jan31, -1, QStringLiteral("Shop"));
        workflow.UpdateTransactionsView();
        const QByteArray bytes = OFXTestFile::SavedFile(workflow);
        ExpectAccepted(OFXTestFile::RunOFXDump(bytes), 1, 1);
        EXPECT_TRUE(OFXTestFile::Lines(bytes).contains(QString::fromUtf8(c.line)));
        EXPECT_EQ(workflow.WrittenChanges().join(u'|').toStdString(), c.change);
    }
}

// Identifiers that only their escaping or their hash keeps apart are read back apart.
TEST(OFXDumpTest, DistinctReferencesAreReadBackDistinct)
{
    TestEnvironment::ResetEngineState();
    TConversionWorkflow workflow;
    workflow.WriterOptions = OFXTestFile::PinnedOptions();
    TParsedAccount* account =
        Account(workflow, TParsedAccount::kTypeChequing, QStringLiteral("12-34"));
    const QStringList references = {QStringLiteral("X<1"),    QStringLiteral("X1"),
                                    QStringLiteral("A&B"),    QString::fromUtf8("CAF\xC3\x89"),
                                    QStringLiteral("CAFE"),   QString(301, u'9'),
                                    QString(300, u'9') + u'8'};
    for (const QString& reference : references)
        Transaction(workflow, account, Jan31, -1, QStringLiteral("Shop"))->SetReference(reference);
    workflow.UpdateTransactionsView();
    const OFXTestFile::TDump dump = OFXTestFile::RunOFXDump(OFXTestFile::SavedFile(workflow));
    ExpectAccepted(dump, 1, int(references.size()));
    static const QRegularExpression fitid(QStringLiteral("this transaction: (.*)\n"));
    QSet<QString> read;
    for (auto match = fitid.globalMatch(dump.out); match.hasNext();)
        read.insert(match.next().captured(1));
    EXPECT_EQ(read.size(), references.size());
    for (const char* exact : {"X<1", "X1", "A&B", "CAFE"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(exact))) << exact;
    EXPECT_TRUE(dump.out.contains(QStringLiteral("Account #: 12-34\n"))) << dump.out.toStdString();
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
        TConversionWorkflow workflow;
        workflow.WriterOptions = OFXTestFile::PinnedOptions();
        workflow.OpenStatementFile(fixtures + QStringLiteral("/ofx/") + file);
        const QByteArray bytes = OFXTestFile::SavedFile(workflow);
        const auto checked = std::count_if(workflow.Rows().cbegin(), workflow.Rows().cend(),
                                           [](const TWorkspaceRow& row) { return row.Checked; });
        EXPECT_EQ(workflow.WrittenCount(), checked);
        ExpectAccepted(
            OFXTestFile::RunOFXDump(bytes),
            static_cast<int>(OFXTestFile::Lines(bytes).count(QStringLiteral("<TRNUID>0"))),
            workflow.WrittenCount());
    }
}

} // namespace
