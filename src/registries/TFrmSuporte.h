#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

// "Suporte Telvarion TI": only the support user (login "ZELADOR", level "GR")
// passes, on to the registry named by `target` ("SITUAÇÃO": TFrmSitCad).
//   Edit_login_sup, Edit_senha_sup ("*"), bt_entrar_sup "&Entrar", bt_cancelar_sup "&Cancelar"
class TFrmSuporte : public QDialog {
    Q_OBJECT
public:
    TFrmSuporte(QWidget* parent, const QString& target);

    const QString& target() const { return m_target; }

    void Entrar();
    void Cancelar();

protected:
    bool event(QEvent* event) override;

private:
    QString m_target;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QPushButton* m_enter;
    QPushButton* m_cancel;
};

}  // namespace kestro
