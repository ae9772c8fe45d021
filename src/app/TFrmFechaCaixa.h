#pragma once

#include "operations/CashClosing.h"
#include "reports/Report.h"

#include <QDialog>

class QPushButton;

namespace kestro {

// "Encerramento de Caixa": offered at logout and exit to the cashier who
// holds the cash period. Deletes itself when closed; run it with exec().
// Before it asks, it shows what the period took in (lb_resumo: how many
// cheques and their total), which "&Imprimir Resumo" (bt_imprimir_resumo)
// prints with the cheques listed.
class TFrmFechaCaixa : public QDialog {
    Q_OBJECT

public:
    explicit TFrmFechaCaixa(const QString& cashierName, QWidget* parent = nullptr);

    const CashPeriodSummary& summary() const { return m_summary; }
    // The printed summary: the company's name, the period, each cheque, the
    // count and the total.
    report::Report SummaryReport() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closeCash();
    void printSummary();

    CashPeriodSummary m_summary;
    QString m_companyName;
    QString m_cashierName;

    QPushButton* bt_fechar_caixa;
    QPushButton* bt_nao_fechar;
};

}  // namespace kestro
