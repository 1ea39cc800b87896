// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class TMappingTable;
class TMappingTableModel;

// One two-column mapping editor: a caption, the rows, buttons to add and delete rows (also the
// Insert and Delete keys) and a line for refused edits. An input that another row has already is
// refused in place, with a message naming that row, rather than in a dialog: the refusal comes
// while the cell closes, often as the focus moves on, where a dialog would take the focus again
// and lose the user's place.
class TMappingEditor : public QWidget {
    Q_OBJECT

public:
    TMappingEditor(const QString& name, const QString& caption, const QString& inputTitle,
                   const QString& outputTitle, QWidget* parent = nullptr);

    // The table shown and edited; none disables the editor.
    void SetTable(TMappingTable* table);
    // Keeps what is typed in an open cell and closes it. Wanted before anything else changes the
    // table: the cell stands for a row by its position, which a change may give to another row.
    void FinishEditing();
    // Shows the table's rows again after it changed; an open cell is closed unkept, for the
    // reason above.
    void Reload();
    // Gives a blank row (the last one when it is blank already) and starts typing its input.
    void AddRow();
    // Deletes the selected rows.
    void DeleteSelectedRows();

Q_SIGNALS:
    // The mappings changed: emitted when the focus leaves the editor after an edit, and when rows
    // are deleted.
    void MappingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    void ShowRefusal(const QString& input, int otherRow);

    TMappingTableModel* m_model;
    QTableView* m_view;
    QLabel* m_message;
    // Edited since the focus last left the editor.
    bool m_edited = false;
};
