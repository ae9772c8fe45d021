#pragma once

// Driving windows in tests as a user does: find the named controls, type
// into them, press Enter, click, and answer the modal dialog that comes up.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;

namespace kestro::test {

namespace detail {
void ReportMissing(const QWidget* root, const QString& objectName, const char* typeName, int found);
}

// The control named `objectName` under `root` (root itself included), or
// nullptr with a warning that says what was looked for:
//     auto* cpf = Find<QLineEdit>(&window, "Edit_cpfemi_che_inc");
//     QVERIFY(cpf);
// KESTRO_FIND below does both in one line.
template <class T> T* Find(QWidget* root, const QString& objectName)
{
    if (!root) {
        detail::ReportMissing(root, objectName, T::staticMetaObject.className(), 0);
        return nullptr;
    }
    if (root->objectName() == objectName) {
        if (T* self = qobject_cast<T*>(root))
            return self;
    }
    const QList<T*> found = root->findChildren<T*>(objectName);
    if (found.size() != 1) {
        detail::ReportMissing(root, objectName, T::staticMetaObject.className(), int(found.size()));
        return found.isEmpty() ? nullptr : found.first();
    }
    return found.first();
}

// Types `text` into the control as a user does after clicking into it: the
// control gets the focus (a DateEdit's line edit, through its focus proxy);
// a plain line edit gets the text after what it holds, a masked one from its
// first position on. Characters outside Latin-1 are typed too.
void TypeText(QWidget* w, const QString& text);
// Empties the control's text first, then types.
void ReplaceText(QWidget* w, const QString& text);
// Focuses the control and presses Enter in it.
void PressEnter(QWidget* w);
// Presses a key in the focused control (Escape, Tab, F2 ...).
void PressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A mouse click on the button's middle. A disabled button does nothing, as
// for a user.
void Click(QAbstractButton* button);

// Shows a window and waits until it is the active one, so that focus and
// keys behave as for a person.
bool ShowActive(QWidget* window);

// Keys as a person types them: whatever the program has queued (a window's
// activation, a dialog coming up) happens first, then each key goes through
// the window system to the top-level window of `window` (any widget of it:
// the MDI main window, the entry window, a dialog), which hands it to its
// focus widget as the platform does. Keys to a window that a modal dialog
// blocks are lost, as they are for a person.
void KeyToWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeToWindow(QWidget* window, const QString& text);
// The widget of `window`'s top-level window that keys typed now would reach.
QWidget* WindowFocus(QWidget* window);
// Goes into the drop-down list and walks it with the arrow keys (through the
// window, as a person picks an entry) until `text` is chosen; false, with a
// warning, when the list does not offer it or the window sends the focus
// elsewhere.
bool ChooseInList(QComboBox* list, const QString& text);

// Runs `action` on the next modal widget to come up (the dialog that a click
// about to happen will exec), once it is shown and active, as a person meets
// it. Scheduled actions run in the order they were scheduled, one per
// dialog. An action waits for its dialog as long as the test that scheduled
// it runs; one still waiting when the test ends is dropped with a warning.
// A check that fails inside the action closes its dialog, so that the test
// ends rather than waiting in the dialog. The action usually fills fields and
// closes the dialog (Click its OK, or CloseActiveModal()).
void OnNextModal(std::function<void(QWidget* dialog)> action);
// How many scheduled actions are still waiting for their dialog.
int PendingModalActions();
// Rejects (QDialog) or closes the modal widget on top, if any.
void CloseActiveModal();

// A message box that ScriptedMessages shows and answers itself (see
// ScriptedMessages::showRealBoxes); OnNextModal leaves it alone.
inline constexpr char kScriptedBoxProperty[] = "kestroScriptedBox";

// The widget that should get keys typed "into" w: w itself, or the end of
// its focus-proxy chain.
QWidget* KeyTarget(QWidget* w);

}  // namespace kestro::test

// auto* var = Find<Type>(root, name), failing the test when it is missing.
#define KESTRO_FIND(var, Type, root, name)                                                                             \
    Type* var = ::kestro::test::Find<Type>((root), (name));                                                            \
    QVERIFY2(var != nullptr, qPrintable(QStringLiteral("no %1 named \"%2\"").arg(QLatin1String(#Type), QString(name))))
