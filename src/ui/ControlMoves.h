#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kestro {

// One move of the focus from a control of a window to another.
struct ControlMove {
    QWidget* left = nullptr;
    QWidget* entered = nullptr;
    Qt::FocusReason reason = Qt::OtherFocusReason;

    // A mouse click on a push button: the button's own work follows, and it
    // may do what leaving the field would have done.
    bool isClickOnButton() const;
};

// The one way a window notices that the operator left one of its controls
// for another, as the original's exit and enter events did: identifying a
// client when the document field is left, checking a date or a state,
// looking a bank up. What counts is the window's active control changing;
// the window losing the focus to a dialog, a pop-up or another window, and
// getting it back, is no move (the first control that gets the focus when
// the window is shown is entered, though). Nor are the moves the window makes itself
// (moveTo), or moves made while a leave or enter is being handled: a
// handler that puts the focus back on a field it refuses is not told that
// the field was entered again.
class ControlMoves : public QObject {
public:
    using Handler = std::function<void(const ControlMove& move)>;

    // `controls` are the window's controls made of several widgets (a date
    // field and its line edit, a grid and its cell editors, a combo box and
    // its line edit): focus anywhere inside one counts as that control. Any
    // other widget of the window is a control of its own. `entered` may be
    // empty.
    ControlMoves(QWidget* window, QList<QWidget*> controls, Handler left, Handler entered = {});

    // The window puts the focus on `control` itself.
    void moveTo(QWidget* control);
    QWidget* activeControl() const { return m_active; }
    // No more handling (the window is closing).
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* widget);
    QWidget* controlOf(QWidget* widget) const;

    QWidget* m_window;
    QList<QPointer<QWidget>> m_controls;
    Handler m_left;
    Handler m_entered;
    QPointer<QWidget> m_active;
    QPointer<QObject> m_focusInWidget;  // the last FocusIn: where and why
    Qt::FocusReason m_focusInReason = Qt::OtherFocusReason;
    bool m_handling = false;
    bool m_stopped = false;
};

}  // namespace kestro
