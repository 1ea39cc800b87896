// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/SidePanel.h"

#include <QScrollBar>
#include <QVBoxLayout>

TSidePanel::TSidePanel(const QString& name, const QMargins& margins, QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_column(new QVBoxLayout(m_content))
{
    setObjectName(name);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setContentsMargins(margins);
}

void TSidePanel::ColumnFilled(bool mayScroll)
{
    setWidget(m_content);
    setMinimumWidth(m_content->minimumSizeHint().width() +
                    (mayScroll ? verticalScrollBar()->sizeHint().width() : 0));
}
