// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/window/SidePanel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Sits on one control and hands the wheel events it does not take to the panel around it.
class TWheelGuard : public QObject {
public:
    static inline const QString kName = QStringLiteral("wheelGuard");

    TWheelGuard(QWidget* control, TSidePanel::TWheel taken)
        : QObject(control), m_control(control), m_taken(taken)
    {
        setObjectName(kName);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control || event->type() != QEvent::Wheel || Takes())
            return false;
        for (QWidget* w = m_control->parentWidget(); w; w = w->parentWidget()) {
            if (auto* panel = qobject_cast<TSidePanel*>(w)) {
                QApplication::sendEvent(panel->verticalScrollBar(), event);
                break;
            }
        }
        return true;
    }

private:
    bool Takes() const
    {
        if (m_taken == TSidePanel::TWheel::Never)
            return false;
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == m_control || m_control->isAncestorOf(focus));
    }

    QWidget* m_control;
    TSidePanel::TWheel m_taken;
};

} // namespace

TSidePanel::TSidePanel(const QString& name, const QMargins& margins, QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_column(new QVBoxLayout(m_content))
{
    setObjectName(name);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setContentsMargins(margins);
}

void TSidePanel::GuardWheel(QWidget* control, TWheel taken)
{
    // The first guard stays: a control guarded on its own is passed over when its column is.
    if (control->findChild<QObject*>(TWheelGuard::kName, Qt::FindDirectChildrenOnly))
        return;
    // A wheel turned over the control must not give it the focus, and so the wheel.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new TWheelGuard(control, taken));
}

void TSidePanel::ColumnFilled(bool mayScroll)
{
    setWidget(m_content);
    setMinimumWidth(m_content->minimumSizeHint().width() +
                    (mayScroll ? verticalScrollBar()->sizeHint().width() : 0));
    for (QComboBox* box : m_content->findChildren<QComboBox*>())
        GuardWheel(box);
    for (QAbstractSpinBox* box : m_content->findChildren<QAbstractSpinBox*>())
        GuardWheel(box);
}
