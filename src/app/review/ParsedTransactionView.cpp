// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/ParsedTransactionView.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "recognition/CurrencyList.h"
#include "recognition/DayValue.h"
#include "recognition/RegionalSettings.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Turns a transaction into the texts of one grid row and supplies the column titles. Row asks
// ColumnValue for each column number in turn; ColumnValue picks the field and sends amounts
// through FormatAmount and the date through FormatDayValue. Titles, values and alignment are tied
// together by column number alone, so a change to the columns must be made in all three. The split
// columns alternate between amount and category. Titles and date pattern belong to the view, while
// separators and month names are read from the shared TRegionalSettings::Current() at each call.
constexpr auto kColumnCount = static_cast<std::size_t>(TParsedTransactionView::kColumnCount);
// The quoted slashes stay slashes whatever the regional date separator is: 5 March 2024 shows as
// 03/05/2024.
const QString kDefaultDateFormat = QStringLiteral("MM\"/\"DD\"/\"YYYY");

std::array<QString, kColumnCount> EnglishTitles()
{
    // The order must follow the column constants, as ColumnValue uses the same numbers. The split
    // titles stay empty until the loop below sets them.
    std::array<QString, kColumnCount> titles{
        QStringLiteral("Row #"),        QStringLiteral("Date"),
        QStringLiteral("Amount"),       QStringLiteral("Deposit"),
        QStringLiteral("Withdrawal"),   QStringLiteral("Name (Payee/r)"),
        QStringLiteral("Memo"),         QStringLiteral("Doc/Check #"),
        QStringLiteral("Reference"),    QStringLiteral("Unique Trans. ID"),
        QStringLiteral("Currency"),     QStringLiteral("Bank ID"),
        QStringLiteral("DEBIT/CREDIT"), QStringLiteral("Account Type"),
        QStringLiteral("Account #"),    QStringLiteral("Balance")};
    // Part 0 puts "Split 1" at kFirstSplit and "Split Category 1" right after it; part 1 starts
    // two columns further on.
    for (int part = 0; part < TParsedTransactionView::kSplitCount; ++part) {
        const auto index = static_cast<std::size_t>(TParsedTransactionView::kFirstSplit + 2 * part);
        titles[index] = QStringLiteral("Split %1").arg(part + 1);
        titles[index + 1] = QStringLiteral("Split Category %1").arg(part + 1);
    }
    return titles;
}

bool IsRightAligned(int index)
{
    switch (index) {
    case TParsedTransactionView::kRow:
    case TParsedTransactionView::kAmount:
    case TParsedTransactionView::kWithdrawal:
    case TParsedTransactionView::kDeposit:
    case TParsedTransactionView::kBalance:
        return true;
    default:
        // The split amounts; their categories are texts.
        return index >= TParsedTransactionView::kFirstSplit &&
               (index - TParsedTransactionView::kFirstSplit) % 2 == 0;
    }
}

QString AmountOrEmpty(double value, int decimals)
{
    // Only an exact zero is left blank; 0.001 with two decimals still shows as zero digits.
    return value == 0.0 ? QString() : TParsedTransactionView::FormatAmount(value, decimals);
}

// The decimals of the row's currency: a dinar row shows its fils.
int AmountDecimals(const TParsedTransaction* T)
{
    return TCurrencyList::WrittenDecimals(T->Currency());
}

// "%1" with arg(value, width, 10, '0') for the counts of a date, without the format parsing.
QString ZeroPadded(int value, qsizetype width)
{
    if (value < 0)
        return QStringLiteral("%1").arg(value, static_cast<int>(width), 10, QChar(u'0'));
    // Pads but does not cut: 5 with width 2 gives "05", 12 with width 1 stays "12".
    return QString::number(value).rightJustified(width, u'0');
}

