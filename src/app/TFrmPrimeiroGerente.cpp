/*
 * Creates the first manager when the database has no user. The form asks for a name, a login and a
 * password typed twice. save checks that name, login and password are not blank and that both
 * passwords match. It then stores a Manager in one write transaction, unless a user has appeared
 * meanwhile, and accepts the dialog.
 */
#include "app/TFrmPrimeiroGerente.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/Users.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmPrimeiroGerente::TFrmPrimeiroGerente(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrimeiroGerente"));
    setWindowTitle(QStringLiteral("Cadastro do Primeiro Gerente"));
    setModal(true);

    auto* text = new QLabel(QStringLiteral("Nenhum usuário está cadastrado neste banco de dados.\n"
                                           "Cadastre o gerente que vai administrar o sistema."),
                            this);
    // Each field upper-cases its text and is limited to its column's length; both password fields
    // are limited to 32 characters.
    auto edit = [this](const QString& name, int maxLength) {
        auto* e = new UpperLineEdit(this);
        e->setObjectName(name);
        LimitToColumn(e, maxLength);
        return e;
    };
    m_name = edit(QStringLiteral("Edit_nome"), column::USUARIO::NOME_USUARIO);
    m_login = edit(QStringLiteral("Edit_login"), column::USUARIO::LOGIN);
    m_password = edit(QStringLiteral("Edit_senha"), 32);
    m_confirmation = edit(QStringLiteral("Edit_confirma"), 32);
    for (QLineEdit* e : {m_password, m_confirmation}) {
        e->setEchoMode(QLineEdit::Password);
        SetAsteriskEcho(e);
    }
    auto* save = new QPushButton(QStringLiteral("&Cadastrar"), this);
    save->setObjectName(QStringLiteral("bt_cadastrar"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel->setObjectName(QStringLiteral("bt_cancelar"));
    // Neither button is auto-default, so Enter in a field does not save or cancel.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome"), m_name);
    form->addRow(QStringLiteral("Login"), m_login);
    form->addRow(QStringLiteral("Senha"), m_password);
    form->addRow(QStringLiteral("Confirme a Senha"), m_confirmation);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, [this] { Guarded([&] { this->save(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    InstallEnterAsTab(this);
}

void TFrmPrimeiroGerente::save()
{
    // Blank means empty or only spaces. With the name and the password blank, the message gets
    // "(Nome,Senha)". The confirmation is not in this list; an empty confirmation fails the
    // comparison below instead.
    QStringList missing;
    if (m_name->text().trimmed().isEmpty())
        missing << QStringLiteral("Nome");
    if (m_login->text().trimmed().isEmpty())
        missing << QStringLiteral("Login");
    if (m_password->text().trimmed().isEmpty())
        missing << QStringLiteral("Senha");
    if (!missing.isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage(u'(' + missing.join(u',') + u')');
        return;
    }
    // The passwords are compared exactly as typed, spaces included. On a mismatch only the
    // confirmation is cleared.
    if (m_password->text() != m_confirmation->text()) {
        Prompt::Warning(QStringLiteral("As duas senhas digitadas não conferem!"));
        m_confirmation->clear();
        m_confirmation->setFocus();
        return;
    }
    // The check and the insert share one transaction. If a user already exists by then, nothing is
    // stored and the dialog is still accepted. RunLogin then goes on to the login, where that user
    // can sign in.
    Tdtm::instance().Write([&](fb::Transaction& tx) {
        // Another station may have created the first manager meanwhile.
        if (HasAnyUser(tx))
            return;
        AddUser(tx, m_name->text(), m_login->text(), AccessLevel::Manager, m_password->text());
    });
    accept();
}

}  // namespace kestro
