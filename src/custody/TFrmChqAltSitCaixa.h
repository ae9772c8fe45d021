#pragma once

#include "core/CashierMarks.h"
#include "custody/CashierGrid.h"
#include "data/Rows.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QPushButton;

namespace kestro {

class Session;

// "Alteração de Situação de Cheques" (heading "Manutenção de Cheques"): the
// cheques the logged-in user took in yesterday and today. The operator
// corrects their entry data in place (each correction saved and committed as
// the cell is left), and from the grid's pop-up menu marks a cheque paid at
// the cashier or exchanged, or undoes either mark.
//
//   lb_usuario_alt_caixa    "Ultimos Cheques Inseridos Pelo Usuário: " + user
//   grid_alt_caixa          the cheques, by value
//   lb_total_alt_caixa, lb_quant_alt_caixa   "Total", "Quantidade"
//   cbox_incluir_alt_caixa  "Incluir Cheques Pagos e Trocados"
//   bt_atualizar_alt_caixa  "Atualizar"
//   PopupMenu_alt_caixa     mi_pagar_caixa, mi_trocar_caixa, mi_desfazer_pagamento_caixa,
//                           mi_desfazer_troca_caixa
class TFrmChqAltSitCaixa : public QWidget {
    Q_OBJECT
public:
    explicit TFrmChqAltSitCaixa(const Session& session, QWidget* parent = nullptr);

    void Atualizar();
    // The pop-up menu's commands on the current row.
    void Mark(CashierMark mark);
    // Shows the pop-up menu at `position` of the grid's viewport, its items
    // enabled for the current row.
    void ShowPopupMenu(const QPoint& position);

    QMenu* popupMenu() const { return m_menu; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void load(bool includePaidAndExchanged);
    void reload() { load(m_extended); }
    void showTotals();
    void enableMenu();
    void subWindowActivated(QMdiSubWindow* window);
    bool saveCell(const QModelIndex& cell, const CellInput& input);
    void refreshRow(int row, const Rows& now);
    void retryEdit();

    const Session& m_session;
    Rows m_rows;
    bool m_extended = false;

    QLabel* m_user = nullptr;
    CashierGrid* m_grid = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_count = nullptr;
    QCheckBox* m_includePaid = nullptr;
    QPushButton* m_refresh = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_pay = nullptr;
    QAction* m_exchange = nullptr;
    QAction* m_undoPayment = nullptr;
    QAction* m_undoExchange = nullptr;

    // A refused edit, put back in its cell once its message has been shown.
    struct Retry {
        QPersistentModelIndex cell;
        CellInput input;
        QString message;
        bool asError = false;
    };
    std::optional<Retry> m_retry;
    bool m_reloadAfterMessage = false;
    QPointer<QMdiSubWindow> m_lastActive;
    bool m_shownOnce = false;
};

}  // namespace kestro
