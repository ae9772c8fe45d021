#pragma once

#include "core/MessageSeam.h"

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace kestro {

// The one way a window shows a message box or beeps. Everything goes through
// Messages() of the message seam, so tests script the answers and production
// shows real boxes (InstallMessageBoxes). Texts are passed exactly as the
// system words them; a "\r" is a line break.
namespace Prompt {

void Information(const QString& text);
void Warning(const QString& text);
void Error(const QString& text);
// The confirmation icon with one OK button.
void Confirmation(const QString& text);
// The confirmation icon with the single button Yes.
void ConfirmationYesOnly(const QString& text);
// Yes and No; true when the answer is Yes.
bool YesNo(const QString& text, MessageKind kind = MessageKind::Confirmation);
MessageAnswer Ask(MessageKind kind, const QString& text, MessageButtons buttons);
void Beep();

}  // namespace Prompt

// The production seam: a QMessageBox with the icon of the kind, the buttons
// asked for (with the pt_BR texts "&Sim", "&Não", "Cancelar", "OK") and the
// application's display name as its title.
class MessageBoxSeam final : public MessageSeam {
public:
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override;
    void beep() override;

    // The box show() runs, not yet shown: the tests look at it.
    static std::unique_ptr<QMessageBox> createBox(MessageKind kind, const QString& text, MessageButtons buttons,
                                                  QWidget* parent = nullptr);
    // The text as the box shows it: "\r\n" and "\r" become line breaks.
    static QString displayText(const QString& text);
};

// Installs one MessageBoxSeam for the rest of the process.
void InstallMessageBoxes();

}  // namespace kestro
