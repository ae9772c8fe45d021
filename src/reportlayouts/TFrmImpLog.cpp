/*
 * Lays out the blocked-clients consultation log on Letter paper lying down, across eleven
 * side-by-side columns. The first four columns (moment, answer, client and user) are built one by
 * one. The seven amount columns come from a table of heading and field pairs, placed from column
 * kFirstAmount onward. Font sizes are applied afterwards to all headings and cells at once. The
 * summary adds the quantity and total the caller passes in.
 */
#include "reportlayouts/TFrmImpLog.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Across the 259.4 mm between the margins of a Letter sheet lying down: the
// moment, the answer, the client's and the user's names (elided where they
// end), then seven amounts, each wide enough for "99.999.999,99" (a
// client's cheques in one situation, ten times the largest cheque) and for
// its heading.
constexpr auto kColumns = SideBySide<11>({24.2,  // "31/12/2026 23:59"
                                          12.4,  // "Aceitou"
                                          39,  // CLIENTE.NOME, elided
                                          28.2,  // USUARIO.NOME_USUARIO, elided
                                          19.8, 19.8, 19.8, 19.8,
                                          20.8,  // "Em Compens"
                                          19.8, 19.8},
                                         1.6);
// amounts[i] goes to kColumns[4 + i], so the seven amounts fill indexes 4 to 10 exactly. Adding an
// amount also needs an extra width in SideBySide.
constexpr int kFirstAmount = 4;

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
    // These headings and cells are written out directly with ReportItem rather than through
    // ColumnHeading, so their size and weight are set in the loops further down.
    QList<ReportItem> headings = {
        ReportItem::Text(kColumns[0].left, kColumns[0].width, QStringLiteral("  Data/Hora")),
        ReportItem::Text(kColumns[1].left, kColumns[1].width, QStringLiteral("Aceitou"), Qt::AlignHCenter),
        ReportItem::Text(kColumns[2].left, kColumns[2].width, QStringLiteral("Nome Emitente")),
        ReportItem::Text(kColumns[3].left, kColumns[3].width, QStringLiteral("  Usuário")),
    };
    // Both answer and consultation moment are fields of the row. RECEBEU is centred under
    // "Aceitou", and the two names are elided at their column ends.
    QList<ReportItem> line = {
        ReportItem::Field(kColumns[0].left, kColumns[0].width, QStringLiteral("H_CONSULTA"), ValueFormat::DateTime),
        ReportItem::Field(kColumns[1].left, kColumns[1].width, QStringLiteral("RECEBEU"), ValueFormat::Text,
                          Qt::AlignHCenter),
        ReportItem::Field(kColumns[2].left, kColumns[2].width, QStringLiteral("NOME")).elided(),
        ReportItem::Field(kColumns[3].left, kColumns[3].width, QStringLiteral("NOME_USUARIO")).elided(),
    };
    // Each pair is a heading and the field it prints. Headings are read as UTF-8 because of "S/
    // Solução".
    const std::pair<const char*, const char*> amounts[] = {
        {"Devolvido", "VALDEVOL"}, {"Protestado", "VALPROT"}, {"Pdd", "VALPDD"},  {"Pdp", "VALPDP"},
        {"Em Compens", "VALDEP"},  {"S/ Solução", "VALADEP"}, {"Total", "TOTAL"},
    };
    // Every amount is money, right-aligned, in both heading and cell.
    for (int i = 0; i < int(std::size(amounts)); ++i) {
        const ColumnPlace place = kColumns[kFirstAmount + i];
        headings.append(
            ReportItem::Text(place.left, place.width, QString::fromUtf8(amounts[i].first), Qt::AlignRight));
        line.append(ReportItem::Field(place.left, place.width, QString::fromUtf8(amounts[i].second),
                                      ValueFormat::Money, Qt::AlignRight));
    }
    // These size loops come after the amounts are appended, so the hand-built and table-built
    // items end up alike: headings at 8 points bold, cells at 7.5.
    for (ReportItem& item : headings)
        item.size(8).bold();
    for (ReportItem& item : line)
        item.size(7.5);
    r.columnHeader = Band(6, headings, true);
    r.body = {report::Section(Band(4.5, line), rows)};
    // The total label has seven dots, where the cheque lists use eight.
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ......."), lb_total, 150);
    return r;
}

}  // namespace kestro
