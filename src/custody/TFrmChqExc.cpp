/*
 * Adds an "&Excluir" button to the shared issued-cheques window; the listLoaded and listClosed
 * hooks enable and disable it. A ControlMoves watches focus between the client field and the grid,
 * and entering the client field closes the list. Excluir checks in order: a current row, the
 * grid's red mark on that row, a refusal read from the database, and the operator's confirmation.
 * It then deletes the cheque in a write transaction and reloads the list.
 */
#include "custody/TFrmChqExc.h"

#include "data/Tdtm.h"
#include "operations/ChequeChanges.h"
#include "operations/ChequeCorrection.h"
#include "ui/ClientLookupEdit.h"
#include "ui/ControlMoves.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"

#include <QPushButton>

namespace kestro {

TFrmChqExc::TFrmChqExc(QWidget* parent)
    : IssuedChequesWindow(QStringLiteral("Exclusão de Cheque"), QStringLiteral("exc_chq"), parent)
    , m_delete(MakeButton(QStringLiteral("&Excluir"), QStringLiteral("bt_excluir_exc_chq"), this))
{
    setObjectName(QStringLiteral("FrmChqExc"));
    m_delete->setEnabled(false);
    layOut({m_delete});
    connect(m_delete, &QPushButton::clicked, this, [this] { Guarded([&] { Excluir(); }); });
    // Going back to the client means another search: what is listed no
    // longer goes with what the field will hold.
    m_moves = new ControlMoves(this, {clientField(), grid()}, {}, [this](const ControlMove& move) {
        if (move.entered == clientField()) {
            closeList();
            listClosed();
        }
    });
}

// The destructor body runs before the base class deletes child widgets, so m_moves is stopped
// while the controls it watches still exist.
TFrmChqExc::~TFrmChqExc() { m_moves->stop(); }

void TFrmChqExc::listLoaded() { m_delete->setEnabled(true); }

void TFrmChqExc::listClosed() { m_delete->setEnabled(false); }

void TFrmChqExc::focusControl(QWidget* control) { m_moves->moveTo(control); }

void TFrmChqExc::Excluir()
{
    const int row = currentRow();
    // With no rows or no current row the list is closed and focus returns to the client field.
    if (rows().isEmpty() || row < 0) {
        Prompt::Information(QStringLiteral("Não Existe Cheques Para Serem Deletados!"));
        closeList();
        focusControl(clientField());
        return;
    }
    // A red row is refused from the grid's own marking, before any database read.
    if (grid()->rows()->isRed(row)) {
        Prompt::Beep();
        Prompt::Beep();
        Prompt::Warning(BlockedChequeDeletionMessage());
        focusControl(grid());
        return;
    }
    const ChequeState shown = ChequeStateAt(rows(), row);
    // The refusal is judged from the stored cheque, using the key and situation as listed here.
    const std::optional<QString> refusal = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ChequeDeletionRefusal(tx, shown.key, shown.situation); });
    if (refusal) {
        Prompt::Warning(*refusal);
        focusControl(grid());
        return;
    }
    if (!Prompt::YesNo(QStringLiteral("Deseja Realmente Apagar Este Cheque ?")))
        return;
    // Only UserError is handled here; any other exception leaves Excluir and reaches the Guarded
    // wrapper of the button handler.
    try {
        Tdtm::instance().Write([&](fb::Transaction& tx) { DeleteCheque(tx, shown); });
    } catch (const UserError& e) {
        // Refused (its situation blocks now, or it changed meanwhile): the
        // list shows the cheque as it is stored.
        Prompt::Warning(e.message());
        reloadList();
        focusControl(grid());
        return;
    }
    // After a delete the list is reloaded; focus is left where it is.
    reloadList();
}

}  // namespace kestro
