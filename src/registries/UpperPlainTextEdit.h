#pragma once

#include <QPlainTextEdit>

namespace kestro {

// A multi-line text whose every typed character is turned into upper case
// (as stored), holding at most `maxLength` characters.
class UpperPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit UpperPlainTextEdit(int maxLength, QWidget* parent = nullptr);

private:
    void enforce();

    int m_maxLength;
    bool m_enforcing = false;
};

}  // namespace kestro
