/*
 * Registers banks one after another in a window that stays open. Leaving the number warns at once
 * when that bank is already registered. Saving checks both fields, parses the number and adds the
 * bank. Whatever the outcome, the form is then emptied and focus returns to the number.
 */
#include "registries/TFrmBcoCad1.h"

#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/BankRegistry.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FieldLimit.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QLabel>
#include <QPushButton>

namespace kestro {

TFrmBcoCad1::TFrmBcoCad1(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBcoCad1"));
    setWindowTitle(QStringLiteral("Cadastramento de Bancos"));
    setModal(true);

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Edit_num_bco"));
    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome_bco"));
    LimitToColumn(m_name, column::BANCO::NOME_BANCO);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_bco"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_cancelar_bco"), this);

    LayOutForm(this, MakeHeading(QStringLiteral("Cadastro de Banco"), this),
               {{QStringLiteral("Número"), m_number}, {QStringLiteral("Nome"), m_name}}, {m_save, m_cancel});

    connect(m_save, &QPushButton::clicked, this, &TFrmBcoCad1::Salvar);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmBcoCad1::Cancelar);
    new ControlMoves(this, {}, [this](const ControlMove& move) {
        if (move.left == m_number)
            checkNumberLeft();
    });
    EscapePresses(this, m_cancel);
    InstallEnterAsTab(this);
    CentreOnDesktop(this);
    startNewRow();
}

// Blank or unparsable numbers pass here without a word. For an existing bank the typed number is
// kept and focused, so the user can change it.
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

// The check on leaving is only a warning, so AddBank is still called for a number that exists.
// startNewRow runs after the missing-fields message and after a failed save too, so a rejected
// entry is cleared just as a saved one is.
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

// Cancelling only empties the form; the window stays open.
void TFrmBcoCad1::Cancelar() { startNewRow(); }

void TFrmBcoCad1::startNewRow()
{
    m_number->clear();
    m_name->clear();
    // No check of the emptied number on the way back.
    m_number->setFocus(Qt::OtherFocusReason);
}

}  // namespace kestro
