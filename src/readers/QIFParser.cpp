// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/QIFParser.h"

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"
#include "model/SecurityRegistry.h"
#include "recognition/AmountHelper.h"
#include "recognition/DateContext.h"
#include "recognition/DayValue.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include <memory>

namespace {

enum class TSection { AccountList, Categories, Memorized, Securities, Transactions, IgnoreLines };

// "!Type:" values that open a section other than transactions.
struct TTypeSection {
    const char16_t* value;
    TSection section;
};
const TTypeSection kTypeSections[] = {
    {u"CAT", TSection::Categories},      {u"MEMORIZED", TSection::Memorized},
    {u"CLASS", TSection::IgnoreLines},   {u"TAG", TSection::IgnoreLines},
    {u"PRICES", TSection::IgnoreLines},  {u"BUDGET", TSection::IgnoreLines},
    {u"INVITEM", TSection::IgnoreLines}, {u"TEMPLATE", TSection::IgnoreLines},
    {u"SECURITY", TSection::Securities},
};

// Account type words of "!Type:" headers and of "T" lines in the account list.
struct TAccountTypeWord {
    const char16_t* word;
    quint8 code;
};
const TAccountTypeWord kAccountTypeWords[] = {
    {u"BANK", TParsedAccount::kTypeChequing}, {u"CCARD", TParsedAccount::kTypeCreditCard},
    {u"CASH", TParsedAccount::kTypeCash},     {u"INVST", TParsedAccount::kTypeInvestment},
    {u"OTH A", TParsedAccount::kTypeAsset},   {u"OTH L", TParsedAccount::kTypeLiability},
};

// Transaction-type texts of the "K" lines.
struct TTransTypeText {
    const char16_t* tag;
    const char16_t* text;
};
const TTransTypeText kTransTypeTexts[] = {
    {u"KC", u"Check transaction"},
    {u"KD", u"Deposit transaction"},
    {u"KP", u"Payment transaction"},
    {u"KI", u"Investment transaction"},
    {u"KE", u"Electronic payee transaction"},
};

// The account type code of a type word; `code` when the word is none of them.
quint8 AccountTypeOfWord(const QString& word, quint8 code)
{
    const QString upper = word.toUpper();
    for (const TAccountTypeWord& entry : kAccountTypeWords) {
        if (upper == QStringView(entry.word))
            return entry.code;
    }
    return code;
}

// The state of one ParseStrings call and the handlers of each section.
class TQIFReader {
public:
    TQIFReader(QStringList& list, const QString& filename, TAccountRegistry& accounts,
               TSecurityRegistry& securities, const TLoadCallback& load,
               const TImportItemCallback& view, const TImportCategoryItemCallback& viewCategory,
               const TImportMemorizedItemCallback& viewMemorized, const QString& dateFormat,
               const QString& currency, TDateContext& dates, double today)
        : m_list(list), m_fileName(QFileInfo(filename).fileName()), m_accounts(accounts),
          m_securities(securities), m_load(load), m_view(view), m_viewCategory(viewCategory),
          m_viewMemorized(viewMemorized), m_dateFormat(dateFormat), m_currency(currency),
          m_dates(dates), m_today(today)
    {
    }

    TQIFReadResult Run();

private:
    bool Progress(int mode) { return !m_load || m_load(mode, m_rows); }
    void Walk();
    QString PrepareLine(qsizetype i);
    bool HandleHeader(const TQIFTagValue& tv);
    void HandleCategoryLine(const TQIFTagValue& tv);
    void HandleSecurityLine(const TQIFTagValue& tv);
    void HandleAccountListLine(const TQIFTagValue& tv);
    void HandleTransactionLine(const TQIFTagValue& tv);
    void ApplyTransactionField(const TQIFTagValue& tv);
    void ApplyDate(const QString& value);
    void ApplySplitCategory(const QString& value);
    void ApplySplitMemo(const QString& value);
    void ApplySplitAmount(const QString& value);

    void StartAccount(const QString& fileName);
    void DropAccount();
    void StartSplitPart();
    void HandPendingCategory();
    void FinishTransaction(bool atEnd);
    void NoteSplitSum(const TParsedTransaction* t);
    void DropSplitParts(TParsedTransaction* t);
    void DropTransaction(TParsedTransaction* t);
    void AddToRunningBalance(TParsedTransaction* t);
    void HandOver(TParsedTransaction* t);
    void FinishInput();
    void FinishAccount();

