#pragma once

// Everything recorded about one cheque, for the properties consultation:
// its situations and locations until each date, its expenses and its
// settlement payments, matched on the four key columns (the history of an
// archived cheque is kept too), and what it now carries as expenses and as
// still owed.

#include "core/ChequeKey.h"
#include "core/Money.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <optional>

namespace kestro {

struct ChequeHistories {
    Rows situations;  // ReadSituationHistory: NOME, ALINEA, DT_ACONTECIMENTO, DT_DEPOSITO, CD_SITUACAO
    Rows locations;  // ReadLocationHistory: NOME_LOCAL, D_LOCALIDADE, CD_LOCAL
    Rows expenses;  // ReadExpenses: CD_DESPESA, DESCRICAO, VALOR, D_DESPESA
    Rows payments;  // ReadPayments: DT_PAGAMENTO, VALOR, CD_USUARIO, CD_QUITACAO
    std::optional<Money> totalExpenses;  // CHEQUE.TOTAL_DESPESA; nothing when NULL or the cheque is gone
    std::optional<Money> stillOwed;  // CHEQUE.FALTA, likewise
};

ChequeHistories ReadChequeHistories(fb::Transaction& tx, const ChequeKey& key);

}  // namespace kestro
