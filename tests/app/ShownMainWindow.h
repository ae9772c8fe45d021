#pragma once

#include "support/LoginDialog.h"
#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "app/TFrmPrincipal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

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

// A station on 10/12/2026 at 09:30 with its staff, its data module and its
// main window, not yet shown.
struct MainWindowStation : Station {
    std::unique_ptr<TFrmPrincipal> main;

    MainWindowStation()
    {
        at(QDateTime(QDate(2026, 12, 10), QTime(9, 30))).withStaff().withDataModule();
        main = std::make_unique<TFrmPrincipal>();
    }
};

}  // namespace kestro::test
