#pragma once

#include "consult/GeneralReport.h"
#include "operations/ChequeFilter.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace kestro {

class ChequeFilterPanel;
class Grid;

// "Relatórios de Cheques": the general cheque search. The operator builds a
// filter with the panel's buttons and sees the matching cheques twice over:
// "Cheques como Emitente" (the drawer list) and, when the filter names a
// client by CPF/CNPJ, "Cheques como Portador" (the cheques that client bore
// for another drawer), each with its count and total. The lists are read a
// page at a time as they scroll; count and total come from one aggregate
// query each. "Imprimir" prints both lists whole (TFrmChqImpgeral).
class TFrmChqLoc : public QWidget {
    Q_OBJECT
public:
    explicit TFrmChqLoc(QWidget* parent = nullptr);
    ~TFrmChqLoc() override;

    void Print();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool runQuery(const ChequeFilter& filter);
    void clearLists();

    ChequeFilterPanel* m_panel;
    Grid* m_drawerList = nullptr;
    Grid* m_bearerList = nullptr;
    QLabel* m_drawerCount = nullptr;
    QLabel* m_drawerTotal = nullptr;
    QLabel* m_bearerCount = nullptr;
    QLabel* m_bearerTotal = nullptr;
    QPushButton* m_print = nullptr;

    // The conditions of the lists on screen, and their row counts.
    SqlCondition m_drawerCondition;
    SqlCondition m_bearerCondition;
    qint64 m_drawerRows = 0;
    qint64 m_bearerRows = 0;
    bool m_bearerQueried = false;
    QString m_listsDescription;  // the filter the lists were queried with
};

}  // namespace kestro
