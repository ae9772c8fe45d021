#include "operations/ConsultationLog.h"

#include "core/Situations.h"

#include <QHash>

namespace kestro {

namespace {

// " where" of the log rows of the period, the same for the list and for the
// sums, with the parameters :from, :to and, for one cashier, :user.
QString PeriodCondition(const ConsultationLogFilter& filter)
{
    QString where = QStringLiteral(" where R.H_CONSULTA between :from and :to");
    if (filter.user != 0)
        where += QStringLiteral(" and R.CD_USUARIO_CX = :user");
    return where;
}

void BindPeriod(fb::Query& q, const ConsultationLogFilter& filter)
{
    q.bind("from", filter.from).bind("to", filter.to);
    if (filter.user != 0)
        q.bind("user", filter.user);
}

// What every client of the period owes, in one grouped query: the cheques
// each client drew, and those the client bore but drew not, so that a cheque
// drawn and borne by the same client counts once, as in the client's own
// debt summary. Two joins on the drawer's and the bearer's index rather than
// one on "drawer or bearer", which the optimiser could only answer by
// reading every cheque.
QHash<int, ClientOwing> ReadOwings(fb::Transaction& tx, const ConsultationLogFilter& filter)
{
    const QString clients = QStringLiteral("(select distinct R.CD_CLIENTE from RELATORIO R") + PeriodCondition(filter)
                            + QStringLiteral(") K");
    fb::Query q(tx, QStringLiteral("select P.CD_CLIENTE, P.CD_SITUACAO, sum(P.VALOR) as TOTAL from ("
                                   "select K.CD_CLIENTE, C.CD_SITUACAO, C.VALOR from %1 "
                                   "join CHEQUE C on C.CD_CLIENTE_EMITENTE = K.CD_CLIENTE "
                                   "union all "
                                   "select K.CD_CLIENTE, C.CD_SITUACAO, C.VALOR from %1 "
                                   "join CHEQUE C on C.CD_CLIENTE_PORTADOR = K.CD_CLIENTE "
                                   "where C.CD_CLIENTE_EMITENTE <> K.CD_CLIENTE) P "
                                   "group by P.CD_CLIENTE, P.CD_SITUACAO")
                        .arg(clients));
    BindPeriod(q, filter);
    q.execute();
    QHash<int, ClientOwing> owings;
    while (q.next()) {
        ClientOwing& o = owings[q.integer("CD_CLIENTE")];
        const Money total = q.value("TOTAL").value<Money>();
        switch (q.integer("CD_SITUACAO")) {
        case Situation::InClearing:
            o.inClearing += total;
            break;
        case Situation::Returned1:
        case Situation::Returned2:
            o.returned += total;
            break;
        case Situation::Protested:
            o.protested += total;
            break;
        case Situation::PaidAfterReturn:
            o.paidAfterReturn += total;
            break;
        case Situation::PaidAfterProtest:
            o.paidAfterProtest += total;
            break;
        case Situation::WithoutSolution:
            o.withoutSolution += total;
            break;
        default:
            break;
        }
    }
    return owings;
}

}  // namespace

ConsultationLogFilter ConsultationPeriod(const QDateTime& from, const QDate& lastDay, int user)
{
    return {from, QDateTime(lastDay, QTime(23, 59)), user};
}

void ReadConsultationLog(fb::Transaction& tx, const ConsultationLogFilter& filter, const RowSink& sink)
{
    // A client consulted often appears on many rows; each is summed once.
    const QHash<int, ClientOwing> owings = ReadOwings(tx, filter);
    fb::Query q(tx, QStringLiteral("select R.H_CONSULTA, R.RECEBEU, C.NOME, UX.NOME_USUARIO, UG.NOME_USUARIO as NOME_GERENTE, "
                                   "R.CD_RELATORIO, R.CD_CLIENTE, R.CD_USUARIO_CX "
                                   "from RELATORIO R "
                                   "left join CLIENTE C on C.CD_CLIENTE = R.CD_CLIENTE "
                                   "left join USUARIO UX on UX.CD_USUARIO = R.CD_USUARIO_CX "
                                   "left join USUARIO UG on UG.CD_USUARIO = R.CD_USUARIO_GR")
                        + PeriodCondition(filter) + QStringLiteral(" order by R.CD_USUARIO_CX, R.H_CONSULTA"));
    BindPeriod(q, filter);
    q.execute();

    const QStringList fields = {"H_CONSULTA", "RECEBEU",      "NOME",         "NOME_USUARIO", "VALDEVOL",
                                "VALPROT",    "VALADEP",      "VALDEP",       "VALPDD",       "VALPDP",
                                "TOTAL",      "NOME_GERENTE", "CD_RELATORIO", "CD_CLIENTE",   "CD_USUARIO_CX"};
    if (sink.begin)
        sink.begin(fields);
    QList<QVariant> row;
    while (q.next()) {
        const ClientOwing o = owings.value(q.integer("CD_CLIENTE"));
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