// One run of a pattern letter ("MM", "YYYY") as text.
QString FormatRun(const QDate& date, QChar letter, qsizetype length)
{
    const TRegionalSettings& regional = TRegionalSettings::Current();
    // Months count from 1, the list from 0. A month the list does not cover shows as its number,
    // which keeps at() within bounds.
    const auto pick = [](const QStringList& names, int month) {
        return month >= 1 && month <= names.size() ? names.at(month - 1) : QString::number(month);
    };
    switch (letter.unicode()) {
    case u'D':
        // Day names come from the C locale and so are English, unlike the month names, which
        // follow the regional settings.
        if (length >= 4)
            return QLocale::c().dayName(date.dayOfWeek(), QLocale::LongFormat);
        if (length == 3)
            return QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat);
        return ZeroPadded(date.day(), length);
    case u'M':
        if (length >= 4)
            return pick(regional.LongMonthNames, date.month());
        if (length == 3)
            return pick(regional.ShortMonthNames, date.month());
        return ZeroPadded(date.month(), length);
    default: // 'Y'
        // "Y" and "YY" both give "24" for 2024; three or more letters give four digits.
        if (length <= 2)
            return ZeroPadded(date.year() % 100, 2);
        return ZeroPadded(date.year(), 4);
    }
}

} // namespace

TParsedTransactionView::TParsedTransactionView()
    : m_titles(EnglishTitles()), m_dateFormat(kDefaultDateFormat)
{
}

QStringList TParsedTransactionView::Header() const
{
    return QStringList(m_titles.begin(), m_titles.end());
}

QStringList TParsedTransactionView::RightColumns() const
{
    QStringList right;
    for (int i = 0; i < kColumnCount; ++i) {
        // Columns are reported by their current title, so a list fetched before SetColumnTitle can
        // hold an outdated one.
        if (IsRightAligned(i))
            right.append(m_titles.at(static_cast<std::size_t>(i)));
    }
    return right;
}

QStringList TParsedTransactionView::Row(const TParsedTransaction* T2) const
{
    QStringList strings;
    Row(T2, strings);
    return strings;
}

void TParsedTransactionView::Row(const TParsedTransaction* T2, QStringList& strings) const
{
    // The list may come from an earlier row; what it held is dropped, so a caller can reuse one
    // list for many rows.
    strings.clear();
    strings.reserve(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i)
        strings.append(ColumnValue(T2, i));
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction* T2, int N) const
{
    switch (N) {
    case kRow:
        return QString::number(T2->Row());
    case kDate:
        return FormatDayValue(T2->Date(), m_dateFormat);
    case kAmount:
        return FormatAmount(T2->Amount(), AmountDecimals(T2));
    case kDeposit:
        // A zero deposit or withdrawal leaves its cell blank, while the amount, balance and split
        // columns write zero out.
        return AmountOrEmpty(T2->AmountIn(), AmountDecimals(T2));
    case kWithdrawal:
        return AmountOrEmpty(T2->AmountOut(), AmountDecimals(T2));
    case kPayee:
        return T2->MappedPayee();
    case kMemo:
        return T2->Memo();
    case kCheckNum:
        return T2->CheckNum();
    // This column reads Reference2(); Reference() itself fills the unique ID column below.
    case kReference:
        return T2->Reference2();
    case kUniqueID:
        return T2->Reference();
    case kCurrency:
        return T2->Currency();
    case kBankID:
        return T2->BankID();
    case kTransType:
        return T2->TransType();
    // An account mapped for output shows the number and type it is written with, so that a
    // change in the account mapping shows in the grid at once.
    case kAccountType: {
        // Without an account, or while its target is empty, the transaction's own value is shown.
        // The account number below follows the same rule.
        const TParsedAccount* A = T2->Account();
        return A && !A->TargetAccountRawType().isEmpty() ? A->TargetAccountRawType()
                                                         : T2->AccountRawType();
    }
    case kAccountID: {
        const TParsedAccount* A = T2->Account();
        return A && !A->TargetAccountID().isEmpty() ? A->TargetAccountID() : T2->AccountID();
    }
    case kBalance:
        return FormatAmount(T2->Balance(), AmountDecimals(T2));
    default:
        break;
    }
    if (N < kFirstSplit || N >= kColumnCount)
        return QString();
    // Amount and category of a part share one part number: kFirstSplit + 3 gives part 1 and an odd
    // offset, so it shows the category titled "Split Category 2".
    const int part = (N - kFirstSplit) / 2;
    return (N - kFirstSplit) % 2 == 0 ? FormatAmount(T2->GetSplitAmounts(part), AmountDecimals(T2))
                                      : T2->GetSplitCategory(part);
}

