// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/ConversionWorkflow.h"

#include "PdfGenerator.h"
#include "ProgramRun.h"

#include "app/review/ParsedTransactionView.h"
#include "app/workflow/StartupSettings.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/Workspace.h"
#include "recognition/DateContext.h"
#include "recognition/RegionalSettings.h"
#include "writers/OFXWriter.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives a date as the tests compare it: days since 30 December 1899, plus 13/24 of a day. 1 May
// 2024 is day 45413, so DayValue(2024, 5, 1) is about 45413.5417. Loaded dates carry the same
// fraction, so an expected date without it would not match.
double DayValue(int year, int month, int day)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day))) + 13.0 / 24;
}

// There are two ways to fill the workflow. Write followed by OpenStatementFile goes through a
// reader; AddAccount and AddTransaction put made records into the workspace directly, and the test
// then calls UpdateTransactionsView or UpdateAccountMapping itself where it needs rows or
// mappings.
class ConversionWorkflowTest : public testing::Test {
protected:
    // The file is closed when it goes out of scope at the return, so its bytes are written before
    // a reader opens the path. The check is an EXPECT because an ASSERT cannot stand in a function
    // that returns a value.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // An account with `count` transactions of -1.00, handed to the workspace.
    TParsedAccount* AddAccount(const QString& name, const QString& rawType, int count)
    {
        TParsedAccount* account = m_accounts.Add(QStringLiteral("made.ofx"));
        account->SetAccountName(name);
        account->SetAccountRawType(rawType);
        account->SetAccountType(TParsedAccount::GetAccountType(rawType));
        for (int i = 0; i < count; ++i)
            AddTransaction(account);
        return account;
    }

    void AddTransaction(TParsedAccount* account)
    {
        // The transaction is built on its account, and the workspace becomes its owner in the last
        // line; the raw pointer serves for the setters until then.
        auto* t = new TParsedTransaction(account);
        t->SetDate(DayValue(2024, 5, 1));
        t->SetAmount(-1);
        // The size is read before adding, so the references run F0, F1, F2 and so on, and differ
        // across accounts too.
        t->SetReference(QStringLiteral("F%1").arg(m_workflow.Transactions().size()));
        m_workflow.Workspace().AddTransaction(std::unique_ptr<TParsedTransaction>(t));
    }

