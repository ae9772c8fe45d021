/*
 * Builds the read-only " Cheque" group box: six line edits that never take focus, laid out in
 * three rows of two label-and-field pairs. showCheque fills them from a CustodyCheque. The text
 * fields come from the row with CHAR padding removed. The value comes from the cheque's held state
 * and is formatted as money.
 */
#include "lifecycle/ChequePanel.h"

#include "core/MoneyFormat.h"
#include "lifecycle/CustodyCheque.h"
#include "lifecycle/CustodyForms.h"
#include "ui/FormKit.h"

#include <QGridLayout>
#include <QLineEdit>

namespace kestro {

namespace {

QLineEdit* ReadOnly(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // NoFocus keeps Tab from stopping on display-only fields in the windows that embed the panel.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

}  // namespace

ChequePanel::ChequePanel(QWidget* parent)
    : QGroupBox(QStringLiteral(" Cheque"), parent)
{
    setObjectName(QStringLiteral("pnl_cheque"));
    m_number = ReadOnly(QStringLiteral("Edit_num_cheque"), this);
    m_bank = ReadOnly(QStringLiteral("Edit_nome_banco"), this);
    m_branch = ReadOnly(QStringLiteral("Edit_num_agencia"), this);
    m_account = ReadOnly(QStringLiteral("Edit_num_conta"), this);
    m_value = ReadOnly(QStringLiteral("Edit_valor_cheque"), this);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_user = ReadOnly(QStringLiteral("Edit_nome_usuario"), this);

    auto* grid = new QGridLayout(this);
    AddRow(grid, 0, 0, QStringLiteral("Nº Cheque"), m_number);
    AddRow(grid, 0, 2, QStringLiteral("Nome Banco"), m_bank);
    AddRow(grid, 1, 0, QStringLiteral("Nº Agencia"), m_branch);
    AddRow(grid, 1, 2, QStringLiteral("Nº Conta"), m_account);
    AddRow(grid, 2, 0, QStringLiteral("Valor"), m_value);
    AddRow(grid, 2, 2, QStringLiteral("Nome Usuário"), m_user);
    // Only column 3 stretches, so any extra width goes there and the other columns keep their
    // natural size.
    grid->setColumnStretch(3, 1);
}

void ChequePanel::showCheque(const CustodyCheque& cheque)
{
    m_number->setText(cheque.text(QStringLiteral("NUM_CHEQUE")));
    m_bank->setText(cheque.text(QStringLiteral("NOME_BANCO")));
    m_branch->setText(cheque.text(QStringLiteral("NUM_AGENCIA")));
    m_account->setText(cheque.text(QStringLiteral("NUM_CONTA")));
    // The amount is taken from the held state, the same value the operation checks on save, not
    // from the row's text.
    m_value->setText(FormatMoneyAmount(cheque.state.value));
    m_user->setText(cheque.text(QStringLiteral("NOME_USUARIO")));
}

}  // namespace kestro
