// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/AccountMappingPanel.h"
#include "app/workflow/ConversionWorkflow.h"
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A checking account and a card, one transaction each.
const QByteArray kTwoAccounts = R"(OFXHEADER:100
DATA:OFXSGML
VERSION:102
SECURITY:NONE
ENCODING:USASCII
CHARSET:1252
COMPRESSION:NONE
OLDFILEUID:NONE
NEWFILEUID:NONE

<OFX>
<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>
<STMTRS><CURDEF>USD
<BANKACCTFROM><BANKID>011000015<ACCTID>55501234<ACCTTYPE>CHECKING</BANKACCTFROM>
<BANKTRANLIST><DTSTART>20250301<DTEND>20250331
<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250305<TRNAMT>-12.00<FITID>B1<NAME>BAKERY</STMTTRN>
</BANKTRANLIST>
<LEDGERBAL><BALAMT>100.00<DTASOF>20250331</LEDGERBAL>
</STMTRS></STMTTRNRS></BANKMSGSRSV1>
<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>2<STATUS><CODE>0<SEVERITY>INFO</STATUS>
<CCSTMTRS><CURDEF>USD
<CCACCTFROM><ACCTID>4111000011112222</CCACCTFROM>
<BANKTRANLIST><DTSTART>20250301<DTEND>20250331
<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250306<TRNAMT>-30.00<FITID>C1<NAME>FUEL</STMTTRN>
</BANKTRANLIST>
<LEDGERBAL><BALAMT>-30.00<DTASOF>20250331</LEDGERBAL>
</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>
</OFX>
)";

// Fixture with a workflow whose mapping memory already holds two numbers and which has a
// two-account statement open. The panel starts empty: a test calls Rebuild to hand it the accounts
// and the memory, then reaches the fields by object name. The panel is declared last, so it is
// destroyed before the workflow whose accounts it was given.
class AccountMappingPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Numbers entered in earlier runs, one of them long.
        TParsedAccount* earlier = m_earlier.Add(QStringLiteral("earlier.ofx"));
        // One account is memorized twice, each time with another target number, so the memory ends
        // up with two numbers and 77-1 as the latest. The 22-digit one is there for the width
        // check.
        for (const char* number : {"9876543210987654321098", "77-1"}) {
            earlier->SetTargetAccountID(QString::fromUtf8(number));
            m_workflow.AccountMappingMemory.MemorizeAccountMapping({earlier});
        }
        const QString file = m_dir.filePath(QStringLiteral("two.ofx"));
        TestEnvironment::WriteFileBytes(file, kTwoAccounts);
        m_workflow.OpenStatementFile(file);
    }

    // The order is that of the statement: 0 is the checking account, 1 the card.
    const QList<TParsedAccount*>& Accounts() const { return m_workflow.MappedAccounts(); }
    void Rebuild() { m_panel.Rebuild(Accounts(), m_workflow.AccountMappingMemory); }
    // Object names end in the account's index, so Field("cbAccountNumber", 1) finds
    // cbAccountNumber1, the card's number. A name that is not there gives null.
    QComboBox* Field(const char* name, int n) const
    {
        return m_panel.findChild<QComboBox*>(QString::fromUtf8(name) + QString::number(n));
    }
    QList<QGroupBox*> Groups() const { return m_panel.findChildren<QGroupBox*>(); }

    QTemporaryDir m_dir;
    TAccountRegistry m_earlier;
    TConversionWorkflow m_workflow;
    TAccountMappingPanel m_panel;
};

