#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestro {

class Grid;
class Session;

// "Preço do Diesel": the manager records the price per litre the entry
// divides a cheque's value by, where no pump program writes it. Each price
// is a new row, never a change of an old one, so the list below is its
// history, newest first. The session takes the new price at once.
//   lb_preco_atual, Edit_preco (the new price as typed, "6,459"),
//   bt_registrar "&Registrar", bt_fechar "&Fechar", grid_historico
class TFrmPrecoDiesel : public QDialog {
    Q_OBJECT
public:
    TFrmPrecoDiesel(Session& session, QWidget* parent = nullptr);

    void Register();

private:
    void load();

    Session& m_session;
    QLabel* m_current = nullptr;
    QLineEdit* m_price = nullptr;
    QPushButton* m_register = nullptr;
    QPushButton* m_close = nullptr;
    Grid* m_history = nullptr;
};

}  // namespace kestro
