#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kestro {

// Tells an entry window when the operator leaves one of its controls for
// another, as the original's exit and enter events did: the work of cheque
// entry (identifying a client, reading the cheque, checking its bank) runs
// on leaving a field. What counts is the focus moving between controls of
// the window; the window losing the focus to a dialog or another window, and
// getting it back, is no move. Nor are the moves the window makes itself
// (moveTo), or moves made while a leave or enter is being handled.
class ControlMoves : public QObject {
public:
    using Handler = std::function<void(QWidget* control)>;

    // `controls` are the window's controls; focus inside one of them (a
    // date field's line edit, a grid's cell editor) counts as that control.
    ControlMoves(QWidget* window, QList<QWidget*> controls, Handler left, Handler entered);

    // The window puts the focus on `control` itself.
    void moveTo(QWidget* control);
    QWidget* activeControl() const { return m_active; }
    // No more handling (the window is closing).
    void stop();

private:
    void focusChanged(QWidget* now);
    QWidget* controlOf(QWidget* widget) const;

    QWidget* m_window;
    QList<QWidget*> m_controls;
    Handler m_left;
    Handler m_entered;
    QPointer<QWidget> m_active;
    bool m_handling = false;
    bool m_stopped = false;
};

}  // namespace kestro
