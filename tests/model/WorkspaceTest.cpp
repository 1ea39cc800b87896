// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/Workspace.h"

#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What loading leaves in a workspace: a transaction handed over with split parts that only its
// account lists, one its reader never handed over, one without an account, a category and a
// security.
void Load(TWorkspace& workspace)
{
    TParsedAccount* account = workspace.Accounts().Add(QStringLiteral("a.qif"));
    auto parent = std::make_unique<TParsedTransaction>(account);
    for (const double amount : {-6.0, -4.0}) {
        auto* part = new TParsedTransaction(account);
        part->SetSplitAmount(amount);
        parent->AddSplitTransaction(part);
    }
    new TParsedTransaction(account);
    workspace.AddTransaction(std::move(parent));
    TParsedAccount* other = workspace.Accounts().Add(QStringLiteral("b.ofx"));
    workspace.AddTransaction(std::make_unique<TParsedTransaction>(other));
    workspace.AddTransaction(std::make_unique<TParsedTransaction>());
    workspace.AddCategory(std::make_unique<TParsedCategory>());
    workspace.Securities().RegisterNamedSecurity(QStringLiteral("Acme"), QStringLiteral("ACM"),
                                                 QStringLiteral("Stock"));
}

// The sanitizer build reports what clearing leaves behind or frees twice.
TEST(WorkspaceTest, ClearFreesTheTransactionsBeforeTheAccountsListingThem)
{
    TWorkspace workspace;
    Load(workspace);
    TParsedAccount* first = workspace.Accounts().Accounts().front().get();
    // Mapping moves transactions between accounts after loading.
    workspace.Transactions().at(1)->SwitchAccount(first);
    ASSERT_EQ(workspace.Transactions().size(), 3u);
    ASSERT_EQ(first->Transactions().size(), 5);

    workspace.Clear();
    EXPECT_TRUE(workspace.Transactions().empty());
    EXPECT_TRUE(workspace.Accounts().Accounts().empty());
    EXPECT_TRUE(workspace.Categories().empty());
    EXPECT_TRUE(workspace.Securities().IsEmpty());

    // Loaded again from nothing, and destroyed with all it holds.
    Load(workspace);
    EXPECT_EQ(workspace.Transactions().size(), 3u);
    EXPECT_EQ(workspace.Accounts().Accounts().size(), 2u);
    ASSERT_NE(workspace.Securities().Find(QStringLiteral("ACME")), nullptr);
    EXPECT_EQ(workspace.Securities().Find(QStringLiteral("ACME"))->ID, QStringLiteral("1"));
}

} // namespace
