// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/SelectionBar.h"

#include "app/window/ReviewGrid.h"
#include "app/window/TransactionTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Builds a row holding the count label and three buttons. A click passes the grid's model and its
// selected rows to that button's action, while each selection change in the grid leads back to
// ShowSelection.
TSelectionBar::TSelectionBar(TReviewGrid* grid, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_selected(new QLabel(this))
{
    setObjectName(QStringLiteral("SelectedPanel"));
    m_selected->setObjectName(QStringLiteral("laSelected"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_selected);

    const QString hint = tr("Useful for credit card files supplying expenses as positive numbers. "
                            "CLick once for whole file");
    // The click handler copies `action`, because the helper's locals are gone by the time a button
    // is clicked. The selection is read at the click, not here, so each button acts on the rows
    // selected at that moment.
    const auto addButton = [&](const char* name, const QString& text, auto action) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, action] { action(m_grid->Model(), m_grid->SelectedRows()); });
    };
    addButton("btCheck", tr("Check"), [](TTransactionTableModel* model, const QList<int>& rows) {
        model->SetChecked(rows, true);
    });
    addButton("btUncheck", tr("Uncheck"),
              [](TTransactionTableModel* model, const QList<int>& rows) {
                  model->SetChecked(rows, false);
              });
    addButton(
        "btAmountSign", tr("Change + / -"),
        [](TTransactionTableModel* model, const QList<int>& rows) { model->ChangeSign(rows); });
    layout->addStretch();

    connect(grid, &TReviewGrid::SelectedRowsChanged, this, &TSelectionBar::ShowSelection);
    // Sets the first count and hides the bar when nothing is selected, as no signal has arrived
    // yet.
    ShowSelection();
}

void TSelectionBar::ShowSelection()
{
    const qsizetype count = m_grid->SelectedRows().size();
    m_selected->setText(tr("Selected: %1").arg(count));
    // Hiding the bar at zero also keeps its buttons from being clicked without rows.
    setVisible(count > 0);
}
