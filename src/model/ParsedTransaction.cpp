// SPDX-License-Identifier: AGPL-3.0-or-later
#include "model/ParsedTransaction.h"

#include "model/ParsedAccount.h"
#include "model/SecurityRegistry.h"
#include "recognition/MatchHelper.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

// Implements a statement line that keeps its stored values, its place in an account and its links
// to split parts consistent, and derives the values output needs from them. Setters store through
// a common path that also sets the touched flag, and a date change is reported to the account so
// its date counts follow. Account values are read through the account pointer, so they change when
// the transaction moves. The later functions rework payee and memo, fill in security data from a
// registry, and look for a duplicate by date, amount, account and texts.
TParsedTransaction::TParsedTransaction(TParsedAccount* account)
{
    if (account)
        account->AddTransaction(this);
}

// The split links are cut in both directions before the account is told, so neither a part nor a
// parent keeps a pointer to the destroyed object. Parts are only unlinked here, not deleted.
TParsedTransaction::~TParsedTransaction()
{
    ReleaseSplitParts();
    DetachFromSplitParent();
    if (m_account)
        m_account->RemoveTransaction(this);
}

void TParsedTransaction::ReleaseSplitParts()
{
    for (TParsedTransaction* part : std::as_const(m_split)) {
        if (part->m_splitOwner == this)
            part->m_splitOwner = nullptr;
    }
    m_split.clear();
}

void TParsedTransaction::DetachFromSplitParent()
{
    if (m_splitOwner) {
        // AddSplitTransaction does not look for an existing entry, so a part added twice to the
        // same parent is listed twice; removeAll drops both.
        m_splitOwner->m_split.removeAll(this);
        m_splitOwner = nullptr;
    }
}

void TParsedTransaction::StoreText(QString& field, const QString& value)
{
    Store(field, NormalizeSymbols(value));
}

void TParsedTransaction::SetDate(double v)
{
    // Read before the store: the account has to take the old date out of its counts as well as add
    // the new one.
    const double former = m_date;
    Store(m_date, v);
    // The first date set also becomes the initiated date; a later SetDate leaves a non-zero
    // initiated date alone.
    if (m_initiatedDate == 0.0)
        m_initiatedDate = v;
    if (m_account) {
        m_account->TransactionDateChanged(former, v);
        m_account->UpdateMinMaxDateForTransaction(this);
    }
}

// The other side is left as it is, so an in of 5 and an out of 2 give an Amount of 3. HasAmount
// becomes true even for 0.
void TParsedTransaction::SetAmountIn(double v)
{
    Store(m_amountIn, v);
    m_hasAmount = true;
}

void TParsedTransaction::SetAmountOut(double v)
{
    Store(m_amountOut, v);
    m_hasAmount = true;
}

void TParsedTransaction::SetAmount(double x)
{
    // Both sides are cleared because the setters below fill just one, and a leftover on the other
    // would be netted into Amount. For x = -12.5 the out side holds 12.5 and Amount gives -12.5
    // again.
    m_amountIn = 0.0;
    m_amountOut = 0.0;
    if (x <= 0.0)
        SetAmountOut(-x);
    else
        SetAmountIn(x);
}

void TParsedTransaction::SetRawCategory(const QString& v)
{
    StoreText(m_rawJustCategory, v);
    m_hasCategory = true;
}

void TParsedTransaction::SetRawTag(const QString& v)
{
    QString tag = NormalizeSymbols(v);
    // The spaces around commas go first, so the last step finds bare commas: "a, b ,c" becomes
    // "a,b ,c", then "a,b,c", then "a /b /c". The first tag gets no slash here; RawCategory puts
    // it in front.
    tag.replace(QLatin1String(" , "), QLatin1String(","));
    tag.replace(QLatin1String(", "), QLatin1String(","));
    tag.replace(QLatin1String(" ,"), QLatin1String(","));
    tag.replace(QLatin1String(","), QLatin1String(" /"));
    Store(WritableRare().rawTag, tag);
}

void TParsedTransaction::SetMemo(const QString& v)
{
    StoreText(m_memo, v);
    m_hasMemo = true;
}

