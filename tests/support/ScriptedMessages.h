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
};

}  // namespace kestro::test
