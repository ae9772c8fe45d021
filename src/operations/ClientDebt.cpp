#include "operations/ClientDebt.h"

#include "core/Situations.h"

namespace kestro {

const QList<int>& DebtSituations()
{
    using namespace Situation;
    static const QList<int> situations = {ToDeposit,       InClearing,       Returned1,    Returned2,      Protested,
                                          PaidAfterReturn, PaidAfterProtest, InSettlement, WithoutSolution};
    return situations;
}

Rows ListClientDebts(fb::Transaction& tx, int clientCode)
{
    // Left joins keep CHEQUE the driving table (a join that started from
    // BANCO would look at every cheque of each bank). "+ 0" keeps the
    // optimiser on the two client indexes: the situation
    // index would walk most of the table, and the bank-and-number index
    // would give the order by walking all of it.
    QStringList codes;
    for (int situation : DebtSituations())
        codes << QString::number(situation);
    fb::Query q(tx, QStringLiteral("select B.NOME_BANCO, C.NUM_CHEQUE, C.NUM_CONTA, C.VALOR, C.D_SITUACAO, "
                                   "E.NOME as NOME_EMITENTE, P.NOME as NOME_PORTADOR, C.CD_SITUACAO, S.RESULTA, "
                                   "C.CD_CLIENTE_EMITENTE, C.CD_CLIENTE_PORTADOR, C.NUM_BANCO, C.ALINEA "
                                   "from CHEQUE C left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
                                   "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
                                   "left join CLIENTE P on P.CD_CLIENTE = C.CD_CLIENTE_PORTADOR "
                                   "left join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
                                   "where (C.CD_CLIENTE_EMITENTE = :drawer or C.CD_CLIENTE_PORTADOR = :bearer) "
                                   "and C.CD_SITUACAO + 0 in (%1) "
                                   "order by C.NUM_BANCO + 0, C.NUM_CHEQUE + 0")
                    .arg(codes.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("drawer"), clientCode).bind(QStringLiteral("bearer"), clientCode).execute();
    return ReadRows(q);
}

std::optional<Money> DebtSummary::ofSituation(int situation) const
{
    const auto found = bySituation.constFind(situation);
    if (found == bySituation.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<Money> DebtSummary::returned() const
{
    const Money sum = ofSituation(Situation::Returned1).value_or(Money())
        + ofSituation(Situation::Returned2).value_or(Money());
    if (sum == Money())
        return std::nullopt;
    return sum;
}

std::optional<Money> DebtSummary::stillOwed() const
{
    Money sum;
    for (int situation : DebtSituations()) {
        if (situation != Situation::PaidAfterReturn && situation != Situation::PaidAfterProtest)
            sum = sum + unpaidBySituation.value(situation);
    }
    if (sum == Money())
        return std::nullopt;
    return sum;
}

DebtSummary SummariseClientDebt(fb::Transaction& tx, int clientCode)
{
    // What is still owed on a cheque is its value, but for a cheque being
    // settled by instalments (9), whose FALTA is the rest. FALTA means nothing
    // elsewhere: an expense on a cheque out of settlement may have raised it
    // from empty, so it is never read for the others.
    // Every cheque has its bank (a foreign key), so no join to BANCO is
    // needed to count only cheques of a known bank. Grouped by "+ 0": by the
    // column itself the optimiser walks the whole situation index to give
    // the groups in order, instead of sorting the client's few cheques.
    fb::Query q(tx, QStringLiteral("select C.CD_SITUACAO + 0 as CD_SITUACAO, sum(C.VALOR) as TOTAL, sum(C.TOTAL_DESPESA) as DESPESA, "
                                   "sum(case when C.CD_SITUACAO = 9 then coalesce(C.FALTA, C.VALOR) else C.VALOR end) as RESTA "
                                   "from CHEQUE C "
                                   "where C.CD_CLIENTE_EMITENTE = :drawer or C.CD_CLIENTE_PORTADOR = :bearer "
                                   "group by 1"));
    q.bind(QStringLiteral("drawer"), clientCode).bind(QStringLiteral("bearer"), clientCode).execute();
    DebtSummary summary;
    while (q.next()) {
        summary.bySituation.insert(q.integer(QStringLiteral("CD_SITUACAO")),
                                   q.value(QStringLiteral("TOTAL")).value<Money>());
        summary.unpaidBySituation.insert(q.integer(QStringLiteral("CD_SITUACAO")),
                                         q.value(QStringLiteral("RESTA")).value<Money>());
        const QVariant expenses = q.value(QStringLiteral("DESPESA"));
        if (expenses.isValid())
            summary.expenses = summary.expenses.value_or(Money()) + expenses.value<Money>();
    }
    return summary;
}

}  // namespace kestro
