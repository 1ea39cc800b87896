// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/MappingTableModel.h"

#include "app/mapping/MappingTable.h"

// Presents a mapping table to a view as two editable text columns, input and output. Reads go
// straight to the table's rows and edits go back through its setters, with an input that another
// row already has turned down and reported by InputRefused. Without a table the model has no rows.
TMappingTableModel::TMappingTableModel(const QString& inputTitle, const QString& outputTitle,
                                       QObject* parent)
    : QAbstractTableModel(parent), m_inputTitle(inputTitle), m_outputTitle(outputTitle)
{
}

void TMappingTableModel::SetTable(TMappingTable* table)
{
    beginResetModel();
    m_table = table;
    endResetModel();
}

void TMappingTableModel::Reload()
{
    // The rows were changed in the table behind the model's back; an empty reset is enough to make
    // views read them all again.
    beginResetModel();
    endResetModel();
}

int TMappingTableModel::BlankRow()
{
    // Needs a table. An empty one gives -1 here, so the new row is inserted at 0 and 0 is
    // returned.
    const int last = rowCount() - 1;
    if (last >= 0) {
        const TMappingRow& row = m_table->Rows().at(last);
        if (row.Input.isEmpty() && row.Output.isEmpty())
            return last;
    }
    beginInsertRows(QModelIndex(), last + 1, last + 1);
    m_table->AppendEmptyRow();
    endInsertRows();
    return last + 1;
}

int TMappingTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_table ? 0 : int(m_table->Rows().size());
}

int TMappingTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TMappingTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TMappingRow& row = m_table->Rows().at(index.row());
    return index.column() == kInputColumn ? row.Input : row.Output;
}

QVariant TMappingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == kInputColumn ? m_inputTitle : m_outputTitle;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TMappingTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool TMappingTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    const TMappingRow& row = m_table->Rows().at(index.row());
    if (index.column() == kOutputColumn) {
        // Closing a cell with its text unchanged succeeds without dataChanged, so it does not
        // count as an edit.
        if (text == row.Output)
            return true;
        m_table->SetOutput(index.row(), text);
    } else {
        // Compared trimmed: typing " Shop " over "Shop" is no change.
        if (text.trimmed() == row.Input)
            return true;
        const qsizetype clash = m_table->SetInput(index.row(), text);
        // A result of 0 or more is the row that already has this input. No dataChanged is emitted
        // then, so the refusal message stays visible.
        if (clash >= 0) {
            Q_EMIT InputRefused(text.trimmed(), int(clash));
            return false;
        }
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

bool TMappingTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // With 5 rows, removing 2 from row 3 is allowed, removing 3 is refused as a whole.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // Deleting from the end keeps the positions of the rows still to be deleted valid.
    for (int i = row + count - 1; i >= row; --i)
        m_table->DeleteRow(i);
    endRemoveRows();
    return true;
}
