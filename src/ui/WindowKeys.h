#pragma once

#include <QHash>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace kestro {

// Keys that belong to a whole window rather than to one of its controls
// (the company window's F4 to F8, Escape pressing a window's "&Cancelar"):
// a key that the focused control does not use travels up to the window and
// runs the window's action. A child window of the main window also answers
// while the focus is on its MDI frame, where it stays when the window is
// opened from the menu and no control of it is focusable yet; a child window
// made active while no control has the focus gives it to its first control.
//
// One per window, owned by it: WindowKeys::of(window).
class WindowKeys final : public QObject {
public:
    static WindowKeys* of(QWidget* window);

    // `key` pressed with no modifier runs `action`.
    void on(int key, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowKeys(QWidget* window);
    void watchFrame();
    void keepTheKeyboard();

    QWidget* m_window;
    QPointer<QMdiSubWindow> m_frame;
    QHash<int, std::function<void()>> m_actions;
};

// Escape presses `button` (the window's "&Cancelar"), as a click would: not
// while the button is disabled.
void EscapePresses(QWidget* window, QAbstractButton* button);
// The same for a window whose cancel button changes with what it shows.
void EscapePresses(QWidget* window, std::function<QAbstractButton*()> currentButton);

}  // namespace kestro
