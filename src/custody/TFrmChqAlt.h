#pragma once

#include "data/Rows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestro {

class DateEdit;
class MaskedLineEdit;

// "Alteração de cheques": the entry data of one cheque of the correction
// window's list, corrected and saved in one transaction by "&Salvar"
// (bt_salvar_alt), which closes the dialog; "&Cancelar" (bt_cancelar_alt) or
// Escape leave the cheque as it is. TIPO is worked out from the dates on
// saving, whatever was picked. A refused save keeps everything typed; a
// cheque another station changed meanwhile is shown again as it is stored.
//
//   Edit_nchq_alt, Edit_nbco_alt        "Nº Cheque", "Nome Banco" (read-only)
//   Edit_conta_alt, Edit_agencia_alt, Edit_valor_alt
//   dt_recebimento_alt, dt_vencimento_alt, dt_deposito_alt
//   cmb_usuario_alt, Edit_obs_alt, cmb_tipo_alt, Edit_litros_alt, Edit_placa_alt
class TFrmChqAlt : public QDialog {
    Q_OBJECT
public:
    // `cheque`: the cheque's row as the list shows it (the fields of
    // ListChequesIssuedBy).
    TFrmChqAlt(const Rows& cheque, QWidget* parent = nullptr);

    void Salvar();

private:
    void buildControls();
    void fill();

    Rows m_cheque;

    QLineEdit* m_number = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_branch = nullptr;
    QLineEdit* m_value = nullptr;
    DateEdit* m_received = nullptr;
    DateEdit* m_due = nullptr;
    DateEdit* m_deposit = nullptr;
    QComboBox* m_user = nullptr;
    QLineEdit* m_remark = nullptr;
    QComboBox* m_term = nullptr;
    QLineEdit* m_litres = nullptr;
    MaskedLineEdit* m_plate = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kestro