void TParsedTransaction::SetPayee(const QString& v)
{
    StoreText(m_payee, v);
    // Overwrites an earlier mapping, so SetMappedPayee has to come after SetPayee.
    m_mappedPayee = m_payee;
}

double TParsedTransaction::OutputAmount() const
{
    // A split parent that is not itself a part gives its full Amount here, while SplitAmount gives
    // 0 for it.
    return m_splitPart ? SplitAmount() : Amount();
}

double TParsedTransaction::SplitAmount() const
{
    // Tested before the part flag, so a part that is also a parent counts as 0.
    if (m_splitParent)
        return 0.0;
    if (m_splitPart)
        return m_splitAmount;
    return Amount();
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    if (part < 0 || part >= m_split.size())
        return 0.0;
    return m_split[part]->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    if (part < 0 || part >= m_split.size())
        return QString();
    return m_split[part]->RawCategory();
}

QString TParsedTransaction::RawCategory() const
{
    const QString tag = RawTag().trimmed();
    if (tag.isEmpty())
        return m_rawJustCategory;
    return m_rawJustCategory + QLatin1String(" /") + tag;
}

QString TParsedTransaction::Description() const
{
    return m_payee.isEmpty() ? m_memo : m_payee;
}

QString TParsedTransaction::Notes() const
{
    return (m_memo + u' ' + m_reference2).trimmed();
}

QString TParsedTransaction::Currency() const
{
    if (!m_currency.isEmpty())
        return m_currency;
    return m_account ? m_account->Currency() : QString();
}

double TParsedTransaction::Price() const
{
    const TRareFields& rare = Rare();
    // A zero quantity would divide by zero, so the stored price, then 0, is returned instead.
    if (rare.price != 0.0 || rare.quantity == 0.0 || Amount() == 0.0)
        return rare.price;
    // Magnitudes make buys and sales price alike: amount -1009.95, commission 9.95 and quantity 30
    // give 1000 / 30, rounded to 33.3333.
    const double price =
        (std::fabs(Amount()) - std::fabs(rare.commission)) / std::fabs(rare.quantity);
    // Half to even, as the default floating-point rounding mode does.
    return std::nearbyint(price * 10000.0) / 10000.0;
}

QString TParsedTransaction::AccountName() const
{
    return m_account ? m_account->AccountName() : QString();
}

QString TParsedTransaction::AccountID() const
{
    // May be the joined "AccountID-SubAccountID" form, unlike ParentAccountID, which returns the
    // parent's plain number.
    return m_account ? m_account->GetAccountID() : QString();
}

QString TParsedTransaction::AccountRawType() const
{
    return m_account ? m_account->AccountRawType() : QString();
}

quint8 TParsedTransaction::AccountType() const
{
    return m_account ? m_account->AccountType() : quint8(0);
}

QString TParsedTransaction::BankID() const
{
    return m_account ? m_account->BankID() : QString();
}

QString TParsedTransaction::BranchID() const
{
    return m_account ? m_account->BranchID() : QString();
}

QString TParsedTransaction::IntuBID() const
{
    return m_account ? m_account->IntuBID() : QString();
}

QString TParsedTransaction::FinancialOrganization() const
{
    return m_account ? m_account->FinancialOrganization() : QString();
}

QString TParsedTransaction::FinancialOrganizationID() const
{
    return m_account ? m_account->FinancialOrganizationID() : QString();
}

QString TParsedTransaction::FileName() const
{
    return m_account ? m_account->FileName() : QString();
}

qint32 TParsedTransaction::AccountOrderId() const
{
    return m_account ? m_account->OrderID() : 0;
}

double TParsedTransaction::AccountBalance() const
{
    return m_account ? m_account->Balance() : 0.0;
}

namespace {

// Folds "no account" and "no parent" into one null, so the callers need a single test.
const TParsedAccount* ParentOf(const TParsedAccount* account)
{
    return account ? account->ParentAccount() : nullptr;
}

} // namespace

QString TParsedTransaction::ParentAccountName() const
{
    const TParsedAccount* parent = ParentOf(m_account);
    return parent ? parent->AccountName() : QString();
}

QString TParsedTransaction::ParentAccountID() const
{
    const TParsedAccount* parent = ParentOf(m_account);
    return parent ? parent->AccountID() : QString();
}

