#pragma once

#include "custody/IssuedChequesWindow.h"

class QAction;
class QMenu;

namespace kestro {

// "Alteração de Cheque": a client's issued cheques; the grid's pop-up menu
// (PopupMenu_alt_chq) item "Alterar Dados do Cheque" (mi_alterar_dados_chq),
// enabled while the list is open, corrects the current one in TFrmChqAlt.
// The list itself is read-only. Controls: Edit_cpf_alt_chq, bt_buscar_alt_chq,
// bt_cancelar_alt_chq, grid_alt_chq.
class TFrmChqAlteracao : public IssuedChequesWindow {
    Q_OBJECT
public:
    explicit TFrmChqAlteracao(QWidget* parent = nullptr);

    // The correction dialog for the current cheque.
    void AlterarDados();
    void ShowPopupMenu(const QPoint& position);
    QMenu* popupMenu() const { return m_menu; }

private:
    QMenu* m_menu;
    QAction* m_correct;
};

}  // namespace kestro
