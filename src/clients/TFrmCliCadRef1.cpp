#include "clients/TFrmCliCadRef1.h"

#include "clients/ClientRegistration.h"
#include "data/Tdtm.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmCliCadRef1::TFrmCliCadRef1(int clientCode, QWidget* parent) : QDialog(parent), m_clientCode(clientCode)
{
    setObjectName(QStringLiteral("FrmCliCadRef1"));
    setWindowTitle(QStringLiteral("CADASTRO DE REFERENCIAS DE CLIENTES"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("Cadastro de Referência"), this);
    heading->setObjectName(QStringLiteral("lb_titulo"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);

    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_referencia_ref"));
    m_name->setMaxLength(50);
    m_contact = new UpperLineEdit(this);
    m_contact->setObjectName(QStringLiteral("Edit_contato_ref"));
    m_contact->setMaxLength(30);
    m_phone = MaskedLineEdit::Phone(this);
    m_phone->setObjectName(QStringLiteral("Edit_fone_ref"));
    m_confirmed = new QComboBox(this);
    m_confirmed->setObjectName(QStringLiteral("cmb_confirmado_ref"));
    m_confirmed->addItems({QStringLiteral("S"), QStringLiteral("N")});

    m_save = new QPushButton(QStringLiteral("&Salvar"), this);
    m_save->setObjectName(QStringLiteral("bt_salvar_ref"));
    m_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("bt_cancelar_ref"));
    m_close = new QPushButton(QStringLiteral("&Fechar"), this);
    m_close->setObjectName(QStringLiteral("bt_fechar_ref"));
    for (QPushButton* b : {m_save, m_cancel, m_close})
        b->setAutoDefault(false);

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

    connect(m_save, &QPushButton::clicked, this, [this] {
        try {
            save();
        } catch (const std::exception& e) {
            ShowUnhandledError(e);
        }
    });
    connect(m_cancel, &QPushButton::clicked, this, &TFrmCliCadRef1::startNewReference);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    InstallEnterAsTab(this);
    startNewReference();
}

// Escape presses "&Cancelar", which empties the fields and keeps the window.
void TFrmCliCadRef1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmCliCadRef1::save()
{
    ReferenceData reference;
    reference.Nome = m_name->text().trimmed();
    reference.NomeContato = m_contact->text().trimmed();
    reference.Fone = m_phone->value();
    reference.Confirmar = m_confirmed->currentText();
    if (reference.Nome.isEmpty() || reference.NomeContato.isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        m_name->setFocus();
        return;
    }
    if (const auto problem = FindTextProblem(reference)) {
        Prompt::Warning(problem->message);
        if (problem->column == QLatin1String("NOME_CONTATO"))
            m_contact->setFocus();
        else
            m_name->setFocus();
        return;
    }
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
