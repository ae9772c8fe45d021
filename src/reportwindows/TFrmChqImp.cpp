/*
 * Lays out the cheque list report on a Letter sheet in portrait. The title shows lb_tit on the
 * left and lb_tipo on the right, above a heading row. The detail line has seven fixed columns and
 * up to four caller columns, one for each caller column whose field is set. A summary gives the
 * count and the total. The Bind functions fill the seven fixed field names and the rows, the
 * calling window fills the caller columns and labels, and Preview or PrintNow then build the
 * layout with the current heading.
 */
#include "reportwindows/TFrmChqImp.h"

#include "reports/view/ReportPreview.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Left edge and width (mm) of the eleven columns across the 195.9 mm between
// the margins.
struct ColumnPlace {
    double left;
    double width;
};
// Each column starts one millimetre after the one before it ends: kCpf ends at 26 and kNumber
// starts at 27. kAlinea, 183 plus 12.9, ends at 195.9, the right margin.
constexpr ColumnPlace kCpf{0, 26}, kNumber{27, 14}, kBank{42, 30}, kAccount{73, 16}, kBranch{90, 13}, kValue{104, 20},
    kTerm{125, 8}, kRec{136, 15}, kVenc{152, 15}, kDevol{168, 14}, kAlinea{183, 12.9};

// This is the text size of every detail cell, half below the 8 that the headings use.
constexpr double kDetailPoints = 7.5;

// Only the seven columns every cheque list shares are set here; the calling window sets rec, venc,
// devol and alinea.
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

ReportItem Heading(ColumnPlace place, const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    return ReportItem::Text(place.left, place.width, text, alignment).size(8).bold();
}

ReportItem Cell(ColumnPlace place, const QString& field, ValueFormat format = ValueFormat::Text,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    return ReportItem::Field(place.left, place.width, field, format, alignment).size(kDetailPoints);
}

}  // namespace

report::Report TFrmChqImp::Layout(const ReportHeading& heading) const
{
    report::Report r;
    // The trailing space is dropped, so "Relatório de Cheques Recebidos " names the document
    // without it.
    r.documentName = lb_tit.trimmed();
    r.page = {report::PaperSize::Letter, report::Orientation::Portrait};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    // lb_tit fills the left 130 mm, and lb_tipo is right-aligned in the remaining 65.9 mm, ending
    // at 195.9.
    r.title = Band(11,
                   {ReportItem::Text(0, 130, lb_tit).size(12).bold().at(2, 8),
                    ReportItem::Text(130, 65.9, lb_tipo, Qt::AlignRight).size(11).bold().at(2, 8)});
    r.columnHeader = Band(6,
                          {Heading(kCpf, QStringLiteral("CPF/CNPJ")), Heading(kNumber, QStringLiteral("Cheque")),
                           Heading(kBank, QStringLiteral("Banco")), Heading(kAccount, QStringLiteral("Conta")),
                           Heading(kBranch, QStringLiteral("Agencia"), Qt::AlignHCenter),
                           Heading(kValue, QStringLiteral("Valor"), Qt::AlignRight),
                           Heading(kTerm, QStringLiteral("Tipo"), Qt::AlignRight), Heading(kRec, rec.heading),
                           Heading(kVenc, venc.heading), Heading(kDevol, devol.heading),
                           Heading(kAlinea, alinea.heading, Qt::AlignHCenter)},
                          true);
    QList<ReportItem> line = {Cell(kCpf, qr_cpf),
                              Cell(kNumber, qr_nchq, ValueFormat::Integer),
                              Cell(kBank, qr_nbco),
                              Cell(kAccount, qr_ncon),
                              Cell(kBranch, qr_nage, ValueFormat::Text, Qt::AlignHCenter),
                              Cell(kValue, qr_valor, ValueFormat::Money, Qt::AlignRight),
                              Cell(kTerm, qr_situacao, ValueFormat::Text, Qt::AlignRight)};
    // A caller column whose field is empty keeps its heading but gets no cell. With all four
    // fields set, as TFrmChqDt sets them, the line has eleven cells.
    const std::pair<ColumnPlace, const ChequeReportColumn*> callerColumns[] = {
        {kRec, &rec}, {kVenc, &venc}, {kDevol, &devol}, {kAlinea, &alinea}};
    for (const auto& [place, column] : callerColumns) {
        if (!column->field.isEmpty())
            line.append(
                Cell(place, column->field, column->format, column == &alinea ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    r.body = {report::Section(Band(4.5, line), rows)};
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ........"), lb_total, 100);
    return r;
}

void TFrmChqImp::Preview(QWidget* parent) const { report::ShowPrintPreview(Layout(CurrentReportHeading()), parent); }

bool TFrmChqImp::PrintNow(QWidget* parent) const
{
    return report::PrintOnDefaultPrinter(Layout(CurrentReportHeading()), parent);
}

// Each of the four Bind functions does the same thing: it sets the seven fixed fields and the
// rows.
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
