/*
 * Collects column assignments for one cheque and runs them as a single UPDATE keyed by that
 * cheque, with every value bound as a parameter.
 */
#include "operations/ChequeUpdate.h"

#include "core/UserError.h"
#include "operations/ChequeKeySql.h"

namespace kestro {

ChequeUpdate& ChequeUpdate::set(const QString& column, const QVariant& value)
{
    // Parameters are numbered by count, so a set followed by an add gives v0 and v1, and no two
    // assignments share a parameter.
    const QString parameter = QStringLiteral("v%1").arg(m_values.size());
    m_assignments << QStringLiteral("%1 = :%2").arg(column, parameter);
    m_values.append({parameter, value});
    return *this;
}

ChequeUpdate& ChequeUpdate::add(const QString& column, Money delta)
{
    const QString parameter = QStringLiteral("v%1").arg(m_values.size());
    // coalesce makes an empty column count as 0 before the delta is added.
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
                    + QStringLiteral(" where ") + ChequeKeyCondition());
    for (const auto& [name, value] : m_values)
        q.bind(name, value);
    // After every value and the key are bound, exactly one changed row is required; any other
    // count throws a UserError, which stops the save.
    BindChequeKey(q, m_key).execute();
    // The cheque was locked by this transaction: only a failure in the
    // engine could leave it unchanged, and then nothing may be committed.
    if (q.rowsAffected() != 1)
        throw UserError(QStringLiteral("O cheque %1 não pôde ser gravado. Nada foi gravado.").arg(m_key.number));
}

}  // namespace kestro
