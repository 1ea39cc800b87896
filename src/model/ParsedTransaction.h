// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <memory>

class TParsedAccount;
class TSecurityRegistry;

// One statement line as a reader found it: the raw texts next to the converted values, possibly a
// split with parts. A heap object: it is owned by its account (while it has one) or by whoever
// holds it (the workspace, a reader); deleting it removes it from its account. Dates are day
// values (days since 30 December 1899, time as the fraction; 0 = no date).
class TParsedTransaction {
public:
    TParsedTransaction() = default;
    // Joins `account` (its AddTransaction) when one is given.
    explicit TParsedTransaction(TParsedAccount* account);
    // Releases the split list (the parts belong to their account) and leaves its account.
    ~TParsedTransaction();

    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    // --- touched flag: every setter below marks the transaction touched, except
    // SetRawInvestmentAction; readers keep only touched transactions.
    void SetTouched() { m_touched = true; }
    void SetNotTouched() { m_touched = false; }
    bool isTouched() const { return m_touched; }

    // --- stored fields
    qint32 Row() const { return m_row; }
    void SetRow(qint32 v) { Store(m_row, v); }
    qint32 Id() const { return m_id; }
    void SetId(qint32 v) { Store(m_id, v); }
    const QString& RawDate() const { return m_rawDate; }
    void SetRawDate(const QString& v) { Store(m_rawDate, v); }
    double Date() const { return m_date; }
    // Also fills InitiatedDate while that is 0, and widens the account's MinDate/MaxDate.
    void SetDate(double v);
    // The year of Date was not printed and the file proved none: it is the year field's, which
    // moves it.
    bool YearAssumed() const { return m_yearAssumed; }
    void SetYearAssumed(bool v) { Store(m_yearAssumed, v); }
    double SettleDate() const { return m_settleDate; }
    void SetSettleDate(double v) { Store(m_settleDate, v); }
    double TradeDate() const { return m_tradeDate; }
    void SetTradeDate(double v) { Store(m_tradeDate, v); }
    double InitiatedDate() const { return m_initiatedDate; }
    void SetInitiatedDate(double v) { Store(m_initiatedDate, v); }
    // 0 none, 1 debit, 2 credit.
    qint32 TransactionType() const { return m_transactionType; }
    void SetTransactionType(qint32 v) { Store(m_transactionType, v); }
    // The two sides hold magnitudes; both set HasAmount.
    double AmountIn() const { return m_amountIn; }
    void SetAmountIn(double v);
    double AmountOut() const { return m_amountOut; }
    void SetAmountOut(double v);
    // Split number a part was made from (from 1), 0 otherwise.
    qint32 Category() const { return m_category; }
    void SetCategory(qint32 v) { Store(m_category, v); }
    double Rate() const { return m_rate; }
    void SetRate(double v) { Store(m_rate, v); }
    const QString& RawClass() const { return Rare().rawClass; }
    void SetRawClass(const QString& v) { Store(WritableRare().rawClass, v); }
    const QString& ParentClass() const { return Rare().parentClass; }
    void SetParentClass(const QString& v) { Store(WritableRare().parentClass, v); }
    const QString& IIFType() const { return Rare().iifType; }
    void SetIIFType(const QString& v) { Store(WritableRare().iifType, v); }
    const QString& RawJustCategory() const { return m_rawJustCategory; }
    // Normalised; stores RawJustCategory and sets HasCategory.
    void SetRawCategory(const QString& v);
    // Tags in the stored form "a /b /c".
    const QString& RawTag() const { return Rare().rawTag; }
    // "a, b ,c" is stored as "a /b /c".
    void SetRawTag(const QString& v);
    const QString& RawMemo() const { return m_rawMemo; }
    void SetRawMemo(const QString& v) { StoreText(m_rawMemo, v); }
    const QString& Memo() const { return m_memo; }
    // Normalised; sets HasMemo.
    void SetMemo(const QString& v);
    const QString& Payee() const { return m_payee; }
    // Normalised; stores the same text into Payee and MappedPayee.
    void SetPayee(const QString& v);
    const QString& RawName() const { return m_rawName; }
    void SetRawName(const QString& v) { StoreText(m_rawName, v); }
    const QString& NameType() const { return Rare().nameType; }
    void SetNameType(const QString& v) { StoreText(WritableRare().nameType, v); }
    const QString& Reference() const { return m_reference; }
    void SetReference(const QString& v) { StoreText(m_reference, v); }
    const QString& Reference2() const { return m_reference2; }
    void SetReference2(const QString& v) { StoreText(m_reference2, v); }
    const QString& CheckNum() const { return m_checkNum; }
    void SetCheckNum(const QString& v) { StoreText(m_checkNum, v); }
    const QString& TransType() const { return m_transType; }
    void SetTransType(const QString& v) { Store(m_transType, v); }
    qint32 AlreadyAdded() const { return m_alreadyAdded; }
    void SetAlreadyAdded(qint32 v) { Store(m_alreadyAdded, v); }
    TParsedAccount* Account() const { return m_account; }
    double Balance() const { return m_balance; }
    void SetBalance(double v) { Store(m_balance, v); }
    const QString& Address() const { return Rare().address; }
    void SetAddress(const QString& v) { StoreText(WritableRare().address, v); }
    const QString& Address2() const { return Rare().address2; }
    void SetAddress2(const QString& v) { StoreText(WritableRare().address2, v); }
    const QString& Cleared() const { return Rare().cleared; }
    void SetCleared(const QString& v) { Store(WritableRare().cleared, v); }
    const QString& Reimbursed() const { return Rare().reimbursed; }
    void SetReimbursed(const QString& v) { Store(WritableRare().reimbursed, v); }
    const QString& InvestmentAction() const { return Rare().investmentAction; }
    void SetInvestmentAction(const QString& v) { Store(WritableRare().investmentAction, v); }
    const QString& RawInvestmentAction() const { return Rare().rawInvestmentAction; }
    // The one setter that leaves the touched flag alone.
    void SetRawInvestmentAction(const QString& v) { WritableRare().rawInvestmentAction = v; }
    const QString& SecurityName() const { return Rare().securityName; }
    void SetSecurityName(const QString& v) { Store(WritableRare().securityName, v); }
    const QString& SecurityID() const { return Rare().securityID; }
    void SetSecurityID(const QString& v) { Store(WritableRare().securityID, v); }
    const QString& Ticker() const { return Rare().ticker; }
    void SetTicker(const QString& v) { Store(WritableRare().ticker, v); }
    // Identifier type of SecurityID (CUSIP, "INTERNAL", ...).
    const QString& SecurityType() const { return Rare().securityType; }
    void SetSecurityType(const QString& v) { Store(WritableRare().securityType, v); }
    // The price as stored; Price() derives one when it is 0.
    double StoredPrice() const { return Rare().price; }
    void SetPrice(double v) { Store(WritableRare().price, v); }
    double Quantity() const { return Rare().quantity; }
    void SetQuantity(double v) { Store(WritableRare().quantity, v); }
    double Commission() const { return Rare().commission; }
    void SetCommission(double v) { Store(WritableRare().commission, v); }
    double AmountTransferred() const { return Rare().amountTransferred; }
    void SetAmountTransferred(double v) { Store(WritableRare().amountTransferred, v); }
    // The parts of a split, in the order added.
    const QList<TParsedTransaction*>& Split() const { return m_split; }
    bool SplitPart() const { return m_splitPart; }
    void SetSplitPart(bool v) { Store(m_splitPart, v); }
    bool SplitParent() const { return m_splitParent; }
    void SetSplitParent(bool v) { Store(m_splitParent, v); }
    // The split amount as stored; SplitAmount() is what a part, parent or plain line reads.
    double StoredSplitAmount() const { return m_splitAmount; }
    void SetSplitAmount(double v) { Store(m_splitAmount, v); }
    double Fees() const { return Rare().fees; }
    void SetFees(double v) { Store(WritableRare().fees, v); }
    double Markup() const { return Rare().markup; }
    void SetMarkup(double v) { Store(WritableRare().markup, v); }
    const QString& OptionSellType() const { return Rare().optionSellType; }
    void SetOptionSellType(const QString& v) { Store(WritableRare().optionSellType, v); }
    const QString& OptionBuyType() const { return Rare().optionBuyType; }
    void SetOptionBuyType(const QString& v) { Store(WritableRare().optionBuyType, v); }
    bool IsAdjustment() const { return m_isAdjustment; }
    void SetIsAdjustment(bool v) { Store(m_isAdjustment, v); }
    const QString& Entry() const { return Rare().entry; }
    void SetEntry(const QString& v) { Store(WritableRare().entry, v); }
    bool Billable() const { return m_billable; }
    void SetBillable(bool v) { Store(m_billable, v); }
    bool HasCategory() const { return m_hasCategory; }
    bool HasMemo() const { return m_hasMemo; }
    bool HasAmount() const { return m_hasAmount; }
    bool HasCategoryOrMemo() const { return m_hasCategory || m_hasMemo; }
    // The payee that writers output (after payee mapping).
    const QString& MappedPayee() const { return m_mappedPayee; }
    void SetMappedPayee(const QString& v) { StoreText(m_mappedPayee, v); }
    const QString& InvItem() const { return Rare().invItem; }
    void SetInvItem(const QString& v) { Store(WritableRare().invItem, v); }
    // The transaction's own currency; Currency() falls back to the account's.
    const QString& OwnCurrency() const { return m_currency; }
    void SetCurrency(const QString& v) { StoreText(m_currency, v); }
    const QString& MappedCategory() const { return m_mappedCategory; }
    void SetMappedCategory(const QString& v) { Store(m_mappedCategory, v); }
    // Why the row may not be what the statement says ("the amount "1O.25" does not read");
    // empty when it reads as printed. A row in doubt is offered unchecked.
    const QString& Doubt() const { return m_doubt; }
    void SetDoubt(const QString& v) { Store(m_doubt, v); }

