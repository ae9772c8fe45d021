#include "registries/TFrmBcoCad1.h"

#include "core/UserError.h"
#include "data/Tdtm.h"
#include "registries/BankRegistry.h"
#include "registries/RegistryWidgets.h"
#include "ui/Guard.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/Prompt.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

using namespace registries;

TFrmBcoCad1::TFrmBcoCad1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBcoCad1"));
    setWindowTitle(QStringLiteral("Cadastramento de Bancos"));
    setModal(true);

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Edit_num_bco"));
    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome_bco"));
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_bco"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_bco"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Número"), m_number);
    form->addRow(QStringLiteral("Nome"), m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Cadastro de Banco"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(m_number, m_name);
    setTabOrder(m_name, m_save);
    setTabOrder(m_save, m_cancel);

    connect(m_save, &QPushButton::clicked, this, &TFrmBcoCad1::Salvar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmBcoCad1::Cancelar);
    m_number->installEventFilter(this);
    InstallEnterAsTab(this);
    CentreOnDesktop(this);
    startNewRow();
}

bool TFrmBcoCad1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_number && event->type() == QEvent::FocusOut
        && IsMoveInsideWindow(static_cast<QFocusEvent*>(event)->reason()))
        checkNumberLeft();
    return QDialog::eventFilter(watched, event);
}

void TFrmBcoCad1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmBcoCad1::checkNumberLeft()
{
    if (m_number->text().trimmed().isEmpty())
        return;
    Guarded([&] {
        int number = 0;
        try {
            number = ParseBankNumber(m_number->text());
        } catch (const UserError&) {
            return;  // not a number: the save reports it
        }
        if (!Tdtm::instance().Read([&](fb::Transaction& tx) { return BankExists(tx, number); }))
            return;
        Prompt::Beep();
        Prompt::Warning(QStringLiteral("Banco já cadastrado!"));
        m_number->setFocus();
    });
}

void TFrmBcoCad1::Salvar()
{
    if (m_number->text().trimmed().isEmpty() || m_name->text().trimmed().isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
    } else {
        const bool saved = Guarded([&] {
            const int number = ParseBankNumber(m_number->text());
            Tdtm::instance().Write([&](fb::Transaction& tx) { AddBank(tx, number, m_name->text()); });
        });
        if (saved)
            Prompt::Information(QStringLiteral("Banco Inserido Com Sucesso!"));
    }
    startNewRow();
}

void TFrmBcoCad1::Cancelar() { startNewRow(); }

void TFrmBcoCad1::startNewRow()
{
    m_number->clear();
    m_name->clear();
    // No check of the emptied number on the way back.
    m_number->setFocus(Qt::OtherFocusReason);
}

}  // namespace kestro
