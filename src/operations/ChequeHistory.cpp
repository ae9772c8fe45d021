/*
 * Reads and appends the two history tables of one cheque, HISTORICO_CHEQUE and HISTORICO_LOCAL.
 * Every statement picks the cheque's rows with ChequeKeyCondition on alias H and fills :e, :p, :n
 * and :b through BindChequeKey before it executes. The readers return all rows at once through
 * ReadRows. The inserts each write one row and return the key the stored row ended up with.
 */
#include "operations/ChequeHistory.h"

#include "core/Dates.h"
#include "core/TextRules.h"
#include "operations/ChequeKeySql.h"

namespace kestro {

namespace {

// A history row's date: NULL for no date and for the empty-date mark too.
QVariant HistoryDate(const QDate& date) { return DateOrNull(DateOrEmpty(date)); }

}  // namespace

// "+ 0" in the orders: the key's own index finds the cheque's few rows,
// which are then sorted, rather than the date index being walked whole.
Rows ReadSituationHistory(fb::Transaction& tx, const ChequeKey& key)
{
    // The left join keeps a history row whose CD_SITUACAO has no SITUACAO row; its NOME then reads
    // as NULL. CD_HISTORICO_CHEQUE breaks ties between rows of the same date.
    fb::Query q(tx,
                QStringLiteral("select S.NOME, H.ALINEA, H.DT_ACONTECIMENTO, H.DT_DEPOSITO, H.CD_SITUACAO "
                               "from HISTORICO_CHEQUE H left join SITUACAO S on S.CD_SITUACAO = H.CD_SITUACAO "
                               "where ")
                    + ChequeKeyCondition(QStringLiteral("H"))
                    + QStringLiteral(" order by H.DT_ACONTECIMENTO + 0, H.CD_HISTORICO_CHEQUE"));
    BindChequeKey(q, key);
    q.execute();
    return ReadRows(q);
}

Rows ReadLocationHistory(fb::Transaction& tx, const ChequeKey& key)
{
    // Same shape as the situation history: a missing LOCAL row leaves NOME_LOCAL NULL, and
    // D_LOCALIDADE + 0 sorts only the cheque's own rows.
    fb::Query q(tx,
                QStringLiteral("select L.NOME_LOCAL, H.D_LOCALIDADE, H.CD_LOCAL "
                               "from HISTORICO_LOCAL H left join LOCAL L on L.CD_LOCAL = H.CD_LOCAL where ")
                    + ChequeKeyCondition(QStringLiteral("H"))
                    + QStringLiteral(" order by H.D_LOCALIDADE + 0, H.CD_HISTORICO_LOCAL"));
    BindChequeKey(q, key);
    q.execute();
    return ReadRows(q);
}

int AddSituationHistory(fb::Transaction& tx, const ChequeKey& key, const HistoryRow& row)
{
    // The 1 given for CD_HISTORICO_CHEQUE is not what the caller gets: the returning clause reads
    // the key as stored, and that is what is returned.
    fb::Query q(tx,
                QStringLiteral("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, "
                               "CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, "
                               "DT_DEPOSITO) values (1, :e, :p, :n, :b, :situation, :event, :alinea, :deposit) "
                               "returning CD_HISTORICO_CHEQUE"));
    BindChequeKey(q, key);
    // An alinea of only spaces trims to empty and is stored as NULL; HistoryDate turns an invalid
    // or empty-marked date into NULL.
    q.bind(QStringLiteral("situation"), row.situation)
        .bind(QStringLiteral("event"), HistoryDate(row.eventDate))
        .bind(QStringLiteral("alinea"), NullIfEmpty(row.alinea.trimmed()))
        .bind(QStringLiteral("deposit"), HistoryDate(row.depositDate))
        .execute();
    q.next();
    return q.integer(QStringLiteral("CD_HISTORICO_CHEQUE"));
}

int AddLocationHistory(fb::Transaction& tx, const ChequeKey& key, int previousLocation, const QDate& movedOn)
{
    fb::Query q(tx,
                QStringLiteral("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, "
                               "CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_LOCAL, D_LOCALIDADE) "
                               "values (1, :e, :p, :n, :b, :location, :moved) returning CD_HISTORICO_LOCAL"));
    BindChequeKey(q, key);
    // previousLocation is the CD_LOCAL being left. MoveCheque passes the locked row's location
    // before it overwrites the cheque's CD_LOCAL.
    q.bind(QStringLiteral("location"), previousLocation).bind(QStringLiteral("moved"), HistoryDate(movedOn)).execute();
    q.next();
    return q.integer(QStringLiteral("CD_HISTORICO_LOCAL"));
}

bool HistoryHoldsSituation(fb::Transaction& tx, const ChequeKey& key, int situation)
{
    // "first 1 1" stops at the first matching row and returns the constant 1; scalar() is invalid
    // when no row came back, giving false.
    fb::Query q(tx,
                QStringLiteral("select first 1 1 from HISTORICO_CHEQUE H where ")
                    + ChequeKeyCondition(QStringLiteral("H")) + QStringLiteral(" and H.CD_SITUACAO = :situation"));
    BindChequeKey(q, key);
    q.bind(QStringLiteral("situation"), situation);
    return q.scalar().isValid();
}

}  // namespace kestro
