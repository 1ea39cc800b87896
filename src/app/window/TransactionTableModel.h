// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class TConversionWorkflow;

// The review grid's rows: one per row of the workflow, in the workflow's order, which is the
// order a conversion writes. A cell's text is made when the view asks for it, so that a grid of
// 100,000 rows costs only the rows on screen. The first column carries the check mark that
// decides whether the row is converted. Sorting reorders the workflow's rows themselves.
class TTransactionTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TTransactionTableModel(TConversionWorkflow* workflow = nullptr,
                                    QObject* parent = nullptr);

    void SetWorkflow(TConversionWorkflow* workflow);
    TConversionWorkflow* Workflow() const { return m_workflow; }

    // The workflow's rows were rebuilt (a load, a clear, a new year).
    void Reset();
    // The rows read differently (an option or a mapping changed): every row is filled again and
    // shown anew.
    void RefillAll();
    // The texts changed without a refill (the date format, an account's output number, the
    // year, a translation): every cell and title is shown anew.
    void TextsChanged();
    void SetChecked(const QList<int>& rows, bool checked);
    // Reverses the amount of one row: a double-click.
    void ReverseSign(int row);
    // Reverses the amounts and the split parts of the rows.
    void ChangeSign(const QList<int>& rows);
    int CheckedCount() const;
    // Whether the user changed the rows since they were built: a row unchecked or a sign
    // reversed. Reading the files again would drop these.
    bool HasEdits() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A row's check mark changed, or the rows did: CheckedCount may differ.
    void CheckMarksChanged();

private:
    void TakeHeader();
    // Fills the rows (valid, in ascending order) again and shows them anew.
    void Refill(const QList<int>& rows);
    // Tells the view that the cells of `rows` (ascending) up to `lastColumn` changed in `roles`.
    void ShowChanged(const QList<int>& rows, int lastColumn, const QList<int>& roles);
    // The rows that exist among `rows`, ascending, each once.
    QList<int> ValidRows(const QList<int>& rows) const;
    bool IsRow(int row) const;

    TConversionWorkflow* m_workflow = nullptr;
    QStringList m_titles;
    // Per column, whether its title is among the view's right-aligned ones.
    QList<bool> m_right;
    // A sign was reversed since the rows were built; reversed back, it still counts.
    bool m_signsReversed = false;
};
