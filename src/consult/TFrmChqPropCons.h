#pragma once

#include "data/Rows.h"

#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace kestro {

class ClientLookupEdit;
class Grid;

// "Consulta de Prorpiedades de Cheques": the cheques one client drew, chosen
// with the type-ahead client chooser, oldest first; from the list's menu, a
// cheque's histories (TFrmChqPropConsDados). Nothing is written.
class TFrmChqPropCons : public QWidget {
    Q_OBJECT
public:
    explicit TFrmChqPropCons(QWidget* parent = nullptr);

    void Search();
    void Cancel();
    void ShowProperties();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openMenu(const QPoint& position);

    ClientLookupEdit* m_client = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
    Grid* m_list = nullptr;
    Rows m_rows;
    QMenu* m_menu = nullptr;
    QAction* m_properties = nullptr;
};

}  // namespace kestro