TEST_F(AccountMappingPanelTest, OneGroupPerAccountShowsItsNumberAndType)
{
    ASSERT_EQ(Accounts().size(), 2);
    // The markup and the ampersand must come out literally in the label. Only this account gets a
    // name, so both forms of label are covered.
    Accounts().at(1)->SetAccountName(QStringLiteral("Everyday <b>Cash</b> & Card Account"));
    Rebuild();
    Rebuild(); // the former groups go
    const QLabel* heading = m_panel.findChild<QLabel*>(QStringLiteral("laMapAccounts"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), u"Map Accounts:");
    ASSERT_EQ(Groups().size(), 2);

    struct Expected {
        const char* label;
        const char* number;
        const char* type;
    };
    // An account without a name is labelled by its number alone; one with a name gets name, colon
    // and number.
    const Expected expected[] = {
        {"55501234", "55501234", "CHECKING"},
        {"Everyday <b>Cash</b> & Card Account:4111000011112222", "4111000011112222", "CREDITCARD"}};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const QLabel* label =
            Groups().at(n)->findChild<QLabel*>(QStringLiteral("laAccount") + QString::number(n));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), expected[n].label);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        QComboBox* number = Field("cbAccountNumber", n);
        QComboBox* type = Field("cbAccountType", n);
        ASSERT_NE(number, nullptr);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(number->isEditable());
        EXPECT_EQ(number->currentText().toStdString(), expected[n].number);
        // The list holds just the two memorized numbers. The account's own number stands in the
        // edit field without being added to the list.
        EXPECT_EQ(number->count(), 2);
        EXPECT_EQ(number->itemText(0), u"77-1") << "the latest number entered comes first";
        EXPECT_FALSE(type->isEditable());
        EXPECT_EQ(type->currentText().toStdString(), expected[n].type);
        EXPECT_EQ(type->count(), TAccountMappingMemory::MappingAccountTypes().size());
        EXPECT_LE(type->maxVisibleItems(), 10);
    }

    // A long name or a long number entered earlier does not widen the panel beyond a narrow
    // column, and a card number shows whole in one.
    EXPECT_LE(m_panel.minimumSizeHint().width(), 220);
    for (int width : {220, 260}) {
        SCOPED_TRACE(width);
        m_panel.resize(width, m_panel.sizeHint().height());
        m_panel.show();
        const QLineEdit* card = Field("cbAccountNumber", 1)->lineEdit();
        // The line edit must be more than 8 pixels wider than the card number drawn in its own
        // font; a narrower one would cut off digits.
        EXPECT_GT(card->width(), card->fontMetrics().horizontalAdvance(card->text()) + 8);
    }
}

TEST_F(AccountMappingPanelTest, TypedNumberAndChosenTypeGoToTheAccountAndAreRemembered)
{
    Rebuild();
    m_panel.show();
    QSignalSpy changed(&m_panel, &TAccountMappingPanel::Changed);
    TParsedAccount* checking = Accounts().at(0);
    TParsedAccount* card = Accounts().at(1);

    QLineEdit* number = Field("cbAccountNumber", 0)->lineEdit();
    // With the old number selected, the first key replaces it; otherwise the keys would be added
    // to it.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("12-34 "));
    // The six keys make six texts, from "1" to "12-34 ", and each emits Changed. The trailing
    // space stays out of the account's number and out of the memory.
    EXPECT_EQ(checking->TargetAccountID(), u"12-34");
    EXPECT_EQ(m_workflow.AccountMappingMemory.Entry(QStringLiteral("ACHEQUING0")), u"12-34");
    EXPECT_EQ(changed.count(), 6) << "every keystroke counts";
    EXPECT_EQ(card->TargetAccountID(), u"4111000011112222");

    QComboBox* type = Field("cbAccountType", 1);
    type->setFocus();
    // Key_Up picks the entry before CREDITCARD, which is SAVINGS. That is a single change, so the
    // count goes from 6 to 7.
    QTest::keyClick(type, Qt::Key_Up);
    EXPECT_EQ(card->TargetAccountRawType(), u"SAVINGS");
    EXPECT_EQ(m_workflow.AccountMappingMemory.Entry(QStringLiteral("T1")), u"SAVINGS");
    EXPECT_EQ(changed.count(), 7);
    EXPECT_EQ(checking->TargetAccountRawType(), u"CHECKING");
}

TEST_F(AccountMappingPanelTest, ClearAndRebuildingFromAChangeLeaveOnlyTheCurrentGroups)
{
    // The window may rebuild the groups from a field's own change.
    Rebuild();
    m_panel.show();
    // Changed arrives while the line edit is still handling the key, so Rebuild replaces the very
    // field that is emitting. The old field has to outlive that call.
    QObject::connect(&m_panel, &TAccountMappingPanel::Changed, &m_panel, [this] { Rebuild(); });
    QTest::keyClicks(Field("cbAccountNumber", 1)->lineEdit(), QStringLiteral("9"));
    // Objects given to deleteLater go only when their deferred deletes are delivered, and no event
    // loop does that here. The null receiver delivers them for all objects before the groups are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Groups().size(), 2);
    // The rebuilt field takes its text from the account, so the 9 must have reached the account
    // before Changed was emitted.
    EXPECT_EQ(Field("cbAccountNumber", 1)->currentText(), u"41110000111122229");

    // No events are delivered between Clear and the lookups, so the widgets must have left the
    // panel by the time Clear returns.
    m_panel.Clear();
    EXPECT_TRUE(Groups().isEmpty());
    EXPECT_EQ(m_panel.findChild<QLabel*>(QStringLiteral("laMapAccounts")), nullptr);
    EXPECT_EQ(m_panel.findChild<QComboBox*>(), nullptr);

    m_panel.Rebuild({}, m_workflow.AccountMappingMemory);
    EXPECT_EQ(m_panel.findChild<QLabel*>(QStringLiteral("laMapAccounts")), nullptr)
        << "no heading without accounts";
}

} // namespace
