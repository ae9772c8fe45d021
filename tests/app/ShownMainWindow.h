#pragma once

#include "support/LoginDialog.h"
#include "support/WidgetDriver.h"

#include "app/TFrmPrincipal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace kestro::test {

// The main window comes up as at the start: on the whole screen, maximised,
// asking for the login, which is typed at the keyboard. True once the user
// is logged in and the window is the active one.
inline bool ShowAndLogIn(TFrmPrincipal& main, const QString& login, const QString& password)
{
    OnNextModal([=](QWidget* dialog) { LogInAtTheKeyboard(dialog, login, password); });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    return QTest::qWaitFor([&] { return main.session().isLoggedIn() && PendingModalActions() == 0; })
        && ShowActive(&main);
}

}  // namespace kestro::test
