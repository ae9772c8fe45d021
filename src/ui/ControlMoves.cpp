#include "ui/ControlMoves.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QWidget>

namespace kestro {

bool ControlMove::isClickOnButton() const
{
    return reason == Qt::MouseFocusReason && qobject_cast<QPushButton*>(entered);
}

ControlMoves::ControlMoves(QWidget* window, QList<QWidget*> controls, Handler left, Handler entered)
    : QObject(window)
    , m_window(window)
    , m_left(std::move(left))
    , m_entered(std::move(entered))
{
    for (QWidget* control : controls)
        m_controls.append(control);
    // The moves are handled on the application's focusChanged, which comes
    // once per move, after the focus events, for widgets made later too (a
    // grid's cell editor). The filter only notes why the focus came: a filter
    // that handled the event itself would be handed it a second time when a
    // handler opens a window that installs a filter of its own (a dialog's
    // Enter-as-Tab).
    qApp->installEventFilter(this);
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
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool ControlMoves::eventFilter(QObject* watched, QEvent* event)
{
    // (Qt hands the same event to the widget's style afterwards.)
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        m_focusInWidget = watched;
        m_focusInReason = static_cast<QFocusEvent*>(event)->reason();
    }
    return false;
}

QWidget* ControlMoves::controlOf(QWidget* widget) const
{
    for (QWidget* w = widget; w && w != m_window; w = w->parentWidget()) {
        for (const QPointer<QWidget>& control : m_controls) {
            if (control == w)
                return w;
        }
    }
    return widget;
}

void ControlMoves::focusChanged(QWidget* widget)
{
    if (m_stopped || !widget || (widget != m_window && !m_window->isAncestorOf(widget)))
        return;  // another window has the focus: our control stays the active one
    const Qt::FocusReason reason = m_focusInWidget == widget ? m_focusInReason : Qt::OtherFocusReason;
    QWidget* entering = controlOf(widget);
    if (entering == m_active)
        return;
    QPointer<QWidget> leaving = m_active;
    m_active = entering;
    // The window getting the keyboard back, or a pop-up (a calendar, a
    // list) closing: the focus returns, nobody moved it. The first control
    // of a window that is shown is entered, though.
    const bool returns = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (m_handling || (leaving && returns))
        return;
    QPointer<ControlMoves> self(this);
    m_handling = true;
    Guarded([&] {
        if (leaving && m_left)
            m_left({leaving, entering, reason});
        if (self && !m_stopped && m_active && m_entered)
            m_entered({leaving, m_active, reason});
    });
    if (self)
        m_handling = false;
}

}  // namespace kestro
