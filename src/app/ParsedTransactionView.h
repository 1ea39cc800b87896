#pragma once

#include <QString>
#include <QStringList>

class TParsedTransaction;

// The texts of the review grid: the column titles, which columns are right-aligned, and each
// column's text for a transaction. Titles have English defaults that a translation replaces;
// the date format follows the grid's "Show Dates:" choice. Process-wide state, class operations.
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

    // The column titles, as translated at the call.
    static QStringList Header();
    // The titles of the right-aligned columns (numbers), as translated at the call.
    static QStringList RightColumns();
    // The text of every column for `T2`.
    static QStringList Row(const TParsedTransaction* T2);
    // Clears `strings` and fills it with the text of every column for `T2`.
    static void Row(const TParsedTransaction* T2, QStringList& strings);
    // The text of column `N` for `T2`; empty for an index outside the header.
    static QString ColumnValue(const TParsedTransaction* T2, int N);

    // A date pattern in the grid's notation (D, M, Y runs; text in double quotes copied), as
    // TDateHelper::NormalizeDateFormat makes it from the "Show Dates:" choice.
    static void SetViewDateFormat(const QString& s);
    static const QString& ViewDateFormat();
    // Replaces the title of column `index` (a translation).
    static void SetColumnTitle(int index, const QString& title);

    // ",0.00;-,0.00" with the regional decimal and thousands separators: "1,234.50", "-12.00".
    static QString FormatAmount(double value);
    // A day value in `format`: DD/D day, MM/M month, MMM/MMMM regional month names, YYYY/YY
    // year, DDD/DDDD English day names, "/" the regional date separator, "..." copied. A day
    // value of 0 (no date) gives an empty text.
    static QString FormatDayValue(double day, const QString& format);

    // The English titles and the default date format (tests).
    static void ResetView();
};
