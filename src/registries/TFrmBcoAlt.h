#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestro {

// "Alteração de Bancos": renames a bank; its number cannot change.
//   cmb_num_bco_alt    "Número", the registered numbers (read once)
//   Edit_nome_bco_alt  "Nome", upper case
//   bt_salvar_bco_alt "&Salvar", bt_cancelar_bco_alt "Cancelar" (Escape)
class TFrmBcoAlt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBcoAlt(QWidget* parent = nullptr);

    void Salvar();
    void Cancelar();

private:
    void numberEntered();
    void numberLeft();
    void clearSelection();

    QComboBox* m_number;
    QLineEdit* m_name;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

}  // namespace kestro
