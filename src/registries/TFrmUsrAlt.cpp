/*
 * Alters an existing user in two steps. Buscar looks the typed name up in a read transaction,
 * loads the found user into the inputs and keeps its CD_USUARIO in m_found. Salvar then sends the
 * inputs as a UserChange in a write transaction. closeTable is the locked state the window starts
 * in and returns to after a miss, a save or a cancel: no user held, inputs cleared and disabled,
 * and Salvar disabled. Only a successful Buscar unlocks them.
 */
#include "registries/TFrmUsrAlt.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/UserRegistry.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FieldLimit.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmUsrAlt::TFrmUsrAlt(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmUsrAlt"));
    setWindowTitle(QStringLiteral("Alteracao de Usuarios"));

    m_search = new UpperLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edit_busca_usr_alt"));
    LimitToColumn(m_search, column::USUARIO::NOME_USUARIO);
    m_find = MakeButton(QStringLiteral("&Buscar"), QStringLiteral("bt_buscar_usr_alt"), this);
    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome_usr_alt"));
    LimitToColumn(m_name, column::USUARIO::NOME_USUARIO);
    m_login = new UpperLineEdit(this);
    m_login->setObjectName(QStringLiteral("Edit_login_usr_alt"));
    LimitToColumn(m_login, column::USUARIO::LOGIN);
    m_password = new UpperLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_senha_usr_alt"));
    SetAsteriskEcho(m_password);
    m_password->setToolTip(QStringLiteral("Deixe em branco para manter a senha atual"));
    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("cmb_nivel_usr_alt"));
    for (AccessLevel level : AlterationLevels())
        m_level->addItem(ToCode(level));
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_usr_alt"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_usr_alt"), this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_find);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Digite o Nome do Usuario"), searchRow);
    form->addRow(QStringLiteral("Nome do Usuário"), m_name);
    form->addRow(QStringLiteral("Login"), m_login);
    form->addRow(QStringLiteral("Senha"), m_password);
    form->addRow(QStringLiteral("Nivel de Acesso"), m_level);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Alteração de Usuário"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(m_search, m_find);
    setTabOrder(m_find, m_name);
    setTabOrder(m_name, m_login);
    setTabOrder(m_login, m_password);
    setTabOrder(m_password, m_level);
    setTabOrder(m_level, m_save);
    setTabOrder(m_save, m_cancel);

    connect(m_find, &QPushButton::clicked, this, &TFrmUsrAlt::Buscar);
    connect(m_save, &QPushButton::clicked, this, &TFrmUsrAlt::Salvar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmUsrAlt::Cancelar);
    InstallEnterAsTab(this);
    // Starts locked, so nothing can be edited or saved before a search finds a user.
    closeTable();
}

bool TFrmUsrAlt::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Focus goes to the search box after the base class has handled the show.
    if (event->type() == QEvent::Show)
        m_search->setFocus();
    return result;
}

void TFrmUsrAlt::Buscar()
{
    const QString name = m_search->text();
    // An empty search does nothing, but a search of blanks only is still sent.
    if (name.isEmpty())
        return;
    Guarded([&] {
        const auto user = Tdtm::instance().Read([&](fb::Transaction& tx) { return FindUserByName(tx, name); });
        if (!user) {
            // A miss also drops any user left from an earlier search, so Salvar cannot write to
            // it.
            closeTable();
            Prompt::Beep();
            Prompt::Warning(QStringLiteral("Usuario Não Cadastrado!"));
            m_search->setFocus();
            return;
        }
        m_found = user->code;
        m_name->setText(user->name);
        m_login->setText(user->login);
        m_password->clear();
        // A user without a level, or with a code the combo does not list, shows no level (index
        // -1).
        m_level->setCurrentIndex(user->level ? m_level->findText(ToCode(*user->level)) : -1);
        for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_login),
                           static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_level)})
            w->setEnabled(true);
        m_save->setEnabled(true);
        m_name->setFocus();
    });
}

void TFrmUsrAlt::Salvar()
{
    // Without a found user there is nothing to alter.
    if (!m_found)
        return;
    UserChange change;
    change.code = *m_found;
    change.name = m_name->text();
    change.login = m_login->text();
    change.level = AccessLevelFromCode(m_level->currentText());
    change.newPassword = m_password->text();
    bool loginInUse = false;
    // LoginInUse is caught inside the lambda, which then returns normally, so Guarded's result
    // alone cannot tell that the login was refused; the flag does.
    const bool saved = Guarded([&] {
        try {
            Tdtm::instance().Write([&](fb::Transaction& tx) { AlterUser(tx, change); });
        } catch (const LoginInUse& e) {
            loginInUse = true;
            Prompt::Beep();
            Prompt::Warning(e.message());
            m_login->setFocus();
        }
    });
    // A failed or refused save keeps the user and the inputs on screen for correction.
    if (!saved || loginInUse)
        return;
    Prompt::Information(QStringLiteral("Usuario Alterado com Sucesso!"));
    m_search->clear();
    // After a success the window goes back to its locked state, ready for a new search.
    closeTable();
    m_search->setFocus();
}

void TFrmUsrAlt::Cancelar()
{
    m_search->clear();
    closeTable();
    m_search->setFocus();
}

void TFrmUsrAlt::closeTable()
{
    // With m_found empty, Salvar returns at once, even when it is called directly rather than
    // through the disabled button.
    m_found.reset();
    m_name->clear();
    m_login->clear();
    m_password->clear();
    m_level->setCurrentIndex(-1);
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_login), static_cast<QWidget*>(m_password),
                       static_cast<QWidget*>(m_level)})
        w->setEnabled(false);
    m_save->setEnabled(false);
}

}  // namespace kestro
