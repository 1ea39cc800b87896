// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/MappingEditor.h"

#include "app/window/MappingTableModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// Edits one mapping table in a view over a table model, with a line below the rows for refused
// inputs. A typed cell reaches the table through the model, whose dataChanged only marks the
// editor as edited; MappingsChanged follows when the focus leaves the editor, so a run of edits is
// announced once. Deleting rows announces itself at once and settles edits still waiting. The
// editor starts disabled and needs SetTable with a table before rows can be added.
TMappingEditor::TMappingEditor(const QString& name, const QString& caption,
                               const QString& inputTitle, const QString& outputTitle,
                               QWidget* parent)
    : QWidget(parent), m_model(new TMappingTableModel(inputTitle, outputTitle, this)),
      m_view(new QTableView(this)), m_message(new QLabel(this))
{
    setObjectName(name);

    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("laCaption"));

    m_view->setObjectName(QStringLiteral("gdMapping"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // One line per mapping: a long payee is shortened in the cell, not wrapped.
    m_view->setWordWrap(false);
    m_view->installEventFilter(this);

    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("btAddRow"));
    add->setToolTip(tr("Adds a row and starts typing its input (Insert)"));
    auto* remove = new QPushButton(tr("Delete"), this);
    remove->setObjectName(QStringLiteral("btDeleteRows"));
    remove->setToolTip(tr("Deletes the selected rows (Delete)"));

    m_message->setObjectName(QStringLiteral("laRefused"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(title, 1);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_message);

    connect(add, &QPushButton::clicked, this, &TMappingEditor::AddRow);
    connect(remove, &QPushButton::clicked, this, &TMappingEditor::DeleteSelectedRows);
    connect(m_model, &TMappingTableModel::InputRefused, this, &TMappingEditor::ShowRefusal);
    // The model emits dataChanged only for a cell whose edit was taken, not for a reset or an
    // added blank row, so showing a table does not count as an edit. An accepted edit also makes
    // an earlier refusal out of date.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        m_edited = true;
        m_message->hide();
    });
    // The focus sits on child widgets such as the view, a cell field or a button, so leaving the
    // editor shows only in the application-wide signal, which names both the old and the new
    // widget.
    connect(qApp, &QApplication::focusChanged, this, &TMappingEditor::FocusChanged);
    setEnabled(false);
}

void TMappingEditor::SetTable(TMappingTable* table)
{
    m_message->hide();
    m_model->SetTable(table);
    setEnabled(table != nullptr);
}

void TMappingEditor::Reload()
{
    m_message->hide();
    m_model->Reload();
}

void TMappingEditor::FinishEditing()
{
    // An open cell is a field on the view's viewport with the focus; taking the focus from it
    // makes the view keep what was typed and close it.
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the viewport itself, so only a widget inside it loses the focus;
    // with no cell open, nothing happens.
    if (focus && m_view->viewport()->isAncestorOf(focus))
        focus->clearFocus();
}

void TMappingEditor::AddRow()
{
    // BlankRow may insert the row, so it has to run before the index is made: an index for a row
    // that does not exist yet would be invalid.
    const QModelIndex input = m_model->index(m_model->BlankRow(), TMappingTableModel::kInputColumn);
    m_view->setFocus();
    m_view->setCurrentIndex(input);
    m_view->scrollTo(input);
    m_view->edit(input);
}

void TMappingEditor::DeleteSelectedRows()
{
    // The row numbers are copied out first because each removal changes the selection they come
    // from.
    QList<int> rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty())
        return;
    // Highest row first, so that a removal does not shift the rows still to go. With rows 1 and 3
    // selected, removing 1 first would move row 3 to 2, and the second removal would hit the
    // former row 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : std::as_const(rows))
        m_model->removeRow(row);
    // The signal below covers earlier cell edits too; a flag left set would announce them again
    // when the focus leaves.
    m_edited = false;
    Q_EMIT MappingsChanged();
}

void TMappingEditor::FocusChanged(QWidget* old, QWidget* now)
{
    // Moving from a cell to the Delete button stays inside the editor and announces nothing. A
    // null `now`, when no widget has the focus any more, counts as leaving. The flag is cleared
    // before the signal, so a focus change caused by a receiver does not emit it twice.
    if (m_edited && old && isAncestorOf(old) && !(now && isAncestorOf(now))) {
        m_edited = false;
        Q_EMIT MappingsChanged();
    }
}

void TMappingEditor::ShowRefusal(const QString& input, int otherRow)
{
    m_message->setText(tr("\"%1\" is already the input of row %2: this row keeps its input.")
                           .arg(input)
                           .arg(otherRow + 1));
    m_message->show();
}

bool TMappingEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The keys reach the view itself only while no cell is typed into. Insert and Delete then
    // belong to the rows even when the window has shortcuts on them: the shortcut-override step
    // claims them first.
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched != m_view || !keyEvent)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys on the number pad carry KeypadModifier, which is masked out so that they work too;
    // combinations such as Shift+Delete go on to the view.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        (key->key() != Qt::Key_Insert && key->key() != Qt::Key_Delete))
        return QWidget::eventFilter(watched, event);
    event->accept();
    // One keystroke can arrive twice, first as ShortcutOverride and then as KeyPress. Both are
    // accepted, but only the second acts, so a single row is added per press.
    if (event->type() == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Insert)
            AddRow();
        else
            DeleteSelectedRows();
    }
    return true;
}
