// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A side panel of the main window: a column of controls that scrolls up and down only and is
// never narrower than what it holds, so that nothing in it is ever cut at the side.
class TSidePanel : public QScrollArea {
    Q_OBJECT

public:
    // How a choice box or number field of a panel takes the mouse wheel. Scrolling the panel
    // must not change the setting under the pointer on its way: a wheel the control does not
    // take scrolls the panel.
    enum class TWheel {
        WithFocus, // only once the user has clicked into it or tabbed to it
        Never,     // its value moves every date of the workspace: typed or stepped only
    };
    // `control` must be inside a side panel by the time the wheel turns over it.
    static void GuardWheel(QWidget* control, TWheel taken = TWheel::WithFocus);

protected:
    // `margins`: the room left and right of the column, toward the middle of the window.
    TSidePanel(const QString& name, const QMargins& margins, QWidget* parent);

    QVBoxLayout* Column() const { return m_column; }
    // Once the column holds its controls: the panel takes its width, with room for a scroll
    // bar when `mayScroll` (a column with a stretching part at the end rarely needs one). Every
    // choice box and number field in it takes the wheel only with the focus.
    void ColumnFilled(bool mayScroll);

private:
    QWidget* m_content;
    QVBoxLayout* m_column;
};
