#pragma once

#include <QLineEdit>
#include <QTime>

namespace kestro {

// A line edit with a fixed input mask, the shapes the original typed through
// masks. Blank positions show as spaces.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedLineEdit(const QString& inputMask, QWidget* parent = nullptr);

    // Vehicle plate "LLL-9999": three letters required (upper-cased as
    // typed), then up to four digits. Blank it shows "   -    ".
    static MaskedLineEdit* Plate(QWidget* parent = nullptr);
    static MaskedLineEdit* Phone(QWidget* parent = nullptr);  // "(99)9999-9999"
    static MaskedLineEdit* Cep(QWidget* parent = nullptr);    // "99999-999"
    static MaskedLineEdit* Time(QWidget* parent = nullptr);   // "h:mm" or "hh:mm", blank "__:__"

    // The text as displayed, blanks as spaces ("(11)2345-6789", "ABC-12  "),
    // or "" when nothing but the mask's own characters is there.
    QString value() const;
    // Nothing typed: only the mask's own characters.
    bool isBlank() const;
    // Every required position is filled.
    bool isComplete() const;
    // For the time mask: the typed time, null when blank, incomplete or not
    // a time of day ("25:00").
    QTime time() const;

private:
    QString m_blankText;
};

}  // namespace kestro
