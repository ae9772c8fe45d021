#include "registries/UpperPlainTextEdit.h"

#include "core/TextRules.h"

#include <QTextCursor>

namespace kestro {

UpperPlainTextEdit::UpperPlainTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_maxLength(maxLength)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &UpperPlainTextEdit::enforce);
}

void UpperPlainTextEdit::enforce()
{
    if (m_enforcing)
        return;
    const QString text = toPlainText();
    const QString wanted = UpperCaseForStorage(text).left(m_maxLength);
    if (wanted == text)
        return;
    m_enforcing = true;
    const int position = qMin(textCursor().position(), int(wanted.size()));
    setPlainText(wanted);
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
    m_enforcing = false;
}

}  // namespace kestro
