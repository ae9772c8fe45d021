/*
 * Builds the bench's version of the cheques-by-date window: the search filter for the period of
 * the latest cheques, and the print of that list.
 */
#include "ChequeListPrint.h"

#include "core/Clock.h"
#include "reportlayouts/TFrmChqImp.h"

namespace kestro::bench {

ChequesByDateFilter LatestCheques(fb::Transaction& tx, int count)
{
    fb::Query last(tx, "select max(D_RECEBIMENTO) from CHEQUE");
    const QDate to = last.scalar().toDate();
    fb::Query first(tx, "select first 1 skip :skip D_RECEBIMENTO from CHEQUE order by D_RECEBIMENTO desc");
    // Skipping count - 1 rows in descending order gives the date of the count-th latest cheque.
    // For 10 000, it skips 9 999. Cheques on that boundary date all fall in the period, so it can
    // hold more than count.
    first.bind("skip", count - 1);
    QDate from = first.scalar().toDate();
    // With fewer cheques than count, no row is returned, and the period starts at the oldest
    // receipt.
    if (!from.isValid())
        from = fb::Query(tx, "select min(D_RECEBIMENTO) from CHEQUE").scalar().toDate();
    return {TermChoice::Both, DateChoice::Received, from, to, 0};
}

report::Report ChequeListOf(report::RowSource rows, int count)
{
    TFrmChqImp report;
    report.lb_tit = QStringLiteral("Relatório de Cheques Recebidos ");
    report.lb_tipo = QStringLiteral("À Vista/À Prazo");
    report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
    report.alinea = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
    report.lb_quant = QString::number(count);
    // The total label is fixed at zero; only the rows vary.
    report.lb_total = QStringLiteral("R$  0,00");
    BindChequeReportForDates(report, std::move(rows));
    return report.Layout({QStringLiteral("POSTO DE MEDIÇÃO"), Now()});
}

}  // namespace kestro::bench
