/*
 * Builds the printed client list on a Letter portrait page: a company page header, a bold title, a
 * header band of column titles on the first page only, and one body band per row. ColumnPlace
 * holds each column's left edge and width, in the layout's units. The titles and the fields use
 * the same places, so the headers line up over their columns.
 */
#include "reportwindows/TFrmCliImp.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

struct ColumnPlace {
    double left;
    double width;
};
// Each column starts just after the one before it, with a gap of about one unit. For example,
// kName ends at 62 and kDocument starts at 63, and kDocument ends at 88 and kSituation starts at
// 89.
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
    const auto title = [](ColumnPlace p, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
        return ReportItem::Text(p.left, p.width, text, alignment).size(8).bold();
    };
    // The titles are bold 8-size text and are placed and aligned like their columns, with Sit
    // centred.
    r.columnHeader = Band(6,
                          {title(kName, QStringLiteral("Nome")), title(kDocument, QStringLiteral("CPF/CNPJ")),
                           title(kSituation, QStringLiteral("Sit"), Qt::AlignHCenter),
                           title(kPending, QStringLiteral("Pend")), title(kCity, QStringLiteral("Cidade")),
                           title(kState, QStringLiteral("UF")), title(kPhone1, QStringLiteral("Fone")),
                           title(kPhone2, QStringLiteral("Fone"))},
                          true);
    r.columnHeaderRepeat = report::Repeat::FirstPageOnly;
    const auto cell = [](ColumnPlace p, const char* field, Qt::Alignment alignment = Qt::AlignLeft) {
        return ReportItem::Field(p.left, p.width, QString::fromLatin1(field), ValueFormat::Text, alignment).size(7.5);
    };
    // The only body section repeats its 4.5-high band once for each entry in rows. Only UF is
    // centred, and the other fields are left-aligned.
    r.body = {
        report::Section(Band(4.5,
                             {cell(kName, "NOME"), cell(kDocument, "CPF_CNPJ"), cell(kSituation, "SITUACAO_CLIENTE"),
                              cell(kPending, "PENDENCIA"), cell(kCity, "CIDADE"), cell(kState, "UF", Qt::AlignHCenter),
                              cell(kPhone1, "FONE1"), cell(kPhone2, "FONE2")}),
                        rows)};
    return r;
}

}  // namespace kestro
