// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <Qt>

class TParsedTransactionView;
struct TWorkspaceRow;

// The review grid's sort by one column. The rows themselves are reordered, because a conversion
// writes the checked rows in the order of the list. The row number and the date compare as
// numbers, the amount columns by their values, every other column by its text without regard to
// case. Rows with equal keys keep their order, in either direction.
class TRowSort {
public:
    // Sorts `rows` by `column` as `view` shows it and returns where each row went: entry i is
    // the new position of the row that was at i (a grid moves its selection with it). Each
    // row's key is taken once, so that large lists sort quickly.
    static QList<qsizetype> Sort(QList<TWorkspaceRow>& rows, const TParsedTransactionView& view,
                                 int column, Qt::SortOrder order);
};
