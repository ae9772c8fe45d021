/*
 * A modal dialog that stores references, one at a time, for the client code it was given. save
 * reads the four fields, requires a name and a contact, checks their sizes with FindTextProblem,
 * inserts the reference through Tdtm::Write and then calls startNewReference. startNewReference
 * empties the fields, sets Confirmado back to "S" and focuses the name. "&Cancelar" and Escape
 * call startNewReference as well; "&Fechar" accepts the dialog.
 */
#include "clients/TFrmCliCadRef1.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/ClientRegistration.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmCliCadRef1::TFrmCliCadRef1(int clientCode, QWidget* parent)
    : QDialog(parent)
    , m_clientCode(clientCode)
{
    setObjectName(QStringLiteral("FrmCliCadRef1"));
    setWindowTitle(QStringLiteral("CADASTRO DE REFERENCIAS DE CLIENTES"));
    setModal(true);

    QLabel* heading = MakeHeading(QStringLiteral("Cadastro de Referência"), this);

    m_name = MakeUpper(QStringLiteral("Edit_referencia_ref"), column::REFERENCIA::NOME, this);
    m_contact = MakeUpper(QStringLiteral("Edit_contato_ref"), column::REFERENCIA::NOME_CONTATO, this);
    m_phone = MakePhone(QStringLiteral("Edit_fone_ref"), this);
    m_confirmed = new QComboBox(this);
    m_confirmed->setObjectName(QStringLiteral("cmb_confirmado_ref"));
    // Confirmado offers only "S" and "N"; the chosen text is stored as it is.
    m_confirmed->addItems({QStringLiteral("S"), QStringLiteral("N")});

    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_ref"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_ref"), this);
    m_close = MakeButton(QStringLiteral("&Fechar"), QStringLiteral("bt_fechar_ref"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Referência"), m_name);
    fields->addRow(QStringLiteral("Nome de Contato"), m_contact);
    fields->addRow(QStringLiteral("Fone"), m_phone);
    fields->addRow(QStringLiteral("Confirmado"), m_confirmed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([this] { save(); }); });
    // Cancel only empties the fields, so it is connected directly without Guarded.
    connect(m_cancel, &QPushButton::clicked, this, &TFrmCliCadRef1::startNewReference);
    // Closing discards whatever is in the fields and has not been saved.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Escape empties the fields and keeps the window, as "&Cancelar" does.
    EscapePresses(this, m_cancel);
    InstallEnterAsTab(this);
    // The dialog opens with empty fields, "S" selected and focus on the name.
    startNewReference();
}

void TFrmCliCadRef1::save()
{
    ReferenceData reference;
    reference.Nome = m_name->text().trimmed();
    reference.NomeContato = m_contact->text().trimmed();
    reference.Fone = m_phone->value();
    reference.Confirmar = m_confirmed->currentText();
    // Name and contact are checked after trimming, so blanks alone count as empty.
    if (reference.Nome.isEmpty() || reference.NomeContato.isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        m_name->setFocus();
        return;
    }
    if (const auto problem = FindTextProblem(reference)) {
        Prompt::Warning(problem->message);
        // Problems in the contact or phone focus those fields; any other column, including the
        // name, focuses the name.
        if (problem->column == QLatin1String("NOME_CONTATO"))
            m_contact->setFocus();
        else if (problem->column == QLatin1String("FONE"))
            m_phone->setFocus();
        else
            m_name->setFocus();
        return;
    }
    // If Write throws, startNewReference is not reached and the typed values stay for another try.
    Tdtm::instance().Write([&](fb::Transaction& tx) { InsertReference(tx, m_clientCode, reference); });
    startNewReference();
}

void TFrmCliCadRef1::startNewReference()
{
    m_name->clear();
    m_contact->clear();
    m_phone->clear();
    m_confirmed->setCurrentText(QStringLiteral("S"));
    m_name->setFocus();
}

}  // namespace kestro
