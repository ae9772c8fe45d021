#include "consult/TFrmChqImpgeral.h"

#include "data/Tdtm.h"
#include "operations/ChequeSearch.h"
#include "reports/view/ReportPreview.h"

namespace kestro {

using report::Band;
using report::ReportItem;

namespace {

// The fourteen columns across the 259.4 mm between the margins of a
// landscape Letter sheet. At 7 points a line needed some 270 mm, so the
// lines print at 6 points under headings of 7; names (the two clients, the
// bank past "CAIXA ECONOMICA FEDERAL", the situation, the location) are
// elided where their column ends.
constexpr double kDetailPoints = 6;
constexpr double kHeadingPoints = 7;
constexpr auto kColumns = SideBySide<14>({28.95,  // CLIENTE.NOME, elided; "MARIA GEISA DOS SANTOS"
                                          13.8,  // NUM_CHEQUE, ten digits
                                          30.6,  // "CAIXA ECONOMICA FEDERAL"
                                          11.1,  // NUM_CONTA, eight digits
                                          11.3,  // "Agencia"
                                          14.4,  // VALOR, "9.999.999,99"
                                          9.8,  // a date; "Vencto"
                                          9.9,  // "Recbto"
                                          8.9,  // "Alinea"
                                          12.6,  // "WWW-9999"
                                          21.9,  // "99.999.999/9999-99"
                                          21,  // "Pg pelo Funcionário"
                                          19.3,  // "COFRE DO POSTO"
                                          28.95},  // CLIENTE.NOME, elided
                                         1.3);
constexpr ColumnPlace kDrawerName = kColumns[0], kNumber = kColumns[1], kBank = kColumns[2], kAccount = kColumns[3],
                      kBranch = kColumns[4], kValue = kColumns[5], kDue = kColumns[6], kReceived = kColumns[7],
                      kAlinea = kColumns[8], kPlate = kColumns[9], kDocument = kColumns[10], kSituation = kColumns[11],
                      kLocation = kColumns[12], kBearerName = kColumns[13];

constexpr double kLineMm = 4.8;
constexpr double kSpacerMm = 14;
constexpr int kRowsPerFetch = 500;

// The rows of a search for the report, read from a new cursor each time the
// report is laid out (the preview draws it, the operator then prints it).
class SearchRows final : public report::RowCursor {
public:
    explicit SearchRows(const SqlCondition& condition)
        : m_cursor(OpenChequeSearch(Tdtm::instance().dtb_kestro(), condition))
    {
    }

    int fieldIndex(const QString& name) const override { return report::FieldIndexIn(m_cursor->fields(), name); }

    bool next() override
    {
        if (++m_current < m_page.size())
            return true;
        if (m_cursor->atEnd())
            return false;
        m_page = m_cursor->fetch(kRowsPerFetch).rows;
        m_current = 0;
        return !m_page.isEmpty();
    }

