// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/ParsedAccount.h"
#include "model/AccountRegistry.h"
#include "model/ParsedTransaction.h"
#include "recognition/RegionalSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the account model: labels and IDs built from several fields, account types read from
// text, date ranges, ownership of transactions and running balances. Table-driven cases hold
// inputs beside expected results, and the PrintTo overloads make a failing case readable.
// Transactions are created inside an account, which then owns them, and their setters and
// destructors report back to it, so dates can be read without an explicit refresh except after a
// transaction is redated. Balances work differently: the text is stored first, and ApplyBalance
// then parses it and writes a balance to the lines in list order.
struct TLabelCase {
    const char* name;
    const char* id;
    const char* rawType;
    const char* label;
};

void PrintTo(const TLabelCase& c, std::ostream* os)
{
    *os << "name \"" << c.name << "\" id \"" << c.id << "\" type \"" << c.rawType << '"';
}

class AccountLabelTest : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(AccountLabelTest, PrefersNameAndIdThenIdNameAndType)
{
    TAccountRegistry accounts;
    const TLabelCase& c = GetParam();
    TParsedAccount* account = accounts.Add();
    account->SetAccountName(QString::fromUtf8(c.name));
    account->SetAccountID(QString::fromUtf8(c.id));
    account->SetAccountRawType(QString::fromUtf8(c.rawType));
    EXPECT_EQ(account->AccountLabel(), QString::fromUtf8(c.label));
    // The static form must build the same label from the three texts, so that a label can be
    // computed before an account exists.
    EXPECT_EQ(TParsedAccount::GetAccountLabel(QString::fromUtf8(c.name), QString::fromUtf8(c.id),
                                              QString::fromUtf8(c.rawType)),
              QString::fromUtf8(c.label));
}

// Name and ID are joined by a colon when both are given, and a single one stands alone. The type
// is used only when both are empty: Visa, 1234 and CREDITCARD give Visa:1234, while CREDITCARD
// alone gives CREDITCARD. With nothing at all the label is Default.
INSTANTIATE_TEST_SUITE_P(Cases, AccountLabelTest,
                         ::testing::Values(TLabelCase{"", "", "", "Default"},
                                           TLabelCase{"Visa", "1234", "", "Visa:1234"},
                                           TLabelCase{"Visa", "1234", "CREDITCARD", "Visa:1234"},
                                           TLabelCase{"", "1234", "CREDITCARD", "1234"},
                                           TLabelCase{"Visa", "", "CREDITCARD", "Visa"},
                                           TLabelCase{"", "", "CREDITCARD", "CREDITCARD"}));

// The sub-account is added after a dash only if it differs from the ID: 123 and 9 give 123-9, but
// 123 and 123 stay 123. If one of them is empty, the other stands alone without a dash.
TEST(ParsedAccountTest, AccountIdJoinsADifferentSubAccount)
{
    TAccountRegistry accounts;
    const struct {
        const char* id;
        const char* sub;
        const char* expected;
    } cases[] = {{"123", "9", "123-9"},
                 {"123", "123", "123"},
                 {"123", "", "123"},
                 {"", "9", "9"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.sub);
        auto* account = accounts.Add();
        account->SetAccountID(QString::fromUtf8(c.id));
        account->SetSubAccountID(QString::fromUtf8(c.sub));
        EXPECT_EQ(account->GetAccountID(), QString::fromUtf8(c.expected));
    }
}

// Pairs a free text, as it may stand in a statement, with the numeric account type expected for
// it.
struct TTypeCase {
    const char* text;
    int code;
};