    QStringList& m_list;
    const QString m_fileName;
    TAccountRegistry& m_accounts;
    TSecurityRegistry& m_securities;
    const TLoadCallback& m_load;
    const TImportItemCallback& m_view;
    const TImportCategoryItemCallback& m_viewCategory;
    const TImportMemorizedItemCallback& m_viewMemorized;
    const QString m_dateFormat;
    const QString m_currency;
    TDateContext& m_dates;
    const double m_today;

    TReadNotes m_notes;
    // The line of the file being read (from 1), and the lines the reader has inserted so far.
    int m_line = 0;
    qsizetype m_inserted = 0;
    // Where the open record starts, whether it has a date line, and its total line as the file
    // gives it (line 0: none).
    int m_recordLine = 0;
    bool m_dateGiven = false;
    int m_totalLine = 0;
    QString m_totalText;

    TSection m_section = TSection::Transactions;
    TParsedAccount* m_account = nullptr;
    TParsedTransaction* m_transaction = nullptr;
    TParsedTransaction* m_splitPart = nullptr;
    std::unique_ptr<TParsedCategory> m_category;
    int m_categoryCount = 0;
    QString m_securityName;
    QString m_securitySymbol;
    QString m_securityType;
    int m_rows = 0;
};

TQIFReadResult TQIFReader::Run()
{
    m_dates.SetPreferredDateFormat(m_dateFormat);
    Progress(0);
    try {
        Walk();
        FinishInput();
    } catch (...) {
        FinishAccount();
        throw;
    }
    FinishAccount();
    return {m_rows, m_notes};
}

void TQIFReader::Walk()
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (!Progress(1))
            return;
        m_line = static_cast<int>(i + 1 - m_inserted);
        const TQIFTagValue tv = TQIFTagValue::Parse(PrepareLine(i));
        if (tv.Tag == u"!" && HandleHeader(tv))
            continue;
        if (m_section != TSection::Categories)
            HandPendingCategory();
        switch (m_section) {
        case TSection::Categories:
            HandleCategoryLine(tv);
            break;
        case TSection::Securities:
            HandleSecurityLine(tv);
            break;
        case TSection::AccountList:
            HandleAccountListLine(tv);
            break;
        case TSection::Transactions:
        case TSection::Memorized:
            HandleTransactionLine(tv);
            break;
        case TSection::IgnoreLines:
            break;
        }
    }
}

// The trimmed line i, as the record structure reads it.
QString TQIFReader::PrepareLine(qsizetype i)
{
    const QString line = m_list.at(i).trimmed();
    // "^D02/02/2018": the end of a record with the next record's first field on the same line.
    if (line.startsWith(u'^') && line.size() > 1) {
        m_list[i] = QStringLiteral("^");
        m_list.insert(i + 1, line.mid(1));
        ++m_inserted;
        return QStringLiteral("^");
    }
    // A blank line followed by a cleared-status line ends a record.
    if (line.isEmpty() && i + 1 < m_list.size() && m_transaction && m_transaction->isTouched() &&
        TQIFTagValue::Parse(m_list.at(i + 1)).Tag == u"C")
        return QStringLiteral("^");
    return line;
}

// Section changes by "!" lines. True when the line is done with; false lets it go on through
// the section's own handling (an "!Account" line and unknown headers).
bool TQIFReader::HandleHeader(const TQIFTagValue& tv)
{
    const QString subTag = tv.SubTag.toUpper();
    const QString value = tv.Value.toUpper();
    if ((subTag == u"OPTION" || subTag == u"CLEAR") && value == u"AUTOSWITCH") {
        m_section = TSection::IgnoreLines;
        return true;
    }
    if (subTag.isEmpty() && value == u"ACCOUNT") {
        if (m_account) {
            if (m_account->HasTransactions())
                m_account->ApplyBalance(true, false);
            else
                DropAccount();
        }
        StartAccount(m_fileName);
        m_section = TSection::AccountList;
        return false;
    }
    if (subTag != u"TYPE")
        return false;
    for (const TTypeSection& entry : kTypeSections) {
        if (value == QStringView(entry.value)) {
            m_section = entry.section;
            return true;
        }
    }
    m_section = TSection::Transactions;
    if (!m_account)
        StartAccount(m_fileName);
    if (m_account->AccountType() == TParsedAccount::kTypeNone) {
        m_account->SetAccountRawType(tv.Value);
        m_account->SetAccountType(AccountTypeOfWord(tv.Value, m_account->AccountType()));
        m_account->SetAccountName(m_account->AccountRawType());
    }
    return true;
}

