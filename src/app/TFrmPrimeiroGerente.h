#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

// Shown instead of the login while the database has no user at all: creates
// the first manager, who then registers everyone else. There is no built-in
// account. Accepted once the manager is stored.
class TFrmPrimeiroGerente : public QDialog {
    Q_OBJECT

public:
    explicit TFrmPrimeiroGerente(QWidget* parent = nullptr);

    void save();

private:
    QLineEdit* m_name;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
};

}  // namespace kestro
