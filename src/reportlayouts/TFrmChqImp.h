#pragma once

#include "core/ValueFormat.h"
#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

#include <QString>

namespace kestro {

// A column of the cheque list report that its caller chooses: the heading
// and the field of the caller's list under it (no field: an empty column).
struct ChequeReportColumn {
    QString heading;
    QString field;
    ValueFormat format = ValueFormat::Text;
};

// "TFrmChqImp": the one printed list of cheques that the deposit desk, the
// two received-cheque reports and the plate report share. Seven fixed
// columns, bound to the caller's list by the caller's binding operation
// below, four columns the caller chooses, a title and subtitle, and the
// quantity and total the caller's window shows. Each print fills a report
// of its own, so nothing of one caller's print carries over into another's:
//
//     TFrmChqImp report;
//     report.lb_tit = QStringLiteral("Relatório de Cheques a Depositar ");
//     report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
//     report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
//     report.devol = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
//     report.alinea = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
//     report.lb_quant = lb_quant->text();
//     report.lb_total = lb_total->text();
//     BindChequeReportForDeposit(report, report::RowsOfList(*grid->rows()));
//     report::ShowPrintPreview(report.Layout(CurrentReportHeading()), this);
//
// Paper: US Letter, portrait. The page header (every page) prints the
// company's trade name, the title band (first page) title and subtitle, the
// column header (every page) "CPF/CNPJ", "Cheque", "Banco", "Conta",
// "Agencia", "Valor", "Tipo" and the four headings; one line per row of the
// list, every row from the first; the summary "Quantidade:" and
// "Total  ........" once at the end.
class TFrmChqImp {
public:
    report::RowSource rows;  // the caller's list
    QString lb_tit;  // title
    QString lb_tipo;  // subtitle, at the right of the title
    // The fixed columns: the field of the caller's list each prints.
    QString qr_cpf;  // "CPF/CNPJ": the drawer's document
    QString qr_nchq;  // "Cheque"
    QString qr_nbco;  // "Banco": the bank's name
    QString qr_ncon;  // "Conta"
    QString qr_nage;  // "Agencia", centred
    QString qr_valor;  // "Valor", as currency
    QString qr_situacao;  // "Tipo": the payment term, right-aligned
    ChequeReportColumn rec;  // lb_rec / qr_rec
    ChequeReportColumn venc;  // lb_venc / qr_venc
    ChequeReportColumn devol;  // lb_devol / qr_devol
    ChequeReportColumn alinea;  // lb_alinea / QR_alinea, centred
    QString lb_quant;
    QString lb_total;

    // The layout with `heading` at the top of every page; the callers show
    // it in the print preview or print it at once (reports/view).
    report::Report Layout(const ReportHeading& heading) const;
};

// The binding operations, one per caller: each makes `list` the report's
// rows and binds the seven fixed columns to its fields CPF_CNPJ (the
// drawer's document), NUM_CHEQUE, NOME_BANCO (the bank's name), NUM_CONTA,
// NUM_AGENCIA, VALOR and TIPO; the caller's list gives its looked-up values
// under those names.
void BindChequeReportForDates(TFrmChqImp& report, report::RowSource list);  // TFrmChqDt
void BindChequeReportForReceived(TFrmChqImp& report, report::RowSource list);  // TFrmChqRecHj
// The plate list is also what the last caller column runs over.
void BindChequeReportForPlate(TFrmChqImp& report, report::RowSource list);  // TFrmPlaRel
void BindChequeReportForDeposit(TFrmChqImp& report, report::RowSource list);  // TFrmChqDep

}  // namespace kestro
