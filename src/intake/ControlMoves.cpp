/*
 * Watches application-wide focus changes and maps each newly focused widget to one of the window's
 * controls. When that control differs from m_active, it calls the left handler for the old control
 * and then the entered handler for the new one, inside Guarded. moveTo sets m_active before
 * focusing, so the focus change that follows matches it and calls no handler. stop disconnects the
 * watch for good.
 */
#include "intake/ControlMoves.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QWidget>

namespace kestro {

ControlMoves::ControlMoves(QWidget* window, QList<QWidget*> controls, Handler left, Handler entered)
    : QObject(window), m_window(window), m_controls(std::move(controls)), m_left(std::move(left)),
      m_entered(std::move(entered))
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void ControlMoves::moveTo(QWidget* control)
{
    m_active = control;
    control->setFocus(Qt::OtherFocusReason);
}

void ControlMoves::stop()
{
    m_stopped = true;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QWidget* ControlMoves::controlOf(QWidget* widget) const
{
    // Walks up the parents as far as the window. A widget inside no listed control counts as its
    // own control.
    for (QWidget* w = widget; w && w != m_window; w = w->parentWidget()) {
        if (m_controls.contains(w))
            return w;
    }
    return widget;
}

void ControlMoves::focusChanged(QWidget* now)
{
    if (m_stopped || !now || !m_window->isAncestorOf(now))
        return;  // the focus went to another window: our control stays the active one
    QWidget* entering = controlOf(now);
    if (entering == m_active)
        return;
    QPointer<QWidget> leaving = m_active;
    // m_active is updated before the handlers run, so focus moves they cause are compared with the
    // new control and only recorded.
    m_active = entering;
    if (m_handling)
        return;  // a move made while handling another one
    // The handlers may destroy this object (for example, closing the window), so members are
    // touched afterwards only if self still exists.
    QPointer<ControlMoves> self(this);
    m_handling = true;
    Guarded([&] {
        if (leaving)
            m_left(leaving);
        // Uses m_active rather than entering, so if the left handler moved the focus elsewhere,
        // that newer control is the one entered.
        if (self && !m_stopped && m_active)
            m_entered(m_active);
    });
    if (self)
        m_handling = false;
}

}  // namespace kestro
