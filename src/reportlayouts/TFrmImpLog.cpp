#include "reportlayouts/TFrmImpLog.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Across the 259.4 mm between the margins of a Letter sheet lying down: four
// columns of text, then seven amounts of 18 mm.
constexpr double kMoneyLeft = 130;
constexpr double kMoneyStep = 18.4;
constexpr double kMoneyWidth = 18;

}  // namespace

report::Report TFrmImpLog::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de Incidência de Clientes Bloqueados");
    r.page = {report::PaperSize::Letter, report::Orientation::Landscape};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    r.title = Band(11,
                   {ReportItem::Text(0, 0, QStringLiteral("Relatório de Incidência de Clientes Bloqueados"))
                        .size(12)
                        .bold()
                        .at(2, 8)});
    QList<ReportItem> headings = {
        ReportItem::Text(0, 28, QStringLiteral("  Data/Hora")),
        ReportItem::Text(29, 13, QStringLiteral("Aceitou"), Qt::AlignHCenter),
        ReportItem::Text(43, 55, QStringLiteral("Nome Emitente")),
        ReportItem::Text(99, 30, QStringLiteral("  Usuário")),
    };
    QList<ReportItem> line = {
        ReportItem::Field(0, 28, QStringLiteral("H_CONSULTA"), ValueFormat::DateTime),
        ReportItem::Field(29, 13, QStringLiteral("RECEBEU"), ValueFormat::Text, Qt::AlignHCenter),
        ReportItem::Field(43, 55, QStringLiteral("NOME")),
        ReportItem::Field(99, 30, QStringLiteral("NOME_USUARIO")),
    };
    const std::pair<const char*, const char*> amounts[] = {
        {"Devolvido", "VALDEVOL"}, {"Protestado", "VALPROT"}, {"Pdd", "VALPDD"},  {"Pdp", "VALPDP"},
        {"Em Compens", "VALDEP"},  {"S/ Solução", "VALADEP"}, {"Total", "TOTAL"},
    };
    for (int i = 0; i < int(std::size(amounts)); ++i) {
        const double left = kMoneyLeft + i * kMoneyStep;
        headings.append(ReportItem::Text(left, kMoneyWidth, QString::fromUtf8(amounts[i].first), Qt::AlignRight));
        line.append(ReportItem::Field(left, kMoneyWidth, QString::fromUtf8(amounts[i].second), ValueFormat::Money,
                                      Qt::AlignRight));
    }
    for (ReportItem& item : headings)
        item.size(8).bold();
    for (ReportItem& item : line)
        item.size(7.5);
    r.columnHeader = Band(6, headings, true);
    r.body = {report::Section(Band(4.5, line), rows)};
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ......."), lb_total, 150);
    return r;
}

}  // namespace kestro