    // Writes the statements of the given account types into memory and returns the lines without
    // their ends. A tag that opens a block stands alone on its line, so counting equal strings
    // counts the blocks and does not find their closing tags.
    QStringList Statements(const QList<int>& types)
    {
        TOFXOutput out(m_workflow.WriterOptions.Encoding);
        TOFXWriter writer(m_workflow.WriterOptions);
        m_workflow.PrepareOFXAccountType(writer, out, types);
        return QString::fromUtf8(out.Bytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    // The accounts made here; they outlive the workspace's transactions listed in them.
    TAccountRegistry m_accounts;
    TConversionWorkflow m_workflow;
};

// The first transaction has a payee and no memo, the second has neither but carries a check
// number. Tests rely on these gaps, on the sum of 15.50 and on the account's name.
const QByteArray kTwoChecks = "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                              "D05/01/2024\nT-10.00\nPCorner Shop\n^\n"
                              "D05/02/2024\nT25.50\nN1001\n^\n";

// One card transaction of -7.25. Tests make variants by replacing the account number, the first
// header line or the name FUEL, so these pieces must stay as they are: a replace that finds
// nothing changes nothing and gives no error.
const QByteArray kCardOFX = "OFXHEADER:100\n\n<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS>"
                            "<CURDEF>USD<CCACCTFROM><ACCTID>4111</CCACCTFROM><BANKTRANLIST>"
                            "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240503<TRNAMT>-7.25"
                            "<FITID>X1<NAME>FUEL</STMTTRN></BANKTRANLIST></CCSTMTRS>"
                            "</CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";

TEST_F(ConversionWorkflowTest, FilesLoadedOneAfterTheOtherShareTheWorkspace)
{
    m_workflow.OpenStatementFile(Write(QStringLiteral("a.qif"), kTwoChecks));
    // The extension is recognized in upper case too. Loading does not clear the workspace, so the
    // card's transaction comes behind the two from the first file.
    m_workflow.OpenStatementFile(Write(QStringLiteral("b.QFX"), kCardOFX));

    ASSERT_EQ(m_workflow.Transactions().size(), 3);
    ASSERT_EQ(m_workflow.Rows().size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A row points at the very transaction the workspace owns, at the same position, and the
        // row numbers run on across files: 1 and 2 from the first, 3 from the second.
        EXPECT_EQ(m_workflow.Rows().at(i).Transaction, m_workflow.Transactions().at(i).get());
        EXPECT_TRUE(m_workflow.Rows().at(i).Checked);
        EXPECT_EQ(m_workflow.Transactions().at(i)->Row(), i + 1);
    }
    ASSERT_EQ(m_workflow.LoadReports().size(), 2);
    EXPECT_TRUE(m_workflow.LoadReports().at(0).Read);
    EXPECT_EQ(m_workflow.LoadReports().at(0).Transactions, 2);
    EXPECT_EQ(m_workflow.LoadReports().at(1).Transactions, 1);
    EXPECT_TRUE(m_workflow.LoadReports().at(1).Problem.isEmpty());
    EXPECT_EQ(m_workflow.MappedAccounts().size(), 2);
}

// An account read from several files is one account, whether it carries its number or was given
// one; accounts of other numbers stay apart, and so do accounts the files do not name (a QIF
// file's account called after its "!Type:Bank" only).
TEST_F(ConversionWorkflowTest, AnAccountInSeveralFilesIsOneAccount)
{
    const QByteArray everyday = "!Account\nNEveryday Checking\nTBank\n^\n!Type:Bank\n"
                                "D05/01/2024\nT-10.00\nPCorner Shop\n^\n";
    // Works on a copy, since QByteArray::replace changes the array it is called on.
    const auto card = [](const char* number) {
        return QByteArray(kCardOFX).replace("<ACCTID>4111", QByteArray("<ACCTID>") + number);
    };
    m_workflow.OpenStatementFile(Write(QStringLiteral("jan.qif"), everyday));
    m_workflow.OpenStatementFile(Write(QStringLiteral("feb.qif"), everyday));
    m_workflow.OpenStatementFile(Write(QStringLiteral("jan.ofx"), card("4111")));
    m_workflow.OpenStatementFile(Write(QStringLiteral("feb.ofx"), card("4111")));
    m_workflow.OpenStatementFile(Write(QStringLiteral("other.ofx"), card("5500")));
    const QByteArray unnamed = "!Type:Bank\nD05/02/2024\nT-3.00\nPBakery\n^\n";
    m_workflow.OpenStatementFile(Write(QStringLiteral("bank1.qif"), unnamed));
    m_workflow.OpenStatementFile(Write(QStringLiteral("bank2.qif"), unnamed));

    const QList<TParsedAccount*>& mapped = m_workflow.MappedAccounts();
    // Seven files make five accounts: the named checking account and card 4111 come from two files
    // each, card 5500 and the two unnamed accounts from one each.
    ASSERT_EQ(mapped.size(), 5);
    EXPECT_EQ(mapped.at(0)->Transactions().size(), 2);
    EXPECT_EQ(mapped.at(1)->Transactions().size(), 2);
    EXPECT_EQ(mapped.at(2)->Transactions().size(), 1);
    EXPECT_EQ(mapped.at(3)->Transactions().size(), 1);
    EXPECT_EQ(mapped.at(4)->Transactions().size(), 1);
    const QString out = m_dir.filePath(QStringLiteral("out.ofx"));
    ASSERT_TRUE(m_workflow.SaveOFXFile(out));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Given numbers follow the position among the mapped accounts: the checking account is first
    // and gets 10000001, the unnamed ones are fourth and fifth and get 10000004 and 10000005. The
    // cards between them keep their own numbers but still use up positions.
    EXPECT_EQ(
        ProgramRun::Values(written.readAll(), QStringLiteral("<ACCTID>")),
        QStringList({QStringLiteral("10000001"), QStringLiteral("10000004"),
                     QStringLiteral("10000005"), QStringLiteral("4111"), QStringLiteral("5500")}));
}

// The bytes choose what stands at the path: null makes a folder, the word missing makes nothing,
// and other contents, an empty array included, make a file. QByteArray tells null from empty, so
// the folder and the empty file are different cases.
struct TSkipCase {
    const char* name;
    QByteArray bytes; // a folder when null
    const char* problem;
};

// GoogleTest finds this function by its argument types and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const TSkipCase& c, std::ostream* os)
{
    *os << c.name;
}

class WorkflowSkipTest : public testing::TestWithParam<TSkipCase> {};

// Expects one report with Read false and the exact reason. A skipped file must leave nothing
// behind, so the workspace is checked for accounts as well as for transactions.
TEST_P(WorkflowSkipTest, FileIsSkippedWithTheReason)
{
    const TSkipCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    if (c.bytes.isNull()) {
        ASSERT_TRUE(QDir().mkdir(path));
    } else if (c.bytes != "missing") {
        // The file object ends with this block, which closes it, so the contents are written
        // before the workflow opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    TConversionWorkflow workflow;
    workflow.OpenStatementFile(path);
    EXPECT_TRUE(workflow.Transactions().empty());
    ASSERT_EQ(workflow.LoadReports().size(), 1);
    EXPECT_FALSE(workflow.LoadReports().first().Read);
    EXPECT_EQ(workflow.LoadReports().first().Problem, QString::fromUtf8(c.problem));
    EXPECT_TRUE(workflow.Workspace().Accounts().Accounts().empty());
}

// The statement.fx case holds the same bytes that load as a .QFX file, so the extension alone is
// the reason. The garbage case needs QByteArrayLiteral, which keeps the literal's full length:
// built from a char pointer, the array would end at the first zero byte, after T-5.
INSTANTIATE_TEST_SUITE_P(
    Inputs, WorkflowSkipTest,
    testing::Values(
        TSkipCase{"missing.qif", "missing", "no such file"},
        TSkipCase{"statement.pdf", "%PDF-1.4\n", "The file is not a readable PDF document."},
        // Only a whole extension names a reader: "fx" is a part of "ofx".
        TSkipCase{"statement.fx", kCardOFX, "not a PDF, OFX, QFX, QBO, OFC, ASO, QIF or QMTF file"},
        TSkipCase{"folder.qif", QByteArray(), "is a folder, not a file"},
        TSkipCase{"empty.qif", "", "the file is empty"},
        TSkipCase{"garbage.qif", QByteArrayLiteral("T-5\x00\x01\x02\xff\nT7\n^\n"),
                  "not a text file"}));

// A valid PDF whose page tree is deeper than MuPDF follows: the user is told that the library
// failed and that the other one may read it, not that the file holds no text.
TEST_F(ConversionWorkflowTest, APDFLibraryFailureIsReportedAsSuch)
{
    const QByteArray pdf = PdfGenerator::DeepPageTree(1000);
    m_workflow.PDFLibrary = 0; // MuPDF
    m_workflow.OpenStatementFile(Write(QStringLiteral("deep.pdf"), pdf));
    ASSERT_EQ(m_workflow.LoadReports().size(), 1);
    const QString& problem = m_workflow.LoadReports().first().Problem;
    // What stands between the fixed start and the fixed end is the detail of the failure, so the
    // two ends are compared and not the whole text.
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The PDF could not be read by MuPDF: ")))
        << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(QStringLiteral(". Try the other PDF library.")))
        << problem.toStdString();
}

// Here Read is true and Problem is filled at once: the file could be read, but what it holds is an
// ERROR status and no transactions. A caller that looks at Read alone would miss it.
TEST_F(ConversionWorkflowTest, BankErrorStatusIsReported)
{
    m_workflow.OpenStatementFile(
        Write(QStringLiteral("error.ofx"),
              "<OFX><BANKMSGSRSV1><STMTTRNRS><STATUS><CODE>2000<SEVERITY>ERROR"
              "<MESSAGE>General Server Error</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>"));
    ASSERT_EQ(m_workflow.LoadReports().size(), 1);
    EXPECT_TRUE(m_workflow.LoadReports().first().Read);
    EXPECT_FALSE(m_workflow.LoadReports().first().Problem.isEmpty());
    EXPECT_TRUE(m_workflow.Transactions().empty());
}

TEST_F(ConversionWorkflowTest, DatesAreReadAgainWhenTheDataProvesDayFirst)
{
    // The month is expected first, so 01/02/2018 is at first 2 January. 13/02/2018 has no such
    // reading, as there is no month 13, which proves that the day comes first; the earlier date is
    // then read again as 1 February.
    m_workflow.InputDateFormat = QStringLiteral("M/D/Y");
    m_workflow.OpenStatementFile(Write(QStringLiteral("d.qif"),
                                       "!Type:Bank\nD01/02/2018\nT-1\nSa\n$-1\n^\n"
                                       "D13/02/2018\nT-2\n^\n"));
    ASSERT_EQ(m_workflow.Transactions().size(), 2);
    const TParsedTransaction* first = m_workflow.Transactions().front().get();
    EXPECT_DOUBLE_EQ(first->Date(), DayValue(2018, 2, 1));
    // The split part has a date of its own, which has to be corrected along with its
    // transaction's.
    ASSERT_EQ(first->Split().size(), 1);
    EXPECT_DOUBLE_EQ(first->Split().first()->Date(), DayValue(2018, 2, 1));
    // The statement period no longer spans the first reading (2 January).
    EXPECT_DOUBLE_EQ(first->Account()->MinDate(), DayValue(2018, 2, 1));
    EXPECT_DOUBLE_EQ(first->Account()->MaxDate(), DayValue(2018, 2, 13));
}

// Read again day first, "05/12" of the year assumed is 5 December: after today, so last year's.
TEST_F(ConversionWorkflowTest, ADateReadAgainWithoutItsYearIsNotAfterToday)
{
    // The result depends on today, so it is pinned first. Read month first, the text would be 12
    // May 2021, which is before 15 June and would keep 2021; 5 December 2021 is after it, hence
    // 2020.
    TStartupSettings::PinToday(DayValue(2021, 6, 15));
    m_workflow.AdjustYear(2021);
    m_workflow.InputDateFormat = QStringLiteral("M/D/Y");
    m_workflow.OpenStatementFile(
        Write(QStringLiteral("d.qif"), "!Type:Bank\nD05/12\nT-1\n^\nD13/02/2018\nT-2\n^\n"));
    ASSERT_EQ(m_workflow.Transactions().size(), 2);
    EXPECT_DOUBLE_EQ(m_workflow.Transactions().front()->Date(), DayValue(2020, 12, 5));
    // Reading a date again keeps the note that its year was assumed, so a later AdjustYear can
    // still move it. The second date had its year in the file.
    EXPECT_TRUE(m_workflow.Transactions().front()->YearAssumed());
    EXPECT_FALSE(m_workflow.Transactions().back()->YearAssumed());
}

// What the files of one workspace prove about their dates holds for its later files, and for no
// other workspace.
TEST_F(ConversionWorkflowTest, ADayFirstProofStaysInItsWorkspace)
{
    m_workflow.OpenStatementFile(
        Write(QStringLiteral("proves.qif"), "!Type:Bank\nD13/02/2018\nT-2\n^\n"));
    m_workflow.OpenStatementFile(
        Write(QStringLiteral("later.qif"), "!Type:Bank\nD01/03/2018\nT-3\n^\n"));
    TConversionWorkflow other;
    other.OpenStatementFile(
        Write(QStringLiteral("other.qif"), "!Type:Bank\nD01/03/2018\nT-4\n^\n"));
    ASSERT_EQ(m_workflow.Transactions().size(), 2);
    EXPECT_DOUBLE_EQ(m_workflow.Transactions().back()->Date(), DayValue(2018, 3, 1));
    ASSERT_EQ(other.Transactions().size(), 1);
    // With no date to prove otherwise the month comes first here, so the text 01/03/2018 is 3
    // January, while the workspace with the proof reads 1 March.
    EXPECT_DOUBLE_EQ(other.Transactions().front()->Date(), DayValue(2018, 1, 3));
}

// Every kind of record a workspace keeps: a category list, a security, a split transaction whose
// parts only its account lists, and a last investment line that takes the security.
const QByteArray kEverything = "!Type:Cat\nNFood\nE\n^\n"
                               "!Type:Security\nNAcme Corp\nSACME\nTStock\n^\n"
                               "!Type:Bank\nD05/01/2024\nT-10.00\nPMarket\n"
                               "SFood\n$-6.00\nSHome\n$-4.00\n^\n"
                               "!Account\nNBroker\nTInvst\n^\n!Type:Invst\n"
                               "D05/02/2024\nNBuy\nYAcme Corp\nQ2\nI10\nT-20.00\n";

TEST_F(ConversionWorkflowTest, ClearingFreesEverythingTheFilesBrought)
{
    m_workflow.OpenStatementFile(Write(QStringLiteral("all.qif"), kEverything));
    m_workflow.OpenStatementFile(Write(QStringLiteral("b.QFX"), kCardOFX));
    // The reference is used past the clearing, which therefore has to empty this workspace in
    // place and not put another object in its stead.
    const TWorkspace& workspace = m_workflow.Workspace();
    // These are the split transaction, the investment line and the card purchase; the two split
    // parts are not counted.
    ASSERT_EQ(workspace.Transactions().size(), 3u);
    EXPECT_EQ(workspace.Transactions().front()->Split().size(), 2);
    // The investment line gives the security's name, Acme Corp; its ticker comes from the security
    // list earlier in the file. The line has no closing ^, so the end of the file has to complete
    // it.
    EXPECT_EQ(workspace.Transactions().at(1)->Ticker(), QStringLiteral("ACME"));
    EXPECT_EQ(workspace.Accounts().Accounts().size(), 3u);
    EXPECT_EQ(workspace.Categories().size(), 2u); // the list ends in "^": one more, empty
    EXPECT_EQ(workspace.Securities().Count(), 1);
    EXPECT_EQ(m_workflow.MappedAccounts().size(), 3);

    // The sanitizer build reports what is left behind or freed twice.
    m_workflow.ClearListView();
    EXPECT_TRUE(workspace.Transactions().empty());
    EXPECT_TRUE(workspace.Accounts().Accounts().empty());
    EXPECT_TRUE(workspace.Categories().empty());
    EXPECT_TRUE(workspace.Securities().IsEmpty());
    EXPECT_TRUE(m_workflow.Rows().isEmpty());
    EXPECT_TRUE(m_workflow.MappedAccounts().isEmpty());

    // A later load starts from nothing: no account of the first load is found again.
    m_workflow.OpenStatementFile(Write(QStringLiteral("a.qif"), kTwoChecks));
    EXPECT_EQ(workspace.Accounts().Accounts().size(), 1u);
    EXPECT_EQ(m_workflow.Rows().at(0).Transaction->AccountName(), QStringLiteral("Checking"));
}

TEST_F(ConversionWorkflowTest, TwoWorkspacesLoadedWithOneFileAreIndependent)
{
    const QString path = Write(QStringLiteral("all.qif"), kEverything);
    m_workflow.OpenStatementFile(path);
    const auto cells = [](const TConversionWorkflow& workflow) {
        QList<QStringList> rows;
        for (const TWorkspaceRow& row : workflow.Rows())
            rows << row.Cells(workflow.View);
        return rows;
    };
    // Taken before the second workflow exists, so the comparison after the block shows whether
    // loading, clearing or destroying that one changed this one.
    const QList<QStringList> alone = cells(m_workflow);
    {
        TConversionWorkflow other;
        other.OpenStatementFile(path);
        const TWorkspace& mine = m_workflow.Workspace();
        const TWorkspace& theirs = other.Workspace();
        EXPECT_EQ(cells(other), alone);
        ASSERT_EQ(theirs.Transactions().size(), mine.Transactions().size());
        for (size_t i = 0; i < mine.Transactions().size(); ++i) {
            // The contents are equal but the objects must be separate: clearing one workspace
            // would otherwise leave the other with dangling pointers.
            EXPECT_NE(theirs.Transactions()[i].get(), mine.Transactions()[i].get());
            EXPECT_NE(theirs.Transactions()[i]->Account(), mine.Transactions()[i]->Account());
        }
        ASSERT_EQ(theirs.Securities().Count(), 1);
        EXPECT_NE(theirs.Securities().At(0), mine.Securities().At(0));
        // Each numbers its own accounts from the first.
        EXPECT_EQ(other.MappedAccounts().first()->TargetAccountID(), QStringLiteral("10000001"));
        other.ClearListView();
        EXPECT_EQ(mine.Securities().Count(), 1);
        EXPECT_EQ(mine.Accounts().Accounts().size(), 2u);
    }
    EXPECT_EQ(cells(m_workflow), alone);
    EXPECT_EQ(m_workflow.MappedAccounts().first()->TargetAccountID(), QStringLiteral("10000001"));
    const QString out = m_dir.filePath(QStringLiteral("out.ofx"));
    ASSERT_TRUE(m_workflow.SaveOFXFile(out));
    // The split transaction and the investment line; split parts are not counted as written.
    EXPECT_EQ(m_workflow.WrittenCount(), 2);
}

// The raw fields go in, the derived payee and memo are expected out. The options are given by
// position: the first switches name and memo, the second allows an empty name, the third takes the
// memo from the name. Empty braces mean the defaults, where the third is on. Reordering the fields
// of TRowOptions would change the cases without a compile error.
struct TRowCase {
    const char* label;
    const char* rawName;
    const char* rawMemo;
    const char* reference;
    const char* checkNum;
    TRowOptions options;
    const char* payee;
    const char* memo;
};

void PrintTo(const TRowCase& c, std::ostream* os)
{
    *os << c.label;
}

class FillTransactionListItemTest : public testing::TestWithParam<TRowCase> {};

// Fills a single row by hand, around a transaction on the stack that no workspace owns. The
// workflow has no mappings, so the mapped payee has to equal the derived one.
TEST_P(FillTransactionListItemTest, DerivesPayeeAndMemo)
{
    const TRowCase& c = GetParam();
    TParsedTransaction t;
    t.SetRawName(QString::fromUtf8(c.rawName));
    t.SetRawMemo(QString::fromUtf8(c.rawMemo));
    t.SetReference(QString::fromUtf8(c.reference));
    t.SetCheckNum(QString::fromUtf8(c.checkNum));
    TConversionWorkflow workflow;
    workflow.RowOptions = c.options;
    TWorkspaceRow row{&t, true};
    workflow.FillTransactionListItem(row);
    EXPECT_EQ(t.Payee(), QString::fromUtf8(c.payee));
    EXPECT_EQ(t.MappedPayee(), QString::fromUtf8(c.payee));
    EXPECT_EQ(t.Memo(), QString::fromUtf8(c.memo));
}

// An empty name is filled from the memo or the check number or, with neither, by the words No
// payee, unless empty names are allowed. An empty memo takes the name while that option is on,
// even when there is a reference such as F77, and the reference when it is off. A payee made from
// a check number does not become the memo.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillTransactionListItemTest,
    testing::Values(
        TRowCase{"NameAndMemo", "Shop", "Paint", "", "", {}, "Shop", "Paint"},
        TRowCase{"Switched", "Shop", "Paint", "", "", {true, false, false}, "Paint", "Shop"},
        TRowCase{"PayeeFromMemo",
                 "",
                 "CHECKCARD 0105 AMAZON MKTPLACE",
                 "",
                 "",
                 {},
                 "AMAZON MKTPLACE",
                 "CHECKCARD 0105 AMAZON MKTPLACE"},
        TRowCase{"EmptyNameAllowed", "", "Paint", "", "", {false, true, false}, "", "Paint"},
        TRowCase{"MemoFromName", "Shop", "", "", "", {false, false, true}, "Shop", "Shop"},
        TRowCase{"MemoFromNameByDefault", "Shop", "", "F77", "", {}, "Shop", "Shop"},
        TRowCase{"MemoFromReference",
                 "Shop",
                 "",
                 "F77",
                 "",
                 {false, false, false},
                 "Shop",
                 "Reference F77"},
        TRowCase{"CheckAsPayee", "", "", "", "1001", {}, "CHECK 1001", ""},
        TRowCase{"NoPayee", "", "", "", "", {}, "No payee", ""},
        TRowCase{"NothingWhenEmptyAllowed", "", "", "", "1001", {false, true, false}, "", ""}));

TEST_F(ConversionWorkflowTest, RowCellsShowTheDerivedPayeeAndFollowTheOptions)
{
    m_workflow.OpenStatementFile(Write(QStringLiteral("a.qif"), kTwoChecks));
    using View = TParsedTransactionView;
    const View& view = m_workflow.View;
    const QList<TWorkspaceRow>& rows = m_workflow.Rows();
    ASSERT_EQ(rows.size(), 2);
    // Row, date, amount, deposit, withdrawal, payee, memo, check number, the two references,
    // currency, bank id, DEBIT/CREDIT, account type, the number the account is written with
    // (given before the rows were filled), the running balance, and eight empty split parts.
    // The first row's memo comes from its name; the check has no memo to take.
    const std::string noSplits = QStringLiteral("|0.00|").repeated(8).toStdString();
    // The amount is shown with its sign and again without it, -10.00 as a withdrawal of 10.00 and
    // 25.50 as a deposit. The running balance adds up the rows: -10.00, then -10.00 + 25.50 =
    // 15.50. An empty split part shows 0.00 and no category.
    EXPECT_EQ(rows.at(0).Cells(view).join(u'|').toStdString(),
              "1|05/01/2024|-10.00||10.00|Corner Shop|Corner Shop|||||||CHECKING|10000001|-10.00" +
                  noSplits);
    EXPECT_EQ(rows.at(1).Cells(view).join(u'|').toStdString(),
              "2|05/02/2024|25.50|25.50||CHECK 1001||1001||||||CHECKING|10000001|15.50" + noSplits);

    // Setting the option does not touch rows already filled, so the view is updated before the
    // check. The payee is then empty where CHECK 1001 stood.
    m_workflow.RowOptions.AllowEmptyName = true;
    m_workflow.UpdateTransactionsView();
    EXPECT_EQ(m_workflow.Rows().at(1).Cells(view).at(View::kPayee), u"");
}

// The year field moves the dates whose year it gave: to its year, or the year before where that
// comes after today. A date whose file gave its year keeps it.
TEST_F(ConversionWorkflowTest, AdjustYearMovesTheAssumedYearsAndTheDateRecognition)
{
    TStartupSettings::PinToday(DayValue(2021, 6, 15));
    TParsedAccount* account = AddAccount(QStringLiteral("Checking"), QStringLiteral("Bank"), 4);
    const TTransactionList& all = m_workflow.Transactions();
    // 2021 has no 29 February, so moving this date to that year has to end at the 28th and not run
    // over into March.
    all.at(0)->SetDate(DayValue(2020, 2, 29));
    all.at(1)->SetDate(0); // no date stays without one
    // 30 December 2021 would come after the pinned today, so this date has to end up in 2020,
    // where it already is.
    all.at(3)->SetDate(DayValue(2020, 12, 30));
    // Transaction 2 is left out and stands for a date whose file gave the year; it has to stay at
    // 1 May 2024.
    for (const int i : {0, 1, 3})
        all.at(i)->SetYearAssumed(true);
    m_workflow.UpdateTransactionsView();
    m_workflow.Rows()[2].Checked = false;
    m_workflow.AdjustYear(2021);

    EXPECT_DOUBLE_EQ(all.at(0)->Date(), DayValue(2021, 2, 28));
    EXPECT_EQ(all.at(1)->Date(), 0.0);
    EXPECT_DOUBLE_EQ(all.at(2)->Date(), DayValue(2024, 5, 1));
    EXPECT_DOUBLE_EQ(all.at(3)->Date(), DayValue(2020, 12, 30));
    // The account's period is worked out again from the moved dates: the old start, 29 February
    // 2020, is gone, and the transaction without a date does not pull the start down to 0.
    EXPECT_DOUBLE_EQ(account->MinDate(), DayValue(2020, 12, 30));
    EXPECT_EQ(m_workflow.Dates().CurrentYear(), 2021);
    EXPECT_EQ(m_workflow.Dates().YearToUse(), 2021);
    ASSERT_EQ(m_workflow.Rows().size(), 4);
    EXPECT_EQ(m_workflow.Rows().at(0).Cells(m_workflow.View).at(TParsedTransactionView::kDate),
              u"02/28/2021");
    // The rows are refilled, not rebuilt: an unchecked row stays unchecked.
    EXPECT_FALSE(m_workflow.Rows().at(2).Checked);
}

TEST_F(ConversionWorkflowTest, AccountsWithTheSameLabelShareOneMapping)
{
    TParsedAccount* first = AddAccount(QStringLiteral("Checking"), QStringLiteral("Bank"), 1);
    TParsedAccount* card = AddAccount(QStringLiteral("Visa"), QStringLiteral("CCard"), 1);
    // The name differs from the first account's in case alone, which is enough for the two to
    // count as one.
    TParsedAccount* again = AddAccount(QStringLiteral("CHECKING"), QStringLiteral("Bank"), 2);
    TParsedAccount* invest = AddAccount(QStringLiteral("Broker"), QStringLiteral("Invst"), 1);
    card->SetAccountID(QStringLiteral("4111"));
    m_workflow.UpdateAccountMapping();

    // The first account with a label stays and takes over the transactions of the later one, 1 + 2
    // = 3. The emptied account drops out of the list, but the object still exists and can be
    // asked.
    EXPECT_EQ(m_workflow.MappedAccounts(), QList<TParsedAccount*>({first, card, invest}));
    EXPECT_EQ(first->Transactions().size(), 3);
    EXPECT_FALSE(again->HasTransactions());
    // Numbers follow the position; an account's own number is kept.
    EXPECT_EQ(first->TargetAccountID(), u"10000001");
    EXPECT_EQ(first->AccountID(), u"10000001");
    EXPECT_EQ(card->TargetAccountID(), u"4111");
    // The broker is third, so it gets 10000003 although the card before it needed no given number.
    // OrderID counts the same positions from 0.
    EXPECT_EQ(invest->TargetAccountID(), u"10000003");
    EXPECT_EQ(invest->OrderID(), 2);
    EXPECT_EQ(first->TargetAccountRawType(), u"CHECKING");
    EXPECT_EQ(card->TargetAccountRawType(), u"CREDITCARD");
    // An investment account stays one, and is written as an investment statement.
    EXPECT_EQ(invest->TargetAccountRawType(), u"INVESTMENT");
    EXPECT_EQ(invest->FinalAccountType(), TParsedAccount::kTypeInvestment);

    // Mapping a second time must not bring the emptied account back as a fourth.
    m_workflow.UpdateAccountMapping();
    EXPECT_EQ(m_workflow.MappedAccounts().size(), 3);
}

TEST_F(ConversionWorkflowTest, AccountRowsThatAreNotAdjacentMakeSeveralStatements)
{
    // The third transaction goes to A after B has one, so the rows stand in the order A, B, A,
    // card. A statement covers neighbouring rows of one account, which is why A is written twice.
    TParsedAccount* a = AddAccount(QStringLiteral("A"), QStringLiteral("CHECKING"), 1);
    TParsedAccount* b = AddAccount(QStringLiteral("B"), QStringLiteral("CHECKING"), 1);
    AddTransaction(a);
    AddAccount(QStringLiteral("Card"), QStringLiteral("CREDITCARD"), 1);
    m_workflow.UpdateTransactionsView();
    m_workflow.UpdateAccountMapping();
    ASSERT_EQ(b->Transactions().size(), 1);

    const QStringList bank = Statements({TParsedAccount::kTypeChequing});
    // Three statements of one transaction each stand in a single bank message set. The card's row
    // is left to the call for its own type.
    EXPECT_EQ(bank.count(QStringLiteral("<STMTRS>")), 3);
    EXPECT_EQ(bank.count(QStringLiteral("<STMTTRN>")), 3);
    EXPECT_EQ(bank.count(QStringLiteral("<BANKMSGSRSV1>")), 1);
    EXPECT_EQ(Statements({TParsedAccount::kTypeCreditCard}).count(QStringLiteral("<CCSTMTRS>")), 1);
    EXPECT_TRUE(Statements({TParsedAccount::kTypeInvestment}).isEmpty());

    // Unchecked rows are left out; with the middle row gone, A is one statement again.
    m_workflow.Rows()[1].Checked = false;
    // Without B the two rows of A are neighbours and share a statement. The list prepared for
    // conversion still has three rows, since it holds the card's as well.
    const QStringList checked = Statements({TParsedAccount::kTypeChequing});
    EXPECT_EQ(checked.count(QStringLiteral("<STMTRS>")), 1);
    EXPECT_EQ(checked.count(QStringLiteral("<STMTTRN>")), 2);
    EXPECT_EQ(m_workflow.PrepareTransactionList().size(), 3);

    // For this target neighbouring rows are not joined: the same two rows of A give two
    // statements.
    m_workflow.WriterOptions.Target = TOFXWriterOptions::kAriett;
    EXPECT_EQ(Statements({TParsedAccount::kTypeChequing}).count(QStringLiteral("<STMTRS>")), 2);
}

TEST_F(ConversionWorkflowTest, SavedFileUsesADecimalPointWhateverTheRegionalSeparator)
{
    TRegionalSettings settings = TRegionalSettings::English();
    // Comma and point change places against the English settings, so a balance written with the
    // regional separator would read 1234,50 and fail the check below.
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'.';
    TRegionalSettings::SetCurrent(settings);
    TParsedAccount* account = AddAccount(QStringLiteral("Checking"), QStringLiteral("CHECKING"), 1);
    account->SetBalance(1234.5);
    m_workflow.UpdateTransactionsView();
    m_workflow.UpdateAccountMapping();
    // The writer reads the clock while it writes; the regional settings must not move meanwhile.
    const int revision = TRegionalSettings::Revision();
    QList<QChar> separatorsSeen;
    // The clock serves as a probe: it is called during the save and notes the decimal separator in
    // force at that moment. This would catch a save that switches the settings and puts them back
    // at the end.
    m_workflow.WriterOptions.Clock = [&] {
        separatorsSeen.append(TRegionalSettings::Current().DecimalSeparator);
        return QDateTime(QDate(2024, 5, 2), QTime(9, 0), QTimeZone::utc());
    };

    const QString path = m_dir.filePath(QStringLiteral("out.ofx"));
    ASSERT_TRUE(m_workflow.SaveOFXFile(path)) << m_workflow.SaveError().toStdString();
    EXPECT_EQ(m_workflow.WrittenCount(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("<TRNAMT>-1.00\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("<BALAMT>1234.50\r\n")) << written.toStdString();
    EXPECT_TRUE(written.endsWith("</OFX>\r\n"));
    // Had the clock not been called, the list would be empty and the next check would pass without
    // having seen anything.
    EXPECT_FALSE(separatorsSeen.isEmpty());
    EXPECT_FALSE(separatorsSeen.contains(u'.'));
    EXPECT_EQ(TRegionalSettings::Revision(), revision);
    EXPECT_EQ(TRegionalSettings::Current().DecimalSeparator, u',');
}

// Entities read from a file are written as the characters they stand for, never as their text
// escaped again ("&amp;lt;"); what is read back from the written file is what was written.
TEST_F(ConversionWorkflowTest, EntitiesSurviveARoundTrip)
{
    const QByteArray statement =
        "OFXHEADER:100\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM>"
        "<BANKID>1<ACCTID>A&#x42;1<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><STMTTRN>"
        "<TRNTYPE>DEBIT<DTPOSTED>20240503<TRNAMT>-7.25<FITID>X&#49;"
        "<NAME>O&#39;Brien &amp; Sons<MEMO>&quot;Q&quot; &lt;b&gt;&#x41;&nbsp;&apos;"
        "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    // Each conversion has a new workflow, so nothing but the file passes from the first to the
    // second. The fixed clock is needed for the comparison at the end, as a different time of
    // writing could make the files differ.
    const auto convert = [this](const QString& input, const QString& output) {
        TConversionWorkflow workflow;
        workflow.WriterOptions.Clock = [] {
            return QDateTime(QDate(2024, 5, 6), QTime(9, 0), QTimeZone::utc());
        };
        workflow.OpenStatementFile(input);
        EXPECT_TRUE(workflow.SaveOFXFile(m_dir.filePath(output)))
            << workflow.SaveError().toStdString();
        QFile file(m_dir.filePath(output));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray first =
        convert(Write(QStringLiteral("in.ofx"), statement), QStringLiteral("first.ofx"));
    // The account number and the reference hold numeric entities as well, giving the B in AB1 and
    // the last 1 in X1, so decoding is not limited to names and memos. The line end is part of the
    // search, so nothing may follow the value.
    for (const char* line : {"<ACCTID>AB1", "<FITID>X1", "<NAME>O'Brien &amp; Sons",
                             // markup goes; a no-break space becomes ASCII under "Western"
                             "<MEMO>\"Q\" bA '"}) {
        EXPECT_TRUE(first.contains(QByteArray(line) + "\r\n")) << line << "\n"
                                                               << first.toStdString();
    }
    // The first output is the second input, and the result must be the same to the byte; an
    // ampersand escaped again would grow with each pass.
    EXPECT_EQ(convert(m_dir.filePath(QStringLiteral("first.ofx")), QStringLiteral("second.ofx")),
              first);
}

TEST_F(ConversionWorkflowTest, SaveFailureIsReportedAndLeavesNoFile)
{
    AddAccount(QStringLiteral("Checking"), QStringLiteral("CHECKING"), 1);
    m_workflow.UpdateTransactionsView();
    // There are two causes of failure here: a folder that does not exist, and a path that is
    // itself a folder.
    for (const QString& path :
         {m_dir.filePath(QStringLiteral("no/such/folder/out.ofx")), m_dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(m_workflow.SaveOFXFile(path));
        EXPECT_TRUE(m_workflow.SaveError().startsWith(u"Cannot save to this file"));
        EXPECT_EQ(m_workflow.WrittenCount(), 0);
    }
    // A failed save must not leave a partly written or temporary file in the folder either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

// An output path that is a link is written where it leads, and only when that is a regular file:
// a pipe (or a device) behind it is never replaced by a file.
TEST_F(ConversionWorkflowTest, SavingThroughALinkReplacesOnlyARegularFile)
{
    AddAccount(QStringLiteral("Checking"), QStringLiteral("CHECKING"), 1);
    m_workflow.UpdateTransactionsView();
    const QString link = m_dir.filePath(QStringLiteral("out.ofx"));
    const QString target = m_dir.filePath(QStringLiteral("kept.ofx"));
    Write(QStringLiteral("kept.ofx"), "old");
    // The link holds a bare name, which is resolved against the link's own folder, so the save has
    // to find kept.ofx there and not in the working directory.
    ASSERT_EQ(symlink("kept.ofx", QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(m_workflow.SaveOFXFile(link)) << m_workflow.SaveError().toStdString();
    // The link must survive the save: the new contents go to the file it leads to, instead of a
    // new file taking the link's place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().endsWith("</OFX>\r\n"));

    ASSERT_TRUE(QFile::remove(target));
    // A pipe now stands under the name the link leads to. Nothing has it open for reading, so a
    // save that opened it for plain writing would block; the kind of file has to be found out
    // first.
    ASSERT_EQ(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    EXPECT_FALSE(m_workflow.SaveOFXFile(link));
    EXPECT_EQ(m_workflow.SaveError().toStdString(),
              QStringLiteral("Cannot save to this file (it is a link to %1, a named pipe, not a "
                             "regular file)")
                  .arg(target)
                  .toStdString());
    EXPECT_EQ(m_workflow.WrittenCount(), 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo(target).isFile()) << "the pipe stays a pipe";
    // QDir::System is needed to list the pipe. Exactly two entries mean that no temporary file was
    // left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("kept.ofx"), QStringLiteral("out.ofx")}));
}

// Kept inputs are told by the file a save would replace, once its links are followed: an
// earlier conversion read in again is kept whatever name leads to it, replace any file or not.
TEST_F(ConversionWorkflowTest, AKeptInputIsNotReplacedByAnyName)
{
    AddAccount(QStringLiteral("Checking"), QStringLiteral("CHECKING"), 1);
    m_workflow.UpdateTransactionsView();
    const QString input = m_dir.filePath(QStringLiteral("earlier.ofx"));
    ASSERT_TRUE(m_workflow.SaveOFXFile(input)) << m_workflow.SaveError().toStdString();
    const QString link = m_dir.filePath(QStringLiteral("link.ofx"));
    ASSERT_EQ(symlink("earlier.ofx", QFile::encodeName(link).constData()), 0);
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();

    TConversionWorkflow reader;
    // With KeepInputs on, a file this workflow has read is refused as an output. ReplaceAnyFile
    // does not lift that, so the loop expects the same refusal with it off and on, and the message
    // names the input even when the save was asked for by the link.
    reader.KeepInputs = true;
    reader.OpenStatementFile(input);
    ASSERT_EQ(reader.Rows().size(), 1);
    for (const bool replaceAny : {false, true}) {
        reader.ReplaceAnyFile = replaceAny;
        for (const QString& output : {input, link}) {
            SCOPED_TRACE(output.toStdString());
            EXPECT_FALSE(reader.SaveOFXFile(output));
            EXPECT_EQ(reader.SaveError().toStdString(),
                      QStringLiteral("Cannot save to this file (it is the input %1; an input is "
                                     "never overwritten)")
                          .arg(input)
                          .toStdString());
        }
    }
    ASSERT_TRUE(file.seek(0));
    EXPECT_EQ(file.readAll(), before);
    // Its own earlier output that is no input is replaced.
    EXPECT_TRUE(m_workflow.SaveOFXFile(link)) << m_workflow.SaveError().toStdString();
}

TEST_F(ConversionWorkflowTest, ProgressReportsTheWorkspaceSizeAndStopsOnlyWhenAsked)
{
    qsizetype reported = -1;
    m_workflow.ProgressHook = [&](qsizetype size) { reported = size; };
    AddAccount(QStringLiteral("Checking"), QStringLiteral("CHECKING"), 2);
    // With no StopRequested set the answer is to go on. The hook gets the number of transactions
    // in the workspace, 2, and not the arguments of this call.
    EXPECT_TRUE(m_workflow.LoadingProgress(1, 0));
    EXPECT_EQ(reported, 2);

    bool stop = false;
    // The function looks at the variable when it is called, so changing stop is enough to change
    // the next answer: true means go on, false means stop.
    m_workflow.StopRequested = [&] { return stop; };
    EXPECT_TRUE(m_workflow.LoadingProgress(1, 0));
    stop = true;
    EXPECT_FALSE(m_workflow.LoadingProgress(1, 0));
}

// The raw view shows an OFX file as its reader reads it: in the code page its header declares.
TEST_F(ConversionWorkflowTest, AnOFXFileIsShownAndReadInTheEncodingItDeclares)
{
    QByteArray cyrillic = kCardOFX;
    // The added header line names the code page of the body. The six bytes put in place of FUEL
    // have to come out as the six letters of name, both in the transaction and in the raw text.
    cyrillic.replace("OFXHEADER:100\n", "OFXHEADER:100\nCHARSET:1251\n");
    cyrillic.replace("FUEL", "\xCF\xF0\xE8\xE2\xE5\xF2");
    m_workflow.KeepRawSource = true;
    m_workflow.OpenStatementFile(Write(QStringLiteral("card.ofx"), cyrillic));
    const QString name = QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442");
    ASSERT_EQ(m_workflow.Transactions().size(), 1u);
    EXPECT_EQ(m_workflow.Rows().at(0).Transaction->RawName(), name);
    EXPECT_TRUE(m_workflow.RawSource().contains(name));
    EXPECT_TRUE(m_workflow.LoadReports().at(0).Notes.IsEmpty());
}

TEST_F(ConversionWorkflowTest, ALoadElsewhereIsTakenOverWhole)
{
    const QString qif = Write(QStringLiteral("checks.qif"), kTwoChecks);
    m_workflow.OpenStatementFile(Write(QStringLiteral("card.ofx"), kCardOFX));
    // The mapping is set before NewLoader, so that the loader starts with it. The star stands for
    // the rest of Corner Shop.
    m_workflow.TextMappings.PayeeMapping.SetRow(QStringLiteral("Corner*"), QStringLiteral("Shop"));
    m_workflow.KeepRawSource = true;

    const std::unique_ptr<TConversionWorkflow> loader = m_workflow.NewLoader();
    loader->OpenStatementFile(qif);
    // Until it is taken over, the load leaves this workflow as it was.
    ASSERT_EQ(m_workflow.Transactions().size(), 1u);
    EXPECT_EQ(m_workflow.Rows().at(0).Transaction->MappedPayee(), u"FUEL");

    m_workflow.TakeLoad(*loader);
    // Two rows and not three: the load takes the place of the card statement instead of adding to
    // it, and the account and the raw text change with it.
    ASSERT_EQ(m_workflow.Rows().size(), 2);
    EXPECT_EQ(m_workflow.Transactions().size(), 2u);
    // The loader had this workflow's mappings, and offered the loaded payees in them.
    EXPECT_EQ(m_workflow.Rows().at(0).Transaction->MappedPayee(), u"Shop");
    EXPECT_EQ(
        m_workflow.TextMappings.PayeeMapping.MapValue(QStringLiteral("Corner Shop"), QString()),
        u"Shop");
    EXPECT_EQ(m_workflow.MappedAccounts().size(), 1);
    EXPECT_TRUE(m_workflow.RawSource().startsWith(u"!Account\nNChecking\n"));
    // The transactions have changed owner, so the loader is left empty and can be destroyed
    // without touching them.
    EXPECT_TRUE(loader->Transactions().empty());
}

// A load made for the window reads dates printed without a year in the year field's year, as
// loads of its own do, until a statement proves another; "Convert" writes that year.
TEST_F(ConversionWorkflowTest, ALoaderReadsMissingYearsInTheYearField)
{
    TStartupSettings::PinToday(DayValue(2024, 6, 15));
    const QString qif =
        Write(QStringLiteral("no-year.qif"), "!Type:Bank\nD03/15\nT-1\n^\nD03/16/2019\nT-2\n^\n");
    // The year is set before the loader is made, so that the loader starts with it. The first date
    // keeps 2020 although the next one in the same file is from 2019.
    m_workflow.AdjustYear(2020);
    const std::unique_ptr<TConversionWorkflow> loader = m_workflow.NewLoader();
    loader->OpenStatementFile(qif);
    m_workflow.TakeLoad(*loader);
    ASSERT_EQ(m_workflow.Transactions().size(), 2u);
    EXPECT_DOUBLE_EQ(m_workflow.Transactions().at(0)->Date(), DayValue(2020, 3, 15));
    EXPECT_DOUBLE_EQ(m_workflow.Transactions().at(1)->Date(), DayValue(2019, 3, 16));
    const QString ofx = m_dir.filePath(QStringLiteral("out.ofx"));
    ASSERT_TRUE(m_workflow.SaveOFXFile(ofx));
    QFile file(ofx);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<DTPOSTED>20200315"));
}

// The window loads on a thread of its own while its own workflow goes on showing and refilling
// the rows it has: the two share only what they copied.
TEST_F(ConversionWorkflowTest, ALoaderOnAnotherThreadLeavesTheWindowsWorkflowAlone)
{
    m_workflow.OpenStatementFile(Write(QStringLiteral("card.ofx"), kCardOFX));
    m_workflow.TextMappings.PayeeMapping.SetRow(QStringLiteral("FUEL"), QStringLiteral("Gas"));
    const QString qif = Write(QStringLiteral("checks.qif"), kTwoChecks);
    // The loader is made on this thread before the other one starts, so taking over the mappings
    // and settings does not run beside a load.
    const std::unique_ptr<TConversionWorkflow> loader = m_workflow.NewLoader();
    std::thread load([&] {
        for (int i = 0; i < 20; ++i)
            loader->OpenStatementFile(qif);
    });
    // The check has to be an EXPECT: an ASSERT would return before the join, and destroying a
    // thread that is still joinable ends the program.
    for (int i = 0; i < 200; ++i) {
        m_workflow.RefillRows();
        EXPECT_EQ(m_workflow.Rows().at(0).Cells(m_workflow.View).at(TParsedTransactionView::kPayee),
                  u"Gas");
    }
    // The join comes before TakeLoad, so the load is finished and one thread alone touches the
    // loader when its contents are moved.
    load.join();
    m_workflow.TakeLoad(*loader);
    // 20 loads of two transactions each make 40; the card row shown until now is replaced and not
    // counted in.
    EXPECT_EQ(m_workflow.Rows().size(), 40);
}

// The last extension is replaced by .ofx, so march.2024.qif keeps its 2024. An input that already
// has that extension gets -new as well, in upper case too: STMT.OFX becomes STMT-new.ofx. Without
// an input the name is file1.ofx.
TEST(ProposedOutputNameTest, TheInputWithAnOFXExtensionNeverTheInputItself)
{
    const struct {
        const char* input;
        const char* proposal;
    } cases[] = {
        {"/data/stmt.pdf", "/data/stmt.ofx"},
        {"/data/stmt.ofx", "/data/stmt-new.ofx"},
        {"/data/STMT.OFX", "/data/STMT-new.ofx"},
        {"/data/march.2024.qif", "/data/march.2024.ofx"},
        {"/data/noextension", "/data/noextension.ofx"},
        {"", "file1.ofx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TConversionWorkflow::ProposedOutputName(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.proposal))
            << c.input;
    }
}

} // namespace
