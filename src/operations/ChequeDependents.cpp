#include "operations/ChequeDependents.h"

namespace kestro {

namespace {

const char* const kDependentTables[] = {"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "DESPESA", "QUITACAO"};

const QString kKeyCondition = QStringLiteral(
    "CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p and NUM_CHEQUE = :n and NUM_BANCO = :b");

void BindKey(fb::Query& q, const ChequeKey& key)
{
    q.bind(QStringLiteral("e"), key.drawer)
        .bind(QStringLiteral("p"), key.bearer)
        .bind(QStringLiteral("n"), key.number)
        .bind(QStringLiteral("b"), key.bank);
}

bool HoldsKey(fb::Transaction& tx, const QString& table, const ChequeKey& key)
{
    fb::Query q(tx, QStringLiteral("select 1 from %1 where ").arg(table) + kKeyCondition);
    BindKey(q, key);
    return q.scalar().isValid();
}

}  // namespace

void MoveChequeDependents(fb::Transaction& tx, const ChequeKey& from, const ChequeKey& to)
{
    if (from == to)
        return;
    for (const char* table : kDependentTables) {
        fb::Query q(tx,
                    QStringLiteral("update %1 set CD_CLIENTE_EMITENTE = :ne, CD_CLIENTE_PORTADOR = :np, "
                                   "NUM_CHEQUE = :nn, NUM_BANCO = :nb where ")
                            .arg(QLatin1String(table))
                        + kKeyCondition);
        q.bind(QStringLiteral("ne"), to.drawer)
            .bind(QStringLiteral("np"), to.bearer)
            .bind(QStringLiteral("nn"), to.number)
            .bind(QStringLiteral("nb"), to.bank);
        BindKey(q, from);
        q.execute();
    }
}

void DeleteChequeDependents(fb::Transaction& tx, const ChequeKey& key)
{
    for (const char* table : kDependentTables) {
        fb::Query q(tx, QStringLiteral("delete from %1 where ").arg(QLatin1String(table)) + kKeyCondition);
        BindKey(q, key);
        q.execute();
    }
}

bool ChequeInCustody(fb::Transaction& tx, const ChequeKey& key) { return HoldsKey(tx, QStringLiteral("CHEQUE"), key); }

bool ChequeKeyTaken(fb::Transaction& tx, const ChequeKey& key)
{
    return HoldsKey(tx, QStringLiteral("CHEQUE"), key) || HoldsKey(tx, QStringLiteral("CHEQUE_PAGO"), key);
}

}  // namespace kestro
