#pragma once

#include "app/Commands.h"
#include "core/Session.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace kestro {

class HelpWindow;
class TFrm_bkp;

// The frame of the application: menus, tool bar, login display, clock and the
// child windows. It guards logout, backup and exit while a child is open and
// runs the exit sequence when it closes.
class TFrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    void ShowLoginInfo();
    void HideLoginInfo();

    // Enables and disables the commands as the access level allows.
    void ApplyRights(AccessLevel accessLevel);
    // Nobody is logged in (before the first login, after a logout): every
    // command but "&Sair" is disabled, so that an abandoned login cannot
    // leave the window usable.
    void LockCommands();
    bool isCommandUsable(const QString& id) const;

    QAction* commandAction(const QString& id) const;
    QMenu* menu(const QString& id) const;
    QMdiArea* mdiArea() const { return m_mdi; }
    // Who is logged in, the cash date and the diesel price: the program's one
    // session, handed to the windows that need it.
    const Session& session() const { return m_session; }
    bool hasChildWindows() const;

    // Opens the window of a command (as a child or modally) or runs its action.
    void runCommand(const QString& id);
    // Opens a window by its class: a child window at most once, brought
    // forward when it is already open; returns it (nullptr for a modal one
    // once it has closed, or when the window is not available).
    QWidget* openWindow(const QString& windowClass, OpenMode mode, const QString& argument = {});

    void Logout();
    void Backup();
    void SendMessage();
    // The manual in its help window (F1), opened once and brought forward.
    void ShowManual();

    // Shows the login dialog (the first-manager dialog before it while there
    // is no user); false when it was closed without a login.
    bool RunLogin();
    // The login of the first activation and of a logout: without a login the
    // program ends.
    void LoginOrClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildLoginDisplay();
    void showDieselPrice();
    void warnOpenWindows(const QString& action);
    QAction* makeAction(const Command& command);

    Session m_session;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolBar = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QLabel* m_name = nullptr;
    QLabel* m_loggedSince = nullptr;
    QLabel* m_cashOpening = nullptr;
    QLabel* m_managerIcon = nullptr;
    QLabel* m_userIcon = nullptr;
    QLabel* m_cashierIcon = nullptr;
    QLabel* m_clock = nullptr;
    QLabel* m_dieselPrice = nullptr;  // lb_preco_diesel
    QPointer<TFrm_bkp> m_backup;
    QPointer<HelpWindow> m_help;
    bool m_loginAsked = false;  // the first show or activation has asked for the login
    bool m_closing = false;
};

}  // namespace kestro