void PrintTo(const TTypeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class GetAccountTypeTest : public ::testing::TestWithParam<TTypeCase> {};

TEST_P(GetAccountTypeTest, ReadsTheFirstMatchingKindOfAccount)
{
    EXPECT_EQ(TParsedAccount::GetAccountType(QString::fromUtf8(GetParam().text)), GetParam().code);
}

// Matching ignores case and looks for words inside the text, and the order of the rules decides
// when several fit. CASH CREDITLINE is 3 although creditline alone is 7, and Credit Union Savings
// is 8 although creditunion is 1. A text that fits no rule gives 0, so moving a rule can change
// the result for mixed names.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetAccountTypeTest,
    ::testing::Values(TTypeCase{"Business Checking", 1}, TTypeCase{"MasterCard", 2},
                      TTypeCase{"Brokerage", 0}, TTypeCase{"", 0},
                      // earlier rules win: a debit card is a bank account
                      TTypeCase{"DEBIT CARD", 1}, TTypeCase{"CASH CREDITLINE", 3},
                      TTypeCase{"Credit Union Savings", 8}, TTypeCase{"creditunion", 1},
                      TTypeCase{"Chequing", 1}, TTypeCase{"creditline", 7}, TTypeCase{"INVST", 4},
                      TTypeCase{"Investment", 4}, TTypeCase{"American Express", 2},
                      TTypeCase{"Credit Card", 2}, TTypeCase{"CCARD", 2}, TTypeCase{"visa", 2},
                      // asset and liability come only from a code
                      TTypeCase{"ASSET", 0}, TTypeCase{"LIABILITY", 0}));

TEST(ParsedAccountTest, RawTypeNamesAndCodesMatchBothWays)
{
    // The position in this list is the type code, so the order must follow the codes 0 to 8.
    const std::vector<const char*> names{"UNKNOWN",   "CHEQUING",   "CREDITCARD",
                                         "CASH",      "INVESTMENT", "ASSET",
                                         "LIABILITY", "CREDITLINE", "SAVING"};
    for (quint8 code = 0; code < names.size(); ++code) {
        SCOPED_TRACE(names[code]);
        const QString name = TParsedAccount::GetAccountRawType(code);
        EXPECT_EQ(name, QString::fromLatin1(names[code]));
        // Asset and liability are left out of the way back because their names read as 0: the text
        // rules do not know them.
        if (code != TParsedAccount::kTypeAsset && code != TParsedAccount::kTypeLiability) {
            EXPECT_EQ(TParsedAccount::GetAccountType(name), code);
        }
    }
    // 9 is the first code past the list and 255 the largest a quint8 can hold; both fall back to
    // UNKNOWN.
    EXPECT_EQ(TParsedAccount::GetAccountRawType(9), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(TParsedAccount::GetAccountRawType(255), QStringLiteral("UNKNOWN"));
}

TEST(ParsedAccountTest, FinalValuesPreferTheMappedTarget)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add();
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("1234"));
    account->SetAccountRawType(QStringLiteral("CREDITCARD"));
    // This code contradicts the raw type on purpose. It shows that a type set explicitly wins over
    // the text as long as no target is mapped.
    account->SetAccountType(TParsedAccount::kTypeLiability);
    EXPECT_EQ(account->FinalAccountName(), QStringLiteral("Visa"));
    EXPECT_EQ(account->FinalAccountID(), QStringLiteral("1234"));
    EXPECT_EQ(account->FinalAccountRawType(), QStringLiteral("CREDITCARD"));
    EXPECT_EQ(account->FinalAccountType(), TParsedAccount::kTypeLiability);

    account->SetTargetAccountName(QStringLiteral("Card"));
    account->SetTargetAccountID(QStringLiteral("99"));
    // Once a target type is given, the final code is read from its text, so Savings overrides the
    // liability code set above. The text itself is passed on unchanged.
    account->SetTargetAccountRawType(QStringLiteral("Savings"));
    EXPECT_EQ(account->FinalAccountName(), QStringLiteral("Card"));
    EXPECT_EQ(account->FinalAccountID(), QStringLiteral("99"));
    EXPECT_EQ(account->FinalAccountRawType(), QStringLiteral("Savings"));
    EXPECT_EQ(account->FinalAccountType(), TParsedAccount::kTypeSaving);
    // the label stays the account's own
    EXPECT_EQ(account->AccountLabel(), QStringLiteral("Visa:1234"));
}

