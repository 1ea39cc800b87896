// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how the registry owns, orders and looks up accounts, and how transactions join and leave
// them. Held turns the registry's owning pointers into plain ones, so that a whole list can be
// compared in order with the pointers that Add returned. Accounts belong to the registry and
// transactions to their account, which is why the tests create transactions with new and seldom
// delete them. Look-ups go by a label computed from the account's fields, so an account has to be
// named before it can be found under that name.
std::vector<TParsedAccount*> Held(const TAccountRegistry& accounts)
{
    std::vector<TParsedAccount*> held;
    for (const auto& account : accounts.Accounts())
        held.push_back(account.get());
    return held;
}

TEST(AccountRegistryTest, HoldsAccountsInCreationOrderUntilRemoved)
{
    TAccountRegistry accounts;
    EXPECT_TRUE(accounts.Accounts().empty());
    TParsedAccount* first = accounts.Add(QStringLiteral("a.ofx"));
    TParsedAccount* second = accounts.Add(QStringLiteral("b.ofx"));
    TParsedAccount* third = accounts.Add(QStringLiteral("c.ofx"));
    EXPECT_EQ(Held(accounts), (std::vector<TParsedAccount*>{first, second, third}));
    EXPECT_EQ(second->FileName(), QStringLiteral("b.ofx"));
    // Removal destroys the account, so second must not be used after this line.
    accounts.Remove(second);
    EXPECT_EQ(Held(accounts), (std::vector<TParsedAccount*>{first, third}));

    // an account of another registry is left to its owner
    TAccountRegistry other;
    TParsedAccount* foreign = other.Add();
    accounts.Remove(foreign);
    // Null is accepted and changes nothing, just like the foreign account before it.
    accounts.Remove(nullptr);
    EXPECT_EQ(Held(accounts), (std::vector<TParsedAccount*>{first, third}));
    EXPECT_EQ(Held(other), std::vector<TParsedAccount*>{foreign});
}

TEST(AccountRegistryTest, ClearDestroysEveryAccountWithItsTransactions)
{
    TAccountRegistry accounts;
    for (int a = 0; a < 3; ++a) {
        TParsedAccount* account = accounts.Add();
        // The pointers are not kept, because the constructor enters the transaction in the
        // account, which then owns it. Clear therefore has three accounts and twelve transactions
        // to free.
        for (int t = 0; t < 4; ++t)
            new TParsedTransaction(account);
    }
    // the sanitizer build reports what is not freed
    accounts.Clear();
    EXPECT_TRUE(accounts.Accounts().empty());
    // the registry works as before afterwards
    TParsedAccount* account = accounts.Add();
    EXPECT_EQ(Held(accounts), std::vector<TParsedAccount*>{account});
}

TEST(AccountRegistryTest, FindOrAddReusesTheFirstAccountWithTheLabel)
{
    TAccountRegistry accounts;
    // A miss creates an account that takes the file name but not the label searched for. With no
    // name, ID or type it is labelled Default until the caller fills in the fields.
    TParsedAccount* created =
        accounts.FindOrAdd(QStringLiteral("Visa:1234"), QStringLiteral("a.pdf"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->FileName(), QStringLiteral("a.pdf"));
    EXPECT_EQ(created->AccountLabel(), QStringLiteral("Default"));
    // the caller names the new account so that later look-ups find it
    created->SetAccountName(QStringLiteral("Visa"));
    created->SetAccountID(QStringLiteral("1234"));

    // A second account with the same label. Look-ups have to return the one created first, and the
    // count of 2 below shows that neither look-up added another.
    TParsedAccount* twin = accounts.Add();
    twin->SetAccountName(QStringLiteral("Visa"));
    twin->SetAccountID(QStringLiteral("1234"));

    EXPECT_EQ(accounts.FindOrAdd(QStringLiteral("Visa:1234"), QStringLiteral("b.pdf")), created);
    EXPECT_EQ(accounts.FindByLabel(QStringLiteral("Visa:1234")), created);
    EXPECT_EQ(accounts.Accounts().size(), 2u);

    // labels compare case-sensitively
    TParsedAccount* other =
        accounts.FindOrAdd(QStringLiteral("visa:1234"), QStringLiteral("b.pdf"));
    EXPECT_NE(other, created);
    EXPECT_NE(other, twin);
    // A newly created account goes to the end of the list, behind the twin.
    EXPECT_EQ(accounts.Accounts().back().get(), other);
    EXPECT_EQ(other->FileName(), QStringLiteral("b.pdf"));
    // Unlike FindOrAdd, a failed FindByLabel returns null and creates nothing.
    EXPECT_EQ(accounts.FindByLabel(QStringLiteral("Mastercard")), nullptr);
}

TEST(AccountRegistryTest, AnEmptiedAccountIsFoundByALaterLoad)
{
    TAccountRegistry accounts;
    // The account gets no name, ID or type here, so its computed label stays Default and the
    // second look-up finds it.
    auto* first = new TParsedTransaction(
        accounts.FindOrAdd(QStringLiteral("Default"), QStringLiteral("a.pdf")));
    TParsedAccount* account = first->Account();
    // A deleted transaction takes itself out of its account's list. The account stays in the
    // registry, even when it is empty.
    delete first;
    EXPECT_FALSE(account->HasTransactions());
    EXPECT_EQ(accounts.FindOrAdd(QStringLiteral("Default"), QStringLiteral("b.pdf")), account);
    // The file name passed with a look-up counts only on creation, so the name from the first load
    // stays.
    EXPECT_EQ(account->FileName(), QStringLiteral("a.pdf"));
}

TEST(AccountRegistryTest, SwitchAccountMovesTheTransaction)
{
    TAccountRegistry accounts;
    TParsedAccount* from = accounts.Add();
    TParsedAccount* to = accounts.Add();
    auto* t = new TParsedTransaction(from);
    // Clears the flag so that a touched state seen below can only come from SwitchAccount.
    t->SetNotTouched();

    // A null target is refused: the call returns null, and the transaction keeps both its account
    // and its untouched state.
    EXPECT_EQ(t->SwitchAccount(nullptr), nullptr);
    EXPECT_EQ(t->Account(), from);
    EXPECT_FALSE(t->isTouched());

    EXPECT_EQ(t->SwitchAccount(to), to);
    EXPECT_TRUE(t->isTouched());
    EXPECT_FALSE(from->HasTransactions());
    EXPECT_EQ(to->Transactions(), QList<TParsedTransaction*>{t});

    // Switching to the account it is already in must not enter the transaction twice, or the
    // account would own it twice.
    EXPECT_EQ(t->SwitchAccount(to), to);
    EXPECT_EQ(to->Transactions().size(), 1);
}

TEST(AccountRegistryTest, ConstructorWithAnAccountJoinsIt)
{
    TAccountRegistry accounts;
    TParsedAccount* account = accounts.Add();
    auto* t = new TParsedTransaction(account);
    EXPECT_EQ(t->Account(), account);
    EXPECT_FALSE(t->isTouched());
    // A transaction without an account has no owner, so it can live on the stack.
    TParsedTransaction loose(nullptr);
    EXPECT_EQ(loose.Account(), nullptr);
}

} // namespace
