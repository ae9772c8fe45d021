#pragma once

#include "core/MessageSeam.h"

#include <QList>
#include <QString>

namespace kestro::test {

// Stands in for the message boxes during a test: records every message and
// beep, and answers questions from a queue the test fills (OK / the safe
// answer when the queue is empty). Installed for its lifetime.
class ScriptedMessages final : public MessageSeam {
public:
    struct Shown {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    void answerNext(MessageAnswer answer) { m_answers.append(answer); }

    // From now on each message also comes up as the program's real message
    // box, modal, taking the keyboard from the window below as a box does,
    // and is answered (as scripted) once it has the keyboard. What a window
    // does after a box then meets the window as the box left it.
    void showRealBoxes(bool on = true) { m_realBoxes = on; }

    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override;
    void beep() override { ++m_beeps; }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    int beeps() const { return m_beeps; }
    void clear();

private:
    MessageSeam* m_previous;
    QList<MessageAnswer> m_answers;
    QList<Shown> m_shown;
    int m_beeps = 0;
    bool m_realBoxes = false;
};

}  // namespace kestro::test