    // --- derived values
    // Signed amount: AmountIn - AmountOut.
    double Amount() const { return m_amountIn - m_amountOut; }
    // Clears both sides and puts x on one: x <= 0 goes out as -x (so 0 lands out), else in.
    void SetAmount(double x);
    // What writers output: the split amount of a part, else Amount.
    double OutputAmount() const;
    // 0 for a split parent, the stored amount for a part, Amount otherwise.
    double SplitAmount() const;
    // SplitAmount / RawCategory of the part at 0-based `part`; 0 / empty outside the list.
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;
    // RawJustCategory, followed by " /" and the tags when there are any.
    QString RawCategory() const;
    // Payee, or Memo when there is no payee.
    QString Description() const;
    QString DescriptionOriginal() const { return Description(); }
    // Memo and Reference2, trimmed.
    QString Notes() const;
    // Own currency, else the account's, else empty.
    QString Currency() const;
    // The stored price, or (|Amount| - |Commission|) / |Quantity| to 4 decimals when none is
    // stored.
    double Price() const;

    // --- account values, empty or 0 without an account
    QString AccountName() const;
    QString AccountID() const; // the account's GetAccountID
    QString AccountRawType() const;
    quint8 AccountType() const;
    QString BankID() const;
    QString BranchID() const;
    QString IntuBID() const;
    QString FinancialOrganization() const;
    QString FinancialOrganizationID() const;
    QString FileName() const;
    qint32 AccountOrderId() const;
    double AccountBalance() const;
    QString ParentAccountName() const;
    QString ParentAccountID() const;
    QString ParentAccountType() const; // the parent's raw type

