#pragma once

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestro {

// "Alteracao de Usuarios": finds a user by the exact full name and alters
// name, login, level and, when one is typed, the password. The password
// field always starts empty: left empty, the stored hash stays.
//   Edit_busca_usr_alt, bt_buscar_usr_alt,
//   Edit_nome_usr_alt, Edit_login_usr_alt, Edit_senha_usr_alt ("*"),
//   cmb_nivel_usr_alt ("US", "CX", "GR"),
//   bt_salvar_usr_alt (once a user is found), bt_cancelar_usr_alt
class TFrmUsrAlt : public QWidget {
    Q_OBJECT
public:
    explicit TFrmUsrAlt(QWidget* parent = nullptr);

    void Buscar();
    void Salvar();
    void Cancelar();

protected:
    bool event(QEvent* event) override;

private:
    void closeTable();

    QLineEdit* m_search;
    QPushButton* m_find;
    QLineEdit* m_name;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QComboBox* m_level;
    QPushButton* m_save;
    QPushButton* m_cancel;
    std::optional<int> m_found;  // CD_USUARIO of the user on show
};

}  // namespace kestro
