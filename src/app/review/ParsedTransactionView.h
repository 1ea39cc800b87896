// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>

class TParsedTransaction;

// The texts of the review grid: the column titles, which columns are right-aligned, and each
// column's text for a transaction. Made with the English titles, which a translation replaces,
// and the default date format, which follows the grid's "Show Dates:" choice; the grid that shows
// the texts owns its view.
class TParsedTransactionView {
public:
    enum TColumn {
        kRow = 0,
        kDate,
        kAmount,
        kDeposit,
        kWithdrawal,
        kPayee,
        kMemo,
        kCheckNum,
        kReference,
        kUniqueID,
        kCurrency,
        kBankID,
        kTransType,
        kAccountType,
        kAccountID,
        kBalance,
        kFirstSplit, // "Split 1", "Split Category 1", "Split 2", ... "Split Category 8"
        kSplitCount = 8,
        kColumnCount = kFirstSplit + 2 * kSplitCount,
    };

    TParsedTransactionView();

    // The column titles, as translated at the call.
    QStringList Header() const;
    // The titles of the right-aligned columns (numbers), as translated at the call.
    QStringList RightColumns() const;
    // The text of every column for `T2`.
    QStringList Row(const TParsedTransaction* T2) const;
    // Clears `strings` and fills it with the text of every column for `T2`.
    void Row(const TParsedTransaction* T2, QStringList& strings) const;
    // The text of column `N` for `T2`; empty for an index outside the header.
    QString ColumnValue(const TParsedTransaction* T2, int N) const;

    // A date pattern in the grid's notation (D, M, Y runs; text in double quotes copied), as
    // TDateHelper::NormalizeDateFormat makes it from the "Show Dates:" choice.
    void SetViewDateFormat(const QString& s);
    const QString& ViewDateFormat() const { return m_dateFormat; }
    // Replaces the title of column `index` (a translation).
    void SetColumnTitle(int index, const QString& title);

    // ",0.00;-,0.00" with the regional decimal and thousands separators: "1,234.50", "-12.00";
    // with three `decimals`, for the currencies that have them, ",0.000;-,0.000".
    static QString FormatAmount(double value, int decimals = 2);
    // A day value in `format`: DD/D day, MM/M month, MMM/MMMM regional month names, YYYY/YY
    // year, DDD/DDDD English day names, "/" the regional date separator, "..." copied. A day
    // value of 0 (no date) gives an empty text.
    static QString FormatDayValue(double day, const QString& format);

private:
    std::array<QString, kColumnCount> m_titles;
    QString m_dateFormat;
};
