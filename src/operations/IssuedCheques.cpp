/*
 * Builds the issued-cheque queries from one shared select and one shared order.
 * ListChequesIssuedBy filters by drawer, and by receipt date when one is given. ReadIssuedCheque
 * picks one cheque by its four key columns. ChequeKeyAt reads those key columns back out of any
 * row either query returned.
 */
#include "operations/IssuedCheques.h"

namespace kestro {

namespace {

// The trailing space lets a where clause be appended directly. Left joins keep a cheque whose
// bank, situation, location, user or client row is missing, with that name NULL.
const QString kSelect = QStringLiteral(
    "select C.*, B.NOME_BANCO, S.NOME as NOME_SITUACAO, S.RESULTA, L.NOME_LOCAL, U.NOME_USUARIO, "
    "E.NOME as NOME_EMITENTE, P.NOME as NOME_PORTADOR "
    "from CHEQUE C "
    "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
    "left join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
    "left join LOCAL L on L.CD_LOCAL = C.CD_LOCAL "
    "left join USUARIO U on U.CD_USUARIO = C.CD_USUARIO "
    "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
    "left join CLIENTE P on P.CD_CLIENTE = C.CD_CLIENTE_PORTADOR ");

// "+ 0" keeps the optimiser from walking a whole date index to give the
// order: the drawer's foreign-key index finds the few rows, then they are sorted.
const QString kOrder = QStringLiteral(
    " order by C.D_RECEBIMENTO + 0, C.NUM_BANCO, C.NUM_CHEQUE, C.CD_CLIENTE_PORTADOR");

}  // namespace

// An invalid date, the default, drops the date filter and lists every cheque the client drew.
Rows ListChequesIssuedBy(fb::Transaction& tx, int clientCode, const QDate& receivedFrom)
{
    if (receivedFrom.isValid()) {
        // The date compared as "+ 0" leaves the drawer's index to find the rows, rather than the
        // receipt-date index.
        fb::Query q(
            tx, kSelect + QStringLiteral("where C.CD_CLIENTE_EMITENTE = :c and C.D_RECEBIMENTO + 0 >= :d") + kOrder);
        q.bind(QStringLiteral("c"), clientCode).bind(QStringLiteral("d"), receivedFrom).execute();
        return ReadRows(q);
    }
    fb::Query q(tx, kSelect + QStringLiteral("where C.CD_CLIENTE_EMITENTE = :c") + kOrder);
    q.bind(QStringLiteral("c"), clientCode).execute();
    return ReadRows(q);
}

// No order clause is appended here, since the query matches on the whole key.
Rows ReadIssuedCheque(fb::Transaction& tx, const ChequeKey& key)
{
    fb::Query q(tx,
                kSelect
                    + QStringLiteral("where C.CD_CLIENTE_EMITENTE = :e and C.CD_CLIENTE_PORTADOR = :p "
                                     "and C.NUM_CHEQUE = :n and C.NUM_BANCO = :b"));
    q.bind(QStringLiteral("e"), key.drawer)
        .bind(QStringLiteral("p"), key.bearer)
        .bind(QStringLiteral("n"), key.number)
        .bind(QStringLiteral("b"), key.bank)
        .execute();
    return ReadRows(q);
}

// The braces follow ChequeKey's member order of drawer, bearer, bank, number. That differs from
// the order of the columns in the query's where clause.
ChequeKey ChequeKeyAt(const Rows& rows, int row)
{
    return {rows.value(row, QStringLiteral("CD_CLIENTE_EMITENTE")).toInt(),
            rows.value(row, QStringLiteral("CD_CLIENTE_PORTADOR")).toInt(),
            rows.value(row, QStringLiteral("NUM_BANCO")).toInt(),
            rows.value(row, QStringLiteral("NUM_CHEQUE")).toInt()};
}

}  // namespace kestro
