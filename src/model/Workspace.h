// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "model/AccountRegistry.h"
#include "model/SecurityRegistry.h"

#include <memory>
#include <vector>

class TParsedTransaction;
struct TParsedCategory;

using TTransactionList = std::vector<std::unique_ptr<TParsedTransaction>>;

// What one conversion has read, however many files: the transactions in the order they were
// loaded, the accounts they belong to, the categories and the securities of the files. It owns
// all of them; clearing or destroying it frees everything it holds.
class TWorkspace {
public:
    TWorkspace();
    ~TWorkspace();
    TWorkspace(const TWorkspace&) = delete;
    TWorkspace& operator=(const TWorkspace&) = delete;

    // Appends a transaction a reader handed over; it may still be listed in its account.
    void AddTransaction(std::unique_ptr<TParsedTransaction> t);
    void AddCategory(std::unique_ptr<TParsedCategory> category);

    const TTransactionList& Transactions() const { return m_transactions; }
    const std::vector<std::unique_ptr<TParsedCategory>>& Categories() const { return m_categories; }
    TAccountRegistry& Accounts() { return m_accounts; }
    const TAccountRegistry& Accounts() const { return m_accounts; }
    TSecurityRegistry& Securities() { return m_securities; }
    const TSecurityRegistry& Securities() const { return m_securities; }

    // Frees everything: the transactions first, each leaving its account, then the accounts with
    // what is still listed in them (split parts, transactions never handed over).
    void Clear();

private:
    TSecurityRegistry m_securities;
    TAccountRegistry m_accounts;
    std::vector<std::unique_ptr<TParsedCategory>> m_categories;
    TTransactionList m_transactions;
};
