#include "support/ScriptedMessages.h"

namespace kestro::test {

ScriptedMessages::ScriptedMessages() : m_previous(InstallMessageSeam(this)) {}

ScriptedMessages::~ScriptedMessages() { InstallMessageSeam(m_previous); }

MessageAnswer ScriptedMessages::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    m_shown.append({kind, text, buttons});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return SafeAnswer(buttons);
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out.append(s.text);
    return out;
}

void ScriptedMessages::clear()
{
    m_shown.clear();
    m_beeps = 0;
}

}  // namespace kestro::test
