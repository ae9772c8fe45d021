/*
 * Lays out and previews the general cheque report. The report is a singleton: SetUp copies the
 * window's input and derives the sections from it, Layout builds the title, column header, the
 * three body sections and the summary, and Preview shows the result. Preview opens one snapshot
 * transaction, works out again in that snapshot which lists have rows, lays out and shows the
 * modal preview, then drops the snapshot. Each list's rows come from a factory that opens a
 * SearchRows cursor in that snapshot, or in a snapshot of its own when none is held.
 */
#include "consult/TFrmChqImpgeral.h"

#include "data/Tdtm.h"
#include "operations/ChequeSearch.h"
#include "reports/view/ReportPreview.h"

#include <QScopeGuard>

#include <utility>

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
// The heading band and the detail line both take their geometry from these places, so each heading
// stays over its column.
constexpr ColumnPlace kDrawerName = kColumns[0], kNumber = kColumns[1], kBank = kColumns[2], kAccount = kColumns[3],
                      kBranch = kColumns[4], kValue = kColumns[5], kDue = kColumns[6], kReceived = kColumns[7],
                      kAlinea = kColumns[8], kPlate = kColumns[9], kDocument = kColumns[10], kSituation = kColumns[11],
                      kLocation = kColumns[12], kBearerName = kColumns[13];

// This is the height of one detail line; the spacer band is 14 mm tall when it is not collapsed.
constexpr double kLineMm = 4.8;
constexpr double kSpacerMm = 14;
// The rows of a search for the report, read in the print's snapshot: the
// preview's index reads them all once, then each page shown goes straight
// to its first row (the engine keeps the rows read).
class SearchRows final : public report::RowCursor {
public:
    // m_snapshot is declared before m_query, so it is initialised first, and the query is opened
    // on the transaction it holds.
    SearchRows(std::shared_ptr<fb::Transaction> snapshot, const SqlCondition& condition)
        : m_snapshot(std::move(snapshot))
        , m_query(*m_snapshot, ChequeSearchSql(condition))
    {
        // Each of the condition's values is bound at its own index, in the order the condition
        // lists them.
        for (int i = 0; i < condition.values.size(); ++i)
            m_query.bind(i, condition.values.at(i));
        // The cursor is opened scrollable so that fetchAt can jump to a row after a seek. The
        // column names are collected once here for fieldIndex.
        m_query.scrollable().execute();
        for (int c = 0; c < m_query.columnCount(); ++c)
            m_fields.append(m_query.columnName(c));
    }

    int fieldIndex(const QString& name) const override { return report::FieldIndexIn(m_fields, name); }

    // A pending seek is used up here: the requested row is fetched directly and m_seekTo goes back
    // to -1. Example: after seek(40), next() fetches row 40 with fetchAt, and the next call
    // carries on with m_query.next().
    bool next() override
    {
        if (m_seekTo >= 0)
            m_onRow = m_query.fetchAt(std::exchange(m_seekTo, -1));
        else
            m_onRow = m_query.next();
        return m_onRow;
    }

    // Before the first next(), or once the rows run out, every field reads as a null QVariant.
    QVariant value(int field) const override { return m_onRow ? m_query.value(field) : QVariant(); }

    // A seek only records the row and always reports success. Whether that row exists is found out
    // by the following next().
    bool seek(qint64 row) override
    {
        m_seekTo = row;
        return true;
    }

private:
    // Shared ownership keeps the transaction open for as long as this cursor lives, even after
    // Preview's guard resets the report's own pointer.
    std::shared_ptr<fb::Transaction> m_snapshot;  // before the query, which goes first
    fb::Query m_query;
    QStringList m_fields;
    // A value of -1 means no seek is pending.
    qint64 m_seekTo = -1;
    bool m_onRow = false;
};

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
    // The cells follow the same order as the column header. The five name columns are elided, the
    // other nine print whole.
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
    // A section that is not printed is still added, collapsed and with an empty row source, so the
    // bearer list keeps index 2 in the body.
    Band band(kLineMm, ChequeLine());
    band.collapsed = !printed;
    return report::Section(band, printed ? rows : report::RowSource());
}

// A line of the summary: the count and total of one section's rows as
// printed; nothing without its captions.
QList<ReportItem> SummaryLine(double top, const QString& quantityCaption, const QString& totalCaption, int section)
{
    // Only the quantity caption is tested: if it is empty, the whole line is dropped, the total
    // included.
    if (quantityCaption.isEmpty())
        return {};
    const QString value = QStringLiteral("VALOR");
    // The count and the total both read the VALOR field of the rows printed in the given section,
    // at 9 points bold.
    return {ReportItem::Text(0, 45, quantityCaption).size(9).bold().at(top, 6),
            ReportItem::CountOfRows(45, 25, value, section).size(9).bold().at(top, 6),
            ReportItem::Text(120, 40, totalCaption).size(9).bold().at(top, 6),
            ReportItem::TotalOfRows(160, 45, value, section).size(9).bold().at(top, 6)};
}

