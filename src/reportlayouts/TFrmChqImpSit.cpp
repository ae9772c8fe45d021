#include "reportlayouts/TFrmChqImpSit.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Across the 190 mm between the margins of an A4 sheet.
constexpr ColumnPlace kCpf{0, 27}, kNumber{28, 16}, kBank{45, 36}, kValue{82, 20}, kDue{104, 17}, kReceived{122, 17},
    kSituationDate{140, 19}, kAlinea{160, 10}, kLocal{172, 18};

}  // namespace

report::Report TFrmChqImpSit::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de cheques por Situação");
    r.page = {report::PaperSize::A4, report::Orientation::Portrait};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    r.title = Band(11,
                   {ReportItem::Text(0, 0,
                                     QStringLiteral("Relatório de cheques por Situação = ( ") + situationName
                                         + QStringLiteral(" )"))
                        .size(12)
                        .bold()
                        .at(2, 8)});
    r.columnHeader = Band(
        6,
        {ColumnHeading(kCpf, QStringLiteral("CPF/CNPJ")),
         ColumnHeading(kNumber, QStringLiteral("Cheque"), Qt::AlignHCenter),
         ColumnHeading(kBank, QStringLiteral("Banco")), ColumnHeading(kValue, QStringLiteral("Valor"), Qt::AlignRight),
         ColumnHeading(kDue, QStringLiteral("Vencimento")), ColumnHeading(kReceived, QStringLiteral("Recebimento")),
         ColumnHeading(kSituationDate, QStringLiteral("Dt Situação")),
         ColumnHeading(kAlinea, QStringLiteral("Alinea"), Qt::AlignRight),
         ColumnHeading(kLocal, QStringLiteral("Local"))},
        true);
    r.columnHeaderRepeat = report::Repeat::FirstPageOnly;
    r.body = {
        report::Section(Band(4.5,
                             {ColumnCell(kCpf, QStringLiteral("CPF_CNPJ")),
                              ColumnCell(kNumber, QStringLiteral("NUM_CHEQUE"), ValueFormat::Integer, Qt::AlignHCenter),
                              ColumnCell(kBank, QStringLiteral("NOME_BANCO")),
                              ColumnCell(kValue, QStringLiteral("VALOR"), ValueFormat::Money, Qt::AlignRight),
                              ColumnCell(kDue, QStringLiteral("D_VENCIMENTO"), ValueFormat::Date),
                              ColumnCell(kReceived, QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date),
                              ColumnCell(kSituationDate, QStringLiteral("D_SITUACAO"), ValueFormat::Date),
                              ColumnCell(kAlinea, QStringLiteral("ALINEA"), ValueFormat::Text, Qt::AlignRight),
                              ColumnCell(kLocal, QStringLiteral("NOME_LOCAL"))}),
                        rows)};
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ........"), lb_total, 100);
    return r;
}

}  // namespace kestro
