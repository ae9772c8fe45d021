#pragma once

#include <QString>

class QWidget;

namespace kestro::test {

// Logs in on the login dialog as a person does at the keyboard: the login
// where the dialog puts the focus, Enter to the password, the password,
// Enter.
void LogInAtTheKeyboard(QWidget* dialog, const QString& login, const QString& password);

}  // namespace kestro::test
