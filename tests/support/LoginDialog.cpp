/*
 * Types at the login dialog's window as a person would, checking before each field that the focus
 * is on the expected edit, so Enter's move between fields is tested as well.
 */
#include "support/LoginDialog.h"

#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QTest>

namespace kestro::test {

void LogInAtTheKeyboard(QWidget* dialog, const QString& login, const QString& password)
{
    QCOMPARE(WindowFocus(dialog), Find<QWidget>(dialog, QStringLiteral("edit_login")));
    TypeToWindow(dialog, login);
    KeyToWindow(dialog, Qt::Key_Return);
    QCOMPARE(WindowFocus(dialog), Find<QWidget>(dialog, QStringLiteral("Edit_senha")));
    TypeToWindow(dialog, password);
    KeyToWindow(dialog, Qt::Key_Return);
}

}  // namespace kestro::test
