/*
 * Stores a name for the bank number the host's cheque carried when this modal dialog was built.
 * Save writes the bank and reports BankRegistered; every other close goes through done, which sets
 * the host's BankRegistrationAbandoned and calls BankRegistrationLeft. m_saved tells done which of
 * the two happened.
 */
#include "intake/TFrmBcoCad.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "operations/ChequeEntry.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Guard.h"

#include <QLabel>
#include <QPushButton>

namespace kestro {

TFrmBcoCad::TFrmBcoCad(ChequeDataHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_bank(host.ChequeBankNumber())
{
    setObjectName(QStringLiteral("FrmBcoCad"));
    setWindowTitle(QStringLiteral("CADASTRAMENTO DE BANCOS"));
    setModal(true);

    // The number is read once, at construction; a later change in the grid does not reach this
    // dialog.
    m_number = new QLineEdit(QString::number(m_bank), this);
    m_number->setObjectName(QStringLiteral("Edit_num_bco"));
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_name = new UpperLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit_nome_bco"));
    LimitToColumn(m_name, column::BANCO::NOME_BANCO);
    m_save = MakeButton(QStringLiteral("&Salvar"), QStringLiteral("bt_salvar_bco"), this);
    m_cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("bt_can_bco"), this);
    // The number comes from the cheque and cannot be changed: it takes no focus.
    LayOutForm(this, MakeHeading(QStringLiteral("Cadastro de Banco"), this),
               {{QStringLiteral("Número"), m_number}, {QStringLiteral("Nome"), m_name}}, {m_save, m_cancel});
    connect(m_save, &QPushButton::clicked, this, [this] { Guarded([&] { Save(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    InstallEnterAsTab(this);
    // Reset on each opening so that an earlier abandonment does not carry over into this one.
    m_host.State().BankRegistrationAbandoned = false;
    m_name->setFocus();
}

void TFrmBcoCad::Save()
{
    // A blank name keeps the dialog open; the name stored is the untrimmed text.
    if (m_name->text().trimmed().isEmpty()) {
        Tdtm::instance().ShowFillFieldsMessage();
        return;
    }
    const QString name = m_name->text();
    Tdtm::instance().Write([&](fb::Transaction& tx) { RegisterBank(tx, m_bank, name); });
    // Set before accept, because accept goes through done, which would otherwise report the
    // registration as abandoned.
    m_saved = true;
    accept();
    // If the write throws, Guarded shows the error and the dialog stays open with m_saved false;
    // the host hears of the bank only after a successful write.
    m_host.BankRegistered();
}

void TFrmBcoCad::done(int result)
{
    if (!m_saved) {
        // The cheque keeps everything typed; its host goes back to the bank
        // number, which may just be mistyped.
        m_host.State().BankRegistrationAbandoned = true;
        m_host.BankRegistrationLeft();
    }
    QDialog::done(result);
}

}  // namespace kestro