TEST(ParsedAccountTest, DatesWidenAsTransactionsAreDatedAndNarrowOnRemoval)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add(QStringLiteral("a.qif"));
    EXPECT_EQ(account->FileName(), QStringLiteral("a.qif"));
    EXPECT_FALSE(account->HasTransactions());
    // Readers create the transaction in the account first and date it afterwards.
    std::vector<TParsedTransaction*> lines;
    // The order moves both ends in turn: 45010 sets the range, 45005 lowers its start and 45020
    // raises its end.
    for (double date : {45010.0, 45005.0, 45020.0}) {
        lines.push_back(new TParsedTransaction(account));
        lines.back()->SetDate(date);
    }
    EXPECT_TRUE(account->HasTransactions());
    EXPECT_EQ(account->MinDate(), 45005);
    EXPECT_EQ(account->MaxDate(), 45020);

    // Deleting the earliest line makes the account work out its range again from 45010 and 45020,
    // so the start moves up. Deleting 45020 next brings the end down to 45010.
    delete lines[1];
    EXPECT_EQ(account->MinDate(), 45010);
    EXPECT_EQ(account->MaxDate(), 45020);
    delete lines[2];
    EXPECT_EQ(account->MinDate(), 45010);
    EXPECT_EQ(account->MaxDate(), 45010);
    // the last one leaves the dates as they were
    delete lines[0];
    EXPECT_FALSE(account->HasTransactions());
    EXPECT_EQ(account->MinDate(), 45010);
    EXPECT_EQ(account->MaxDate(), 45010);
}

TEST(ParsedAccountTest, AnUndatedTransactionDoesNotMoveTheDates)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add();
    (new TParsedTransaction(account))->SetDate(45010);
    // This line is left without a date between two dated ones. It must be passed over both while
    // the range widens and when RefreshMinMaxDate walks the whole list, or it would pull the start
    // away from 45010.
    new TParsedTransaction(account);
    (new TParsedTransaction(account))->SetDate(45030);
    EXPECT_EQ(account->MinDate(), 45010);
    EXPECT_EQ(account->MaxDate(), 45030);
    account->RefreshMinMaxDate();
    EXPECT_EQ(account->MinDate(), 45010);
    EXPECT_EQ(account->MaxDate(), 45030);
}

TEST(ParsedAccountTest, RedatingOnlyWidensUntilTheDatesAreRefreshed)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add();
    auto* early = new TParsedTransaction(account);
    early->SetDate(45010);
    auto* late = new TParsedTransaction(account);
    late->SetDate(45020);
    // Moving the line back from 45020 to 45015 does not shrink the range, because setting a date
    // only widens it. The end stays at 45020 until RefreshMinMaxDate goes through the lines again
    // and finds 45015.
    late->SetDate(45015);
    EXPECT_EQ(account->MaxDate(), 45020);
    account->RefreshMinMaxDate();
    EXPECT_EQ(account->MinDate(), 45010);
    EXPECT_EQ(account->MaxDate(), 45015);
    // Removal recalculates as well, so no refresh is needed here: the one line left sets both ends
    // to 45015.
    delete early;
    EXPECT_EQ(account->MinDate(), 45015);
    EXPECT_EQ(account->MaxDate(), 45015);
}

TEST(ParsedAccountTest, AddingATransactionTwiceKeepsOneEntry)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add();
    auto* t = new TParsedTransaction(account);
    // The constructor has already entered the transaction, so this second call must find it and
    // leave the list alone. A double entry would be deleted twice with the account. Null is
    // ignored.
    account->AddTransaction(t);
    account->AddTransaction(nullptr);
    EXPECT_EQ(account->Transactions().size(), 1);
    EXPECT_EQ(t->Account(), account);
}

TEST(ParsedAccountTest, AddingATransactionOfAnotherAccountMovesIt)
{
    TAccountRegistry accounts;
    auto* first = accounts.Add();
    auto* second = accounts.Add();
    auto* t = new TParsedTransaction(first);
    // Adding to the second account also takes the transaction off the first one's list and changes
    // its account pointer, so that it has a single owner.
    second->AddTransaction(t);
    EXPECT_FALSE(first->HasTransactions());
    EXPECT_EQ(second->Transactions().size(), 1);
    EXPECT_EQ(t->Account(), second);
    // destroying the former account must not destroy the moved transaction
    accounts.Remove(first);
    EXPECT_EQ(second->Transactions().first(), t);
}

TEST(ParsedAccountTest, RemovedTransactionNoLongerReadsTheAccount)
{
    TAccountRegistry accounts;
    auto* account = accounts.Add();
    account->SetAccountName(QStringLiteral("Visa"));
    TParsedTransaction t(account);
    // After removal the transaction no longer points to the account. Values it normally reads from
    // there, such as the account name, come back empty instead.
    account->RemoveTransaction(&t);
    EXPECT_EQ(t.Account(), nullptr);
    EXPECT_EQ(t.AccountName(), QString());
    EXPECT_FALSE(account->HasTransactions());
}

