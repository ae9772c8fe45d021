/*
 * Builds the client report's select by putting one fixed condition into its where clause, binds
 * the single value that condition needs, runs it and hands every row to the sink. Only text from
 * ConditionOf reaches the SQL; the value the operator typed is always bound, never spliced in.
 */
#include "operations/ClientReport.h"

#include "core/Documents.h"

namespace kestro {

namespace {

// The condition of each item, from fixed pieces only.
QString ConditionOf(ClientReportItem item)
{
    switch (item) {
    case ClientReportItem::Name:
        return QStringLiteral("NOME starting with :value");
    case ClientReportItem::City:
        return QStringLiteral("CIDADE starting with :value");
    case ClientReportItem::Document:
        return QStringLiteral("CPF_CNPJ starting with :value");
    case ClientReportItem::RegistrationDate:
        return QStringLiteral("D_CADASTRAMENTO = :value");
    case ClientReportItem::Kind:
        return QStringLiteral("TIPO_CLIENTE = :value");
    case ClientReportItem::Situation:
        return QStringLiteral("SITUACAO_CLIENTE = :value");
    case ClientReportItem::WithPendingIssues:
        return QStringLiteral("PENDENCIA = 'S'");
    }
    // Fallback for a value outside the enum: "1 = 0" holds for no row, so the report comes out
    // empty.
    return QStringLiteral("1 = 0");
}

}  // namespace

void ReadClientReport(fb::Transaction& tx, const ClientReportFilter& filter, const RowSink& sink)
{
    fb::Query q(tx,
                QStringLiteral("select NOME, CPF_CNPJ, SITUACAO_CLIENTE, PENDENCIA, D_CADASTRAMENTO, FONE1, FONE2, "
                               "CIDADE, UF, OBS from CLIENTE where %1 order by NOME")
                    .arg(ConditionOf(filter.item)));
    // The pending-issues condition carries no parameter, so nothing is bound. Every other item
    // binds :value, as a date for the registration date and as text for the rest.
    switch (filter.item) {
    case ClientReportItem::WithPendingIssues:
        break;
    case ClientReportItem::RegistrationDate:
        q.bind("value", filter.date);
        break;
    case ClientReportItem::Document:
        // Typed with its mask ("12.ABC.345/") or without: the stored form.
        q.bind("value", DocumentPrefix(filter.text).value_or(filter.text));
        break;
    default:
        q.bind("value", filter.text);
        break;
    }
    q.execute();
    StreamRows(q, sink);
}

}  // namespace kestro
