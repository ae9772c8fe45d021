#pragma once

#include <QLineEdit>

namespace kestro {

// A line edit whose text is always upper case as it is stored
// (UpperCaseForStorage: "joão" -> "JOÃO"), typed, pasted or set: like the
// original's CharCase. The cursor stays where it was.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr);
};

// The same for any line edit (the editor of an editable combo box, a grid
// editor). It works through the kit's validator (FieldLimit.h), which keeps
// a validator the edit had and asks it after upper-casing.
void MakeUpperCase(QLineEdit* edit);

// Password echo with "*" for each character, as the original showed it.
void SetAsteriskEcho(QLineEdit* edit);

}  // namespace kestro
