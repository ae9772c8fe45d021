/*
 * Builds the multi-line upper-case input; Tab moves focus instead of inserting a tab character.
 */
#include "registries/UpperPlainTextEdit.h"

#include "ui/FieldLimit.h"

namespace kestro {

UpperPlainTextEdit::UpperPlainTextEdit(int maxLength, QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    LimitToColumn(this, maxLength);
    detail::SetUpperCase(this);
}

}  // namespace kestro
