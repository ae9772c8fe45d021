#include "ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

namespace kestro {

namespace {

// Watches key presses through the application, not through each control, so
// that controls created after the window (grid editors, pages built on
// demand) are covered too. Only Enter in a control that has the focus inside
// our window is taken; every other event passes untouched.
class EnterAsTabFilter final : public QObject {
public:
    EnterAsTabFilter(QWidget* window, const QList<QWidget*>& exceptions)
        : QObject(window)
        , m_window(window)
    {
        for (QWidget* w : exceptions)
            m_exceptions.append(w);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!concerns(widget))
            return false;
        return handleEnter(widget);
    }

private:
    // The control that has the focus in our window. When an ignored Enter
    // travels up to the control's parents we see it again; those are not the
    // focus widget, so we leave them alone.
    bool concerns(QWidget* widget) const
    {
        if (!m_window || widget->window()->focusWidget() != widget)
            return false;
        if (widget != m_window && !m_window->isAncestorOf(widget))
            return false;
        for (const QPointer<QWidget>& e : m_exceptions) {
            if (e && (e == widget || e->isAncestorOf(widget)))
                return false;
        }
        return true;
    }

    bool handleEnter(QWidget* widget)
    {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
                button->click();
                return true;
            }
        }
        if (QWidget* next = NextInTabChain(m_window, widget))
            next->setFocus(Qt::TabFocusReason);
        return true;
    }

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_exceptions;
};

bool TakesTabFocus(QWidget* w, QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled()
        && w->isVisibleTo(window);
}

}  // namespace

QWidget* NextInTabChain(QWidget* window, QWidget* from)
{
    if (!window || !from)
        return nullptr;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w != window && !window->isAncestorOf(w))
            continue;
        if (TakesTabFocus(w, window))
            return w;
    }
    return nullptr;
}

void InstallEnterAsTab(QWidget* window, const QList<QWidget*>& exceptions)
{
    if (window)
        new EnterAsTabFilter(window, exceptions);
}

}  // namespace kestro
