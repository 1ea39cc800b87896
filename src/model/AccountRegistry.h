// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <vector>

class TParsedAccount;

// The accounts of one workspace, in creation order. Readers create and find accounts here; the
// registry owns them, and destroying an account destroys the transactions still listed in it.
class TAccountRegistry {
public:
    TAccountRegistry();
    ~TAccountRegistry();
    TAccountRegistry(const TAccountRegistry&) = delete;
    TAccountRegistry& operator=(const TAccountRegistry&) = delete;

    const std::vector<std::unique_ptr<TParsedAccount>>& Accounts() const { return m_accounts; }
    // A new account with `fileName`, at the end.
    TParsedAccount* Add(const QString& fileName = QString());
    // The first account, from the start, whose AccountLabel equals `label` (case-sensitive).
    TParsedAccount* FindByLabel(const QString& label) const;
    // FindByLabel, else a new account with `fileName`.
    TParsedAccount* FindOrAdd(const QString& label, const QString& fileName);
    // Destroys `account` when it is one of ours. Readers drop only accounts they left empty.
    void Remove(TParsedAccount* account);
    // Destroys every account, last first.
    void Clear();

private:
    std::vector<std::unique_ptr<TParsedAccount>> m_accounts;
};
