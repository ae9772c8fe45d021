#pragma once

// What the old-style entry (TFrmChqIncANTIGO) does to the database: a cheque
// taken in earlier is stored straight into the situation it has reached (no
// history row, no consultation), and its drawer and bearer are blocked when
// the operator asks for it. Cheque and blockings are one transaction: a
// cheque the database refuses (it is already stored, or archived) leaves no
// client blocked.
//
// CheckOldStyleCheque(cheque)
//     Throws UserError with the operator's message when the cheque is not
//     one the old-style entry may store: a situation it does not offer, no
//     situation date, no location, the alínea or the deposit date the
//     situation needs (MissingForSituation), or anything CheckNewCheque
//     refuses.
// SaveOldStyleCheque(tx, cheque, blockDrawer, blockBearer)
//     CheckOldStyleCheque, inserts the cheque (SaveCheque), then blocks the
//     clients asked for (BlockClientsKeepingPending: SITUACAO_CLIENTE "B",
//     PENDENCIA as it is).

#include "data/Firebird.h"
#include "operations/ChequeEntry.h"

namespace kestro {

// The messages of the two things a situation needs typed.
inline const QString kTypeTheAlinea = QStringLiteral("Digite A Alinea do Cheque");
inline const QString kTypeTheDepositDate = QStringLiteral("Digite A Data de Deposito do Cheque");

void CheckOldStyleCheque(const NewCheque& cheque);
void SaveOldStyleCheque(fb::Transaction& tx, const NewCheque& cheque, bool blockDrawer, bool blockBearer);

}  // namespace kestro
