#include "ui/Modal.h"

#include <QApplication>
#include <QDialog>

namespace kestro {

int RunModal(QDialog* dialog)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (!owner && dialog->parentWidget())
        owner = dialog->parentWidget()->window();
    QPointer<QDialog> running = dialog;
    const int result = dialog->exec();
    // The dialog closed: unless the operator went on to another window
    // meanwhile, the keyboard goes back where it was.
    QWidget* now = QApplication::activeWindow();
    const bool nobodyTookIt = !now || now == running.data() || !now->isVisible();
    if (owner && owner->isVisible() && owner != now && nobodyTookIt)
        owner->activateWindow();
    return result;
}

}  // namespace kestro
