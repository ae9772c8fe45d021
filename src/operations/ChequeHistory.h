#pragma once

// The two histories of a cheque: the situations it left (HISTORICO_CHEQUE)
// and the places it left (HISTORICO_LOCAL). Rows are only ever added; the
// database gives each its key. Read by the situation and location windows
// and the properties consultation.

#include "core/ChequeKey.h"
#include "core/SituationHistory.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <QDate>

namespace kestro {

// The situations the cheque left: NOME (the situation's name), ALINEA,
// DT_ACONTECIMENTO, DT_DEPOSITO, CD_SITUACAO, by DT_ACONTECIMENTO and, for
// equal dates, in the order they were written.
Rows ReadSituationHistory(fb::Transaction& tx, const ChequeKey& key);

// The places the cheque left: NOME_LOCAL, D_LOCALIDADE, CD_LOCAL, by
// D_LOCALIDADE and, for equal dates, in the order they were written.
Rows ReadLocationHistory(fb::Transaction& tx, const ChequeKey& key);

// Adds the row of a situation the cheque left; returns its key.
int AddSituationHistory(fb::Transaction& tx, const ChequeKey& key, const HistoryRow& row);

// Adds the row of the place the cheque left on `movedOn`; returns its key.
int AddLocationHistory(fb::Transaction& tx, const ChequeKey& key, int previousLocation, const QDate& movedOn);

// Whether the cheque was ever in `situation` before its present one.
bool HistoryHoldsSituation(fb::Transaction& tx, const ChequeKey& key, int situation);

}  // namespace kestro
