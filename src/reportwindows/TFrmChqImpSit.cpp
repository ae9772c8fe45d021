/*
 * Lays out the cheques-by-situation report on an A4 sheet in portrait. It has a title naming the
 * situation and nine columns whose field names are fixed here, so the rows must carry those
 * fields. The column headings print on the first page only. A summary shows lb_quant and lb_total,
 * which arrive already formatted. Heading and Cell set the text sizes: bold 8 for headings and 7.5
 * for cells.
 */
#include "reportwindows/TFrmChqImpSit.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

struct ColumnPlace {
    double left;
    double width;
};
// Across the 190 mm between the margins of an A4 sheet.
constexpr ColumnPlace kCpf{0, 27}, kNumber{28, 16}, kBank{45, 36}, kValue{82, 20}, kDue{104, 17}, kReceived{122, 17},
    kSituationDate{140, 19}, kAlinea{160, 10}, kLocal{172, 18};

ReportItem Heading(ColumnPlace place, const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    return ReportItem::Text(place.left, place.width, text, alignment).size(8).bold();
}

ReportItem Cell(ColumnPlace place, const QString& field, ValueFormat format = ValueFormat::Text,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    return ReportItem::Field(place.left, place.width, field, format, alignment).size(7.5);
}

}  // namespace

report::Report TFrmChqImpSit::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de cheques por Situação");
    r.page = {report::PaperSize::A4, report::Orientation::Portrait};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    // The situation's name goes between "( " and " )" after the fixed title.
    r.title = Band(11,
                   {ReportItem::Text(0, 0,
                                     QStringLiteral("Relatório de cheques por Situação = ( ") + situationName
                                         + QStringLiteral(" )"))
                        .size(12)
                        .bold()
                        .at(2, 8)});
    r.columnHeader = Band(
        6,
        {Heading(kCpf, QStringLiteral("CPF/CNPJ")), Heading(kNumber, QStringLiteral("Cheque"), Qt::AlignHCenter),
         Heading(kBank, QStringLiteral("Banco")), Heading(kValue, QStringLiteral("Valor"), Qt::AlignRight),
         Heading(kDue, QStringLiteral("Vencimento")), Heading(kReceived, QStringLiteral("Recebimento")),
         Heading(kSituationDate, QStringLiteral("Dt Situação")),
         Heading(kAlinea, QStringLiteral("Alinea"), Qt::AlignRight), Heading(kLocal, QStringLiteral("Local"))},
        true);
    // The column headings print on the first page only; the cheque list report leaves this setting
    // at its default.
    r.columnHeaderRepeat = report::Repeat::FirstPageOnly;
    // One 4.5-high band per row, with each cell reading its field from the row in the format
    // given.
    r.body = {report::Section(Band(4.5,
                                   {Cell(kCpf, QStringLiteral("CPF_CNPJ")),
                                    Cell(kNumber, QStringLiteral("NUM_CHEQUE"), ValueFormat::Integer, Qt::AlignHCenter),
                                    Cell(kBank, QStringLiteral("NOME_BANCO")),
                                    Cell(kValue, QStringLiteral("VALOR"), ValueFormat::Money, Qt::AlignRight),
                                    Cell(kDue, QStringLiteral("D_VENCIMENTO"), ValueFormat::Date),
                                    Cell(kReceived, QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date),
                                    Cell(kSituationDate, QStringLiteral("D_SITUACAO"), ValueFormat::Date),
                                    Cell(kAlinea, QStringLiteral("ALINEA"), ValueFormat::Text, Qt::AlignRight),
                                    Cell(kLocal, QStringLiteral("NOME_LOCAL"))}),
                              rows)};
    // Count and total arrive as strings that are already formatted, and they are printed as they
    // are.
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ........"), lb_total, 100);
    return r;
}

}  // namespace kestro
