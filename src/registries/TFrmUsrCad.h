#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestro {

// "Cadastro de Usuario": registers users; the password is stored as its hash.
//   Edit_nome_usr_cad, Edit_login_usr_cad, Edit_senha_usr_cad ("*"),
//   cmb_nivel_usr_cad ("CX", "GR", "US"),
//   bt_salvar_usr_cad (once a level is chosen), bt_novo_usr_cad, bt_cancelar_usr_cad
class TFrmUsrCad : public QWidget {
    Q_OBJECT
public:
    explicit TFrmUsrCad(QWidget* parent = nullptr);

    void Salvar();
    void Novo();
    void Cancelar();

protected:
    bool event(QEvent* event) override;

private:
    void startNewRow();
    void showInputs(bool editable);

    QLineEdit* m_name;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QComboBox* m_level;
    QPushButton* m_save;
    QPushButton* m_new;
    QPushButton* m_cancel;
    bool m_inserting = false;
};

}  // namespace kestro
