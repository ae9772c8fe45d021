#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

// "Cadastramento de Bancos": registers banks one after the other; the window
// stays open for the next one.
//   Edit_num_bco   "Número", plain
//   Edit_nome_bco  "Nome", upper case
//   bt_salvar_bco "&Salvar", bt_cancelar_bco "&Cancelar" (Escape)
class TFrmBcoCad1 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBcoCad1(QWidget* parent = nullptr);

    void Salvar();
    void Cancelar();

private:
    void checkNumberLeft();
    void startNewRow();

    QLineEdit* m_number;
    QLineEdit* m_name;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

}  // namespace kestro
