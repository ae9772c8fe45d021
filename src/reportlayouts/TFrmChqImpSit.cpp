/*
 * Builds the A4 portrait layout of the cheques-by-situation list. Nine column places are computed
 * once as constants, and two small helpers give every heading and cell the same 7-point size.
 * Layout then assembles the page header, the title carrying situationName, a column header shown
 * only on the first page, one body band repeated for each row of `rows`, and a summary built from
 * lb_quant and lb_total exactly as the caller gives them.
 */
#include "reportlayouts/TFrmChqImpSit.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Nine columns across the 190 mm between the margins of an A4 sheet: at the
// 8 and 7.5 points of the other lists they needed 205 mm, so headings and
// lines print at 7 points. The bank's name is elided past "CAIXA ECONOMICA
// FEDERAL", the location's past "COFRE DO POSTO".
constexpr double kPoints = 7;
constexpr auto kColumns = SideBySide<9>({25.5,  // "99.999.999/9999-99"
                                         15.9,  // NUM_CHEQUE, ten digits
                                         36,  // "CAIXA ECONOMICA FEDERAL"
                                         16.7,  // VALOR, "9.999.999,99"
                                         16.6,  // "Vencimento"
                                         18.4,  // "Recebimento"
                                         16.4,  // "Dt Situação"
                                         9,  // "Alinea"
                                         22.4},  // "COFRE DO POSTO"
                                        1.6);
// Headings and cells both take their place from these names, so a column's heading and its values
// always line up. Reordering the array changes which column each name stands for.
constexpr ColumnPlace kCpf = kColumns[0], kNumber = kColumns[1], kBank = kColumns[2], kValue = kColumns[3],
                      kDue = kColumns[4], kReceived = kColumns[5], kSituationDate = kColumns[6], kAlinea = kColumns[7],
                      kLocal = kColumns[8];

// Used for every heading of this list, so none of them can print at a size other than kPoints.
ReportItem Heading(ColumnPlace place, const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    return ColumnHeading(place, text, alignment).size(kPoints);
}

// The same for the cells. Callers may chain more settings onto the result, such as elided().
ReportItem Cell(ColumnPlace place, const QString& field, ValueFormat format = ValueFormat::Text,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    return ColumnCell(place, field, format, alignment).size(kPoints);
}

}  // namespace

report::Report TFrmChqImpSit::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de cheques por Situação");
    r.page = {report::PaperSize::A4, report::Orientation::Portrait};
    r.pageHeader = CompanyPageHeader(r.page, heading);
    // The situation name sits inside the parentheses, so an empty name prints as "( )". The title
    // is elided rather than left to run past its band.
    r.title = Band(11,
                   {ReportItem::Text(0, 0,
                                     QStringLiteral("Relatório de cheques por Situação = ( ") + situationName
                                         + QStringLiteral(" )"))
                        .size(12)
                        .bold()
                        .elided()
                        .at(2, 8)});
    // Cheque is centred and Valor and Alinea are right-aligned, matching the alignment their cells
    // get below.
    r.columnHeader = Band(
        6,
        {Heading(kCpf, QStringLiteral("CPF/CNPJ")), Heading(kNumber, QStringLiteral("Cheque"), Qt::AlignHCenter),
         Heading(kBank, QStringLiteral("Banco")), Heading(kValue, QStringLiteral("Valor"), Qt::AlignRight),
         Heading(kDue, QStringLiteral("Vencimento")), Heading(kReceived, QStringLiteral("Recebimento")),
         Heading(kSituationDate, QStringLiteral("Dt Situação")),
         Heading(kAlinea, QStringLiteral("Alinea"), Qt::AlignRight), Heading(kLocal, QStringLiteral("Local"))},
        true);
    // The heading line prints once, above the first cheque, and not again on later pages.
    r.columnHeaderRepeat = report::Repeat::FirstPageOnly;
    // There is one band per row of `rows`. Only the bank and location are elided, because their
    // widths only hold the longest names named above. NUM_CHEQUE prints as an integer, VALOR as
    // money, and the three D_ fields as dates.
    r.body = {report::Section(Band(4.5,
                                   {Cell(kCpf, QStringLiteral("CPF_CNPJ")),
                                    Cell(kNumber, QStringLiteral("NUM_CHEQUE"), ValueFormat::Integer, Qt::AlignHCenter),
                                    Cell(kBank, QStringLiteral("NOME_BANCO")).elided(),
                                    Cell(kValue, QStringLiteral("VALOR"), ValueFormat::Money, Qt::AlignRight),
                                    Cell(kDue, QStringLiteral("D_VENCIMENTO"), ValueFormat::Date),
                                    Cell(kReceived, QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date),
                                    Cell(kSituationDate, QStringLiteral("D_SITUACAO"), ValueFormat::Date),
                                    Cell(kAlinea, QStringLiteral("ALINEA"), ValueFormat::Text, Qt::AlignRight),
                                    Cell(kLocal, QStringLiteral("NOME_LOCAL")).elided()}),
                              rows)};
    r.summary = QuantityAndTotalSummary(lb_quant, QStringLiteral("Total  ........"), lb_total, 100);
    return r;
}

}  // namespace kestro
