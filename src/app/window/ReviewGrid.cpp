// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/ReviewGrid.h"

#include "app/review/ParsedTransactionView.h"
#include "app/window/TransactionTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

// FitColumns measures this many rows from the top: enough to see the usual widths of a
// statement, few enough to stay instant with 100,000 rows.
constexpr int kMeasuredRows = 200;
constexpr int kCaptionPadding = 20;
constexpr int kRowPadding = 6;
// The widest a payee or memo column is made, in average characters.
constexpr int kLongTextCharacters = 40;

} // namespace

TReviewGrid::TReviewGrid(QWidget* parent)
    : QTableView(parent), m_model(new TTransactionTableModel(nullptr, this))
{
    setObjectName(QStringLiteral("lvImport"));
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);

    // Every row as high as one line of text: the view then places rows without measuring them.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + kRowPadding);

    QHeaderView* columns = horizontalHeader();
    columns->setResizeContentsPrecision(kMeasuredRows);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    // The rows come in their loaded order, which the first column's ascending order shows.
    columns->setSortIndicator(0, Qt::AscendingOrder);
    connect(columns, &QHeaderView::sortIndicatorChanged, m_model, &TTransactionTableModel::sort);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        const QSignalBlocker quiet(horizontalHeader());
        horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        Q_EMIT SelectedRowsChanged();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TReviewGrid::SelectedRowsChanged);
}

void TReviewGrid::FitColumns()
{
    const QFontMetrics captions(horizontalHeader()->font());
    const int longText = fontMetrics().averageCharWidth() * kLongTextCharacters;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int width = sizeHintForColumn(column);
        if (column == TParsedTransactionView::kPayee || column == TParsedTransactionView::kMemo)
            width = std::min(width, longText);
        const QString caption = m_model->headerData(column, Qt::Horizontal).toString();
        setColumnWidth(column,
                       std::max(width, captions.horizontalAdvance(caption) + kCaptionPadding));
    }
}

QList<int> TReviewGrid::SelectedRows() const
{
    // Whole rows are selected; ranges may overlap after a Ctrl+Shift click.
    QList<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        spans.append({range.top(), range.bottom()});
    std::sort(spans.begin(), spans.end());
    QList<int> rows;
    for (const auto& [top, bottom] : spans) {
        for (int row = rows.isEmpty() ? top : std::max(top, rows.last() + 1); row <= bottom; ++row)
            rows.append(row);
    }
    return rows;
}

QRect TReviewGrid::CheckBoxRect(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(m_model->index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void TReviewGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        ToggleSelectedChecks();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TReviewGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    // A double click on the check box is a click on it, not a reversal.
    if (event->button() == Qt::LeftButton && index.isValid() &&
        !(index.column() == 0 && CheckBoxRect(index.row()).contains(position)))
        m_model->ReverseSign(index.row());
    QTableView::mouseDoubleClickEvent(event);
}

// The selected rows all take the opposite of the current row's mark, so that a mixed selection
// ends up uniform.
void TReviewGrid::ToggleSelectedChecks()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    const int current = currentIndex().row();
    const int leading =
        std::binary_search(rows.begin(), rows.end(), current) ? current : rows.first();
    const bool checked = m_model->index(leading, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    m_model->SetChecked(rows, !checked);
}
