#pragma once

#include <QLineEdit>
#include <QTime>

#include <optional>

namespace kestro {

// A line edit for a value of a fixed shape, the shapes the original typed
// through masks. Two kinds:
// - an input mask, for the time of day: blank positions show as spaces;
// - a shape rule, for values written in more than one form (plates old and
//   Mercosul, telephones with eight or nine digits, a CEP with or without
//   its hyphen), which no single mask can take without mangling the other
//   form. The operator types freely up to the field's limit (LimitToColumn);
//   leaving the field shows the rule's normal form, and the window asks
//   isComplete() before storing, so nothing typed is dropped.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    // The normal form of a typed text, nothing when the text has no such form.
    using ShapeRule = std::optional<QString> (*)(const QString& typed);

    explicit MaskedLineEdit(const QString& inputMask, QWidget* parent = nullptr);
    MaskedLineEdit(ShapeRule rule, int maxLength, QWidget* parent = nullptr);

    // Vehicle plate (NormalizePlate): "ABC-1234" or Mercosul "ABC1D23",
    // upper-cased as typed.
    static MaskedLineEdit* Plate(QWidget* parent = nullptr);
    // Telephone with its area code (NormalizePhone): "(19)3456-7890", or a
    // mobile's nine digits "(19)99876-5432".
    static MaskedLineEdit* Phone(QWidget* parent = nullptr);
    // CEP: "14025-700" or "14025700", stored "14025-700".
    static MaskedLineEdit* Cep(QWidget* parent = nullptr);
    static MaskedLineEdit* Time(QWidget* parent = nullptr);  // "h:mm" or "hh:mm", blank "__:__"

    // What to store. A mask: the text as displayed, blanks as spaces
    // ("12345-6  "). A rule: the normal form, or the text as typed (trimmed)
    // when it has none. "" when nothing was typed.
    QString value() const;
    // Nothing typed: only the mask's own characters, or only blanks.
    bool isBlank() const;
    // A mask: every required position is filled. A rule: the text has a
    // normal form.
    bool isComplete() const;
    // For the time mask: the typed time, null when blank, incomplete or not
    // a time of day ("25:00").
    QTime time() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_blankText;
    ShapeRule m_rule = nullptr;
};

}  // namespace kestro
