/*
 * Modal logon dialog that checks the typed login and password against the users and records every
 * refused attempt. Managers and users are logged in at once. A cashier first goes through the
 * cash-period check, which may open TFrmAbreCaixa. finishLogin is the only path that logs the user
 * into the shared Session, binds the audit user, applies rights on the main window and accepts the
 * dialog. m_loginPending is 'S' from each show until finishLogin sets it to 'N'.
 */
#include "app/TFrm_login.h"

#include "app/TFrmAbreCaixa.h"
#include "app/TFrmPrincipal.h"
#include "core/Session.h"
#include "data/Tdtm.h"
#include "operations/Audit.h"
#include "operations/ControlRow.h"
#include "operations/Users.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestro {

// The session is held by reference, so it must outlive the dialog.
TFrm_login::TFrm_login(TFrmPrincipal* mainWindow, Session& session)
    : QDialog(mainWindow)
    , m_main(mainWindow)
    , m_session(session)
{
    setObjectName(QStringLiteral("Frm_login"));
    setWindowTitle(QStringLiteral("Logon"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("Logon"), this);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);

    m_login = new UpperLineEdit(this);
    m_login->setObjectName(QStringLiteral("edit_login"));
    m_login->setMaxLength(10);
    m_password = new UpperLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_senha"));
    m_password->setEchoMode(QLineEdit::Password);
    SetAsteriskEcho(m_password);
    m_confirm = new QToolButton(this);
    m_confirm->setObjectName(QStringLiteral("Image3"));
    m_confirm->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_confirm->setIconSize(QSize(32, 32));
    m_confirm->setToolTip(QStringLiteral("Entrar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login"), m_login);
    form->addRow(QStringLiteral("Senha"), m_password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addWidget(m_confirm, 0, Qt::AlignRight);

    // Clicking the button runs the same attempt that Enter runs in "Senha".
    connect(m_confirm, &QToolButton::clicked, this, [this] { Guarded([&] { attemptLogin(); }); });
    // Enter moves on everywhere; in "Senha" it also tries to log in.
    InstallEnterAsTab(this, {m_password});
    // "Senha" is left out of InstallEnterAsTab, so Enter there is handled only by eventFilter.
    m_password->installEventFilter(this);
}

bool TFrm_login::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With both fields filled, Enter tries the login. With either one empty, it only moves
        // focus; for example, Enter in "Senha" with an empty "Login" moves on instead of
        // attempting.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!m_login->text().isEmpty() && !m_password->text().isEmpty())
                Guarded([&] { attemptLogin(); });
            else
                focusNextChild();
            // Returning true consumes the key, so neither the field nor the dialog's own Enter
            // handling also reacts to it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_login::showEvent(QShowEvent* event)
{
    // The main window's login display stays hidden while the dialog is up. Resetting
    // m_loginPending makes a dialog that is shown again count as pending again.
    m_main->HideLoginInfo();
    m_loginPending = u'S';
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, once the dialog is visible.
    m_login->setFocus();
}

void TFrm_login::attemptLogin()
{
    // An empty field makes a button click do nothing.
    if (m_login->text().isEmpty() || m_password->text().isEmpty())
        return;
    const auto user = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return AuthenticateUser(tx, m_login->text(), m_password->text()); });
    // No matching user and password: the refused login name is written in its own transaction
    // before the error is shown.
    if (!user) {
        Tdtm::instance().Write([&](fb::Transaction& tx) { RecordRefusedLogin(tx, m_login->text()); });
        Prompt::Beep();
        Prompt::Error(QStringLiteral("Login ou Senha Incorretos!"));
        // The next try starts from an empty "Senha", not after the wrong one.
        m_password->clear();
        m_password->setFocus();
        return;
    }
    // The user counts as logged in, with his rights, only once the login has
    // gone all the way: a cashier may still give up at the cash period.
    if (user->level == AccessLevel::Manager || user->level == AccessLevel::User)
        finishLogin(*user);
    else if (user->level == AccessLevel::Cashier)
        checkCashPeriod(*user);
    // Any other level: the dialog stays open and nothing is enabled.
}

void TFrm_login::checkCashPeriod(const UserRow& cashier)
{
    // The control row decides the path. A closed cash period opens a new one. A period still open
    // by this same cashier is continued. A period open by another cashier asks whether to close
    // it; answering No leaves the dialog open with nobody logged in.
    const ControlRow row = Tdtm::instance().Read([](fb::Transaction& tx) { return ReadControlRow(tx); });
    if (row.cashClosed) {
        openCashPeriod(cashier);
        return;
    }
    if (row.cashierCode == cashier.code) {
        finishLogin(cashier);
        return;
    }
    const MessageAnswer answer = Prompt::Ask(
        MessageKind::Error, QStringLiteral("O CAIXA ANTERIOR NÃO FOI FECHADO ! \r\r ENCERRAR O CAIXA ANTERIOR? "),
        MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes)
        openCashPeriod(cashier);
}

void TFrm_login::openCashPeriod(const UserRow& cashier)
{
    // The dialog is parented to the login dialog, so Qt deletes it along with the login dialog;
    // each call creates a new one.
    auto* opening = new TFrmAbreCaixa(cashier.code, cashier.name, this);
    if (opening->exec() == QDialog::Accepted)
        finishLogin(cashier);
    else
        reject();  // the cash dialog closed without opening: the program ends
}

void TFrm_login::finishLogin(const UserRow& user)
{
    // The session is filled and the audit user bound before the main window's rights and display
    // are updated. accept() comes last, so the caller sees Accepted only after all of these steps.
    m_session.logIn(user.code, user.name, *user.level);
    BindAuditUser(Tdtm::instance(), user.code);
    m_main->ApplyRights(*user.level);
    m_main->ShowLoginInfo();
    // Set before accept(), so loginPending() is already false when exec() returns.
    m_loginPending = u'N';
    accept();
}

}  // namespace kestro
