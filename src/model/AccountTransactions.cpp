// SPDX-License-Identifier: AGPL-3.0-or-later
// The list of an account's transactions: which transactions it holds, the period their dates
// span, the balances it gives them. Kept apart from the rest of the account, which knows nothing
// of transactions, so that the transaction may know its account without a circle.
#include "model/ParsedAccount.h"

#include "model/ParsedTransaction.h"
#include "model/SecurityRegistry.h"
#include "recognition/RegionalSettings.h"

#include <cmath>

TParsedAccount::~TParsedAccount()
{
    // Detached before deletion, so that each one does not make us recompute the dates.
    while (!m_transactions.isEmpty()) {
        TParsedTransaction* t = m_transactions.takeLast();
        t->m_account = nullptr;
        delete t;
    }
}

void TParsedAccount::AddTransaction(TParsedTransaction* t)
{
    // A transaction is in our list exactly when it points to us.
    if (!t || t->m_account == this)
        return;
    // A transaction listed in two accounts would be deleted by both.
    if (t->m_account)
        t->m_account->RemoveTransaction(t);
    m_transactions.append(t);
    t->m_account = this;
    CountDate(t->Date(), +1);
    UpdateMinMaxDateForTransaction(t);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* t)
{
    if (!t || t->m_account != this)
        return;
    // Readers drop the one they just added, the workspace clears from the front.
    const qsizetype last = m_transactions.size() - 1;
    m_transactions.removeAt(m_transactions.at(last) == t ? last : m_transactions.indexOf(t));
    t->m_account = nullptr;
    CountDate(t->Date(), -1);
    if (!m_transactions.isEmpty())
        RefreshMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* t)
{
    if (t)
        WidenMinMaxDate(t->Date());
}

namespace {

// A plain decimal number in the process's number format: optional sign, digits, the decimal
// separator, an exponent; no thousands separators.
bool TryParseDecimal(const QString& text, double& value)
{
    const QChar separator = TRegionalSettings::Current().DecimalSeparator;
    QString s = text.trimmed();
    if (separator != u'.') {
        if (s.contains(u'.'))
            return false;
        s.replace(separator, u'.');
    }
    bool ok = false;
    const double parsed = s.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

void TParsedAccount::ApplyBalance(bool FromBeginning, bool Backwards)
{
    TryParseDecimal(m_rawBalance, m_balance);
    double v = m_balance;
    if (FromBeginning) {
        for (TParsedTransaction* t : std::as_const(m_transactions)) {
            t->SetBalance(v);
            const double change = t->Amount() * t->Rate();
            v = Backwards ? v - change : v + change;
        }
    } else {
        for (auto it = m_transactions.crbegin(); it != m_transactions.crend(); ++it) {
            TParsedTransaction* t = *it;
            t->SetBalance(v);
            const double change = t->AmountIn() - t->AmountOut();
            v = Backwards ? v + change : v - change;
        }
    }
}

void TParsedAccount::PopulateSecurities(const TSecurityRegistry& securities)
{
    if (securities.IsEmpty())
        return;
    for (TParsedTransaction* t : std::as_const(m_transactions))
        t->PopulateSecurityById(securities);
}
