// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/TransactionTableModel.h"

#include "app/review/RowEdits.h"
#include "app/review/RowSort.h"
#include "app/workflow/ConversionWorkflow.h"
#include "model/ParsedTransaction.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

// The model keeps no copy of the rows: it reads and edits those of the workflow, which must
// outlive its use here. Only the titles and alignments are cached, by TakeHeader. Without a
// workflow the table is empty.
TTransactionTableModel::TTransactionTableModel(TConversionWorkflow* workflow, QObject* parent)
    : QAbstractTableModel(parent)
{
    SetWorkflow(workflow);
}

// Pointer and header change together inside the reset, so a view never meets new rows under old
// titles. CheckMarksChanged follows the reset, when CheckedCount already answers for the new
// workflow.
void TTransactionTableModel::SetWorkflow(TConversionWorkflow* workflow)
{
    beginResetModel();
    m_workflow = workflow;
    m_signsReversed = false;
    TakeHeader();
    endResetModel();
    Q_EMIT CheckMarksChanged();
}

// For rows that were rebuilt or changed in number. Views drop their selection, and the record of
// reversed signs is cleared.
void TTransactionTableModel::Reset()
{
    SetWorkflow(m_workflow);
}

// Announced as changed texts, not as a reset, so the selection and m_signsReversed survive. This
// holds only while the number of rows stays the same.
void TTransactionTableModel::RefillAll()
{
    if (!m_workflow)
        return;
    m_workflow->RefillRows();
    TextsChanged();
}

void TTransactionTableModel::TextsChanged()
{
    if (!m_workflow)
        return;
    TakeHeader();
    // With no rows the last index would be invalid, so only the header is announced.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Without a workflow ValidRows gives an empty list, so the loop never touches the null pointer.
// However many rows change, CheckMarksChanged is raised once.
void TTransactionTableModel::SetChecked(const QList<int>& rows, bool checked)
{
    const QList<int> valid = ValidRows(rows);
    for (const int row : valid)
        m_workflow->Rows()[row].Checked = checked;
    ShowChanged(valid, 0, {Qt::CheckStateRole});
    if (!valid.isEmpty())
        Q_EMIT CheckMarksChanged();
}

void TTransactionTableModel::ReverseSign(int row)
{
    if (!IsRow(row))
        return;
    TRowEdits::ReverseSign(m_workflow->Rows().at(row).Transaction);
    m_signsReversed = true;
    Refill({row});
}

void TTransactionTableModel::ChangeSign(const QList<int>& rows)
{
    const QList<int> valid = ValidRows(rows);
    for (const int row : valid)
        TRowEdits::ReverseSignWithParts(m_workflow->Rows().at(row).Transaction);
    // Stays true once set, until SetWorkflow clears it: reversing a row back to its first sign
    // still counts as an edit.
    m_signsReversed = m_signsReversed || !valid.isEmpty();
    Refill(valid);
}

int TTransactionTableModel::CheckedCount() const
{
    if (!m_workflow)
        return 0;
    const QList<TWorkspaceRow>& rows = m_workflow->Rows();
    return int(std::count_if(rows.begin(), rows.end(),
                             [](const TWorkspaceRow& row) { return row.Checked; }));
}

// A row left unchecked counts as an edit whoever unchecked it: 9 checked of 10 gives true. An
// empty table gives false.
bool TTransactionTableModel::HasEdits() const
{
    return m_signsReversed || CheckedCount() < rowCount();
}

int TTransactionTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_workflow ? 0 : int(m_workflow->Rows().size());
}

int TTransactionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant TTransactionTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !IsRow(index.row()))
        return QVariant();
    const TWorkspaceRow& row = m_workflow->Rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_workflow->View.ColumnValue(row.Transaction, index.column());
    case Qt::CheckStateRole:
        // Only the first column answers; a state returned for the others would draw a check box in
        // every cell.
        if (index.column() == 0)
            return int(row.Checked ? Qt::Checked : Qt::Unchecked);
        break;
    case Qt::DecorationRole:
        // A mark at the check box tells the rows in doubt apart without hovering.
        if (index.column() == 0 && !row.Transaction->Doubt().isEmpty())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        break;
    case Qt::ToolTipRole:
        // Why an unchecked row waits for the user: "the amount "1O.25" does not read".
        if (!row.Transaction->Doubt().isEmpty())
            return row.Transaction->Doubt();
        break;
    case Qt::TextAlignmentRole:
        // value() gives false for a column beyond the list, which leaves the default alignment.
        if (m_right.value(index.column()))
            return (Qt::AlignRight | Qt::AlignVCenter).toInt();
        break;
    default:
        break;
    }
    return QVariant();
}

bool TTransactionTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || !IsRow(index.row()))
        return false;
    // SetChecked raises the change signals, so none are needed here. Any state other than Checked
    // unchecks the row.
    SetChecked({index.row()}, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TTransactionTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TTransactionTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TTransactionTableModel::sort(int column, Qt::SortOrder order)
{
    if (!m_workflow)
        return;
    // Views save their state on this signal, so it has to come before the rows move.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<qsizetype> places =
        TRowSort::Sort(m_workflow->Rows(), m_workflow->View, column, order);
    // The selection and the current row move with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // `places` is read by old row and gives the new one: with {2, 0, 1}, an index on row 0 moves
    // to row 2. The column is kept.
    for (const QModelIndex& former : before)
        after.append(index(int(places.at(former.row())), former.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TTransactionTableModel::TakeHeader()
{
    m_titles.clear();
    m_right.clear();
    if (!m_workflow)
        return;
    m_titles = m_workflow->View.Header();
    const QStringList right = m_workflow->View.RightColumns();
    // m_right runs parallel to m_titles: titles Date, Amount with Amount on the right give false,
    // true.
    for (const QString& title : std::as_const(m_titles))
        m_right.append(right.contains(title));
}

// Expects rows that are valid and ascending, as ValidRows returns them. The empty role list tells
// views that every role may have changed.
void TTransactionTableModel::Refill(const QList<int>& rows)
{
    for (const int row : rows)
        m_workflow->FillTransactionListItem(m_workflow->Rows()[row]);
    ShowChanged(rows, columnCount() - 1, {});
}

void TTransactionTableModel::ShowChanged(const QList<int>& rows, int lastColumn,
                                         const QList<int>& roles)
{
    // One signal spans the first to the last row: {2, 7} also repaints rows 3 to 6, which is
    // harmless. An unsorted list would announce a wrong span.
    if (!rows.isEmpty())
        Q_EMIT dataChanged(index(rows.first(), 0), index(rows.last(), lastColumn), roles);
}

QList<int> TTransactionTableModel::ValidRows(const QList<int>& rows) const
{
    QList<int> valid = rows;
    // In a table of 6 rows, {5, 2, 5, -1} becomes {2, 5}. Sorting must come before unique, which
    // drops only neighbouring duplicates.
    valid.removeIf([this](int row) { return !IsRow(row); });
    std::sort(valid.begin(), valid.end());
    // A row named twice is still changed once: a sign reversed twice would be restored.
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return valid;
}

// The null test comes first, so callers may ask without a workflow and get false.
bool TTransactionTableModel::IsRow(int row) const
{
    return m_workflow && row >= 0 && row < m_workflow->Rows().size();
}
