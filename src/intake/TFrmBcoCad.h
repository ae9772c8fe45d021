#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

class ChequeDataHost;

// "CADASTRAMENTO DE BANCOS": registers the bank number the cheque carries,
// which BANCO does not know yet, without leaving the entry. The cheque keeps
// everything typed either way: saved, the entry goes on; left in any other
// way, the host goes back to the bank number (BankRegistrationLeft).
class TFrmBcoCad : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBcoCad(ChequeDataHost& host, QWidget* parent = nullptr);

    void Save();
    void done(int result) override;

private:
    ChequeDataHost& m_host;
    int m_bank;
    QLineEdit* m_number;
    QLineEdit* m_name;
    QPushButton* m_save;
    QPushButton* m_cancel;
    bool m_saved = false;
};

}  // namespace kestro
