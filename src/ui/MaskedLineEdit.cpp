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

// The original's "!90:00;1;_": the hour of one or two digits, the minutes of
// two, "_" for what is not typed yet, the colon kept. Its "!" put the blank
// of a one-digit hour in front (" 8:30"); here it follows ("8_:30"), which
// reads the same time.
MaskedLineEdit* MaskedLineEdit::Time(QWidget* parent) { return new MaskedLineEdit(QStringLiteral("90:99;_"), parent); }

QString MaskedLineEdit::value() const { return isBlank() ? QString() : displayText(); }

bool MaskedLineEdit::isBlank() const { return text() == m_blankText; }

bool MaskedLineEdit::isComplete() const { return hasAcceptableInput(); }

QTime MaskedLineEdit::time() const
{
    if (!isComplete())
        return {};
    // text() leaves the blanks out: "8:30" or "08:30".
    return QTime::fromString(text(), QStringLiteral("h:mm"));
}

}  // namespace kestro
