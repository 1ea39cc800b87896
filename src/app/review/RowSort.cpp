// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/review/RowSort.h"

#include "app/review/ParsedTransactionView.h"
#include "app/review/WorkspaceRow.h"
#include "model/ParsedTransaction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using TView = TParsedTransactionView;

bool IsNumeric(int column)
{
    switch (column) {
    case TView::kRow:
    case TView::kDate:
    case TView::kAmount:
    case TView::kDeposit:
    case TView::kWithdrawal:
    case TView::kBalance:
        return true;
    default:
        return column >= TView::kFirstSplit && column < TView::kColumnCount &&
               (column - TView::kFirstSplit) % 2 == 0;
    }
}

// The value a numeric column shows, unrounded. A value that is not a number sorts first, so that
// the comparison stays a strict order.
double NumberOf(const TParsedTransaction* T, int column)
{
    double value = 0.0;
    switch (column) {
    case TView::kRow:
        value = T->Row();
        break;
    case TView::kDate:
        value = T->Date();
        break;
    case TView::kAmount:
        value = T->Amount();
        break;
    case TView::kDeposit:
        value = T->AmountIn();
        break;
    case TView::kWithdrawal:
        value = T->AmountOut();
        break;
    case TView::kBalance:
        value = T->Balance();
        break;
    default:
        value = T->GetSplitAmounts((column - TView::kFirstSplit) / 2);
        break;
    }
    return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

// Each key next to its row's old position: the sort then reads keys in place rather than
// through the positions.
template <typename Key> struct TKeyed {
    Key key;
    qsizetype position;
};

template <typename Key>
QList<qsizetype> SortedByKeys(std::vector<TKeyed<Key>>& keyed, Qt::SortOrder order)
{
    // Descending compares the other way round rather than reversing the result, so that equal
    // keys keep their order in both directions.
    if (order == Qt::AscendingOrder) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const TKeyed<Key>& a, const TKeyed<Key>& b) { return a.key < b.key; });
    } else {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const TKeyed<Key>& a, const TKeyed<Key>& b) { return b.key < a.key; });
    }
    QList<qsizetype> positions;
    positions.reserve(qsizetype(keyed.size()));
    for (const TKeyed<Key>& entry : keyed)
        positions.append(entry.position);
    return positions;
}

// The old positions of the rows in sorted order.
QList<qsizetype> SortedPositions(const QList<TWorkspaceRow>& rows,
                                 const TParsedTransactionView& view, int column,
                                 Qt::SortOrder order)
{
    if (IsNumeric(column)) {
        std::vector<TKeyed<double>> keyed;
        keyed.reserve(size_t(rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i)
            keyed.push_back({NumberOf(rows.at(i).Transaction, column), i});
        return SortedByKeys(keyed, order);
    }
    // Case-insensitive code order rather than the system's collation: it is the same on every
    // machine, whatever its locale or collation library, texts that differ only in case are
    // equal (and keep their order), and it is quicker; the texts compared are mostly upper-case
    // statement payees and codes. Folded once per row, the keys then compare as code units.
    std::vector<TKeyed<QString>> keyed;
    keyed.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keyed.push_back({view.ColumnValue(rows.at(i).Transaction, column).toCaseFolded(), i});
    return SortedByKeys(keyed, order);
}

} // namespace

QList<qsizetype> TRowSort::Sort(QList<TWorkspaceRow>& rows, const TParsedTransactionView& view,
                                int column, Qt::SortOrder order)
{
    const QList<qsizetype> positions = SortedPositions(rows, view, column, order);
    QList<TWorkspaceRow> sorted;
    sorted.reserve(rows.size());
    QList<qsizetype> places(rows.size());
    for (const qsizetype position : positions) {
        places[position] = sorted.size();
        sorted.append(rows.at(position));
    }
    rows = std::move(sorted);
    return places;
}
