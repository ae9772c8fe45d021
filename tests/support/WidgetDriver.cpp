#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <deque>

namespace kestro::test {

namespace detail {

void ReportMissing(const QWidget* root, const QString& objectName, const char* typeName, int found)
{
    const QString where = root
        ? QStringLiteral("%1 \"%2\"").arg(QLatin1String(root->metaObject()->className()), root->objectName())
        : QStringLiteral("a null root");
    if (found == 0)
        qWarning("Find: no %s named \"%s\" under %s", typeName, qPrintable(objectName), qPrintable(where));
    else
        qWarning("Find: %d widgets of type %s named \"%s\" under %s; using the first", found, typeName,
                 qPrintable(objectName), qPrintable(where));
}

}  // namespace detail

QWidget* KeyTarget(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

namespace {

void SendText(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        const QString one(c);
        // asciiToKey knows ASCII only; other letters travel as text with no key code.
        const char ascii = c.unicode() < 0x80 ? char(c.unicode()) : 0;
        const Qt::Key key = ascii ? QTest::asciiToKey(ascii) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, target, key, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, one, Qt::NoModifier);
    }
}

}  // namespace

void TypeText(QWidget* w, const QString& text)
{
    QWidget* target = KeyTarget(w);
    if (!target) {
        qWarning("TypeText: no widget");
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        if (edit->inputMask().isEmpty())
            edit->end(false);
        else
            edit->home(false);
    }
    SendText(target, text);
}

void ReplaceText(QWidget* w, const QString& text)
{
    QWidget* target = KeyTarget(w);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        target->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!edit->inputMask().isEmpty())
            edit->home(false);
        else
            edit->end(false);
        SendText(edit, text);
        return;
    }
    TypeText(w, text);
}

void PressEnter(QWidget* w) { PressKey(w, Qt::Key_Return); }

void PressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = KeyTarget(w);
    if (!target) {
        qWarning("PressKey: no widget");
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, key, modifiers);
}

void Click(QAbstractButton* button)
{
    if (!button) {
        qWarning("Click: no button");
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace {

QWindow* TopLevelHandle(QWidget* w)
{
    QWidget* top = w ? w->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

}  // namespace

bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void KeyToWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QCoreApplication::processEvents();
    QWindow* handle = TopLevelHandle(window);
    if (!handle) {
        qWarning("KeyToWindow: no window shown");
        return;
    }
    QTest::keyClick(handle, key, modifiers);
}

void TypeToWindow(QWidget* window, const QString& text)
{
    QCoreApplication::processEvents();
    QWindow* handle = TopLevelHandle(window);
    if (!handle) {
        qWarning("TypeToWindow: no window shown");
        return;
    }
    for (QChar c : text) {
        const char ascii = c.unicode() < 0x80 ? char(c.unicode()) : 0;
        const Qt::Key key = ascii ? QTest::asciiToKey(ascii) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, handle, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, handle, key, QString(c), Qt::NoModifier);
    }
}

QWidget* WindowFocus(QWidget* window)
{
    QCoreApplication::processEvents();
    QWidget* top = window ? window->window() : nullptr;
    return top ? top->focusWidget() : nullptr;
}

namespace {

struct PendingModal {
    std::function<void(QWidget*)> action;
    QByteArray test;  // the test function (and data row) that scheduled it
};

// The actions wait in a queue; only the first one looks for its dialog. The
// dialog it handled is remembered, so the next action waits for a new one
// even while the first is still closing.
struct ModalQueue {
    std::deque<PendingModal> pending;
    QPointer<QWidget> lastHandled;
    QPointer<QWidget> openWhenScheduled;
    bool polling = false;
};

ModalQueue& Queue()
{
    static ModalQueue queue;
    return queue;
}

constexpr int kPollMs = 10;

QByteArray CurrentTest()
{
    const char* function = QTest::currentTestFunction();
    if (!function)
        return {};
    const char* tag = QTest::currentDataTag();
    return QByteArray(function) + '/' + QByteArray(tag ? tag : "");
}

// A dialog is there for a person once it is shown and has the keyboard: its
// activation is a window-system event of its own, which may come after the
// dialog is visible (later still on a loaded machine).
bool ReadyForTheUser(QWidget* modal)
{
    return modal->isVisible() && modal->isActiveWindow() && !modal->property(kScriptedBoxProperty).toBool();
}

void Poll();

void PollLater()
{
    // A fresh single-shot each time: a timer whose slot is still running
    // (an action inside a nested exec) is not fired again by Qt, and the next
    // action must be able to run inside that nested dialog.
    QTimer::singleShot(kPollMs, qApp, &Poll);
}

void StartHead()
{
    ModalQueue& q = Queue();
    q.polling = !q.pending.empty();
    if (q.polling)
        PollLater();
}

// Actions of a test that has ended wait for nothing any more.
void DropActionsOfEndedTests()
{
    ModalQueue& q = Queue();
    while (!q.pending.empty() && q.pending.front().test != CurrentTest()) {
        qWarning("OnNextModal: the test that scheduled an action ended before its dialog came up; "
                 "the action was dropped");
        q.pending.pop_front();
    }
}

void Poll()
{
    ModalQueue& q = Queue();
    DropActionsOfEndedTests();
    if (q.pending.empty()) {
        q.polling = false;
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    const bool fresh = modal && modal != q.lastHandled && modal != q.openWhenScheduled && ReadyForTheUser(modal);
    if (!fresh) {
        PollLater();
        return;
    }
    PendingModal next = std::move(q.pending.front());
    q.pending.pop_front();
    q.lastHandled = modal;
    q.openWhenScheduled = nullptr;
    StartHead();
    QPointer<QWidget> dialog = modal;
    next.action(modal);
    // A check that failed inside the action returned from it before the
    // dialog was closed: close it, so that the test ends with its failure
    // instead of waiting in the dialog's event loop.
    if (QTest::currentTestFailed() && dialog && dialog->isVisible()) {
        if (auto* d = qobject_cast<QDialog*>(dialog.data()))
            d->reject();
        else
            dialog->close();
    }
}

}  // namespace

void OnNextModal(std::function<void(QWidget* dialog)> action)
{
    ModalQueue& q = Queue();
    DropActionsOfEndedTests();
    if (q.pending.empty()) {
        // A dialog already open when the first action is scheduled (the
        // action of a dialog scheduling one for the dialog it will open) is
        // not the one meant.
        q.openWhenScheduled = QApplication::activeModalWidget();
        q.lastHandled = nullptr;
    }
    q.pending.push_back({std::move(action), CurrentTest()});
    if (!q.polling)
        StartHead();
}

int PendingModalActions()
{
    DropActionsOfEndedTests();
    return int(Queue().pending.size());
}

void CloseActiveModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

bool ChooseInList(QComboBox* list, const QString& text)
{
    if (list->findText(text) < 0) {
        qWarning("ChooseInList: no item \"%s\"", qPrintable(text));
        return false;
    }
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!list->hasFocus()) {
        qWarning("ChooseInList: the window sent the focus elsewhere");
        return false;
    }
    if (list->currentIndex() > list->findText(text))
        KeyToWindow(list, Qt::Key_Home);
    for (int i = 0; i <= list->count() && list->currentText() != text; ++i)
        KeyToWindow(list, Qt::Key_Down);
    if (list->currentText() != text) {
        qWarning("ChooseInList: \"%s\" could not be chosen", qPrintable(text));
        return false;
    }
    return true;
}

}  // namespace kestro::test
