/*
 * Registers new users through one form that switches between two states held in m_inserting.
 * startNewRow opens an empty, editable entry. Salvar checks that every input is filled, writes the
 * user through RegisterUser in a write transaction, locks the inputs and leaves the saved user on
 * show until Novo starts another entry. Cancelar clears and locks the form, and again Novo is the
 * only way back to entry.
 */
#include "registries/TFrmUsrCad.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestro {

TFrmUsrCad::TFrmUsrCad(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmUsrCad"));
    setWindowTitle(QStringLiteral("Cadastro de Usuario"));

    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome_usr_cad"));
    LimitToColumn(m_name, column::USUARIO::NOME_USUARIO);
    m_login = new UpperLineEdit(this);
    m_login->setObjectName(QStringLiteral("Edit_login_usr_cad"));
    LimitToColumn(m_login, column::USUARIO::LOGIN);
    m_password = new UpperLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_senha_usr_cad"));
    SetAsteriskEcho(m_password);
    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("cmb_nivel_usr_cad"));
    for (AccessLevel level : RegistrationLevels())
        m_level->addItem(ToCode(level));
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_usr_cad"), this);
    m_new = MakeButton(QStringLiteral("&Novo"), QStringLiteral("bt_novo_usr_cad"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_usr_cad"), this);

    LayOutForm(this, MakeHeading(QStringLiteral("Cadastro de Usuário"), this),
               {{QStringLiteral("Nome do Usuário"), m_name},
                {QStringLiteral("Login"), m_login},
                {QStringLiteral("Senha"), m_password},
                {QStringLiteral("Nivel de Acesso"), m_level}},
               {m_save, m_new, m_cancel});

    // Salvar's button comes on only while inserting and once a level is picked. When startNewRow
    // resets the combo, this runs with index -1 and leaves the button off.
    connect(m_level, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_inserting && index >= 0)
            m_save->setEnabled(true);
    });
    connect(m_save, &QPushButton::clicked, this, &TFrmUsrCad::Salvar);
    connect(m_new, &QPushButton::clicked, this, &TFrmUsrCad::Novo);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmUsrCad::Cancelar);
    InstallEnterAsTab(this);

    // Novo stays off while an entry is open; it comes on after a save or a cancel.
    m_new->setEnabled(false);
    startNewRow();
}

bool TFrmUsrCad::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Showing the window focuses the name only while an entry is open.
    if (event->type() == QEvent::Show && m_inserting)
        m_name->setFocus();
    return result;
}

void TFrmUsrCad::startNewRow()
{
    m_inserting = true;
    m_name->clear();
    m_login->clear();
    m_password->clear();
    m_level->setCurrentIndex(-1);
    m_save->setEnabled(false);
    showInputs(true);
}

void TFrmUsrCad::showInputs(bool editable)
{
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_login), static_cast<QWidget*>(m_password),
                       static_cast<QWidget*>(m_level)})
        w->setEnabled(editable);
}

void TFrmUsrCad::Salvar()
{
    // A save after the entry was saved or cancelled is ignored until Novo.
    if (!m_inserting)
        return;
    // A password of blanks only is no password.
    if (m_name->text().trimmed().isEmpty() || m_login->text().trimmed().isEmpty()
        || m_password->text().trimmed().isEmpty() || m_level->currentIndex() < 0) {
        Tdtm::instance().ShowFillFieldsMessage();
        m_name->setFocus();
        return;
    }
    bool loginInUse = false;
    // A caught LoginInUse lets the lambda return normally, so the flag, not Guarded's result,
    // marks the refused login and keeps the entry open.
    const bool saved = Guarded([&] {
        try {
            Tdtm::instance().Write([&](fb::Transaction& tx) {
                RegisterUser(tx, m_name->text(), m_login->text(), m_password->text(),
                             AccessLevelFromCode(m_level->currentText()).value());
            });
        } catch (const LoginInUse& e) {
            loginInUse = true;
            Prompt::Beep();
            Prompt::Warning(e.message());
            m_login->setFocus();
        }
    });
    if (!saved || loginInUse)
        return;
    // The saved user stays on show, without its password, until "&Novo".
    m_inserting = false;
    m_password->clear();
    showInputs(false);
    m_save->setEnabled(false);
    m_new->setEnabled(true);
    Prompt::Information(QStringLiteral("Usuário Salvo com Sucesso!"));
    m_new->setFocus();
}

void TFrmUsrCad::Novo()
{
    startNewRow();
    m_name->setFocus();
    // Novo goes off again while the new entry is open.
    m_new->setEnabled(false);
}

void TFrmUsrCad::Cancelar()
{
    // Unlike a save, a cancel also clears the name, login and level.
    m_inserting = false;
    m_name->clear();
    m_login->clear();
    m_password->clear();
    m_level->setCurrentIndex(-1);
    showInputs(false);
    m_save->setEnabled(false);
    m_new->setEnabled(true);
    m_new->setFocus();
}

}  // namespace kestro