    // --- operations
    // Makes `t` a part of this one and returns its 0-based position; -1 without `t`.
    int AddSplitTransaction(TParsedTransaction* t);
    // Moves the transaction to `account` and marks it touched; nothing without an account.
    TParsedAccount* SwitchAccount(TParsedAccount* account);
    // Moves a generic card/payment keyword out of the payee into the memo (OFX input), then
    // collapses runs of spaces in both. Does not mark touched.
    void EnhanceMemo();
    // Fill security id, type and ticker from `securities` by security name; nothing while it is
    // empty. Does not mark touched.
    void PopulateSecurityByName(const TSecurityRegistry& securities);
    // Fill security name and ticker from `securities` by type and id. Does not mark touched.
    void PopulateSecurityById(const TSecurityRegistry& securities);

private:
    friend class TParsedAccount;

    template <typename T, typename V> void Store(T& field, const V& value)
    {
        field = value;
        m_touched = true;
    }
    void StoreText(QString& field, const QString& value);

    // The fields of investment, IIF and address lines, which bank lines leave empty: kept apart
    // and made when first set, so that a statement of bank lines takes half the memory.
    struct TRareFields {
        QString rawClass, parentClass, iifType, rawTag, nameType, address, address2, cleared,
            reimbursed, investmentAction, rawInvestmentAction, securityName, securityID, ticker,
            securityType, optionSellType, optionBuyType, entry, invItem;
        double price = 0.0;
        double quantity = 0.0;
        double commission = 0.0;
        double amountTransferred = 0.0;
        double fees = 0.0;
        double markup = 0.0;
    };
    const TRareFields& Rare() const
    {
        static const TRareFields none;
        return m_rare ? *m_rare : none;
    }
    TRareFields& WritableRare()
    {
        if (!m_rare)
            m_rare = std::make_unique<TRareFields>();
        return *m_rare;
    }
    void DetachFromSplitParent();
    void ReleaseSplitParts();