QString TParsedTransaction::ParentAccountType() const
{
    const TParsedAccount* parent = ParentOf(m_account);
    return parent ? parent->AccountRawType() : QString();
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* t)
{
    if (!t)
        return -1;
    // A part sits in one parent's list; moving it keeps the former parent free of a stale entry.
    if (t->m_splitOwner && t->m_splitOwner != this)
        t->DetachFromSplitParent();
    // Both flag setters go through Store, so the parent and the part are marked touched. The
    // part's account is not changed.
    SetSplitParent(true);
    t->SetSplitPart(true);
    t->m_splitOwner = this;
    m_split.append(t);
    return int(m_split.size() - 1);
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* account)
{
    if (!account)
        return nullptr;
    account->AddTransaction(this);
    SetTouched();
    return account;
}

namespace {

// Generic texts that card and payment lines put where the merchant's name belongs.
const TKeywordList& GenericPayeeKeywords()
{
    static const TKeywordList list(QStringLiteral(
        R"("DEBIT PURCHASE","DEBIT CARD PURCHASE","Mobile Purchase Sign Based",)"
        R"("DEBIT PIN PURCHASE","POS PURCHASE","BILL PAYMENT","ACH ELECTRONIC CREDIT",)"
        R"("OTHER DECREASE","INCOMING WIRE TRANSFER")"));
    return list;
}

// Every run of spaces becomes one space, in one pass.
void CollapseSpaces(QString& s)
{
    const QStringView view(s);
    // Starts at 1 because each character is compared with the one before it; an empty or
    // one-character text falls through to the return below.
    qsizetype from = 1;
    while (from < view.size() && (view[from] != u' ' || view[from - 1] != u' '))
        ++from;
    if (from >= s.size())
        return;
    // Reached only when there is something to remove, so a text without double spaces is never
    // detached from its shared copies. Since from is at least 1, out[-1] is valid. For "A  B" from
    // is 2: that space is skipped, B moves to index 2 and the text is cut to length 3.
    QChar* out = s.data() + from;
    for (const QChar* in = out; in != s.constData() + s.size(); ++in) {
        if (*in != u' ' || out[-1] != u' ')
            *out++ = *in;
    }
    s.truncate(out - s.constData());
}

} // namespace

void TParsedTransaction::EnhanceMemo()
{
    const TKeywordList& generic = GenericPayeeKeywords();
    // Copies, because the cases below overwrite one field and still need its former text. The
    // fields are written directly, so MappedPayee keeps what it held.
    const QString payee = m_payee;
    const QString memo = m_memo;
    if (TMatchHelper::Match(payee, generic, true, false)) {
        // "POS PURCHASE" / "STARBUCKS #123": the memo names the merchant.
        m_payee = memo;
    } else if (TMatchHelper::Match(payee, generic, false, true) && !memo.isEmpty() &&
               payee != memo) {
        // "DEBIT PURCHASE 0412" / "STARBUCKS": merchant to the payee, card text to the memo.
        m_payee = memo;
        m_memo = memo + u' ' + payee;
    } else if (payee != memo && TMatchHelper::Match(memo, generic, false, true)) {
        // The payee stays and is put in front of the generic memo text. Equal texts are left out,
        // or the memo would repeat itself.
        m_memo = payee + u' ' + memo;
    }
    CollapseSpaces(m_payee);
    CollapseSpaces(m_memo);
}

