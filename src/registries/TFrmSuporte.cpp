/*
 * Gates a registry behind the support login. A modal dialog takes a login and a password and
 * checks them in a read transaction through SupportLoginAccepted. When they are accepted, it opens
 * the window named by the target and closes. The inputs are cleared whenever the dialog is shown
 * or activated and again on each attempt or cancel, so a typed password does not stay on screen.
 */
#include "registries/TFrmSuporte.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/SupportLogin.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/FieldLimit.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowOpener.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmSuporte::TFrmSuporte(QWidget* parent, const QString& target)
    : QDialog(parent)
    , m_target(target)
{
    setObjectName(QStringLiteral("FrmSuporte"));
    setWindowTitle(QStringLiteral("Suporte Telvarion TI"));
    setModal(true);

    m_login = new UpperLineEdit(this);
    m_login->setObjectName(QStringLiteral("Edit_login_sup"));
    LimitToColumn(m_login, column::USUARIO::LOGIN);
    m_password = new UpperLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_senha_sup"));
    SetAsteriskEcho(m_password);
    m_enter = MakeButton(QStringLiteral("&Entrar"), QStringLiteral("bt_entrar_sup"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_sup"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login"), m_login);
    form->addRow(QStringLiteral("Senha"), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_enter);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Suporte Telvarion"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(m_login, m_password);
    setTabOrder(m_password, m_enter);
    setTabOrder(m_enter, m_cancel);

    connect(m_enter, &QPushButton::clicked, this, &TFrmSuporte::Entrar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmSuporte::Cancelar);
    InstallEnterAsTab(this);
}

bool TFrmSuporte::event(QEvent* event)
{
    // Showing or reactivating the dialog always starts from empty inputs, with the cursor on the
    // login.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        m_login->clear();
        m_password->clear();
        m_login->setFocus();
    }
    return QDialog::event(event);
}

void TFrmSuporte::Entrar()
{
    const QString login = m_login->text();
    const QString password = m_password->text();
    // The copies are what get checked; the inputs are emptied first, so a refused or failed
    // attempt leaves nothing typed behind.
    m_login->clear();
    m_password->clear();
    bool accepted = false;
    // If Guarded reports a failure, the dialog stays open, neither accepted nor refused.
    if (!Guarded([&] {
            accepted = Tdtm::instance().Read(
                [&](fb::Transaction& tx) { return SupportLoginAccepted(tx, login, password); });
        }))
        return;
    if (!accepted) {
        Prompt::Beep();
        Prompt::Error(SupportLoginRefusal(SupportContact()));
        m_login->setFocus();
        return;
    }
    // Only the situation target opens a window; any other accepted target closes the dialog with
    // nothing opened.
    if (m_target == kSupportTargetSituation)
        OpenChildWindow(QStringLiteral("TFrmSitCad"));
    accept();
}

void TFrmSuporte::Cancelar()
{
    m_login->clear();
    m_password->clear();
    // reject closes the dialog without opening any registry.
    reject();
}

}  // namespace kestro
