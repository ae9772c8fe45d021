#include "operations/ConsultationLog.h"

#include "core/Situations.h"
#include "operations/ClientDebt.h"

#include <QHash>

namespace kestro {

ClientOwing ReadClientOwing(fb::Transaction& tx, int client)
{
    const DebtSummary debt = SummariseClientDebt(tx, client);
    const auto of = [&](int situation) { return debt.ofSituation(situation).value_or(Money()); };
    ClientOwing owing;
    owing.inClearing = of(Situation::InClearing);
    owing.returned = of(Situation::Returned1) + of(Situation::Returned2);
    owing.protested = of(Situation::Protested);
    owing.paidAfterReturn = of(Situation::PaidAfterReturn);
    owing.paidAfterProtest = of(Situation::PaidAfterProtest);
    owing.withoutSolution = of(Situation::WithoutSolution);
    return owing;
}

ConsultationLogFilter ConsultationPeriod(const QDateTime& from, const QDate& lastDay, int user)
{
    return {from, QDateTime(lastDay, QTime(23, 59)), user};
}

void ReadConsultationLog(fb::Transaction& tx, const ConsultationLogFilter& filter, const RowSink& sink)
{
    QString sql = QStringLiteral(
        "select R.H_CONSULTA, R.RECEBEU, C.NOME, UX.NOME_USUARIO, UG.NOME_USUARIO as NOME_GERENTE, R.CD_RELATORIO, "
        "R.CD_CLIENTE, R.CD_USUARIO_CX "
        "from RELATORIO R "
        "left join CLIENTE C on C.CD_CLIENTE = R.CD_CLIENTE "
        "left join USUARIO UX on UX.CD_USUARIO = R.CD_USUARIO_CX "
        "left join USUARIO UG on UG.CD_USUARIO = R.CD_USUARIO_GR "
        "where R.H_CONSULTA between :from and :to");
    if (filter.user != 0)
        sql += QStringLiteral(" and R.CD_USUARIO_CX = :user");
    sql += QStringLiteral(" order by R.CD_USUARIO_CX, R.H_CONSULTA");
    fb::Query q(tx, sql);
    q.bind("from", filter.from).bind("to", filter.to);
    if (filter.user != 0)
        q.bind("user", filter.user);
    q.execute();

    const QStringList fields = {"H_CONSULTA", "RECEBEU",      "NOME",         "NOME_USUARIO", "VALDEVOL",
                                "VALPROT",    "VALADEP",      "VALDEP",       "VALPDD",       "VALPDP",
                                "TOTAL",      "NOME_GERENTE", "CD_RELATORIO", "CD_CLIENTE",   "CD_USUARIO_CX"};
    if (sink.begin)
        sink.begin(fields);
    // A client consulted often appears on many rows; each is summed once.
    QHash<int, ClientOwing> owings;
    QList<QVariant> row;
    while (q.next()) {
        const int client = q.integer("CD_CLIENTE");
        auto found = owings.constFind(client);
        if (found == owings.constEnd())
            found = owings.insert(client, ReadClientOwing(tx, client));
        const ClientOwing& o = *found;
        const auto money = [](Money m) { return QVariant::fromValue(m); };
        row = {q.value("H_CONSULTA"),    q.value("RECEBEU"),        q.value("NOME"),          q.value("NOME_USUARIO"),
               money(o.returned),        money(o.protested),        money(o.withoutSolution), money(o.inClearing),
               money(o.paidAfterReturn), money(o.paidAfterProtest), money(o.total()),         q.value("NOME_GERENTE"),
               q.value("CD_RELATORIO"),  q.value("CD_CLIENTE"),     q.value("CD_USUARIO_CX")};
        if (sink.row)
            sink.row(row);
    }
}

}  // namespace kestro
