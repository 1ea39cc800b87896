// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;
class TAccountMappingMemory;
class TParsedAccount;

// The account mapping of the output side: under a "Map Accounts:" heading, one group per mapped
// account, titled with its label, where the output number (typed, or one of the numbers entered
// earlier) and the output type are chosen. Empty when there is no account.
class TAccountMappingPanel : public QWidget {
    Q_OBJECT

public:
    explicit TAccountMappingPanel(QWidget* parent = nullptr);

    // Replaces the groups by one per account of `mappedAccounts`; a change goes to the account
    // and to `memory`, which must outlive the groups, as must the accounts.
    void Rebuild(const QList<TParsedAccount*>& mappedAccounts, TAccountMappingMemory& memory);
    // Removes the groups and the heading, as the accounts are about to go.
    void Clear();

Q_SIGNALS:
    // An account's output number or type changed.
    void Changed();

private:
    QWidget* AccountGroup(int n, TParsedAccount* A, TAccountMappingMemory& memory);

    QVBoxLayout* m_layout;
    // The heading and the groups; none when there is no account.
    QWidget* m_content = nullptr;
};
