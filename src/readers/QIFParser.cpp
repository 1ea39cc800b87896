// SPDX-License-Identifier: AGPL-3.0-or-later
#include "readers/QIFParser.h"

#include "readers/LineSource.h"

#include "model/AccountRegistry.h"
#include "model/ParsedAccount.h"
#include "model/ParsedCategory.h"
#include "model/ParsedTransaction.h"
#include "model/SecurityRegistry.h"
#include "recognition/AmountHelper.h"
#include "recognition/CurrencyList.h"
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

// Investment records give their amount unsigned; the action says which way the cash goes. The
// actions ending in "X" move the cash to or from another account, and share moves and
// reinvestments move none, so the account's cash does not change with them.
struct TInvestmentAction {
    const char16_t* action;
    int cashSign;
};
const TInvestmentAction kInvestmentActions[] = {
    {u"BUY", -1},     {u"MISCEXP", -1}, {u"XOUT", -1},    {u"MARGINT", -1}, {u"SHTSELL", 1},
    {u"SELL", 1},     {u"DIV", 1},      {u"INTINC", 1},   {u"MISCINC", 1},  {u"XIN", 1},
    {u"CGLONG", 1},   {u"CGMID", 1},    {u"CGSHORT", 1},  {u"RTRNCAP", 1},  {u"BUYX", 0},
    {u"SELLX", 0},    {u"DIVX", 0},     {u"INTINCX", 0},  {u"MISCEXPX", 0}, {u"MISCINCX", 0},
    {u"MARGINTX", 0}, {u"CGLONGX", 0},  {u"CGMIDX", 0},   {u"CGSHORTX", 0}, {u"RTRNCAPX", 0},
    {u"SHRSIN", 0},   {u"SHRSOUT", 0},  {u"REINVDIV", 0}, {u"REINVINT", 0}, {u"REINVLG", 0},
    {u"REINVMD", 0},  {u"REINVSH", 0},  {u"STKSPLIT", 0}, {u"REMINDER", 0}, {u"EXERCISE", 0},
    {u"EXERCISX", 0}, {u"EXPIRE", 0},   {u"GRANT", 0},    {u"VEST", 0},     {u"CVRSHRT", -1},
};

// Far more than any statement holds; past them a file is damaged or made to exhaust memory. The
// rows count transactions and split parts together.
constexpr int kMaxRows = 250000;
constexpr int kMaxSplitParts = 5000;

// OFX carries at most 12 characters of a check number.
constexpr qsizetype kCheckNumberLength = 12;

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

// "^D02/02/2018" becomes the lines "^" and "D02/02/2018", as the reader reads it. Once, after
// the walk: splitting lines while walking would move every later line each time.
void SplitCaretLines(QStringList& list)
{
    const auto joined = [](const QString& line) {
        const QString trimmed = line.trimmed();
        return trimmed.startsWith(u'^') && trimmed.size() > 1;
    };
    if (std::none_of(list.cbegin(), list.cend(), joined))
        return;
    QStringList split;
    split.reserve(list.size());
    for (const QString& line : std::as_const(list)) {
        if (joined(line)) {
            split.append(QStringLiteral("^"));
            split.append(line.trimmed().mid(1));
        } else {
            split.append(line);
        }
    }
    list = std::move(split);
}

// The state of one ParseStrings call and the handlers of each section.
class TQIFReader {
public:
    TQIFReader(TLineSource& lines, const QString& filename, TAccountRegistry& accounts,
               TSecurityRegistry& securities, const TLoadCallback& load,
               const TImportItemCallback& view, const TImportCategoryItemCallback& viewCategory,
               const TImportMemorizedItemCallback& viewMemorized, const QString& dateFormat,
               const QString& currency, TDateContext& dates, double today)
        : m_lines(lines), m_fileName(QFileInfo(filename).fileName()), m_accounts(accounts),
          m_securities(securities), m_load(load), m_view(view), m_viewCategory(viewCategory),
          m_viewMemorized(viewMemorized), m_dateFormat(dateFormat), m_currency(currency),
          m_dates(dates), m_today(today)
    {
    }

    TQIFReadResult Run();

private:
    bool Progress(int mode) { return !m_load || m_load(mode, m_rows); }
    void Walk();
    bool HandleHeader(const TQIFTagValue& tv);
    void HandleCategoryLine(const TQIFTagValue& tv);
    void HandleSecurityLine(const TQIFTagValue& tv);
    void HandleAccountListLine(const TQIFTagValue& tv);
    void HandleTransactionLine(const TQIFTagValue& tv);
    void ApplyTransactionField(const TQIFTagValue& tv);
    void ApplyDate(TParsedTransaction* t, const QString& value);
    void NoteImplausibleYear(const QString& value, double date);
    bool EndsUnclosedRecord(const TQIFTagValue& tv);
    double ReadAmount(const QString& value, const QString& what);
    void SignByInvestmentAction(TParsedTransaction* t);
    void NoteInvestmentRecords();
    bool NextLine();
    bool ReadLine(QString& line);
    void ProcessLine(const QString& line);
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

