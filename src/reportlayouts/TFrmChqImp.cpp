#include "reportlayouts/TFrmChqImp.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Left edge and width (mm) of the eleven columns across the 195.9 mm between
// the margins.
constexpr ColumnPlace kCpf{0, 26}, kNumber{27, 14}, kBank{42, 30}, kAccount{73, 16}, kBranch{90, 13}, kValue{104, 20},
    kTerm{125, 8}, kRec{136, 15}, kVenc{152, 15}, kDevol{168, 14}, kAlinea{183, 12.9};

void BindFixedColumns(TFrmChqImp& report, report::RowSource list)
{
    report.rows = std::move(list);
    report.qr_cpf = QStringLiteral("CPF_CNPJ");
    report.qr_nchq = QStringLiteral("NUM_CHEQUE");
    report.qr_nbco = QStringLiteral("NOME_BANCO");
    report.qr_ncon = QStringLiteral("NUM_CONTA");
    report.qr_nage = QStringLiteral("NUM_AGENCIA");
    report.qr_valor = QStringLiteral("VALOR");
    report.qr_situacao = QStringLiteral("TIPO");
}

}  // namespace

report::Report TFrmChqImp::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = lb_tit.trimmed();
    r.page = {report::PaperSize::Letter, report::Orientation::Portrait};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    r.title = Band(11,
                   {ReportItem::Text(0, 130, lb_tit).size(12).bold().at(2, 8),
                    ReportItem::Text(130, 65.9, lb_tipo, Qt::AlignRight).size(11).bold().at(2, 8)});
    r.columnHeader = Band(
        6,
        {ColumnHeading(kCpf, QStringLiteral("CPF/CNPJ")), ColumnHeading(kNumber, QStringLiteral("Cheque")),
         ColumnHeading(kBank, QStringLiteral("Banco")), ColumnHeading(kAccount, QStringLiteral("Conta")),
         ColumnHeading(kBranch, QStringLiteral("Agencia"), Qt::AlignHCenter),
         ColumnHeading(kValue, QStringLiteral("Valor"), Qt::AlignRight),
         ColumnHeading(kTerm, QStringLiteral("Tipo"), Qt::AlignRight), ColumnHeading(kRec, rec.heading),
         ColumnHeading(kVenc, venc.heading), ColumnHeading(kDevol, devol.heading),
         ColumnHeading(kAlinea, alinea.heading, Qt::AlignHCenter)},
        true);
    QList<ReportItem> line = {ColumnCell(kCpf, qr_cpf),
                              ColumnCell(kNumber, qr_nchq, ValueFormat::Integer),
                              ColumnCell(kBank, qr_nbco),
                              ColumnCell(kAccount, qr_ncon),
                              ColumnCell(kBranch, qr_nage, ValueFormat::Text, Qt::AlignHCenter),
                              ColumnCell(kValue, qr_valor, ValueFormat::Money, Qt::AlignRight),
                              ColumnCell(kTerm, qr_situacao, ValueFormat::Text, Qt::AlignRight)};
    const std::pair<ColumnPlace, const ChequeReportColumn*> callerColumns[] = {
        {kRec, &rec}, {kVenc, &venc}, {kDevol, &devol}, {kAlinea, &alinea}};
    for (const auto& [place, column] : callerColumns) {
        if (!column->field.isEmpty())
            line.append(
                ColumnCell(place, column->field, column->format, column == &alinea ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    r.body = {report::Section(Band(4.5, line), rows)};
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ........"), lb_total, 100);
    return r;
}

void BindChequeReportForDates(TFrmChqImp& report, report::RowSource list) { BindFixedColumns(report, std::move(list)); }

void BindChequeReportForReceived(TFrmChqImp& report, report::RowSource list)
{
    BindFixedColumns(report, std::move(list));
}

void BindChequeReportForPlate(TFrmChqImp& report, report::RowSource list) { BindFixedColumns(report, std::move(list)); }

void BindChequeReportForDeposit(TFrmChqImp& report, report::RowSource list)
{
    BindFixedColumns(report, std::move(list));
}

}  // namespace kestro