void TParsedTransaction::PopulateSecurityByName(const TSecurityRegistry& securities)
{
    if (securities.IsEmpty())
        return;
    // An empty name clears the ID and type but leaves the ticker. A non-empty one proves that
    // m_rare exists, since the shared empty record has no name, so the code below dereferences it
    // unchecked. A name that is not found changes nothing.
    if (SecurityName().isEmpty()) {
        if (m_rare) {
            m_rare->securityID.clear();
            m_rare->securityType.clear();
        }
        return;
    }
    if (const TSecurity* security = securities.Find(SecurityName().toUpper().trimmed())) {
        m_rare->securityID = security->ID;
        m_rare->securityType = security->TypeID;
        m_rare->ticker = security->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityById(const TSecurityRegistry& securities)
{
    if (securities.IsEmpty() || SecurityID().isEmpty())
        return;
    // The key joins type and ID, such as "CUSIP:" followed by the ID, whereas
    // PopulateSecurityByName looks up the upper-cased name. The non-empty SecurityID tested above
    // guarantees m_rare.
    if (const TSecurity* security =
            securities.Find(m_rare->securityType + u':' + m_rare->securityID)) {
        m_rare->securityName = security->Name;
        m_rare->ticker = security->Ticker;
    }
}

namespace {

bool IsNonEmptyPrefix(const QString& prefix, const QString& text)
{
    // Every text starts with the empty string, so without the first test a missing memo would
    // match any other.
    return !prefix.isEmpty() && text.startsWith(prefix);
}

// The times and reference-like tokens a memo prints, which tell apart two equal payments of one
// day.
struct TMemoMarks {
    QSet<QString> times; // as hh:mm, so that "10:42:07" and "10.42 Uhr" meet "10:42"
    QSet<QString> references;
};

TMemoMarks MarksOf(const QString& memo)
{
    // The dotted form counts only before "Uhr", so a plain "10.42", which may be an amount, is not
    // taken as a time. Seconds are matched but not captured.
    static const QRegularExpression time(
        QStringLiteral("(?<![\\d.:])(\\d{1,2}):(\\d{2})(?::\\d{2})?(?![\\d:])|"
                       "(?<![\\d.:])(\\d{1,2})\\.(\\d{2})\\s*Uhr\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Six or more characters, all digits or letters mixed with digits: a payment's ID, not a word.
    static const QRegularExpression reference(
        QStringLiteral("(?<![[:alnum:]])(?=[[:alpha:]]*\\d)[[:alnum:]]{6,}(?![[:alnum:]])"));
    TMemoMarks marks;
    for (auto it = time.globalMatch(memo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Groups 1 and 2 belong to the colon form, 3 and 4 to the dotted one. Padding the hour
        // makes "9:05" and "09:05" the same mark.
        const int hour = m.hasCaptured(1) ? 1 : 3;
        marks.times.insert(m.captured(hour).rightJustified(2, u'0') + u':' + m.captured(hour + 1));
    }
    // "INV2024" is taken; "PURCHASE" has no digit and "A1234" is too short. Upper case makes the
    // comparison ignore case.
    for (auto it = reference.globalMatch(memo); it.hasNext();)
        marks.references.insert(it.next().captured().toUpper());
    return marks;
}

// The texts of two transactions of the same date and amount.
bool HaveSameTexts(const TParsedTransaction& u, const TParsedTransaction& t)
{
    if (u.CheckNum() != t.CheckNum() || u.Reference() != t.Reference() ||
        !(IsNonEmptyPrefix(u.RawMemo(), t.RawMemo()) || IsNonEmptyPrefix(t.RawMemo(), u.RawMemo())))
        return false;
    // "SHOP" and "SHOP BERLIN" have equal, empty marks and pass; "SHOP" and "SHOP 10:42" differ in
    // their times and do not.
    const TMemoMarks a = MarksOf(u.RawMemo());
    const TMemoMarks b = MarksOf(t.RawMemo());
    // One memo extends the other; what it adds may be the very time or ID that makes it another
    // payment, while a summary's wording adds none.
    return a.times == b.times && a.references == b.references;
}

} // namespace

bool ContainsDuplicate(const QList<TParsedTransaction*>& list, const TParsedTransaction* t,
                       bool eitherSign)
{
    if (!t)
        return false;
    // Date and amount rule out nearly every transaction of a statement, at the cost of two
    // comparisons each.
    const double date = t->Date();
    const double amount = eitherSign ? std::fabs(t->Amount()) : t->Amount();
    // Dates and amounts must be exactly equal, without tolerance, and accounts are compared by
    // pointer. Null entries are skipped, but `t` itself is not: once listed, it matches itself if
    // it has a raw memo, so the check belongs before `t` is added.
    return std::any_of(list.cbegin(), list.cend(), [&](const TParsedTransaction* u) {
        return u && u->Date() == date &&
               (eitherSign ? std::fabs(u->Amount()) : u->Amount()) == amount &&
               u->Account() == t->Account() && HaveSameTexts(*u, *t);
    });
}
