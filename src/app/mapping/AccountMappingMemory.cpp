// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/mapping/AccountMappingMemory.h"

#include "app/settings/Storage.h"
#include "model/ParsedAccount.h"

namespace {

// Keeps two text lists in step with the account mapping and moves them to and from the storage.
// The change methods set the target on the account and record it under a name built from the
// account's position; ApplyTo looks the same names up to restore the targets in a later run. Load
// has to come before ApplyTo for stored choices to take effect. MemorizeAccountMapping fills the
// separate list of offered numbers and does not touch the entries.
const QString kMemorizedAccountsKey = QStringLiteral("memorizedaccountids");
const QString kAccountMappingKey = QStringLiteral("AccountMapping");

} // namespace

const QStringList& TAccountMappingMemory::MappingAccountTypes()
{
    // With INVESTMENT, an investment account is written as an investment statement.
    static const QStringList types = {QStringLiteral("CHECKING"), QStringLiteral("SAVINGS"),
                                      QStringLiteral("CREDITCARD"), QStringLiteral("CREDITLINE"),
                                      QStringLiteral("INVESTMENT")};
    return types;
}

QString TAccountMappingMemory::TypeEntryName(const TParsedAccount* A)
{
    return u'T' + QString::number(A->OrderID());
}

QString TAccountMappingMemory::NumberEntryName(const TParsedAccount* A)
{
    // The account's own type is part of the name, so a number remembered for one type is not
    // applied when another type stands at that position.
    return u'A' + TParsedAccount::GetAccountRawType(A->AccountType()) +
           QString::number(A->OrderID());
}

qsizetype TAccountMappingMemory::IndexOfEntry(const QString& name) const
{
    // The "=" belongs to the prefix, so that looking for "T1" does not find "T10=SAVINGS".
    const QString prefix = name + u'=';
    for (qsizetype i = 0; i < m_memorizedAccountMapping.size(); ++i) {
        if (m_memorizedAccountMapping.at(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QString TAccountMappingMemory::Entry(const QString& name) const
{
    const qsizetype index = IndexOfEntry(name);
    // Skips the name and the "=": for "T0=SAVINGS" the name has 2 characters and the value starts
    // at 3.
    return index < 0 ? QString() : m_memorizedAccountMapping.at(index).mid(name.size() + 1);
}

void TAccountMappingMemory::SetEntry(const QString& name, const QString& value)
{
    const qsizetype index = IndexOfEntry(name);
    if (value.isEmpty()) {
        if (index >= 0)
            m_memorizedAccountMapping.removeAt(index);
    } else if (index >= 0) {
        m_memorizedAccountMapping[index] = name + u'=' + value;
    } else {
        m_memorizedAccountMapping.append(name + u'=' + value);
    }
}

void TAccountMappingMemory::ApplyTo(TParsedAccount* A) const
{
    const QString number = Entry(NumberEntryName(A));
    if (!number.isEmpty())
        A->SetTargetAccountID(number);
    const QString type = Entry(TypeEntryName(A));
    // Sets the offered spelling, so a stored "savings" becomes "SAVINGS". A missing entry gives an
    // empty type, which equals none of them.
    for (const QString& offered : MappingAccountTypes()) {
        if (offered.compare(type, Qt::CaseInsensitive) == 0)
            A->SetTargetAccountRawType(offered);
    }
}

void TAccountMappingMemory::MappingAccountChange(TParsedAccount* A, const QString& text)
{
    A->SetTargetAccountID(text.trimmed());
    // Stores what the account now holds; clearing the field thus removes the entry.
    SetEntry(NumberEntryName(A), A->TargetAccountID());
}

void TAccountMappingMemory::MappingAccountTypeChange(TParsedAccount* A, const QString& item)
{
    A->SetTargetAccountRawType(item.trimmed());
    SetEntry(TypeEntryName(A), A->TargetAccountRawType());
}

void TAccountMappingMemory::MemorizeAccountMapping(const QList<TParsedAccount*>& mappedAccounts)
{
    for (const TParsedAccount* A : mappedAccounts) {
        const QString& number = A->TargetAccountID();
        if (number.isEmpty() || number == A->AccountID())
            continue;
        // Each new number goes in front, so targets 111 and then 222 leave 222 on top. A number
        // already in the list keeps its place.
        if (!m_memorizedAccounts.contains(number, Qt::CaseInsensitive))
            m_memorizedAccounts.prepend(number);
    }
    // The oldest numbers are at the end, where resize cuts. The check matters, as resize would
    // fill a shorter list up with empty texts.
    if (m_memorizedAccounts.size() > kMemorizedAccountsLimit)
        m_memorizedAccounts.resize(kMemorizedAccountsLimit);
}

void TAccountMappingMemory::Load(const TStorage& storage)
{
    storage.ReadStringList(kMemorizedAccountsKey, m_memorizedAccounts);
    storage.ReadStringList(kAccountMappingKey, m_memorizedAccountMapping);
}

void TAccountMappingMemory::Save(TStorage& storage) const
{
    storage.WriteStringList(kMemorizedAccountsKey, m_memorizedAccounts);
    storage.WriteStringList(kAccountMappingKey, m_memorizedAccountMapping);
}
