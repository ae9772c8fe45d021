#pragma once

#include <QString>

namespace kestro {

enum class MessageKind { Information, Warning, Error, Confirmation };
// Yes: a question whose only answer is Yes ("Cadastrar Agora?").
enum class MessageButtons { Ok, Yes, YesNo, YesCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Every message box and beep of the program goes through the one installed
// MessageSeam. The windows' kit installs one that shows real message boxes;
// tests install one that records each text and answers as the test chose.
// Code below the windows (the data module, the operations) talks only to this.
class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    virtual MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) = 0;
    virtual void beep() = 0;
};

// The answer of a box closed without choosing (title bar, Escape, nobody
// there): OK for a plain message, No or Cancel for a question, Yes when
// there is no other answer.
MessageAnswer SafeAnswer(MessageButtons buttons);

// The installed seam. Before anything is installed, messages go to standard
// error and the answer is the safe one (OK, or No/Cancel for a question).
MessageSeam& Messages();
// Installs a seam (not owned) and returns the previous one; nullptr restores
// the standard-error fallback.
MessageSeam* InstallMessageSeam(MessageSeam* seam);

}  // namespace kestro