// Affects the date column from the next row built; rows already handed out keep their text. An
// empty pattern leaves the dates empty.
void TParsedTransactionView::SetViewDateFormat(const QString& s)
{
    m_dateFormat = s;
}

void TParsedTransactionView::SetColumnTitle(int index, const QString& title)
{
    // An index outside the columns is ignored.
    if (index >= 0 && index < kColumnCount)
        m_titles[static_cast<std::size_t>(index)] = title;
}

QString TParsedTransactionView::FormatAmount(double value, int decimals)
{
    const TRegionalSettings& regional = TRegionalSettings::Current();
    // Every row shows its empty split amounts as zero: one shared text while the separator stays.
    thread_local QString zeroText;
    if (value == 0.0 && decimals == 2) {
        // The size check covers the first use, when the text is still empty, and keeps the look at
        // position 1 within bounds. The text is built again when the decimal separator has
        // changed.
        if (zeroText.size() != 4 || zeroText[1] != regional.DecimalSeparator)
            zeroText = QStringLiteral("0") + regional.DecimalSeparator + QStringLiteral("00");
        return zeroText;
    }
    // Rounded first, so that -0.001 shows as 0.00 rather than -0.00.
    const QString digits = QString::number(std::fabs(value), 'f', std::max(decimals, 1));
    const bool negative = value < 0 && std::any_of(digits.cbegin(), digits.cend(),
                                                   [](QChar c) { return c != u'0' && c != u'.'; });
    // At least one decimal is asked for above, even for a currency with none, so a finite number
    // has a point here. QString::number writes it as "." in every locale.
    const qsizetype point = digits.indexOf(u'.');
    QString text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        text += u'-';
    for (qsizetype i = 0; i < point; ++i) {
        // A separator goes in where a multiple of three digits is left before the point: for
        // 1234567.89 the point is at 7, so before positions 1 and 4, giving 1 234 567 in groups.
        if (i > 0 && (point - i) % 3 == 0)
            text += regional.ThousandSeparator;
        text += digits.at(i);
    }
    text += regional.DecimalSeparator;
    text += QStringView(digits).sliced(point + 1);
    return text;
}

QString TParsedTransactionView::FormatDayValue(double day, const QString& format)
{
    // Zero stands for no date and gives an empty text, as do infinity and NaN, which have no day
    // to convert.
    if (day == 0.0 || !std::isfinite(day))
        return QString();
    const QDate date = DayValueToDate(day);
    QString result;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar letter = c.toUpper();
        if (c == u'"') {
            // Quoted text is copied as it is, without the quotes. When the closing quote is
            // missing, the rest of the pattern counts as quoted and the loop ends.
            const qsizetype end = format.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            result += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (letter == u'D' || letter == u'M' || letter == u'Y') {
            qsizetype run = 1;
            // Letter case does not matter, so "mm" and "Mm" are runs of two just like "MM".
            while (i + run < format.size() && format.at(i + run).toUpper() == letter)
                ++run;
            result += FormatRun(date, letter, run);
            i += run;
        } else {
            // An unquoted slash is a placeholder for the regional date separator; other characters
            // are copied.
            result += c == u'/' ? TRegionalSettings::Current().DateSeparator : c;
            ++i;
        }
    }
    return result;
}
