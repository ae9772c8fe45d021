#pragma once

#include <QGroupBox>

class QLineEdit;

namespace kestro {

struct CustodyCheque;

// The read-only panel " Cheque" at the top of the situation, settlement,
// expense and location windows: "Nº Cheque", "Nome Banco", "Nº Agencia",
// "Nº Conta", "Valor", "Nome Usuário" (who took the cheque in).
//   pnl_cheque: Edit_num_cheque, Edit_nome_banco, Edit_num_agencia,
//   Edit_num_conta, Edit_valor_cheque, Edit_nome_usuario
class ChequePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ChequePanel(QWidget* parent = nullptr);

    void showCheque(const CustodyCheque& cheque);

private:
    QLineEdit* m_number;
    QLineEdit* m_bank;
    QLineEdit* m_branch;
    QLineEdit* m_account;
    QLineEdit* m_value;
    QLineEdit* m_user;
};

}  // namespace kestro
