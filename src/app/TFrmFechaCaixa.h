#pragma once

#include <QDialog>

class QPushButton;

namespace kestro {

// "Encerramento de Caixa": offered at logout and exit to the cashier who
// holds the cash period. Deletes itself when closed; run it with exec().
class TFrmFechaCaixa : public QDialog {
    Q_OBJECT

public:
    explicit TFrmFechaCaixa(const QString& cashierName, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeCash();

    QPushButton* bt_fechar_caixa;
    QPushButton* bt_nao_fechar;
};

}  // namespace kestro
