#pragma once

#include "core/ChequeKey.h"
#include "custody/IssuedChequesWindow.h"
#include "data/Rows.h"
#include "lifecycle/CustodyHost.h"

class QAction;
class QMenu;

namespace kestro {

class DateEdit;
class Session;
class StatusLine;

// "Alteração de Situação de Cheques": the hub of the cheques in custody.
// The operator picks a client with the type-ahead lookup (optionally a
// first receipt date), the window lists the cheques that client drew (red
// where the situation blocks), and the list's pop-up menu opens the
// situation change, the location change, the expenses, the settlement and
// the advanced situation change of the chosen cheque; the buttons under the
// list run the first four, enabled as the menu's items are. After each, the
// row shows the cheque as it now is, and a change saved by a window that
// closes on saving is told in the status line. A child window of the main
// window.
//   Edit_busca_cliente (ClientLookupEdit), dt_recbto_inicial, bt_buscar, bt_cancelar,
//   grid_cheques with the pop-up menu_cheques: mi_alterar_situacao, mi_alterar_local,
//   mi_despesas, mi_quitar, mi_separador1, mi_alterar_situacao_avancado, mi_separador2
//   under the list: lb_status_chqneg (StatusLine), bt_alterar_situacao, bt_alterar_local,
//   bt_despesas, bt_quitar
class TFrmChqneg : public IssuedChequesWindow, public CustodyHost {
    Q_OBJECT
public:
    explicit TFrmChqneg(const Session& session, QWidget* parent = nullptr);

    // The pop-up commands, on the list's current row.
    void ChangeSituation();
    void ChangeLocation();
    void Expenses();
    void Settle();
    void ChangeSituationAdvanced();

    // The pop-up menu as it opens on the list (its commands enabled while
    // the list is open).
    QMenu* chequeMenu() const { return m_menu; }

    // CustodyHost
    ChequeKey CustodyCheque() const override { return m_selected; }
    const Session& CustodySession() const override { return m_session; }
    void CustodyChequeChanged(const ChequeKey& key, const Rows& now) override;
    void ChequeSettled(const ChequeKey& key, int situation, BlockingEffect effect) override;

protected:
    void showEvent(QShowEvent* event) override;
    // IssuedChequesWindow
    void listLoaded() override;
    void listClosed() override;
    void tellClientNotFound() override;
    std::optional<QDate> receivedFrom() override;

private:
    void build();
    // The one rule of the commands, in the menu and on the buttons alike:
    // usable while the list shows cheques.
    void enableCommands();
    // Stores the current row's key as the selected cheque; false without one.
    bool selectCheque();
    // Runs `command` on the selected cheque, then shows it as it now is.
    // The command's result: QDialog::Accepted when its window saved and
    // closed.
    template <class Command> int onSelected(Command&& command);
    // The status line's word on the selected cheque as its row now shows
    // it: `done`, with "%1" standing for the row's `field`.
    void tellSaved(const QString& done, const QString& field);
    // Shows the cheque's row as `now` has it, or lists the client's cheques
    // again when it is gone.
    void showCheque(const ChequeKey& key, const Rows& now);

    const Session& m_session;
    ChequeKey m_selected;
    bool m_shownOnce = false;
    // The window a command ran told of the cheque as it now is: no need to
    // read it again once the command is over.
    bool m_chequeShown = false;

    DateEdit* m_from = nullptr;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_commands;
    StatusLine* m_status = nullptr;
};

}  // namespace kestro
