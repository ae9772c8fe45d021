#include "reportlayouts/TFrmCliImp.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

constexpr ColumnPlace kName{0, 62}, kDocument{63, 25}, kSituation{89, 8}, kPending{98, 9}, kCity{108, 35},
    kState{144, 7}, kPhone1{152, 22}, kPhone2{174.5, 21.4};

}  // namespace

report::Report TFrmCliImp::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de Clientes");
    r.page = {report::PaperSize::Letter, report::Orientation::Portrait};
    r.pageHeader = CompanyPageHeader(r.page, heading, true);
    r.title = Band(11, {ReportItem::Text(0, 0, QStringLiteral("Relatório de Clientes")).size(12).bold().at(2, 8)});
    r.columnHeader = Band(
        6,
        {ColumnHeading(kName, QStringLiteral("Nome")), ColumnHeading(kDocument, QStringLiteral("CPF/CNPJ")),
         ColumnHeading(kSituation, QStringLiteral("Sit"), Qt::AlignHCenter),
         ColumnHeading(kPending, QStringLiteral("Pend")), ColumnHeading(kCity, QStringLiteral("Cidade")),
         ColumnHeading(kState, QStringLiteral("UF")), ColumnHeading(kPhone1, QStringLiteral("Fone")),
         ColumnHeading(kPhone2, QStringLiteral("Fone"))},
        true);
    r.columnHeaderRepeat = report::Repeat::FirstPageOnly;
    const auto cell = [](ColumnPlace p, const char* field, Qt::Alignment alignment = Qt::AlignLeft) {
        return ColumnCell(p, QString::fromLatin1(field), ValueFormat::Text, alignment);
    };
    r.body = {
        report::Section(Band(4.5,
                             {cell(kName, "NOME"), cell(kDocument, "CPF_CNPJ"), cell(kSituation, "SITUACAO_CLIENTE"),
                              cell(kPending, "PENDENCIA"), cell(kCity, "CIDADE"), cell(kState, "UF", Qt::AlignHCenter),
                              cell(kPhone1, "FONE1"), cell(kPhone2, "FONE2")}),
                        rows)};
    return r;
}

}  // namespace kestro