    qint32 m_row = 0;
    qint32 m_id = 0;
    QString m_rawDate;
    double m_date = 0.0;
    double m_settleDate = 0.0;
    double m_tradeDate = 0.0;
    double m_initiatedDate = 0.0;
    qint32 m_transactionType = 0;
    double m_amountIn = 0.0;
    double m_amountOut = 0.0;
    qint32 m_category = 0;
    double m_rate = 1.0;
    QString m_rawJustCategory;
    QString m_rawMemo;
    QString m_memo;
    QString m_payee;
    QString m_rawName;
    QString m_reference;
    QString m_reference2;
    QString m_checkNum;
    QString m_transType;
    qint32 m_alreadyAdded = 0;
    TParsedAccount* m_account = nullptr;
    double m_balance = 0.0;
    bool m_touched = false;
    QList<TParsedTransaction*> m_split;
    // The parent whose Split list holds this part, so that a part destroyed first (with its
    // account) leaves no dangling entry behind.
    TParsedTransaction* m_splitOwner = nullptr;
    bool m_splitPart = false;
    bool m_splitParent = false;
    bool m_yearAssumed = false;
    double m_splitAmount = 0.0;
    bool m_isAdjustment = false;
    bool m_billable = false;
    bool m_hasCategory = false;
    bool m_hasMemo = false;
    bool m_hasAmount = false;
    QString m_mappedPayee;
    QString m_currency;
    QString m_mappedCategory;
    QString m_doubt;
    std::unique_ptr<TRareFields> m_rare;
};

// True when `list` holds a transaction of the same account with the same signed amount, date,
// check number and reference as `t` whose raw memo is a non-empty prefix of t's, or the other way
// round. A transfer between two accounts, listed in both under one name, is no duplicate; nor is
// a reversal. `eitherSign`: the opposite amount matches too, for a list that restates
// transactions in signs of its own (a summary).
bool ContainsDuplicate(const QList<TParsedTransaction*>& list, const TParsedTransaction* t,
                       bool eitherSign = false);
