#pragma once

// The list of the cheques a client issued, as the properties window, the
// correction and deletion windows and the properties consultation show it:
// every CHEQUE column, with the names a person reads joined in (never looked
// up from whole tables held open), so one indexed query per search.
//
// Fields: every column of CHEQUE, then NOME_BANCO, NOME_SITUACAO, RESULTA,
// NOME_LOCAL, NOME_USUARIO, NOME_EMITENTE, NOME_PORTADOR. A name whose row is
// missing is NULL. Ordered by D_RECEBIMENTO, then by the key, so equal dates
// keep one order.

#include "core/ChequeKey.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <QDate>

namespace kestro {

// The cheques `clientCode` drew (CD_CLIENTE_EMITENTE), received on or after
// `receivedFrom` when it is a valid date.
Rows ListChequesIssuedBy(fb::Transaction& tx, int clientCode, const QDate& receivedFrom = {});

// One cheque with the same fields, to show it as it now is after a change;
// empty when the cheque is no longer in CHEQUE.
Rows ReadIssuedCheque(fb::Transaction& tx, const ChequeKey& key);

// The key of `row` of rows read with the fields above.
ChequeKey ChequeKeyAt(const Rows& rows, int row);

}  // namespace kestro
