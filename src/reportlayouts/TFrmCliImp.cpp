#include "reportlayouts/TFrmCliImp.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// Across the 195.9 mm of a Letter sheet standing up: the document, the
// flags, the state and two phones as wide as the longest each may hold; the
// name and the city share the rest and are elided where they end.
constexpr auto kColumns = SideBySide<8>({54,  // CLIENTE.NOME, elided
                                         27.6,  // "99.999.999/9999-99"
                                         4.6,  // "Sit"
                                         8.3,  // "Pend"
                                         41.3,  // CLIENTE.CIDADE, elided
                                         5.6,  // two letters
                                         22,  // "(99)99999-9999"
                                         22},
                                        1.5);
constexpr ColumnPlace kName = kColumns[0], kDocument = kColumns[1], kSituation = kColumns[2], kPending = kColumns[3],
                      kCity = kColumns[4], kState = kColumns[5], kPhone1 = kColumns[6], kPhone2 = kColumns[7];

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
                             {cell(kName, "NOME").elided(), cell(kDocument, "CPF_CNPJ"),
                              cell(kSituation, "SITUACAO_CLIENTE"), cell(kPending, "PENDENCIA"),
                              cell(kCity, "CIDADE").elided(), cell(kState, "UF", Qt::AlignHCenter),
                              cell(kPhone1, "FONE1"), cell(kPhone2, "FONE2")}),
                        rows)};
    return r;
}

}  // namespace kestro
