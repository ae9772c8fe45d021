/*
 * Releases the host's blocked client after a modal login and password check. Release authenticates
 * the user, records the release for the shared state's CurrentClient and calls ReleaseGranted
 * before closing; Cancel calls ReleaseRefused. Release also leaves the authorizer's code in the
 * shared EntryState. A close by any other means calls neither host method.
 */
#include "intake/TFrmChqAut.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "operations/ChequeEntry.h"
#include "operations/Users.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmChqAut::TFrmChqAut(EntryHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FrmChqAut"));
    setWindowTitle(QStringLiteral("CLIENTE BLOQUEADO !"));
    setModal(true);

    auto* caption = new QLabel(QStringLiteral("CLIENTE BLOQUEADO!!!"), this);
    caption->setObjectName(QStringLiteral("lb_bloqueado_aut"));
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    caption->setFont(f);
    caption->setStyleSheet(QStringLiteral("color: red"));

    m_login = new UpperLineEdit(this);
    m_login->setObjectName(QStringLiteral("Edit_login_aut"));
    m_login->setMaxLength(column::USUARIO::LOGIN);
    m_password = new UpperLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_senha_aut"));
    SetAsteriskEcho(m_password);
    m_release = MakeButton(QStringLiteral("&Liberar"), QStringLiteral("bt_lib_aut"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_can_aut"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login"), m_login);
    form->addRow(QStringLiteral("Senha"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_release);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setTabOrder(m_login, m_password);
    setTabOrder(m_password, m_release);
    setTabOrder(m_release, m_cancel);
    // Wrapped in Guarded, a failing read or write is shown as an error and the dialog stays open.
    connect(m_release, &QPushButton::clicked, this, [this] { Guarded([&] { Release(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded([&] { Cancel(); }); });
    InstallEnterAsTab(this);
}

void TFrmChqAut::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared on every show, so a dialog reopened for another cheque never holds the previous
    // credentials.
    m_login->clear();
    m_password->clear();
    m_login->setFocus();
}

void TFrmChqAut::Release()
{
    const QString login = m_login->text();
    const QString password = m_password->text();
    const std::optional<UserRow> user = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return AuthenticateUser(tx, login, password); });
    // Cleared before the check, so a refused attempt has to be typed again.
    m_login->clear();
    m_password->clear();
    EntryState& state = m_host.State();
    // Set even when the login fails, to 0 then.
    state.AuthorizerCode = user ? user->code : 0;
    const std::optional<AccessLevel> level = user ? user->level : std::nullopt;
    // A nullopt level compares unequal to both, so an unknown login or wrong password lands here
    // as well as a level other than manager or user.
    if (level != AccessLevel::Manager && level != AccessLevel::User) {
        Prompt::Beep();
        Prompt::Error(QStringLiteral("Login ou Senha Inválidos!"));
        m_login->setFocus();
        return;
    }
    Tdtm::instance().Write(
        [&](fb::Transaction& tx) { RecordCounterRelease(tx, state.CurrentClient, user->code, user->name); });
    // The host is told before the dialog closes.
    m_host.ReleaseGranted();
    accept();
}

void TFrmChqAut::Cancel()
{
    m_login->clear();
    m_password->clear();
    m_host.ReleaseRefused();
    // Rejects directly, after the host has already taken the refusal.
    done(QDialog::Rejected);
}

}  // namespace kestro
