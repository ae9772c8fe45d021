#include "operations/ChequeUpdate.h"

#include "core/UserError.h"

namespace kestro {

ChequeUpdate& ChequeUpdate::set(const QString& column, const QVariant& value)
{
    const QString parameter = QStringLiteral("v%1").arg(m_values.size());
    m_assignments << QStringLiteral("%1 = :%2").arg(column, parameter);
    m_values.append({parameter, value});
    return *this;
}

ChequeUpdate& ChequeUpdate::add(const QString& column, Money delta)
{
    const QString parameter = QStringLiteral("v%1").arg(m_values.size());
    m_assignments << QStringLiteral("%1 = coalesce(%1, 0) + :%2").arg(column, parameter);
    m_values.append({parameter, QVariant::fromValue(delta)});
    return *this;
}

void ChequeUpdate::execute(fb::Transaction& tx) const
{
    if (isEmpty())
        return;
    fb::Query q(tx,
                QStringLiteral("update CHEQUE set ") + m_assignments.join(QStringLiteral(", "))
                    + QStringLiteral(" where CD_CLIENTE_EMITENTE = :e and CD_CLIENTE_PORTADOR = :p "
                                     "and NUM_CHEQUE = :n and NUM_BANCO = :b"));
    for (const auto& [name, value] : m_values)
        q.bind(name, value);
    q.bind(QStringLiteral("e"), m_key.drawer)
        .bind(QStringLiteral("p"), m_key.bearer)
        .bind(QStringLiteral("n"), m_key.number)
        .bind(QStringLiteral("b"), m_key.bank)
        .execute();
    // The cheque was locked by this transaction: only a failure in the
    // engine could leave it unchanged, and then nothing may be committed.
    if (q.rowsAffected() != 1)
        throw UserError(QStringLiteral("O cheque %1 não pôde ser gravado. Nada foi gravado.").arg(m_key.number));
}

}  // namespace kestro
