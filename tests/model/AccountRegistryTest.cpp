#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountRegistryTest, HoldsAccountsInCreationOrderUntilDestroyed)
{
    EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
    auto* first = new TParsedAccount(QStringLiteral("a.ofx"));
    auto* second = new TParsedAccount(QStringLiteral("b.ofx"));
    auto* third = new TParsedAccount(QStringLiteral("c.ofx"));
    EXPECT_EQ(TAccountRegistry::Accounts(), (QList<TParsedAccount*>{first, second, third}));
    delete second;
    EXPECT_EQ(TAccountRegistry::Accounts(), (QList<TParsedAccount*>{first, third}));
}

TEST(AccountRegistryTest, ResetDestroysEveryAccountWithItsTransactions)
{
    for (int a = 0; a < 3; ++a) {
        auto* account = new TParsedAccount();
        for (int t = 0; t < 4; ++t)
            new TParsedTransaction(account);
    }
    TAccountRegistry::Reset();
    EXPECT_TRUE(TAccountRegistry::Accounts().isEmpty());
    // the registry works as before afterwards
    auto* account = new TParsedAccount();
    EXPECT_EQ(TAccountRegistry::Accounts(), QList<TParsedAccount*>{account});
}

TEST(AccountRegistryTest, AssignAccountReusesTheFirstAccountWithTheLabel)
{
    auto* t = new TParsedTransaction(QStringLiteral("Visa:1234"), QStringLiteral("a.pdf"));
    EXPECT_TRUE(t->isTouched());
    TParsedAccount* created = t->Account();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->FileName(), QStringLiteral("a.pdf"));
    EXPECT_EQ(created->AccountLabel(), QStringLiteral("Default"));
    // the caller names the new account so that later look-ups find it
    created->SetAccountName(QStringLiteral("Visa"));
    created->SetAccountID(QStringLiteral("1234"));

    auto* twin = new TParsedAccount();
    twin->SetAccountName(QStringLiteral("Visa"));
    twin->SetAccountID(QStringLiteral("1234"));

    auto* u = new TParsedTransaction();
    EXPECT_EQ(u->AssignAccount(QStringLiteral("Visa:1234"), QStringLiteral("b.pdf")), created);
    EXPECT_EQ(created->Transactions(), (QList<TParsedTransaction*>{t, u}));
    EXPECT_EQ(TAccountRegistry::Accounts().size(), 2);

    // labels compare case-sensitively; the transaction leaves its former account
    TParsedAccount* other = u->AssignAccount(QStringLiteral("visa:1234"), QStringLiteral("b.pdf"));
    EXPECT_NE(other, created);
    EXPECT_NE(other, twin);
    EXPECT_EQ(TAccountRegistry::Accounts().last(), other);
    EXPECT_EQ(created->Transactions(), QList<TParsedTransaction*>{t});
    EXPECT_EQ(other->Transactions(), QList<TParsedTransaction*>{u});
    EXPECT_EQ(TAccountRegistry::FindByLabel(QStringLiteral("Visa:1234")), created);
}

TEST(AccountRegistryTest, AnAccountOutlivesTheWorkspaceAndIsReusedByALaterLoad)
{
    auto* first = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("a.pdf"));
    TParsedAccount* account = first->Account();
    delete first; // the workspace is cleared
    EXPECT_FALSE(account->HasTransactions());
    auto* second = new TParsedTransaction(QStringLiteral("Default"), QStringLiteral("b.pdf"));
    EXPECT_EQ(second->Account(), account);
    EXPECT_EQ(account->FileName(), QStringLiteral("a.pdf"));
}

TEST(AccountRegistryTest, SwitchAccountMovesTheTransaction)
{
    auto* from = new TParsedAccount();
    auto* to = new TParsedAccount();
    auto* t = new TParsedTransaction(from);
    t->SetNotTouched();

    EXPECT_EQ(t->SwitchAccount(nullptr), nullptr);
    EXPECT_EQ(t->Account(), from);
    EXPECT_FALSE(t->isTouched());

    EXPECT_EQ(t->SwitchAccount(to), to);
    EXPECT_TRUE(t->isTouched());
    EXPECT_FALSE(from->HasTransactions());
    EXPECT_EQ(to->Transactions(), QList<TParsedTransaction*>{t});

    EXPECT_EQ(t->SwitchAccount(to), to);
    EXPECT_EQ(to->Transactions().size(), 1);
}

TEST(AccountRegistryTest, ConstructorWithAnAccountJoinsIt)
{
    auto* account = new TParsedAccount();
    auto* t = new TParsedTransaction(account);
    EXPECT_EQ(t->Account(), account);
    EXPECT_FALSE(t->isTouched());
    TParsedTransaction loose(nullptr);
    EXPECT_EQ(loose.Account(), nullptr);
}

} // namespace
