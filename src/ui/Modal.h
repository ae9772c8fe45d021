#pragma once

#include <QPointer>
#include <QString>

class QDialog;
class QWidget;

namespace kestro {

// The one way a window runs a modal window of its own (a companion dialog or
// a message box): exec() it, then give the window that was active before it
// its activation back. On Windows the owner of a modal window takes the
// keyboard back when it closes; a desktop without a window manager leaves no
// window active, and a window that is not active notices no control being
// left (ControlMoves) and no key of its own.
//
// The dialog may delete itself on close.
int RunModal(QDialog* dialog);

// Creates the dialog with `args`, runs it and deletes it.
template <class Dialog, class... Args> int RunNewModal(Args&&... args)
{
    QPointer<Dialog> dialog = new Dialog(std::forward<Args>(args)...);
    const int result = RunModal(dialog);
    delete dialog.data();
    return result;
}

// Asks where to save a file, in the program's words, starting at
// `suggestedPath` (a folder and the name offered). Empty when cancelled.
QString AskPathToSave(QWidget* parent, const QString& objectName, const QString& title, const QString& suggestedPath,
                      const QString& filter, const QString& suffix);

}  // namespace kestro