void TQIFReader::HandleCategoryLine(const TQIFTagValue& tv)
{
    if (tv.Tag == u"^")
        HandPendingCategory();
    // A new record starts at once, so a list ending in "^" hands over one more, empty record.
    if (!m_category) {
        m_category = std::make_unique<TParsedCategory>();
        m_category->Row = ++m_categoryCount;
    }
    if (tv.Tag == u"N")
        m_category->Name = tv.Value;
    else if (tv.Tag == u"D")
        m_category->Description = tv.Value;
    else if (tv.Tag == u"I" || tv.Tag == u"E")
        m_category->CategoryType = tv.Tag;
    else if (tv.Tag == u"B")
        m_category->Budget = m_notes.Amount(tv.Value, m_line, QStringLiteral("budget"));
    else if (tv.Tag == u"T")
        m_category->Tax = true;
    else if (tv.Tag == u"R")
        m_category->TaxSchedule = tv.Value;
}

// Name, symbol and type carry over from one security record to the next.
void TQIFReader::HandleSecurityLine(const TQIFTagValue& tv)
{
    if (tv.Tag == u"^") {
        if (!m_securityName.isEmpty() && !m_securitySymbol.isEmpty())
            m_securities.RegisterNamedSecurity(m_securityName, m_securitySymbol, m_securityType);
    } else if (tv.Tag == u"N") {
        m_securityName = tv.Value;
    } else if (tv.Tag == u"S") {
        m_securitySymbol = tv.Value;
    } else if (tv.Tag == u"T") {
        m_securityType = tv.Value;
    }
}

void TQIFReader::HandleAccountListLine(const TQIFTagValue& tv)
{
    if (tv.Tag == u"N") {
        m_account->SetAccountName(tv.Value);
    } else if (tv.Tag == u"T") {
        m_account->SetAccountRawType(tv.Value);
        m_account->SetAccountType(AccountTypeOfWord(tv.Value, m_account->AccountType()));
    } else if (tv.Tag == u"^") {
        m_section = TSection::IgnoreLines;
    }
}

void TQIFReader::HandleTransactionLine(const TQIFTagValue& tv)
{
    if (!m_account) {
        StartAccount(m_section == TSection::Memorized ? QStringLiteral("Memorized(Internal)")
                                                      : m_fileName);
    }
    if (tv.Tag == u"^") {
        FinishTransaction(false);
        return;
    }
    if (!m_transaction) {
        m_transaction = new TParsedTransaction(m_account);
        m_splitPart = nullptr;
        m_recordLine = m_line;
        m_dateGiven = false;
        m_totalLine = 0;
    }
    ApplyTransactionField(tv);
}

void TQIFReader::ApplyTransactionField(const TQIFTagValue& tv)
{
    TParsedTransaction* t = m_transaction;
    const QString& tag = tv.Tag;
    const QString& value = tv.Value;
    if (tag == u"D") {
        ApplyDate(value);
    } else if (tag == u"M") {
        t->SetRawMemo(tv.FullValue);
        t->SetMemo(tv.FullValue);
    } else if (tag == u"P") {
        t->SetRawName(value);
        t->SetPayee(value);
    } else if (tag == u"N") {
        if (m_account->AccountType() == TParsedAccount::kTypeInvestment) {
            t->SetInvestmentAction(value);
            t->SetRawInvestmentAction(value);
        } else {
            t->SetCheckNum(value);
        }
    } else if (tag == u"T" || (tag == u"U" && t->Amount() == 0)) {
        const double amount = m_notes.Amount(value, m_line, QStringLiteral("amount"));
        t->SetAmountIn(amount > 0 ? amount : 0.0);
        t->SetAmountOut(amount > 0 ? 0.0 : -amount);
        m_totalLine = m_line;
        m_totalText = value;
    } else if (tag == u"A") {
        t->SetAddress((t->Address() + u' ' + value).trimmed());
    } else if (tag == u"XA") {
        t->SetAddress2((t->Address2() + u' ' + value).trimmed());
    } else if (tag == u"L") {
        t->SetRawCategory(value);
    } else if (tag == u"C") {
        t->SetCleared(value);
    } else if (tag == u"F") {
        t->SetReimbursed(value);
    } else if (tag == u"Y") {
        t->SetSecurityName(value);
    } else if (tag == u"I") {
        t->SetPrice(m_notes.Amount(value, m_line, QStringLiteral("price")));
    } else if (tag == u"Q") {
        t->SetQuantity(m_notes.Amount(value, m_line, QStringLiteral("quantity")));
    } else if (tag == u"O") {
        t->SetCommission(m_notes.Amount(value, m_line, QStringLiteral("commission")));
    } else if (tag == u"S") {
        ApplySplitCategory(value);
    } else if (tag == u"E") {
        ApplySplitMemo(value);
    } else if (tag == u"$") {
        ApplySplitAmount(value);
    } else {
        for (const TTransTypeText& entry : kTransTypeTexts) {
            if (tag == QStringView(entry.tag))
                t->SetTransType(QString::fromUtf16(entry.text));
        }
    }
}

