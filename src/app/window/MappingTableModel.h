// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>

class TMappingTable;

// One mapping table as two editable columns, input and output. Inputs stay unique ignoring case:
// an input another row has already is refused (InputRefused) and the row keeps its own.
class TMappingTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { kInputColumn = 0, kOutputColumn = 1 };

    TMappingTableModel(const QString& inputTitle, const QString& outputTitle,
                       QObject* parent = nullptr);

    // The table shown and edited; none shows no row. The table must outlive its showing.
    void SetTable(TMappingTable* table);
    TMappingTable* Table() const { return m_table; }
    // Shows the rows again after the table changed underneath (e.g. inputs appended by a load).
    void Reload();
    // Gives a row to type into: the last row when it is wholly blank, else a new blank row.
    int BlankRow();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

Q_SIGNALS:
    // `input` was typed into a row while row `otherRow` has it already.
    void InputRefused(const QString& input, int otherRow);

private:
    const QString m_inputTitle;
    const QString m_outputTitle;
    TMappingTable* m_table = nullptr;
};
