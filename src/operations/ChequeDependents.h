#pragma once

// The rows that belong to a cheque: its situation history (HISTORICO_CHEQUE),
// location history (HISTORICO_LOCAL), expenses (DESPESA) and payments
// (QUITACAO). They name the cheque by its four key columns and have no
// foreign key to CHEQUE, so that an archived cheque keeps them; the database
// therefore cannot keep them with their cheque, and every operation that
// changes or removes a cheque's key does it here, in its own transaction.

#include "core/ChequeKey.h"
#include "data/Firebird.h"

namespace kestro {

// A cheque whose key changed takes its rows along; left behind they would
// belong to whatever cheque is later entered with the old key.
void MoveChequeDependents(fb::Transaction& tx, const ChequeKey& from, const ChequeKey& to);

// A cheque deleted on purpose takes its rows along, payments included
// (DeleteCheque first keeps every one of them in the audit trail).
void DeleteChequeDependents(fb::Transaction& tx, const ChequeKey& key);

// Both refuse (UserError, naming why, nothing changed) a key that an
// archived cheque (CHEQUE_PAGO) also has: its rows are under that key too.

// Whether the cheque has payments (QUITACAO rows): the station's record of
// the money it received for it.
bool ChequeHasPayments(fb::Transaction& tx, const ChequeKey& key);

// Whether a cheque with this key is in custody (CHEQUE) or among the archived
// ones (CHEQUE_PAGO), as this transaction sees them.
bool ChequeKeyTaken(fb::Transaction& tx, const ChequeKey& key);

}  // namespace kestro
