/*
 * Makes line edits upper-case through the kit's shared setter, and gives any line edit an asterisk
 * password echo.
 */
#include "ui/UpperLineEdit.h"

#include "ui/FieldLimit.h"

namespace kestro {

UpperLineEdit::UpperLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    MakeUpperCase(this);
}

void MakeUpperCase(QLineEdit* edit)
{
    detail::SetUpperCase(edit);
}

void SetAsteriskEcho(QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setEchoMode(QLineEdit::Password);
    // Appended to the existing style sheet so that earlier rules stay; 42 is the code of "*".
    edit->setStyleSheet(edit->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 42; }"));
}

}  // namespace kestro