// These are indexes into r.body, which Layout fills as drawer (0), spacer (1) and bearer (2).
constexpr int kDrawerSection = 0;
constexpr int kBearerSection = 2;

}  // namespace

TFrmChqImpgeral& TFrmChqImpgeral::instance()
{
    // A function-local static: it is created on the first call and lives until the program ends.
    static TFrmChqImpgeral report;
    return report;
}

void TFrmChqImpgeral::SetUp(const GeneralReportInput& input)
{
    // The sections derived here use the window's counts. Preview derives them again from its own
    // snapshot.
    m_input = input;
    m_sections = SectionsOf(input);
}

report::RowSource TFrmChqImpgeral::RowsOf(const SqlCondition& condition) const
{
    // The condition is captured by value. m_snapshot is read when the engine calls the factory,
    // not when RowsOf runs. So a layout made inside Preview shares its snapshot, and any other
    // layout opens a new one for each cursor.
    return [this, condition]() -> std::unique_ptr<report::RowCursor> {
        std::shared_ptr<fb::Transaction> snapshot = m_snapshot;
        if (!snapshot)
            snapshot = std::make_shared<fb::Transaction>(Tdtm::instance().dtb_kestro(), fb::TxMode::Snapshot);
        return std::make_unique<SearchRows>(std::move(snapshot), condition);
    };
}

report::Report TFrmChqImpgeral::Layout(const ReportHeading& heading) const
{
    report::Report r;
    r.documentName = QStringLiteral("Relatório de Cheques Geral");
    r.page = {report::PaperSize::Letter, report::Orientation::Landscape};
    const double width = r.page.contentWidthMm();
    r.pageHeader = CompanyPageHeader(r.page, heading);
    // In the 22 mm title band the title sits at 1 mm, the description at 9 mm and the section
    // label at 16 mm. The description spans the full content width.
    r.title = Band(22,
                   {ReportItem::Text(0, 0, QStringLiteral("Relatório de Cheques Geral"), Qt::AlignHCenter)
                        .size(13)
                        .bold()
                        .at(1, 8),
                    ReportItem::Text(0, width, m_input.description, Qt::AlignHCenter).size(8).elided().at(9, 6),
                    ReportItem::Text(0, 40, m_sections.sectionLabel).size(10).bold().at(16, 6)});
    // The CPF/CNPJ heading takes a second line, "Emitente", at 4 mm with a height of 3.5 mm, which
    // ends at 7.5 mm, inside the 8 mm band.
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

    // The spacer carries the bearer heading 6 mm down and is collapsed or kept according to the
    // sections.
    Band spacer(kSpacerMm, {ReportItem::Text(0, 40, m_sections.bearerHeading).size(10).bold().at(6, 6)});
    spacer.collapsed = m_sections.spacerCollapsed;
    // The order drawer, spacer, bearer is what kDrawerSection (0) and kBearerSection (2) rely on.
    r.body = {ChequeSection(m_sections.drawerRows, RowsOf(m_input.drawer)), report::Section(spacer),
              ChequeSection(m_sections.bearerRows, RowsOf(m_input.bearer))};

    const GeneralReportSections& s = m_sections;
    QList<ReportItem> summary = SummaryLine(2, s.quantityCaption1, s.totalCaption1, kDrawerSection);
    summary += SummaryLine(9, s.quantityCaption2, s.totalCaption2, kBearerSection);
    r.summary = Band(16, summary);
    return r;
}

void TFrmChqImpgeral::Preview(QWidget* parent)
{
    // The snapshot is opened before the checks below and before Layout, so the choice of sections
    // and every row printed come from the same view. The guard releases it on any exit, a thrown
    // exception included.
    m_snapshot = std::make_shared<fb::Transaction>(Tdtm::instance().dtb_kestro(), fb::TxMode::Snapshot);
    const auto release = qScopeGuard([this] { m_snapshot.reset(); });
    // Which lists print follows them as this view of the database has them.
    GeneralReportInput now = m_input;
    // Only whether any row matches is recorded, as 1 or 0, in place of the window's counts.
    // Example: the window counted 5 drawer rows, all since removed, so this gives 0. The bearer
    // list is checked only when it was ever queried.
    now.drawerRows = AnyChequeMatches(*m_snapshot, m_input.drawer) ? 1 : 0;
    now.bearerRows = m_input.bearerQueried && AnyChequeMatches(*m_snapshot, m_input.bearer) ? 1 : 0;
    m_sections = SectionsOf(now);
    // Layout runs while m_snapshot is held, so its row factories open their cursors in this
    // snapshot. The preview is modal, so the guard runs only after it closes.
    report::ShowPrintPreview(Layout(CurrentReportHeading()), parent);
}

}  // namespace kestro