// "D 1/ 2/89": spaces padding the parts are removed before reading.
void TQIFReader::ApplyDate(const QString& value)
{
    m_transaction->SetRawDate(value);
    m_dateGiven = true;
    double date = 0.0;
    QString compact = value;
    compact.remove(u' ');
    bool yearAssumed = false;
    const bool read = m_dates.ConvertDate(compact, date, m_dateFormat, 0, &yearAssumed);
    yearAssumed = yearAssumed && date != 0.0;
    if (yearAssumed)
        date = NotAfterToday(date, m_today);
    // A 29 February the year lacks reads as no date.
    m_transaction->SetDate(read ? date : m_today);
    m_transaction->SetYearAssumed(yearAssumed);
    if (date == 0.0) {
        m_notes.Add(m_line, QStringLiteral("date %1 is not a valid date (today's date used)")
                                .arg(TReadNotes::Quoted(value)));
    }
}

void TQIFReader::ApplySplitCategory(const QString& value)
{
    if (!m_splitPart || m_splitPart->HasCategory())
        StartSplitPart();
    m_splitPart->SetRawCategory(value);
    m_transaction->SetTouched();
}

void TQIFReader::ApplySplitMemo(const QString& value)
{
    if (!m_splitPart || m_splitPart->HasMemo())
        StartSplitPart();
    m_splitPart->SetRawMemo(value);
    m_splitPart->SetMemo(value);
}

void TQIFReader::ApplySplitAmount(const QString& value)
{
    const double amount = m_notes.Amount(value, m_line, QStringLiteral("split amount"));
    if (m_splitPart)
        m_splitPart->SetSplitAmount(amount);
    else if (m_transaction->Amount() == 0)
        m_transaction->SetAmount(amount);
    else
        m_transaction->SetAmountTransferred(amount);
}

void TQIFReader::StartAccount(const QString& fileName)
{
    m_account = m_accounts.Add(fileName);
    m_account->SetCurrency(m_currency);
}

void TQIFReader::DropAccount()
{
    m_accounts.Remove(m_account);
    m_account = nullptr;
}

void TQIFReader::StartSplitPart()
{
    auto* part = new TParsedTransaction(m_transaction->Account());
    part->SetDate(m_transaction->Date());
    part->SetRawDate(m_transaction->RawDate());
    part->SetPayee(m_transaction->Payee());
    part->SetSplitPart(true);
    m_transaction->AddSplitTransaction(part);
    m_splitPart = part;
}

void TQIFReader::HandPendingCategory()
{
    if (m_category && m_viewCategory)
        m_viewCategory(std::move(m_category));
    m_category.reset();
}

