// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class TReviewGrid;

// The panel under the review grid while rows are selected: their count and the buttons that
// check, uncheck or reverse the sign of all of them.
class TSelectionBar : public QWidget {
    Q_OBJECT

public:
    // Follows the selection of `grid` and acts on its model. It shows and hides itself with the
    // selection, so it belongs in a window: give it a parent or a layout before rows are selected.
    explicit TSelectionBar(TReviewGrid* grid, QWidget* parent = nullptr);

private:
    void ShowSelection();

    TReviewGrid* m_grid;
    QLabel* m_selected;
};
