#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestro {

class ChequeDataHost;

// "Passe  o Cheque": waits for the cheque reader to type the cheque's 30
// character line and fills bank, branch, cheque number and account from it
// at the 30th character. "&Cancelar" (Enter and Escape too) gives up, for
// typing the data by hand.
class TFrmChqPasse : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqPasse(ChequeDataHost& host, QWidget* parent = nullptr);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lineChanged(const QString& line);

    ChequeDataHost& m_host;
    QLineEdit* m_line;
    QPushButton* m_cancel;
};

}  // namespace kestro
