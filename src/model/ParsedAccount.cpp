// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/ParsedAccount.h"

#include <array>

const QString TParsedAccount::DefaultAccountLabel = QStringLiteral("Default");

TParsedAccount::TParsedAccount(const QString& fileName) : m_fileName(fileName)
{
}

void TParsedAccount::TransactionDateChanged(double from, double to)
{
    CountDate(from, -1);
    CountDate(to, +1);
}

void TParsedAccount::CountDate(double d, int delta)
{
    if (d == 0.0)
        return;
    int& count = m_dateCounts[d];
    count += delta;
    if (count <= 0)
        m_dateCounts.remove(d);
}

void TParsedAccount::WidenMinMaxDate(double d)
{
    // 0 is "no date": a transaction created in the account before its date is set must not
    // reset MinDate to 0, or the next date would replace the true minimum.
    if (d == 0.0)
        return;
    if (m_minDate == 0.0 || m_minDate > d)
        m_minDate = d;
    if (d > m_maxDate)
        m_maxDate = d;
}

void TParsedAccount::RefreshMinMaxDate()
{
    // The dates of the list are counted as they come and go, so that clearing a long statement
    // does not scan the remaining list once per transaction.
    m_minDate = m_dateCounts.isEmpty() ? 0.0 : m_dateCounts.firstKey();
    m_maxDate = m_dateCounts.isEmpty() ? 0.0 : m_dateCounts.lastKey();
}

QString TParsedAccount::GetAccountID() const
{
    if (m_accountID.isEmpty())
        return m_subAccountID;
    if (!m_subAccountID.isEmpty() && m_subAccountID != m_accountID)
        return m_accountID + u'-' + m_subAccountID;
    return m_accountID;
}

QString TParsedAccount::GetAccountLabel(const QString& name, const QString& id,
                                        const QString& rawType)
{
    if (!name.isEmpty() && !id.isEmpty())
        return name + u':' + id;
    if (!id.isEmpty())
        return id;
    if (!name.isEmpty())
        return name;
    if (!rawType.isEmpty())
        return rawType;
    return DefaultAccountLabel;
}

QString TParsedAccount::AccountLabel() const
{
    // A named account keeps its label when it is given a number. One that the file names by
    // neither name nor number is told apart by the number: another file's "Default" account, or
    // a QIF account named after its "!Type:Bank" only, is another account.
    const bool named = !m_accountName.isEmpty() && m_accountName != m_accountRawType;
    const bool numberRead = !m_accountIDGiven || !named;
    return GetAccountLabel(m_accountName, numberRead ? m_accountID : QString(), m_accountRawType);
}

QString TParsedAccount::FinalAccountName() const
{
    return m_targetAccountName.isEmpty() ? m_accountName : m_targetAccountName;
}

QString TParsedAccount::FinalAccountID() const
{
    return m_targetAccountID.isEmpty() ? m_accountID : m_targetAccountID;
}

QString TParsedAccount::FinalAccountRawType() const
{
    return m_targetAccountRawType.isEmpty() ? m_accountRawType : m_targetAccountRawType;
}

quint8 TParsedAccount::FinalAccountType() const
{
    return m_targetAccountRawType.isEmpty() ? m_accountType : m_targetAccountType;
}

namespace {

struct TAccountTypeRule {
    quint8 code;
    QStringList substrings;
};

// Tried in order on the upper-cased text; the first hit wins, so "DEBIT CARD" is a bank account
// and "CASH CREDITLINE" is cash.
const std::array<TAccountTypeRule, 7>& AccountTypeRules()
{
    static const std::array<TAccountTypeRule, 7> rules{{
        {TParsedAccount::kTypeChequing, {"DEBIT", "BANK", "CREDITUNION"}},
        {TParsedAccount::kTypeChequing, {"CHECKING", "CHEQUING"}},
        {TParsedAccount::kTypeCash, {"CASH"}},
        {TParsedAccount::kTypeCreditLine, {"CREDITLINE"}},
        {TParsedAccount::kTypeSaving, {"SAVING"}},
        {TParsedAccount::kTypeInvestment, {"INVESTMENT", "INVST"}},
        {TParsedAccount::kTypeCreditCard,
         {"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"}},
    }};
    return rules;
}

} // namespace

quint8 TParsedAccount::GetAccountType(const QString& s)
{
    const QString upper = s.toUpper();
    for (const TAccountTypeRule& rule : AccountTypeRules()) {
        for (const QString& substring : rule.substrings) {
            if (upper.contains(substring))
                return rule.code;
        }
    }
    return kTypeNone;
}

QString TParsedAccount::GetAccountRawType(quint8 a)
{
    static const std::array<const char*, 9> names{"UNKNOWN",   "CHEQUING",   "CREDITCARD",
                                                  "CASH",      "INVESTMENT", "ASSET",
                                                  "LIABILITY", "CREDITLINE", "SAVING"};
    return QString::fromLatin1(a < names.size() ? names[a] : names[0]);
}
