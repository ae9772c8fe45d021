/*
 * Implements the test's message seam. Each message is recorded and answered from the queue or,
 * when the queue is empty, with the safe answer. When real boxes are on, a BoxAnswerer lives for
 * the call as an application-wide event filter. It claims the first message box shown and clicks
 * the scripted button once that box is activated. The seam that was in place before is put back on
 * destruction.
 */
#include "support/ScriptedMessages.h"

#include "support/WidgetDriver.h"
#include "ui/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace kestro::test {

namespace {

QMessageBox::StandardButton ButtonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    }
    // Reached only for a value outside the four cases; a box has no NoButton, so the answerer
    // rejects it.
    return QMessageBox::NoButton;
}

// Answers the next message box that comes up, once it has the keyboard,
// with the scripted answer; a box without that button is closed.
class BoxAnswerer final : public QObject {
public:
    explicit BoxAnswerer(MessageAnswer answer)
        : m_answer(answer)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        // Once a box is claimed, the events of every other box pass untouched.
        if (!box || (m_box && m_box != box))
            return false;
        if (event->type() == QEvent::Show && !m_box) {
            m_box = box;
            box->setProperty(kScriptedBoxProperty, true);
        } else if (event->type() == QEvent::WindowActivate && m_box == box && !m_answered) {
            m_answered = true;
            // The click is queued so that it runs after activation has been handled; the QPointer
            // copy makes the call do nothing if the box is already gone.
            QMetaObject::invokeMethod(
                box,
                [box = m_box, answer = m_answer] {
                    if (!box)
                        return;
                    if (QAbstractButton* button = box->button(ButtonOf(answer)))
                        button->click();
                    else
                        box->reject();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    MessageAnswer m_answer;
    QPointer<QMessageBox> m_box;
    bool m_answered = false;
};

}  // namespace

ScriptedMessages::ScriptedMessages()
    : m_previous(InstallMessageSeam(this))
{
}

ScriptedMessages::~ScriptedMessages() { InstallMessageSeam(m_previous); }

MessageAnswer ScriptedMessages::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    m_shown.append({kind, text, buttons});
    const MessageAnswer answer = m_answers.isEmpty() ? SafeAnswer(buttons) : m_answers.takeFirst();
    if (!m_realBoxes)
        return answer;
    // The answerer lives only for this call. The real box's modal run returns whatever button was
    // clicked, so the scripted answer comes back through the box.
    BoxAnswerer answerer(answer);
    MessageBoxSeam boxes;
    return boxes.show(kind, text, buttons);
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
    // Queued answers and the real-box setting are kept.
    m_shown.clear();
    m_beeps = 0;
}

}  // namespace kestro::test
