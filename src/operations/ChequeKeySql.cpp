/*
 * Builds the key condition and binds its four named parameters, so every statement picks one
 * cheque's rows the same way.
 */
#include "operations/ChequeKeySql.h"

namespace kestro {

QString ChequeKeyCondition(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("%1CD_CLIENTE_EMITENTE = :e and %1CD_CLIENTE_PORTADOR = :p and %1NUM_CHEQUE = :n "
                          "and %1NUM_BANCO = :b")
        .arg(a);
}

fb::Query& BindChequeKey(fb::Query& q, const ChequeKey& key)
{
    // Returns q so execute() can be chained; these names must match the condition's placeholders.
    return q.bind(QStringLiteral("e"), key.drawer)
        .bind(QStringLiteral("p"), key.bearer)
        .bind(QStringLiteral("n"), key.number)
        .bind(QStringLiteral("b"), key.bank);
}

}  // namespace kestro