    TLineSource& m_lines;
    // The line being read and the one after it, which a blank line looks at.
    QString m_current;
    QString m_following;
    bool m_hasFollowing = false;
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
    // The line of the file being read (from 1).
    int m_line = 0;
    // Where the open record starts, whether it has a date line, and its total line as the file
    // gives it (line 0: none).
    int m_recordLine = 0;
    bool m_dateGiven = false;
    bool m_amountGiven = false;
    // The record has more splits than are kept; its further split lines are left out.
    bool m_splitsCut = false;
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
    // Between "!Option:AutoSwitch" and "!Clear:AutoSwitch" the "!Account" records list accounts;
    // the records after the list go on in the account read before it.
    bool m_autoSwitch = false;
    TParsedAccount* m_accountBeforeList = nullptr;
    // Investment records read, those that move no cash, and the line of the first.
    int m_investmentRecords = 0;
    int m_investmentRecordsWithoutCash = 0;
    int m_firstInvestmentLine = 0;
    // Transactions and split parts made, against kMaxRows.
    int m_made = 0;
    bool m_rowLimitReached = false;
};

TQIFReadResult TQIFReader::Run()
{
    m_dates.SetPreferredDateFormat(m_dateFormat);
    m_notes.SetAmountDecimals(TCurrencyList::WrittenDecimals(m_currency));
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

// Moves on to the next line; false after the last.
bool TQIFReader::NextLine()
{
    if (m_line == 0)
        m_hasFollowing = ReadLine(m_following);
    if (!m_hasFollowing)
        return false;
    m_current = std::move(m_following);
    m_hasFollowing = ReadLine(m_following);
    ++m_line;
    return true;
}

// A view of the source lasts until the next line is asked for.
bool TQIFReader::ReadLine(QString& line)
{
    QStringView view;
    const bool read = m_lines.Next(view);
    line = view.toString();
    return read;
}

void TQIFReader::Walk()
{
    while (!m_rowLimitReached) {
        if (!NextLine() || !Progress(1))
            break;
        const QString line = m_current.trimmed();
        // "^D02/02/2018": the end of a record with the next record's first field on the same
        // line.
        if (line.startsWith(u'^') && line.size() > 1) {
            ProcessLine(QStringLiteral("^"));
            if (!Progress(1))
                break;
            ProcessLine(line.mid(1));
            continue;
        }
        ProcessLine(line);
    }
}

// One trimmed line, the current one or the part of it after a leading "^".
void TQIFReader::ProcessLine(const QString& line)
{
    // A blank line followed by a cleared-status line ends a record.
    const bool endsRecord = line.isEmpty() && m_hasFollowing && m_transaction &&
                            m_transaction->isTouched() &&
                            TQIFTagValue::Parse(m_following).Tag == u"C";
    const TQIFTagValue tv = TQIFTagValue::Parse(endsRecord ? QStringLiteral("^") : line);
    if (tv.Tag == u"!" && HandleHeader(tv))
        return;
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

// Section changes by "!" lines. True when the line is done with; false lets it go on through
// the section's own handling (an "!Account" line and unknown headers).
bool TQIFReader::HandleHeader(const TQIFTagValue& tv)
{
    const QString subTag = tv.SubTag.toUpper();
    const QString value = tv.Value.toUpper();
    if (subTag == u"OPTION" && value == u"AUTOSWITCH") {
        m_autoSwitch = true;
        m_accountBeforeList = m_account && m_account->HasTransactions() ? m_account : nullptr;
        m_section = TSection::IgnoreLines;
        return true;
    }
    // The records after the list belong to the account read before it, unless an "!Account"
    // or "!Type" header names another.
    if (subTag == u"CLEAR" && value == u"AUTOSWITCH") {
        m_autoSwitch = false;
        if (m_account && !m_account->HasTransactions())
            DropAccount();
        m_account = std::exchange(m_accountBeforeList, nullptr);
        m_section = TSection::Transactions;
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
        m_category->Budget = ReadAmount(tv.Value, QStringLiteral("budget"));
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
        // In a list the records that follow name further accounts; after a single account's
        // record come its transactions, with or without a "!Type" header.
        m_section = m_autoSwitch ? TSection::IgnoreLines : TSection::Transactions;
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
    if (m_transaction && EndsUnclosedRecord(tv))
        FinishTransaction(false);
    if (!m_transaction && m_made >= kMaxRows) {
        m_notes.Add(m_line, QStringLiteral("more than %1 transactions and splits (the rest of "
                                           "the file is not read)")
                                .arg(kMaxRows));
        m_rowLimitReached = true;
        return;
    }
    if (!m_transaction) {
        ++m_made;
        m_transaction = new TParsedTransaction(m_account);
        m_splitPart = nullptr;
        m_recordLine = m_line;
        m_dateGiven = false;
        m_amountGiven = false;
        m_splitsCut = false;
        m_totalLine = 0;
    }
    ApplyTransactionField(tv);
}

// A second date (outside the splits) or a second amount in one record: the "^" between two
// records is missing, and the second one starts here.
bool TQIFReader::EndsUnclosedRecord(const TQIFTagValue& tv)
{
    const char* what = nullptr;
    if (tv.Tag == u"D" && m_dateGiven && !m_splitPart)
        what = "date";
    else if (tv.Tag == u"T" && m_amountGiven)
        what = "amount";
    if (!what)
        return false;
    m_notes.Add(m_line, QStringLiteral("a second %1 in one record; is a ^ missing? (read as the "
                                       "start of the next record)")
                            .arg(QLatin1String(what)));
    return true;
}

void TQIFReader::ApplyTransactionField(const TQIFTagValue& tv)
{
    TParsedTransaction* t = m_transaction;
    const QString& tag = tv.Tag;
    const QString& value = tv.Value;
    if (tag == u"D") {
        // A date among the splits is the part's own; parts are written with the record's.
        ApplyDate(m_splitPart ? m_splitPart : t, value);
        if (m_splitPart && m_splitPart->Date() != t->Date()) {
            m_notes.Add(m_line, QStringLiteral("date %1 of a split is not written (the record's "
                                               "date is)")
                                    .arg(TReadNotes::Quoted(value)));
        }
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
            if (value.size() > kCheckNumberLength) {
                m_notes.Add(m_line, QStringLiteral("check number %1 is longer than the %2 "
                                                   "characters OFX takes (written whole as the "
                                                   "reference)")
                                        .arg(TReadNotes::Quoted(value))
                                        .arg(kCheckNumberLength));
            }
        }
    } else if (tag == u"T" || (tag == u"U" && t->Amount() == 0)) {
        const double amount = ReadAmount(value, QStringLiteral("amount"));
        t->SetAmountIn(amount > 0 ? amount : 0.0);
        t->SetAmountOut(amount > 0 ? 0.0 : -amount);
        m_totalLine = m_line;
        m_totalText = value;
        m_amountGiven = m_amountGiven || tag == u"T";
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
        t->SetPrice(ReadAmount(value, QStringLiteral("price")));
    } else if (tag == u"Q") {
        t->SetQuantity(ReadAmount(value, QStringLiteral("quantity")));
    } else if (tag == u"O") {
        t->SetCommission(ReadAmount(value, QStringLiteral("commission")));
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
void TQIFReader::ApplyDate(TParsedTransaction* t, const QString& value)
{
    t->SetRawDate(value);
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
    t->SetDate(read ? date : m_today);
    t->SetYearAssumed(yearAssumed);
    if (date == 0.0) {
        m_notes.Add(m_line, QStringLiteral("date %1 is not a valid date (today's date used)")
                                .arg(TReadNotes::Quoted(value)));
    } else {
        NoteImplausibleYear(value, date);
    }
}

// "01/05/0021" reads as 2021 and "01/02/0001" as 2001: a year written with four digits that is
// not the year read, or one long past, is told.
void TQIFReader::NoteImplausibleYear(const QString& value, double date)
{
    const int year = DayValueToDate(date).year();
    bool told = year < 1900;
    for (qsizetype i = 0; i < value.size() && !told;) {
        qsizetype end = i;
        while (end < value.size() && value.at(end).isDigit())
            ++end;
        told = end - i == 4 && value.mid(i, 4).toInt() != year;
        i = std::max(end, i + 1);
    }
    if (told) {
        m_notes.Add(m_line, QStringLiteral("date %1 has an unlikely year (read as %2)")
                                .arg(TReadNotes::Quoted(value),
                                     DayValueToDate(date).toString(Qt::ISODate)));
    }
}

// QIF amounts are machine-written: a credit or debit mark after one is read with its sign ("5 CR"
// is 5.00 in, "5 DR" 5.00 out) and told.
double TQIFReader::ReadAmount(const QString& value, const QString& what)
{
    QString number;
    const int mark = CreditDebitMark(value, number);
    if (mark == 0)
        return m_notes.Amount(value, m_line, what);
    const double amount = mark * std::abs(m_notes.Amount(number, m_line, what));
    m_notes.Add(m_line, QStringLiteral("%1 %2 was read as %3")
                            .arg(what, TReadNotes::Quoted(value),
                                 FormatAmount(amount, TCurrencyList::WrittenDecimals(m_currency))));
    return amount;
}

void TQIFReader::ApplySplitCategory(const QString& value)
{
    if (!m_splitPart || m_splitPart->HasCategory())
        StartSplitPart();
    if (!m_splitPart)
        return;
    m_splitPart->SetRawCategory(value);
    m_transaction->SetTouched();
}

void TQIFReader::ApplySplitMemo(const QString& value)
{
    if (!m_splitPart || m_splitPart->HasMemo())
        StartSplitPart();
    if (!m_splitPart)
        return;
    m_splitPart->SetRawMemo(value);
    m_splitPart->SetMemo(value);
}

void TQIFReader::ApplySplitAmount(const QString& value)
{
    if (m_splitsCut)
        return;
    const double amount = ReadAmount(value, QStringLiteral("split amount"));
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

// Past the most parts a record may have, the split lines are left out (and their amounts with
// them: the part before them keeps its own).
void TQIFReader::StartSplitPart()
{
    m_splitPart = nullptr;
    if (m_transaction->Split().size() >= kMaxSplitParts || m_made >= kMaxRows) {
        if (!m_splitsCut) {
            m_notes.Add(m_line, QStringLiteral("more splits than are kept (%1 in one record, %2 "
                                               "in all); the rest of the record's splits are "
                                               "left out")
                                    .arg(kMaxSplitParts)
                                    .arg(kMaxRows));
        }
        m_splitsCut = true;
        return;
    }
    ++m_made;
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
    if (m_account->AccountType() == TParsedAccount::kTypeInvestment &&
        m_section == TSection::Transactions)
        SignByInvestmentAction(t);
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

// The cash an investment record moves, signed by its action; what it does with securities is
// not written, which NoteInvestmentRecords tells.
void TQIFReader::SignByInvestmentAction(TParsedTransaction* t)
{
    const QString action = t->InvestmentAction().trimmed().toUpper();
    if (action.isEmpty())
        return;
    if (m_investmentRecords++ == 0)
        m_firstInvestmentLine = m_recordLine;
    // "Cash" and actions of other programs keep the amount as written.
    for (const TInvestmentAction& entry : kInvestmentActions) {
        if (action == QStringView(entry.action)) {
            t->SetAmount(entry.cashSign * std::abs(t->Amount()));
            break;
        }
    }
    if (t->Amount() == 0)
        ++m_investmentRecordsWithoutCash;
}

void TQIFReader::NoteInvestmentRecords()
{
    if (m_investmentRecords == 0)
        return;
    m_notes.Add(m_firstInvestmentLine,
                QStringLiteral("%1 investment records are written as the cash they move, %2 of "
                               "them as 0.00 (securities, shares and prices are not converted)")
                    .arg(m_investmentRecords)
                    .arg(m_investmentRecordsWithoutCash));
}

// The parts are what a split transaction is written as: a total they do not add up to is told.
void TQIFReader::NoteSplitSum(const TParsedTransaction* t)
{
    if (m_totalLine == 0)
        return;
    double sum = 0;
    for (const TParsedTransaction* part : t->Split())
        sum += part->StoredSplitAmount();
    const int decimals = TCurrencyList::WrittenDecimals(m_currency);
    if (FormatAmount(sum, decimals) != FormatAmount(t->Amount(), decimals)) {
        m_notes.Add(m_totalLine,
                    QStringLiteral("total %1 is not the %2 its splits add up to")
                        .arg(TReadNotes::Quoted(m_totalText), FormatAmount(sum, decimals)));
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
    NoteInvestmentRecords();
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

TQIFReadResult TQIFParser::ParseLines(TLineSource& lines, const QString& filename,
                                      TAccountRegistry& accounts, TSecurityRegistry& securities,
                                      const TLoadCallback& LoadCallback,
                                      const TImportItemCallback& ViewCallback,
                                      const TImportCategoryItemCallback& ViewCategoryCallback,
                                      const TImportMemorizedItemCallback& ViewMemorizedCallback,
                                      const QString& aDateFormat, const QString& aCurrency,
                                      TDateContext& dates, double today)
{
    TQIFReader reader(lines, filename, accounts, securities, LoadCallback, ViewCallback,
                      ViewCategoryCallback, ViewMemorizedCallback, aDateFormat, aCurrency, dates,
                      today);
    return reader.Run();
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
    TStringListLines lines(list);
    // The list is rewritten also when a callback throws.
    TQIFReadResult result;
    try {
        result = ParseLines(lines, filename, accounts, securities, LoadCallback, ViewCallback,
                            ViewCategoryCallback, ViewMemorizedCallback, aDateFormat, aCurrency,
                            dates, today);
    } catch (...) {
        SplitCaretLines(list);
        throw;
    }
    SplitCaretLines(list);
    return result;
}