// The end of a record ("^"), or of the input (`atEnd`), where the security is looked up first
// and the running balance is taken before the split check.
void TQIFReader::FinishTransaction(bool atEnd)
{
    TParsedTransaction* t = m_transaction;
    m_transaction = nullptr;
    m_splitPart = nullptr;
    if (!t || !t->isTouched()) {
        DropTransaction(t);
        return;
    }
    if (atEnd)
        t->PopulateSecurityByName(m_securities);
    t->SetRow(++m_rows);
    if (atEnd)
        AddToRunningBalance(t);
    if (t->SplitParent()) {
        const QList<TParsedTransaction*>& parts = t->Split();
        const bool anyAmount = std::any_of(
            parts.begin(), parts.end(), [](auto* part) { return part->StoredSplitAmount() != 0; });
        if (!anyAmount) {
            DropSplitParts(t);
            t->SetSplitParent(false);
        } else {
            NoteSplitSum(t);
        }
    }
    if (m_section == TSection::Transactions && !m_dateGiven) {
        m_notes.Add(m_recordLine, QStringLiteral("the record has no date (today's date used)"));
    }
    if (!atEnd)
        AddToRunningBalance(t);
    HandOver(t);
}

// The parts are what a split transaction is written as: a total they do not add up to is told.
void TQIFReader::NoteSplitSum(const TParsedTransaction* t)
{
    if (m_totalLine == 0)
        return;
    double sum = 0;
    for (const TParsedTransaction* part : t->Split())
        sum += part->StoredSplitAmount();
    if (std::abs(sum - t->Amount()) >= 0.005) {
        m_notes.Add(m_totalLine,
                    QStringLiteral("total %1 is not the %2 its splits add up to")
                        .arg(TReadNotes::Quoted(m_totalText), QString::number(sum, 'f', 2)));
    }
}

// Deleting a part takes it out of its parent's split list and out of its account.
void TQIFReader::DropSplitParts(TParsedTransaction* t)
{
    while (!t->Split().isEmpty())
        delete t->Split().last();
}

void TQIFReader::DropTransaction(TParsedTransaction* t)
{
    if (!t)
        return;
    DropSplitParts(t);
    delete t;
}

// A running balance from 0 over the account's transactions.
void TQIFReader::AddToRunningBalance(TParsedTransaction* t)
{
    if (t->SplitPart())
        return;
    m_account->SetBalance(m_account->Balance() + t->AmountIn() - t->AmountOut());
    t->SetBalance(m_account->Balance());
}

void TQIFReader::HandOver(TParsedTransaction* t)
{
    const TImportItemCallback& receiver =
        m_section == TSection::Memorized ? m_viewMemorized : m_view;
    if (receiver)
        receiver(t);
    else
        DropTransaction(t);
}

void TQIFReader::FinishInput()
{
    HandPendingCategory();
    FinishTransaction(true);
}

void TQIFReader::FinishAccount()
{
    if (m_account && !m_account->HasTransactions())
        DropAccount();
    Progress(2);
}

} // namespace

TQIFTagValue TQIFTagValue::Parse(const QString& line)
{
    TQIFTagValue tv;
    QString text = line.trimmed();
    if (text.isEmpty())
        return tv;
    // "\"D01/02/2018\"": a whole line in double quotes.
    if (text.startsWith(u'"')) {
        text.remove(0, 1);
        if (text.endsWith(u'"'))
            text.chop(1);
    }
    const qsizetype tagLength = text.startsWith(u'K') || text.startsWith(u'X') ? 2 : 1;
    tv.Tag = text.left(tagLength);
    tv.FullValue = text.mid(tagLength);
    tv.Value = tv.FullValue;
    const qsizetype colon = tv.Value.indexOf(u':');
    if ((tv.Tag == u"M" || tv.Tag == u"!") && colon >= 0) {
        tv.SubTag = tv.FullValue.left(colon).trimmed();
        tv.Value = tv.FullValue.mid(colon + 1).trimmed();
    }
    return tv;
}

TQIFReadResult TQIFParser::ParseStrings(QStringList& list, const QString& filename,
                                        TAccountRegistry& accounts, TSecurityRegistry& securities,
                                        const TLoadCallback& LoadCallback,
                                        const TImportItemCallback& ViewCallback,
                                        const TImportCategoryItemCallback& ViewCategoryCallback,
                                        const TImportMemorizedItemCallback& ViewMemorizedCallback,
                                        const TImportResetCallback& ResetCallback,
                                        const QString& aDateFormat, const QString& aCurrency,
                                        TDateContext& dates, double today)
{
    Q_UNUSED(ResetCallback);
    TQIFReader reader(list, filename, accounts, securities, LoadCallback, ViewCallback,
                      ViewCategoryCallback, ViewMemorizedCallback, aDateFormat, aCurrency, dates,
                      today);
    return reader.Run();
}
