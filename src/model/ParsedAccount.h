// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>

class TParsedTransaction;
class TSecurityRegistry;

// The account a transaction belongs to, with the identifiers OFX output needs. Readers make
// accounts in the account registry of their workspace, which owns them. Deleting an account
// deletes the transactions still in its list, last first.
class TParsedAccount {
public:
    // Account type codes; 5 and 6 are only ever set directly, never derived from text.
    enum : quint8 {
        kTypeNone = 0,
        kTypeChequing = 1,
        kTypeCreditCard = 2,
        kTypeCash = 3,
        kTypeInvestment = 4,
        kTypeAsset = 5,
        kTypeLiability = 6,
        kTypeCreditLine = 7,
        kTypeSaving = 8,
    };

    explicit TParsedAccount(const QString& fileName = QString());
    ~TParsedAccount();

    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    // Earliest and latest Date of its transactions; 0 when there is none.
    double MinDate() const { return m_minDate; }
    void SetMinDate(double v) { m_minDate = v; }
    double MaxDate() const { return m_maxDate; }
    void SetMaxDate(double v) { m_maxDate = v; }
    const QString& AccountName() const { return m_accountName; }
    void SetAccountName(const QString& v) { m_accountName = v; }
    const QString& BankID() const { return m_bankID; }
    void SetBankID(const QString& v) { m_bankID = v; }
    const QString& BranchID() const { return m_branchID; }
    void SetBranchID(const QString& v) { m_branchID = v; }
    const QString& AccountID() const { return m_accountID; }
    void SetAccountID(const QString& v)
    {
        m_accountID = v;
        m_accountIDGiven = false;
    }
    // Numbers an account that has none, for output. The number is no part of a named account's
    // label: the same account read from another file, again without a number, must still find
    // it by its label.
    void GiveAccountID(const QString& v)
    {
        m_accountID = v;
        m_accountIDGiven = true;
    }
    const QString& SubAccountID() const { return m_subAccountID; }
    void SetSubAccountID(const QString& v) { m_subAccountID = v; }
    const QString& AccountRawType() const { return m_accountRawType; }
    void SetAccountRawType(const QString& v) { m_accountRawType = v; }
    quint8 AccountType() const { return m_accountType; }
    void SetAccountType(quint8 v) { m_accountType = v; }
    const QString& Currency() const { return m_currency; }
    void SetCurrency(const QString& v) { m_currency = v; }
    const QString& RawBalance() const { return m_rawBalance; }
    void SetRawBalance(const QString& v) { m_rawBalance = v; }
    double Balance() const { return m_balance; }
    void SetBalance(double v) { m_balance = v; }
    // Its transactions in the order added.
    const QList<TParsedTransaction*>& Transactions() const { return m_transactions; }
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& v) { m_fileName = v; }
    const QString& IntuBID() const { return m_intuBID; }
    void SetIntuBID(const QString& v) { m_intuBID = v; }
    const QString& FinancialOrganization() const { return m_financialOrganization; }
    void SetFinancialOrganization(const QString& v) { m_financialOrganization = v; }
    const QString& FinancialOrganizationID() const { return m_financialOrganizationID; }
    void SetFinancialOrganizationID(const QString& v) { m_financialOrganizationID = v; }
    // The account the user mapped this one to for output; empty when not mapped.
    const QString& TargetAccountName() const { return m_targetAccountName; }
    void SetTargetAccountName(const QString& v) { m_targetAccountName = v; }
    const QString& TargetAccountID() const { return m_targetAccountID; }
    void SetTargetAccountID(const QString& v) { m_targetAccountID = v; }
    const QString& TargetAccountRawType() const { return m_targetAccountRawType; }
    void SetTargetAccountRawType(const QString& v)
    {
        m_targetAccountRawType = v;
        m_targetAccountType = GetAccountType(v);
    }
    // Maps the account to the type `code` by its raw type name: names such as "ASSET" that
    // GetAccountType does not read back keep their code this way.
    void SetTargetAccountType(quint8 code)
    {
        m_targetAccountRawType = GetAccountRawType(code);
        m_targetAccountType = code;
    }
    qint32 OrderID() const { return m_orderID; }
    void SetOrderID(qint32 v) { m_orderID = v; }
    TParsedAccount* ParentAccount() const { return m_parentAccount; }
    void SetParentAccount(TParsedAccount* v) { m_parentAccount = v; }

    // Appends `t` (leaving its former account first) unless it is listed already, and widens
    // MinDate/MaxDate by its date.
    void AddTransaction(TParsedTransaction* t);
    // Removes `t`; MinDate/MaxDate are recomputed from the rest, or kept when none is left.
    void RemoveTransaction(TParsedTransaction* t);
    bool HasTransactions() const { return !m_transactions.isEmpty(); }
    void UpdateMinMaxDateForTransaction(const TParsedTransaction* t);
    // MinDate/MaxDate become the earliest and latest date of the listed transactions (0 if none).
    void RefreshMinMaxDate();

    // AccountID; SubAccountID when that is empty; "AccountID-SubAccountID" when both differ.
    QString GetAccountID() const;
    // "name:id", else id, else name, else raw type, else "Default".
    static QString GetAccountLabel(const QString& name, const QString& id, const QString& rawType);
    static const QString DefaultAccountLabel;
    // GetAccountLabel of its name, its number unless given to a named account, and its raw type.
    QString AccountLabel() const;

    // The mapped target value when set, else the account's own.
    QString FinalAccountName() const;
    QString FinalAccountID() const;
    QString FinalAccountRawType() const;
    quint8 FinalAccountType() const;

    // Type code read from a type text ("Business Checking" -> 1, "MasterCard" -> 2, else 0).
    static quint8 GetAccountType(const QString& s);
    // Raw type name of a code; "UNKNOWN" for 0 or a code outside the table.
    static QString GetAccountRawType(quint8 a);

    // Parses RawBalance (process decimal separator) into Balance, or keeps Balance when it does
    // not parse, and gives every transaction its running balance from there.
    void ApplyBalance(bool FromBeginning, bool Backwards);
    // PopulateSecurityById on every transaction, once `securities` holds any.
    void PopulateSecurities(const TSecurityRegistry& securities);

private:
    friend class TParsedTransaction;
    // A listed transaction's date changed from `from` to `to`.
    void TransactionDateChanged(double from, double to);
    void CountDate(double d, int delta);
    void WidenMinMaxDate(double d);

    double m_minDate = 0.0;
    double m_maxDate = 0.0;
    QString m_accountName;
    QString m_bankID;
    QString m_branchID;
    QString m_accountID;
    bool m_accountIDGiven = false; // m_accountID was given by GiveAccountID, not read
    QString m_subAccountID;
    QString m_accountRawType;
    quint8 m_accountType = kTypeNone;
    QString m_currency;
    QString m_rawBalance;
    double m_balance = 0.0;
    QList<TParsedTransaction*> m_transactions;
    QMap<double, int> m_dateCounts; // how many listed transactions carry each date (0 left out)
    QString m_fileName;
    QString m_intuBID;
    QString m_financialOrganization;
    QString m_financialOrganizationID;
    QString m_targetAccountName;
    QString m_targetAccountID;
    QString m_targetAccountRawType;
    // GetAccountType of the text above: the writer asks for every transaction.
    quint8 m_targetAccountType = kTypeNone;
    qint32 m_orderID = 0;
    TParsedAccount* m_parentAccount = nullptr;
};
