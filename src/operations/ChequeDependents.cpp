/*
 * Keeps the four dependent tables in step with a cheque key. MoveChequeDependents rewrites their
 * key columns from one key to another, and DeleteChequeDependents removes their rows. Both first
 * look in CHEQUE_PAGO through HoldsKey and throw before touching any table. ChequeHasPayments and
 * ChequeKeyTaken are read-only checks built on the same HoldsKey query.
 */
#include "operations/ChequeDependents.h"
#include "operations/ChequeKeySql.h"

#include "core/UserError.h"

namespace kestro {

namespace {

// Move and delete walk these same tables in this order, each matched by ChequeKeyCondition.
const char* const kDependentTables[] = {"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "DESPESA", "QUITACAO"};

bool HoldsKey(fb::Transaction& tx, const QString& table, const ChequeKey& key)
{
    fb::Query q(tx, QStringLiteral("select 1 from %1 where ").arg(table) + ChequeKeyCondition());
    BindChequeKey(q, key);
    // A row found gives a valid scalar; no row gives an invalid QVariant, hence false.
    return q.scalar().isValid();
}

// Databases made before a new cheque's key was checked against the archive
// hold live cheques whose key an archived cheque also has. The rows under
// that key are then both cheques', and nothing the archive keeps tells which
// are whose: taking them along would delete or carry off the archived
// cheque's history.
void RequireKeyNotArchived(fb::Transaction& tx, const ChequeKey& key, const QString& refusal)
{
    if (HoldsKey(tx, QStringLiteral("CHEQUE_PAGO"), key))
        throw UserError(refusal);
}

}  // namespace

void MoveChequeDependents(fb::Transaction& tx, const ChequeKey& from, const ChequeKey& to)
{
    // An unchanged key moves nothing and skips the archive check too.
    if (from == to)
        return;
    // The old key is the one whose rows would be shared with an archived cheque, so it is the one
    // checked.
    RequireKeyNotArchived(tx, from,
                          QStringLiteral("Alteração Não Executada!\r\rUm cheque arquivado tem o mesmo emitente, portador, "
                                         "número e banco deste cheque, e o histórico dos dois está gravado sob essa "
                                         "mesma chave: mudá-la levaria junto o histórico do cheque arquivado. "
                                         "Nada foi gravado."));
    for (const char* table : kDependentTables) {
        fb::Query q(tx,
                    QStringLiteral("update %1 set CD_CLIENTE_EMITENTE = :ne, CD_CLIENTE_PORTADOR = :np, "
                                   "NUM_CHEQUE = :nn, NUM_BANCO = :nb where ")
                            .arg(QLatin1String(table))
                        + ChequeKeyCondition());
        // The new key goes into its own parameters; BindChequeKey then binds the old key for the
        // where clause.
        q.bind(QStringLiteral("ne"), to.drawer)
            .bind(QStringLiteral("np"), to.bearer)
            .bind(QStringLiteral("nn"), to.number)
            .bind(QStringLiteral("nb"), to.bank);
        BindChequeKey(q, from);
        q.execute();
    }
}

void DeleteChequeDependents(fb::Transaction& tx, const ChequeKey& key)
{
    RequireKeyNotArchived(tx, key,
                          QStringLiteral("Deleção Não Executada!\r\rUm cheque arquivado tem o mesmo emitente, portador, "
                                         "número e banco deste cheque, e o histórico dos dois está gravado sob essa "
                                         "mesma chave: excluir este cheque apagaria também o histórico do cheque "
                                         "arquivado. Nada foi excluído."));
    for (const char* table : kDependentTables) {
        fb::Query q(tx, QStringLiteral("delete from %1 where ").arg(QLatin1String(table)) + ChequeKeyCondition());
        BindChequeKey(q, key);
        q.execute();
    }
}

bool ChequeHasPayments(fb::Transaction& tx, const ChequeKey& key)
{
    return HoldsKey(tx, QStringLiteral("QUITACAO"), key);
}

bool ChequeKeyTaken(fb::Transaction& tx, const ChequeKey& key)
{
    // CHEQUE_PAGO is queried only when CHEQUE holds no row for the key.
    return HoldsKey(tx, QStringLiteral("CHEQUE"), key) || HoldsKey(tx, QStringLiteral("CHEQUE_PAGO"), key);
}

}  // namespace kestro
