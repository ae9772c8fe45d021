#include "ui/MaskedLineEdit.h"

#include "core/Cep.h"
#include "core/Phones.h"
#include "core/Plates.h"
#include "core/TextRules.h"
#include "data/ColumnSizes.h"
#include "ui/FieldLimit.h"
#include "ui/UpperLineEdit.h"

namespace kestro {

namespace {
// Room for a plate typed with a blank or a dash in either form.
constexpr int kPlateLength = 8;
// Room for a telephone typed with blanks, dots and a trunk zero, or pasted
// with the country code ("+55 (19) 9 9876-5432 ").
constexpr int kTypedPhoneLength = 24;

}  // namespace

MaskedLineEdit::MaskedLineEdit(const QString& inputMask, QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(inputMask);
    // text() drops the blanks and keeps the mask's own characters, so the
    // text of the empty edit is what "nothing typed" looks like.
    m_blankText = text();
}

MaskedLineEdit::MaskedLineEdit(ShapeRule rule, int maxLength, QWidget* parent)
    : QLineEdit(parent)
    , m_rule(rule)
{
    LimitToColumn(this, maxLength);
}

MaskedLineEdit* MaskedLineEdit::Plate(QWidget* parent)
{
    auto* edit = new MaskedLineEdit(&NormalizePlate, kPlateLength, parent);
    MakeUpperCase(edit);
    return edit;
}

MaskedLineEdit* MaskedLineEdit::Phone(QWidget* parent)
{
    return new MaskedLineEdit(&NormalizePhone, kTypedPhoneLength, parent);
}

// A shape rule rather than an input mask: a mask drops what does not fit its
// places (a pasted "14025-7001" would come out "14025-700"), the rule keeps
// what was typed and the limit refuses a longer text.
MaskedLineEdit* MaskedLineEdit::Cep(QWidget* parent)
{
    static_assert(column::CLIENTE::CEP == kCepLength && column::EMPRESA::CEP == kCepLength);
    return new MaskedLineEdit(&NormalizeCep, kCepLength, parent);
}

// The original's "!90:00;1;_": the hour of one or two digits, the minutes of
// two, "_" for what is not typed yet, the colon kept. Its "!" put the blank
// of a one-digit hour in front (" 8:30"); here it follows ("8_:30"), which
// reads the same time.
MaskedLineEdit* MaskedLineEdit::Time(QWidget* parent) { return new MaskedLineEdit(QStringLiteral("90:99;_"), parent); }

QString MaskedLineEdit::value() const
{
    if (isBlank())
        return {};
    if (!m_rule)
        return displayText();
    return m_rule(text()).value_or(text().trimmed());
}

bool MaskedLineEdit::isBlank() const { return m_rule ? text().trimmed().isEmpty() : text() == m_blankText; }

bool MaskedLineEdit::isComplete() const { return m_rule ? m_rule(text()).has_value() : hasAcceptableInput(); }

QTime MaskedLineEdit::time() const
{
    if (m_rule || !isComplete())
        return {};
    // text() leaves the blanks out: "8:30" or "08:30".
    return QTime::fromString(text(), QStringLiteral("h:mm"));
}

void MaskedLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The operator sees what will be stored as soon as the field is left.
    if (!m_rule)
        return;
    if (const std::optional<QString> normal = m_rule(text()); normal && *normal != text())
        setText(*normal);
}

}  // namespace kestro
