#pragma once

#include "custody/IssuedChequesWindow.h"

class QPushButton;

namespace kestro {

class ControlMoves;

// "Exclusão de Cheque": a client's issued cheques, one of which is deleted
// with "&Excluir" (bt_excluir_exc_chq) after a question, together with its
// history, location history, expenses and payments. A cheque whose situation
// blocks its clients is not deleted. Going back to the client field closes
// the list. Controls: Edit_cpf_exc_chq, bt_buscar_exc_chq, bt_cancelar_exc_chq,
// grid_exc_chq.
class TFrmChqExc : public IssuedChequesWindow {
    Q_OBJECT
public:
    explicit TFrmChqExc(QWidget* parent = nullptr);
    ~TFrmChqExc() override;

    void Excluir();

protected:
    void listLoaded() override;
    void listClosed() override;
    void focusControl(QWidget* control) override;

private:
    QPushButton* m_delete;
    ControlMoves* m_moves;
};

}  // namespace kestro
