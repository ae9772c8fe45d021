#include "ui/MaskedLineEdit.h"

namespace kestro {

MaskedLineEdit::MaskedLineEdit(const QString& inputMask, QWidget* parent) : QLineEdit(parent)
{
    setInputMask(inputMask);
    // text() drops the blanks and keeps the mask's own characters, so the
    // text of the empty edit is what "nothing typed" looks like.
    m_blankText = text();
}

MaskedLineEdit* MaskedLineEdit::Plate(QWidget* parent)
{
    return new MaskedLineEdit(QStringLiteral(">AAA-0000; "), parent);
}

MaskedLineEdit* MaskedLineEdit::Phone(QWidget* parent)
{
    return new MaskedLineEdit(QStringLiteral("(99)9999-9999; "), parent);
}

MaskedLineEdit* MaskedLineEdit::Cep(QWidget* parent) { return new MaskedLineEdit(QStringLiteral("99999-999; "), parent); }

MaskedLineEdit* MaskedLineEdit::Time(QWidget* parent) { return new MaskedLineEdit(QStringLiteral("99:99; "), parent); }

QString MaskedLineEdit::value() const { return isBlank() ? QString() : displayText(); }

bool MaskedLineEdit::isBlank() const { return text() == m_blankText; }

bool MaskedLineEdit::isComplete() const { return hasAcceptableInput(); }

QTime MaskedLineEdit::time() const
{
    if (!isComplete())
        return {};
    return QTime::fromString(displayText(), QStringLiteral("hh:mm"));
}

}  // namespace kestro
