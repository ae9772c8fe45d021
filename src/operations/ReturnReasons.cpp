/*
 * Reads every return reason, its code trimmed of padding and its description, ordered by code, in
 * the caller's transaction.
 */
#include "operations/ReturnReasons.h"

namespace kestro {

QList<ReturnReason> ReadReturnReasons(fb::Transaction& tx)
{
    fb::Query q(tx, "select trim(ALINEA) as ALINEA, DESCRICAO from MOTIVO_DEVOLUCAO order by ALINEA");
    q.execute();
    QList<ReturnReason> reasons;
    while (q.next())
        reasons.append({q.text("ALINEA"), q.text("DESCRICAO")});
    return reasons;
}

}  // namespace kestro
