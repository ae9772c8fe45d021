#pragma once

#include "operations/ChequeEntry.h"
#include "ui/GridColumn.h"

#include <QWidget>

class QLabel;

namespace kestro {

class Grid;

// One page of the entry's notebook: a client's cheques as drawer (upper
// list) and as bearer of cheques others drew (lower list), with the hidden
// "Cliente Bloqueado !!!" label. Rows whose situation blocks are red.
class ClientListPage : public QWidget {
    Q_OBJECT
public:
    // `suffix` names the controls: grid_fil_emi_DE_<suffix>,
    // grid_fil_por_DE_<suffix> and lb_bloqueado_<suffix>.
    ClientListPage(const QString& suffix, QWidget* parent = nullptr);

    void showLists(const ClientCheques& lists);
    void clear();
    bool isEmpty() const;
    void setBlockedLabelShown(bool shown);

    Grid* asDrawer() const { return m_asDrawer; }
    Grid* asBearer() const { return m_asBearer; }

private:
    Grid* m_asDrawer;
    Grid* m_asBearer;
    QLabel* m_blocked;
};

// The nine columns of a list of a client's cheques (the ninth, RESULTA, hidden).
QList<GridColumn> ClientChequeColumns();

}  // namespace kestro
