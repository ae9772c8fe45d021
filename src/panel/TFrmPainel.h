#pragma once

#include "operations/ChequeFilter.h"
#include "operations/CustodyPanel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace kestro {

class Grid;

// "Painel": the custody at a glance, for the manager and the users. Four
// charts, each with its figures beside it, all read in one snapshot: the
// cheques by situation, those to deposit in each of the next seven days,
// the returns of the last twelve months against the month's deposits, and
// the ten drawers who owe most. Clicking a slice or a bar opens the cheque
// locator (TFrmChqBus) on the cheques behind it.
//   chart_situacoes + grid_situacoes, chart_vencimentos + grid_vencimentos,
//   chart_devolucoes + grid_devolucoes, chart_devedores + grid_devedores,
//   lb_lido_em, bt_atualizar "&Atualizar", bt_fechar "&Fechar"
class TFrmPainel : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPainel(QWidget* parent = nullptr);

    // Reads the figures again and redraws the charts.
    void Refresh();
    const CustodyPanelFigures& figures() const { return m_figures; }

    // What a click on a chart opens, by the chart's objectName and the
    // index of the slice or bar: the locator with this filter.
    std::function<void(ChequeFilter&)> FilterFor(const QString& chart, int index) const;

private:
    void showFigures();
    void consult(const QString& chart, int index);
    // The name the figures read for a situation, for the filter's words.
    QString situationName(int situation, const QString& otherwise) const;

    CustodyPanelFigures m_figures;
    QWidget* m_charts[4] = {};
    Grid* m_grids[4] = {};
    QLabel* m_readAt = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace kestro
