#pragma once

#include <QDialog>

class QTabWidget;

namespace kestro {

// "Débito de Clientes Por Situação": what one client owes, drawer or
// bearer: a tab per situation with its cheques and total, and four totals
// below (to deposit, returned, protested, expenses). Everything is read when
// the window is made, so it shows the database as it was then.
class TFrmClienteDeve : public QDialog {
    Q_OBJECT
public:
    TFrmClienteDeve(int clientCode, const QString& clientName, QWidget* parent = nullptr);
};

}  // namespace kestro
