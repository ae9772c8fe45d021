#pragma once

#include <QPlainTextEdit>

namespace kestro {

// A multi-line text whose every typed character is turned into upper case
// (as stored), holding at most `maxLength` characters, the size of the
// column it is stored in: a longer paste is refused with a warning that
// names the field (LimitToColumn).
class UpperPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit UpperPlainTextEdit(int maxLength, QWidget* parent = nullptr);
};

}  // namespace kestro