    QVariant value(int field) const override
    {
        if (m_current < 0 || m_current >= m_page.size())
            return {};
        return m_page.at(m_current).value(field);
    }

private:
    std::unique_ptr<QueryCursor> m_cursor;
    QList<QList<QVariant>> m_page;
    qsizetype m_current = -1;
};

report::RowSource RowsOf(const SqlCondition& condition)
{
    return [condition]() -> std::unique_ptr<report::RowCursor> { return std::make_unique<SearchRows>(condition); };
}

ReportItem Heading(ColumnPlace place, const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    return ColumnHeading(place, text, alignment).size(kHeadingPoints).at(0, 4);
}

ReportItem Cell(ColumnPlace place, const QString& field, ValueFormat format = ValueFormat::Text,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    return ColumnCell(place, field, format, alignment).size(kDetailPoints);
}

QList<ReportItem> ChequeLine()
{
    return {Cell(kDrawerName, QStringLiteral("NOME_EMITENTE")).elided(),
            Cell(kNumber, QStringLiteral("NUM_CHEQUE"), ValueFormat::Integer),
            Cell(kBank, QStringLiteral("NOME_BANCO")).elided(),
            Cell(kAccount, QStringLiteral("NUM_CONTA")),
            Cell(kBranch, QStringLiteral("NUM_AGENCIA")),
            Cell(kValue, QStringLiteral("VALOR"), ValueFormat::Money, Qt::AlignRight),
            Cell(kDue, QStringLiteral("D_VENCIMENTO"), ValueFormat::Date),
            Cell(kReceived, QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date),
            Cell(kAlinea, QStringLiteral("ALINEA"), ValueFormat::Text, Qt::AlignHCenter),
            Cell(kPlate, QStringLiteral("PLACA"), ValueFormat::Text, Qt::AlignHCenter),
            Cell(kDocument, QStringLiteral("CPF_EMITENTE")),
            Cell(kSituation, QStringLiteral("NOME_SITUACAO")).elided(),
            Cell(kLocation, QStringLiteral("NOME_LOCAL")).elided(),
            Cell(kBearerName, QStringLiteral("NOME_PORTADOR")).elided()};
}

// A band that prints its rows, or keeps only its collapsed place.
report::Section ChequeSection(bool printed, const report::RowSource& rows)
{
    Band band(kLineMm, ChequeLine());
    band.collapsed = !printed;
    return report::Section(band, printed ? rows : report::RowSource());
}

QList<ReportItem> SummaryLine(double top, const QString& quantityCaption, const QString& quantity,
                              const QString& totalCaption, const QString& total)
{
    return {ReportItem::Text(0, 45, quantityCaption).size(9).bold().at(top, 6),
            ReportItem::Text(45, 25, quantity).size(9).bold().at(top, 6),
            ReportItem::Text(120, 40, totalCaption).size(9).bold().at(top, 6),
            ReportItem::Text(160, 45, total).size(9).bold().at(top, 6)};
}

}  // namespace

TFrmChqImpgeral& TFrmChqImpgeral::instance()
{
    static TFrmChqImpgeral report;
    return report;
}

void TFrmChqImpgeral::SetUp(const GeneralReportInput& input)
{
    m_description = input.description;
    m_sections = SectionsOf(input);
    m_drawerRows = RowsOf(input.drawer);
    m_bearerRows = RowsOf(input.bearer);
}

report::Report TFrmChqImpgeral::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de Cheques Geral");
    r.page = {report::PaperSize::Letter, report::Orientation::Landscape};
    const double width = r.page.contentWidthMm();
    r.pageHeader = CompanyPageHeader(r.page, heading);
    r.title = Band(22,
                   {ReportItem::Text(0, 0, QStringLiteral("Relatório de Cheques Geral"), Qt::AlignHCenter)
                        .size(13)
                        .bold()
                        .at(1, 8),
                    ReportItem::Text(0, width, m_description, Qt::AlignHCenter).size(8).elided().at(9, 6),
                    ReportItem::Text(0, 40, m_sections.sectionLabel).size(10).bold().at(16, 6)});
    r.columnHeader = Band(
        8,
        {Heading(kDrawerName, QStringLiteral("Nome Emitente")), Heading(kNumber, QStringLiteral("Cheque")),
         Heading(kBank, QStringLiteral("Banco")), Heading(kAccount, QStringLiteral("Conta")),
         Heading(kBranch, QStringLiteral("Agencia")), Heading(kValue, QStringLiteral("Valor"), Qt::AlignRight),
         Heading(kDue, QStringLiteral("Vencto")), Heading(kReceived, QStringLiteral("Recbto")),
         Heading(kAlinea, QStringLiteral("Alinea"), Qt::AlignHCenter),
         Heading(kPlate, QStringLiteral("Placa"), Qt::AlignHCenter), Heading(kDocument, QStringLiteral("CPF/CNPJ")),
         ReportItem::Text(kDocument.left, kDocument.width, QStringLiteral("Emitente")).size(6).at(4, 3.5),
         Heading(kSituation, QStringLiteral("Situação")), Heading(kLocation, QStringLiteral("Local")),
         Heading(kBearerName, QStringLiteral("Nome Portador"))},
        true);

    Band spacer(kSpacerMm, {ReportItem::Text(0, 40, m_sections.bearerHeading).size(10).bold().at(6, 6)});
    spacer.collapsed = m_sections.spacerCollapsed;
    r.body = {ChequeSection(m_sections.drawerRows, m_drawerRows), report::Section(spacer),
              ChequeSection(m_sections.bearerRows, m_bearerRows)};

    const GeneralReportSections& s = m_sections;
    QList<ReportItem> summary = SummaryLine(2, s.quantityCaption1, s.quantity1, s.totalCaption1, s.total1);
    summary += SummaryLine(9, s.quantityCaption2, s.quantity2, s.totalCaption2, s.total2);
    r.summary = Band(16, summary);
    return r;
}

void TFrmChqImpgeral::Preview(QWidget* parent) const
{
    report::ShowPrintPreview(Layout(CurrentReportHeading()), parent);
}

}  // namespace kestro
