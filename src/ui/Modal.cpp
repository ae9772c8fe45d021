/*
 * Runs dialogs modally and returns keyboard focus afterwards to the window that held it. RunModal
 * records the active window, or the dialog parent's window, before exec. Afterwards it reactivates
 * that window only if no other visible window has taken over. AskPathToSave builds a Qt
 * (non-native) save dialog with Portuguese labels and runs it through RunModal.
 */
#include "ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace kestro {

int RunModal(QDialog* dialog)
{
    // The owner is captured before exec, since running the dialog changes which window is active.
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (!owner && dialog->parentWidget())
        owner = dialog->parentWidget()->window();
    // The dialog is tracked by QPointer because it may be destroyed while exec runs, which leaves
    // `running` null.
    QPointer<QDialog> running = dialog;
    const int result = dialog->exec();
    // The dialog closed: unless the operator went on to another window
    // meanwhile, the keyboard goes back where it was.
    QWidget* now = QApplication::activeWindow();
    // No one has taken focus if nothing is active, if the finished dialog is still reported
    // active, or if the active window is hidden.
    const bool nobodyTookIt = !now || now == running.data() || !now->isVisible();
    if (owner && owner->isVisible() && owner != now && nobodyTookIt)
        owner->activateWindow();
    return result;
}

QString AskPathToSave(QWidget* parent, const QString& objectName, const QString& title, const QString& suggestedPath,
                      const QString& filter, const QString& suffix)
{
    QFileDialog dialog(parent, title, suggestedPath, filter);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The Qt dialog is forced, because the label texts set below apply only to it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Salvar"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Salvar em:"));
    // Only the file name is preselected; the folder comes from the suggested path passed to the
    // constructor.
    dialog.selectFile(QFileInfo(suggestedPath).fileName());
    // A cancelled dialog, or one with no file chosen, yields an empty path.
    if (RunModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace kestro
