#include "ui/UpperLineEdit.h"

#include "core/TextRules.h"

#include <QValidator>

namespace kestro {

namespace {

// A validator may rewrite the text it is given; the line edit then takes the
// rewritten text with the same cursor and keeps its undo history, which a
// setText() from textEdited would lose.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const QString upper = UpperCaseForStorage(input);
        if (upper != input)
            input = upper;
        return Acceptable;
    }

    void fixup(QString& input) const override { input = UpperCaseForStorage(input); }
};

}  // namespace

UpperLineEdit::UpperLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    MakeUpperCase(this);
}

void MakeUpperCase(QLineEdit* edit)
{
    if (edit)
        edit->setValidator(new UpperCaseValidator(edit));
}

void SetAsteriskEcho(QLineEdit* edit)
{
    if (!edit)
        return;
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(edit->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 42; }"));
}

}  // namespace kestro
