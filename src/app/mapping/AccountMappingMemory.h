// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TParsedAccount;
class TStorage;

// What the account mapping remembers between runs: the account numbers entered earlier (at most
// ten, most recent first) and, by an account's position among the mapped accounts, the number
// and the type chosen for it. The entries are "T<n>" with the chosen type and
// "A<raw type name><n>" (raw type name of the account's own type, e.g. "ACHEQUING0") with the
// chosen number.
class TAccountMappingMemory {
public:
    static constexpr int kMemorizedAccountsLimit = 10;

    // The types an account can be mapped to, in the order offered.
    static const QStringList& MappingAccountTypes();

    // Gives the account mapped at position A->OrderID() its remembered number and type over the
    // ones it was given; a remembered type that is not offered is ignored.
    void ApplyTo(TParsedAccount* A) const;
    // The number typed for A: becomes its target number and is remembered for its position.
    void MappingAccountChange(TParsedAccount* A, const QString& text);
    // The type chosen for A: becomes its target type and is remembered for its position.
    void MappingAccountTypeChange(TParsedAccount* A, const QString& item);
    // After a conversion: every target number given over an account's own number goes to the top
    // of the offered numbers unless offered already; the oldest beyond ten are dropped.
    void MemorizeAccountMapping(const QList<TParsedAccount*>& mappedAccounts);

    // "memorizedaccountids" and "AccountMapping".
    void Load(const TStorage& storage);
    void Save(TStorage& storage) const;

    // The numbers offered in the account number field.
    const QStringList& MemorizedAccounts() const { return m_memorizedAccounts; }
    // The "name=value" entries.
    const QStringList& MemorizedAccountMapping() const { return m_memorizedAccountMapping; }
    // The value of the entry `name` (ignoring case), or an empty text.
    QString Entry(const QString& name) const;
    // Sets the entry `name`; an empty value removes it.
    void SetEntry(const QString& name, const QString& value);

private:
    static QString TypeEntryName(const TParsedAccount* A);
    static QString NumberEntryName(const TParsedAccount* A);
    qsizetype IndexOfEntry(const QString& name) const;

    QStringList m_memorizedAccounts;
    QStringList m_memorizedAccountMapping;
};