// The two flags go to ApplyBalance in this order; expected holds the balance of the three lines in
// list order.
struct TBalanceCase {
    bool fromBeginning;
    bool backwards;
    double expected[3];
};

void PrintTo(const TBalanceCase& c, std::ostream* os)
{
    *os << "FromBeginning " << c.fromBeginning << " Backwards " << c.backwards;
}

class ApplyBalanceTest : public ::testing::TestWithParam<TBalanceCase> {};

TEST_P(ApplyBalanceTest, RunsTheBalanceThroughTheList)
{
    TAccountRegistry accounts;
    const TBalanceCase& c = GetParam();
    auto* account = accounts.Add();
    // The blanks around the number are intended: ApplyBalance has to trim them and read 1000.5.
    account->SetRawBalance(QStringLiteral(" 1000.50 "));
    std::vector<TParsedTransaction*> lines;
    for (double amount : {100.0, -30.0, 5.0}) {
        lines.push_back(new TParsedTransaction(account));
        lines.back()->SetAmount(amount);
    }
    // the rate counts only when running from the beginning
    lines[1]->SetRate(2);
    // The first flag chooses where the account balance lands: on the first line if true, on the
    // last if false. The second flag turns the sign of the amounts while the balance is carried
    // from line to line.
    account->ApplyBalance(c.fromBeginning, c.backwards);
    EXPECT_EQ(account->Balance(), 1000.5);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(lines[i]->Balance(), c.expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyBalanceTest,
    ::testing::Values(
        // closing balance on the last line, oldest first: the balance after each line
        TBalanceCase{false, false, {1025.5, 995.5, 1000.5}},
        TBalanceCase{false, true, {975.5, 1005.5, 1000.5}},
        TBalanceCase{true, false, {1000.5, 1100.5, 1040.5}},
        // newest first: the closing balance lands on the first line
        TBalanceCase{true, true, {1000.5, 900.5, 960.5}}));

TEST(ParsedAccountTest, BalanceTextReadsWithTheProcessDecimalSeparator)
{
    TAccountRegistry accounts;
    const struct {
        QChar separator;
        const char* raw;
        double expected;
    } cases[] = {
        {u'.', "-1234.5", -1234.5},
        {u',', "1234,5", 1234.5},
        // unreadable texts keep the balance already there
        {u'.', "1,234.50", 7},
        {u',', "1234.5", 7},
        {u'.', "", 7},
        {u'.', "abc", 7},
        {u'.', "nan", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        // The separator is set for the whole process and outlives this test. The last case leaves
        // it at a point, which balance texts such as 1000.50 in the other tests rely on.
        TRegionalSettings::SetDecimalSeparator(c.separator);
        auto* account = accounts.Add();
        auto* t = new TParsedTransaction(account);
        // 7 is the balance already there. If the text cannot be read, grouped digits such as
        // 1,234.50 included, the 7 stays and is still applied to the line.
        account->SetBalance(7);
        account->SetRawBalance(QString::fromUtf8(c.raw));
        account->ApplyBalance(false, false);
        EXPECT_EQ(account->Balance(), c.expected);
        EXPECT_EQ(t->Balance(), c.expected);
    }
}

TEST(ParsedAccountTest, DestroyingAnAccountDestroysItsTransactions)
{
    // Created without a registry, so the test owns the account and can delete it directly.
    auto* account = new TParsedAccount();
    // The account owns the parent and its three parts alike, while the parent merely refers to the
    // parts. Deleting the account must free all four once, in whatever order it goes through them.
    auto* parent = new TParsedTransaction(account);
    for (int i = 0; i < 3; ++i)
        parent->AddSplitTransaction(new TParsedTransaction(account));
    auto* loose = new TParsedTransaction(account);
    account->RemoveTransaction(loose);
    delete account;
    // the removed one is ours to delete; the sanitizer build reports leaks and double frees
    EXPECT_EQ(loose->Account(), nullptr);
    delete loose;
}

} // namespace
