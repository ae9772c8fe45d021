/*
 * Lays out the audit trail on Letter paper lying down. A local table gives each of the eleven
 * columns its place, heading text, field and format. One loop turns that table into the heading
 * band and the line band, so a heading and its cell never drift apart. The summary prints only the
 * quantity.
 */
#include "reportlayouts/TFrmImpAuditoria.h"

namespace kestro {

using report::Band;
using report::ReportItem;

report::Report TFrmImpAuditoria::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de Auditoria");
    r.page = {report::PaperSize::Letter, report::Orientation::Landscape};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    // The period takes x 130–250, to the right of the title's 0–120.
    r.title = Band(11,
                   {ReportItem::Text(0, 120, QStringLiteral("Relatório de Auditoria")).size(12).bold().at(2, 8),
                    ReportItem::Text(130, 120, period).size(9).at(3, 6)});
    // Across the 259.4 mm between the margins of a Letter sheet lying down;
    // the values before and after get the most room.
    struct Column {
        ColumnPlace place;
        const char* title;
        const char* field;
        ValueFormat format;
    };
    // Each column starts 1 mm after the one before ends: Data/Hora covers 0–24 and Usuário starts
    // at 25. The last one ends at 228 + 31 = 259, inside the 259.4 mm.
    const Column columns[] = {
        {{0, 24}, "Data/Hora", "MOMENTO", ValueFormat::DateTime},
        {{25, 24}, "Usuário", "NOME_USUARIO", ValueFormat::Text},
        {{50, 19}, "Estação", "ESTACAO", ValueFormat::Text},
        {{70, 30}, "Ação", "ACAO_NOME", ValueFormat::Text},
        {{101, 13}, "Cheque", "NUM_CHEQUE", ValueFormat::Integer},
        {{115, 11}, "Cliente", "CD_CLIENTE_AUDITADO", ValueFormat::Integer},
        {{127, 20}, "Tabela", "TABELA", ValueFormat::Text},
        {{148, 22}, "Registro", "REGISTRO", ValueFormat::Text},
        {{171, 24}, "Campo", "CAMPO", ValueFormat::Text},
        {{196, 31}, "Antes", "ANTES", ValueFormat::Text},
        {{228, 31}, "Depois", "DEPOIS", ValueFormat::Text},
    };
    QList<ReportItem> headings;
    QList<ReportItem> line;
    // Titles are read as UTF-8 because some are accented ("Usuário", "Ação"). Field names are
    // plain ASCII and go through Latin-1.
    for (const Column& c : columns) {
        headings.append(ColumnHeading(c.place, QString::fromUtf8(c.title)));
        line.append(ColumnCell(c.place, QLatin1String(c.field), c.format));
    }
    r.columnHeader = Band(6, headings, true);
    r.body = {report::Section(Band(4.5, line), rows)};
    // An empty label and an empty total leave only "Quantidade:" with lb_quant.
    r.summary = QuantityAndTotalSummary(lb_quant, {}, {}, 150);
    return r;
}

}  // namespace kestro
