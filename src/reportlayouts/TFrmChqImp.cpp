#include "reportlayouts/TFrmChqImp.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Eleven columns across the 195.9 mm between the margins of a Letter sheet
// standing up. At the 8 points of a heading and 7.5 of a line they needed
// 211 mm, so the report prints its lines at 7 points and its headings at
// 7.5; the bank's name (up to 25 letters) is elided past "CAIXA ECONOMICA
// FEDERAL", and so is a caller's column of names (the plate report's user).
constexpr double kCellPoints = 7;
constexpr double kHeadingPoints = 7.5;
constexpr auto kColumns = SideBySide<11>({25.5,  // "99.999.999/9999-99"
                                          15.9,  // NUM_CHEQUE, ten digits
                                          36.3,  // "CAIXA ECONOMICA FEDERAL"
                                          12.7,  // NUM_CONTA, eight digits
                                          12.7,  // NUM_AGENCIA, eight digits; "Agencia"
                                          16.6,  // VALOR, "9.999.999,99"
                                          6.7,  // "Tipo"
                                          13.1,  // "Recebim"
                                          11.3,  // a date; "Vencim"
                                          16.6,  // LITROS, "9.999.999,99"; "WWW-9999"
                                          16.6},
                                         1.15);
constexpr ColumnPlace kCpf = kColumns[0], kNumber = kColumns[1], kBank = kColumns[2], kAccount = kColumns[3],
                      kBranch = kColumns[4], kValue = kColumns[5], kTerm = kColumns[6], kRec = kColumns[7],
                      kVenc = kColumns[8], kDevol = kColumns[9], kAlinea = kColumns[10];

ReportItem Heading(ColumnPlace place, const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    return ColumnHeading(place, text, alignment).size(kHeadingPoints);
}

ReportItem Cell(ColumnPlace place, const QString& field, ValueFormat format = ValueFormat::Text,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    return ColumnCell(place, field, format, alignment).size(kCellPoints);
}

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
    // A caller that leaves the last column unused (the plate report) gives
    // its place to the one before, where the user's name has room.
    const bool lastUnused = alinea.heading.isEmpty() && alinea.field.isEmpty();
    const ColumnPlace devolPlace = lastUnused ? ColumnPlace{kDevol.left, kAlinea.left + kAlinea.width - kDevol.left}
                                              : kDevol;
    r.columnHeader = Band(
        6,
        {Heading(kCpf, QStringLiteral("CPF/CNPJ")), Heading(kNumber, QStringLiteral("Cheque")),
         Heading(kBank, QStringLiteral("Banco")), Heading(kAccount, QStringLiteral("Conta")),
         Heading(kBranch, QStringLiteral("Agencia"), Qt::AlignHCenter),
         Heading(kValue, QStringLiteral("Valor"), Qt::AlignRight), Heading(kTerm, QStringLiteral("Tipo"), Qt::AlignRight),
         Heading(kRec, rec.heading), Heading(kVenc, venc.heading), Heading(devolPlace, devol.heading),
         Heading(kAlinea, alinea.heading, Qt::AlignHCenter)},
        true);
    QList<ReportItem> line = {Cell(kCpf, qr_cpf),
                              Cell(kNumber, qr_nchq, ValueFormat::Integer),
                              Cell(kBank, qr_nbco).elided(),
                              Cell(kAccount, qr_ncon),
                              Cell(kBranch, qr_nage, ValueFormat::Text, Qt::AlignHCenter),
                              Cell(kValue, qr_valor, ValueFormat::Money, Qt::AlignRight),
                              Cell(kTerm, qr_situacao, ValueFormat::Text, Qt::AlignRight)};
    const std::pair<ColumnPlace, const ChequeReportColumn*> callerColumns[] = {
        {kRec, &rec}, {kVenc, &venc}, {devolPlace, &devol}, {kAlinea, &alinea}};
    for (const auto& [place, column] : callerColumns) {
        if (column->field.isEmpty())
            continue;
        // Dates, amounts and plates always fit; a name may not.
        line.append(Cell(place, column->field, column->format, column == &alinea ? Qt::AlignHCenter : Qt::AlignLeft)
                        .elided(column->format == ValueFormat::Text));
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
