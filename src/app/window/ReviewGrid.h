// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QList>
#include <QTableView>

class TTransactionTableModel;

// The review grid: the workflow's rows with their check marks, sorted by a click on a column
// title, a row's sign reversed by a double-click, the check marks of the selected rows toggled
// by Space. Owns its model; the window hands the model its workflow and calls FitColumns once
// the rows are in.
class TReviewGrid : public QTableView {
    Q_OBJECT

public:
    explicit TReviewGrid(QWidget* parent = nullptr);

    TTransactionTableModel* Model() const { return m_model; }
    // Makes every column as wide as its title and the texts of the rows near the top, the
    // payee and memo no wider than a readable line.
    void FitColumns();
    // The selected rows, ascending.
    QList<int> SelectedRows() const;
    // Where a click toggles the check mark of `row`: the box in its first cell.
    QRect CheckBoxRect(int row) const;

Q_SIGNALS:
    // Rows were selected or deselected, or the rows were rebuilt (which clears the selection).
    void SelectedRowsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ToggleSelectedChecks();

    TTransactionTableModel* m_model;
};
