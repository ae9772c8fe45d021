#pragma once

#include "core/ChequeKey.h"
#include "data/Firebird.h"

#include <QString>

namespace kestro {

// The condition that picks one cheque (or the rows of one cheque in a table
// keyed like CHEQUE) by its key, on the columns of `alias` ("H" gives
// "H.CD_CLIENTE_EMITENTE = :e and ..."; empty, unqualified), with the
// parameters :e, :p, :n and :b that BindChequeKey binds.
QString ChequeKeyCondition(const QString& alias = {});
fb::Query& BindChequeKey(fb::Query& q, const ChequeKey& key);

}  // namespace kestro
