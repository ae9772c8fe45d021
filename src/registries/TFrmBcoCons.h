#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kestro {

class Grid;

// "Consultas de Bancos": the banks of one name.
//   cmb_nome_bco_cons   "Nome do Banco", the registered names (read once)
//   bt_buscar_bco_cons  "&Buscar", the default button
//   grid_bco_cons       "Nº Banco", "Nome Banco"
class TFrmBcoCons : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBcoCons(QWidget* parent = nullptr);

    void Buscar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillNames();

    QComboBox* m_name;
    QPushButton* m_search;
    Grid* m_grid;
};

}  // namespace kestro
