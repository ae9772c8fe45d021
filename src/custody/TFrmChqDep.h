#pragma once

#include "data/Rows.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kestro {

class TFrmChqImp;

class DateEdit;
class Grid;
class TickColumn;
struct DeskWriteResult;

// "Cheques a Depositar": the daily deposit desk. It lists the cheques in
// portfolio due between two dates, every one ticked; the operator unticks
// those that stay, and "&Baixar" writes the ticked ones off as deposited. The
// lower list holds the returned cheques of alínea 11 waiting to go to the
// bank again; "&Baixar Devolvidos" gives the ticked ones today's deposit.
//
// The ticks stay in the window until a write-off: a cheque is never marked
// in the database for a deposit the operator has not confirmed.
//
//   dt_inicial_dep, dt_final_dep     "Data Inicial", "Data Final"
//   bt_buscar_dep, bt_hoje_dep       "&Buscar", "&Hoje"
//   bt_baixar_dep                    "&Baixar"
//   bt_cancelar_dep                  "&Cancelar" (Escape)
//   bt_baixar_devol_dep              "&Baixar Devolvidos"
//   grid_dep, grid_devol_dep         the two lists, tick box first
//   lb_quant_dep, lb_total_dep       "Quantidade", "Total a Depositar"
//   lb_quant_devol_dep, lb_total_devol_dep   "Quantidade", "Total Devolvido"
//   bt_imprimir_dep                  "  Imprimir"
class TFrmChqDep : public QWidget {
    Q_OBJECT
public:
    explicit TFrmChqDep(QWidget* parent = nullptr);

    void Buscar();
    // The dates of yesterday and today, listed (also the main window's
    // " Lista Cheques a Depositar Hoje").
    Q_INVOKABLE void Hoje();
    void Baixar();
    void BaixarDevolvidos();
    void Cancelar();
    void Imprimir();
    // The cheque list report of the deposit list as "  Imprimir" previews it.
    TFrmChqImp DepositReport() const;

protected:
private:
    void buildControls();
    bool datesTyped();
    void listChequesToDeposit(const QDate& from, const QDate& to);
    void reloadChequesToDeposit();
    void loadReturned();
    void showDepositTotals();
    void showReturnedTotals();
    void clearDepositList();
    void reportSkipped(const DeskWriteResult& result);

    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_today = nullptr;
    QPushButton* m_writeOff = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_redeposit = nullptr;
    QPushButton* m_print = nullptr;
    Grid* m_depositGrid = nullptr;
    Grid* m_returnedGrid = nullptr;
    TickColumn* m_depositTicks = nullptr;
    TickColumn* m_returnedTicks = nullptr;
    QLabel* m_depositCount = nullptr;
    QLabel* m_depositTotal = nullptr;
    QLabel* m_returnedCount = nullptr;
    QLabel* m_returnedTotal = nullptr;

    // What each list shows, as read (the grids show the same rows in the
    // same order), and the dates the deposit list was read for.
    Rows m_deposit;
    Rows m_returned;
    QDate m_listedFrom;
    QDate m_listedTo;
};

}  // namespace kestro
