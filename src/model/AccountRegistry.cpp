// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/AccountRegistry.h"

#include "model/ParsedAccount.h"

#include <algorithm>

// Keeps each account behind its own unique_ptr, so the raw pointers that Add and the searches give
// out survive growth of the vector and end only when Remove or Clear destroys the account.
TAccountRegistry::TAccountRegistry() = default;

TAccountRegistry::~TAccountRegistry()
{
    Clear();
}

TParsedAccount* TAccountRegistry::Add(const QString& fileName)
{
    m_accounts.push_back(std::make_unique<TParsedAccount>(fileName));
    return m_accounts.back().get();
}

TParsedAccount* TAccountRegistry::FindByLabel(const QString& label) const
{
    for (const std::unique_ptr<TParsedAccount>& account : m_accounts) {
        if (account->AccountLabel() == label)
            return account.get();
    }
    return nullptr;
}

// An account found keeps its own file name. A new one is not given the label here.
TParsedAccount* TAccountRegistry::FindOrAdd(const QString& label, const QString& fileName)
{
    TParsedAccount* account = FindByLabel(label);
    return account ? account : Add(fileName);
}

void TAccountRegistry::Remove(TParsedAccount* account)
{
    // Readers drop the account they created last, so search from the end.
    const auto found = std::find_if(m_accounts.rbegin(), m_accounts.rend(),
                                    [account](const auto& held) { return held.get() == account; });
    // A reverse iterator's base() lies one element further on, hence the step: for the account at
    // index 1, found.base() is index 2 and next(found).base() is index 1. A pointer not held here
    // changes nothing.
    if (found != m_accounts.rend())
        m_accounts.erase(std::next(found).base());
}

void TAccountRegistry::Clear()
{
    // Popping one by one fixes the order of destruction, which vector's clear() does not promise.
    while (!m_accounts.empty())
        m_accounts.pop_back();
}
