#pragma once

#include <QWidget>

class QPushButton;

namespace kestro {

class ClientLookupEdit;
class Grid;

// "Exclusão de Clientes": the operator finds a client ("&Buscar"), sees its
// row and deletes it ("&Excluir", after a confirmation) with its details and
// references. A client that cheques in custody or in the archive, or the
// log of consultations, still name is not deleted: the window says why. A
// child window of the main window.
//
// Controls: cmb_buscar, bt_buscar, grid_cliente, bt_excluir, bt_cancelar.
class TFrmCliExc : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCliExc(QWidget* parent = nullptr);

    void Search();
    void Delete();
    void Cancel();

private:
    void closeClient();

    ClientLookupEdit* m_lookup;
    QPushButton* m_searchButton;
    Grid* m_grid;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    int m_client = 0;
};

}  // namespace kestro
