#include "ui/WindowKeys.h"

#include "ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace kestro {

WindowKeys::WindowKeys(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("kestroWindowKeys"));
    window->installEventFilter(this);
    watchFrame();
}

WindowKeys* WindowKeys::of(QWidget* window)
{
    if (auto* keys = window->findChild<WindowKeys*>(QStringLiteral("kestroWindowKeys"), Qt::FindDirectChildrenOnly))
        return keys;
    return new WindowKeys(window);
}

void WindowKeys::on(int key, std::function<void()> action) { m_actions.insert(key, std::move(action)); }

// The main window puts a child window into its MDI frame after creating it.
void WindowKeys::watchFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget());
    if (frame == m_frame)
        return;
    if (m_frame) {
        m_frame->removeEventFilter(this);
        disconnect(m_frame, nullptr, this, nullptr);
    }
    m_frame = frame;
    if (!m_frame)
        return;
    m_frame->installEventFilter(this);
    connect(m_frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        if (now & Qt::WindowActive)
            QMetaObject::invokeMethod(this, &WindowKeys::keepTheKeyboard, Qt::QueuedConnection);
    });
}

// A child window made active with no control of the main window focused
// (opened from the menu, all its fields still disabled) would leave every
// key with the main window itself: its first control that takes the focus
// gets it, or else its frame.
void WindowKeys::keepTheKeyboard()
{
    if (!m_frame || !m_frame->isVisible() || !m_frame->mdiArea() || m_frame->mdiArea()->activeSubWindow() != m_frame)
        return;
    QWidget* focus = m_frame->window()->focusWidget();
    if (focus && (focus == m_frame || m_frame->isAncestorOf(focus)))
        return;
    if (QWidget* first = NextInTabChain(m_window, m_window))
        first->setFocus(Qt::OtherFocusReason);
    else
        m_frame->setFocus(Qt::OtherFocusReason);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::ParentChange)
        watchFrame();
    if (watched == m_window && event->type() == QEvent::Show && m_frame)
        QMetaObject::invokeMethod(this, &WindowKeys::keepTheKeyboard, Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const auto found = m_actions.constFind(key->key());
    if (found == m_actions.constEnd())
        return false;
    const std::function<void()> action = *found;  // the action may close the window
    action();
    return true;
}

void EscapePresses(QWidget* window, QAbstractButton* button)
{
    QPointer<QAbstractButton> target(button);
    EscapePresses(window, [target] { return target.data(); });
}

void EscapePresses(QWidget* window, std::function<QAbstractButton*()> currentButton)
{
    WindowKeys::of(window)->on(Qt::Key_Escape, [currentButton = std::move(currentButton)] {
        QAbstractButton* button = currentButton();
        if (button && button->isEnabled() && button->isVisible())
            button->click();
    });
}

}  // namespace kestro
