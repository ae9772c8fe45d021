#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace kestro {

class Session;
class TFrmPrincipal;
struct UserRow;

// "Logon": identifies the user, applies the level's rights and, for a
// cashier, opens or continues the cash period. Accepted only by a login that
// went all the way; any other close ends the program (the caller sees it
// rejected).
class TFrm_login : public QDialog {
    Q_OBJECT

public:
    // A login that goes all the way logs the user into `session`.
    TFrm_login(TFrmPrincipal* mainWindow, Session& session);

    void attemptLogin();
    bool loginPending() const { return m_loginPending == u'S'; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkCashPeriod(const UserRow& cashier);
    void openCashPeriod(const UserRow& cashier);
    void finishLogin(const UserRow& user);

    TFrmPrincipal* m_main;
    Session& m_session;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QToolButton* m_confirm;
    QChar m_loginPending = u'S';
};

}  // namespace kestro
