#pragma once

#include "core/Settlement.h"
#include "core/Situations.h"
#include "lifecycle/CustodyCheque.h"
#include "operations/ChequeSettlement.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kestro {

class ChequePanel;
class ControlMoves;
class CustodyHost;
class DateEdit;
class Grid;

// "Quitação de Cheques": a payment for the host's cheque, by the client (a
// first payment with the items charged and the interest, or an instalment
// on what is left) or by an employee. Every amount is exact to the cent:
// the total shown is the amount due, and paying it settles the cheque. The
// payment, the history row and the cheque's columns are written in one
// transaction (SettleCheque); then the host decides what follows.
//   pnl_cheque, pgc_quitacao: ts_quitacao, ts_consulta
//   grp_opcoes: cmb_tipo_quitacao
//   grp_primeiro_pagamento: cb_valor, Edit_valor, cb_valor_atual, Edit_valor_atual, cb_despesas,
//     Edit_despesas, Edit_subtotal, Edit_juros, lb_total_geral, Edit_data_primeiro, Edit_total_primeiro
//   grp_parcela: Edit_restante, Edit_valor_pago, Edit_total_parcela, Edit_data_parcela
//   grp_funcionario: cmb_funcionario, Edit_total_funcionario, Edit_data_funcionario
//   ts_consulta: lb_falta, grid_pagamentos
//   bt_salvar, bt_cancelar
class TFrmChqQuitDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqQuitDados(CustodyHost& host, QWidget* parent = nullptr);

    static const QString kByClient;  // "PG PELO CLIENTE"
    static const QString kByEmployee;  // "PG PELO FUNCIONÁRIO"

    // Choosing "Tipo de Quitação" as the operator does.
    void ChooseType(const QString& type);
    void Save();

protected:
    // The desk whose refusal sets apply.
    virtual CustodyDesk desk() const { return CustodyDesk::Properties; }
    // Whether "Tipo de Quitação" loses its choice when the cheque cannot be
    // settled here.
    virtual bool refusalClearsChoice() const { return true; }

private:
    enum class Shown { None, FirstPayment, Instalment, Employee };

    void build();
    QGroupBox* buildFirstPayment();
    QGroupBox* buildInstalment();
    QGroupBox* buildEmployee();
    void load();
    void typeListEntered();
    void itemTicked(QCheckBox* box, bool ticked);
    void recompute();
    SettlementItems tickedItems(const InterestRate& rate) const;
    Money currentValueShown() const;
    bool fieldsFilled() const;
    DateEdit* shownDate() const;
    QLineEdit* shownTotal() const;

    CustodyHost& m_host;
    ChequeKey m_key;
    CustodyCheque m_cheque;
    PaymentRecord m_payments;
    // VALOR_ATUAL as the litres price it today, kept until the payment is
    // saved with it; nothing when it cannot be priced.
    std::optional<Money> m_currentValue;
    Money m_due;  // the amount due of the group shown
    Shown m_shown = Shown::None;

    ChequePanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_type = nullptr;
    QGroupBox* m_firstGroup = nullptr;
    QCheckBox* m_tickValue = nullptr;
    QCheckBox* m_tickCurrent = nullptr;
    QCheckBox* m_tickExpenses = nullptr;
    QLineEdit* m_value = nullptr;
    QLineEdit* m_current = nullptr;
    QLineEdit* m_expenses = nullptr;
    QLineEdit* m_subtotal = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_totalText = nullptr;
    DateEdit* m_firstDate = nullptr;
    QLineEdit* m_firstTotal = nullptr;
    QGroupBox* m_instalmentGroup = nullptr;
    QLineEdit* m_owed = nullptr;
    QLineEdit* m_paid = nullptr;
    QLineEdit* m_instalmentTotal = nullptr;
    DateEdit* m_instalmentDate = nullptr;
    QGroupBox* m_employeeGroup = nullptr;
    QComboBox* m_employee = nullptr;
    QLineEdit* m_employeeTotal = nullptr;
    DateEdit* m_employeeDate = nullptr;
    QLabel* m_owedText = nullptr;
    Grid* m_paymentGrid = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
