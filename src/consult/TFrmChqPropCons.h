#pragma once

#include "custody/IssuedChequesWindow.h"

class QAction;
class QMenu;

namespace kestro {

// "Consulta de Prorpiedades de Cheques": the cheques one client drew, chosen
// with the type-ahead client chooser, oldest first; from the list's menu, a
// cheque's histories (TFrmChqPropConsDados). Nothing is written.
class TFrmChqPropCons : public IssuedChequesWindow {
    Q_OBJECT
public:
    explicit TFrmChqPropCons(QWidget* parent = nullptr);

    void ShowProperties();

protected:
    void closeEvent(QCloseEvent* event) override;
    void tellClientNotFound() override;

private:
    void openMenu(const QPoint& position);

    QMenu* m_menu = nullptr;
    QAction* m_properties = nullptr;
};

}  // namespace kestro
