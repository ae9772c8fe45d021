/*
 * Lays out the cheque, cheque-situation, log and client report layouts from in-memory rows or a
 * grid's list, with no window or database, and checks the placed texts band by band and page by
 * page. Each test fills a layout object, calls Layout with one fixed heading, runs LayOutReport,
 * and reads the resulting pages through textsOf, find and rowCount. Cheque builds one row in
 * kFields order. SetUpDeposit and SetUpPlate give TFrmChqImp the captions and column slots of its
 * two callers.
 */
#include "support/TestMain.h"

#include "core/Money.h"
#include "reports/ReportLayout.h"
#include "reports/view/ListRows.h"
#include "reportlayouts/TFrmChqImp.h"
#include "reportlayouts/TFrmChqImpSit.h"
#include "reportlayouts/TFrmCliImp.h"
#include "reportlayouts/TFrmImpLog.h"
#include "ui/Grid.h"

#include <QTest>

using namespace kestro;
using namespace kestro::report;

namespace {

// The page-header checks split this into "10/12/2026" and "09:30" on either side of the trade
// name.
const ReportHeading kHeading{QStringLiteral("AUTO POSTO BOA VIAGEM"), QDateTime(QDate(2026, 12, 10), QTime(9, 30))};

// RowsInMemory pairs names with values by position, so this list and the value order in Cheque
// must stay aligned.
const QStringList kFields = {"CPF_CNPJ", "NUM_CHEQUE",    "NOME_BANCO",   "NUM_CONTA", "NUM_AGENCIA", "VALOR",
                             "TIPO",     "D_RECEBIMENTO", "D_VENCIMENTO", "PLACA",     "LITROS",      "NOME_USUARIO"};

// Only number, value and plate vary. Litres are always 4321 cents, printed as "43,21", which lets
// tests tell whether the fourth caller column printed. The receipt date 09/12/2026 and the due
// date 09/01/2027 print as "09/12/26" and "09/01/27" in this layout.
QList<QVariant> Cheque(int number, qint64 cents, const QString& plate)
{
    return {"52998224725",
            number,
            "BANCO DO BRASIL",
            "12345",
            "0001",
            QVariant::fromValue(Money::fromCents(cents)),
            "AP",
            QDate(2026, 12, 9),
            QDate(2027, 1, 9),
            plate,
            QVariant::fromValue(Money::fromCents(4321)),
            "CARLA"};
}

// All four caller slots are filled: rec, venc, devol and alinea. lb_quant and lb_total are given
// as ready text and printed in the summary as they stand, not summed from the rows: a single
// 150,00 cheque still shows "R$  350,00".
void SetUpDeposit(TFrmChqImp& report, RowSource list)
{
    report.lb_tit = QStringLiteral("Relatório de Cheques a Depositar ");
    report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
    report.alinea = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
    report.lb_quant = QStringLiteral("2");
    report.lb_total = QStringLiteral("R$  350,00");
    BindChequeReportForDeposit(report, std::move(list));
}

// alinea is left unset here, so the plate layout has only three caller columns and no litres.
void SetUpPlate(TFrmChqImp& report, RowSource list)
{
    report.lb_tit = QStringLiteral("Relatório de Cheques por Placa ");
    report.rec = {QStringLiteral("Recebim"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencim"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO")};
    report.lb_quant = QStringLiteral("1");
    report.lb_total = QStringLiteral("R$  100,00");
    BindChequeReportForPlate(report, std::move(list));
}

}  // namespace

class TestChequeListReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLayoutPrintsTheFixedAndTheCallersColumns()
    {
        TFrmChqImp report;
        report.lb_tipo = QStringLiteral("À Prazo");
        // Two cheques, of 150,00 (15000 cents) and 200,00 (20000 cents), fit on one Letter page.
        SetUpDeposit(report, RowsInMemory(kFields, {Cheque(101, 15000, "ABC-1234"), Cheque(102, 20000, "ABC1D23")}));
        const Report layout = report.Layout(kHeading);
        QCOMPARE(layout.page.paper, PaperSize::Letter);
        QCOMPARE(layout.page.orientation, Orientation::Portrait);
        const QList<Page> pages = LayOutReport(layout);
        QCOMPARE(pages.size(), 1);
        const Page& page = pages.first();
        QCOMPARE(page.textsOf(BandKind::PageHeader),
                 (QStringList{"Data", "10/12/2026", "AUTO POSTO BOA VIAGEM", "Hora", "09:30"}));
        QCOMPARE(page.textsOf(BandKind::Title), (QStringList{"Relatório de Cheques a Depositar ", "À Prazo"}));
        QCOMPARE(page.textsOf(BandKind::ColumnHeader),
                 (QStringList{"CPF/CNPJ", "Cheque", "Banco", "Conta", "Agencia", "Valor", "Tipo", "Recbto", "Vencto",
                              "Placa", "Litros"}));
        // The first eleven detail texts are cheque 101's seven fixed columns, then the four caller
        // columns. VALOR 15000 cents becomes "150,00", and LITROS with ValueFormat::Double becomes
        // "43,21". NOME_USUARIO is in the rows but no slot names it.
        QCOMPARE(page.textsOf(BandKind::Detail).mid(0, 11),
                 (QStringList{"52998224725", "101", "BANCO DO BRASIL", "12345", "0001", "150,00", "AP", "09/12/26",
                              "09/01/27", "ABC-1234", "43,21"}));
        QVERIFY(page.textsOf(BandKind::Detail).contains("ABC1D23"));
        QCOMPARE(page.textsOf(BandKind::Summary), (QStringList{"Quantidade:", "2", "Total  ........", "R$  350,00"}));
        // The agency and the last caller column centred, value and term to the right.
        const auto alignmentOf = [&](const QString& text) { return page.find(text)->alignment; };
        QCOMPARE(alignmentOf("0001"), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(alignmentOf("43,21"), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(alignmentOf("150,00"), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(alignmentOf("AP"), Qt::Alignment(Qt::AlignRight));
        // The caller columns are placed left to right in slot order, so devol comes before alinea.
        QVERIFY(page.find("Litros")->rectMm.left() > page.find("Placa")->rectMm.left());
    }

    // Each print sets everything of its caller: a plate report, which has no
    // fourth column, between two deposit reports leaves the later deposit
    // report its "Litros".
    void nothingOfOneCallersPrintCarriesOverIntoAnothers()
    {
        // The same list is bound to three layouts in turn, to show that the printed columns depend
        // only on each object's own setup.
        const RowSource list = RowsInMemory(kFields, {Cheque(101, 15000, "ABC-1234")});
        TFrmChqImp deposit;
        SetUpDeposit(deposit, list);
        TFrmChqImp plate;
        SetUpPlate(plate, list);
        const Page platePage = LayOutReport(plate.Layout(kHeading)).first();
        // mid(7) skips the seven fixed headings, CPF/CNPJ through Tipo, leaving only the plate
        // caller's columns.
        QCOMPARE(platePage.textsOf(BandKind::ColumnHeader).mid(7), (QStringList{"Recebim", "Vencim", "Usuário"}));
        QVERIFY(!platePage.textsOf(BandKind::Detail).contains("43,21"));
        QCOMPARE(platePage.textsOf(BandKind::Title), QStringList{"Relatório de Cheques por Placa "});
        // A fresh object set up after the plate one must again show the fourth column, Litros, and
        // its 43,21.
        TFrmChqImp again;
        SetUpDeposit(again, list);
        const Page depositPage = LayOutReport(again.Layout(kHeading)).first();
        QCOMPARE(depositPage.textsOf(BandKind::ColumnHeader).mid(7),
                 (QStringList{"Recbto", "Vencto", "Placa", "Litros"}));
        QVERIFY(depositPage.textsOf(BandKind::Detail).contains("43,21"));
    }

    // The other layouts: their paper, captions and columns in order, the
    // heading line on every page or once, the summary once.
    void theOtherReportsLayOutTheirBands_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("firstLine");
        QTest::addColumn<bool>("headingOnEveryPage");
        QTest::addColumn<QStringList>("summary");
        // 120 rows, all of one situation, whose name goes into the title. money(1001) prints
        // "10,01". The layout puts the due date (09/01/27) before the receipt date (09/12/26),
        // although D_RECEBIMENTO comes first among the fields.
        QTest::newRow("situation") << "situation" << QStringList{"Relatório de cheques por Situação = ( Protestado )"}
                                   << QStringList{"CPF/CNPJ",    "Cheque",      "Banco",  "Valor", "Vencimento",
                                                  "Recebimento", "Dt Situação", "Alinea", "Local"}
                                   << QStringList{"52998224725", "1",        "BANCO DO BRASIL",
                                                  "10,01",       "09/01/27", "09/12/26",
                                                  "10/12/26",    "11",       "COFRE DO POSTO"}
                                   << false << QStringList{"Quantidade:", "120", "Total  ........", "R$  1500,00"};
        // The printed order differs from the field order. Devolvido is VALDEVOL (1,00), Protestado
        // is VALPROT (2,00), Pdd is VALPDD (5,00), Pdp is VALPDP (6,00), Em Compens is VALDEP
        // (4,00) and S/ Solução is VALADEP (3,00). The dotted leader in this summary has one dot
        // fewer than in the situation layout.
        QTest::newRow("log") << "log" << QStringList{"Relatório de Incidência de Clientes Bloqueados"}
                             << QStringList{"  Data/Hora", "Aceitou",    "Nome Emitente", "  Usuário",
                                            "Devolvido",   "Protestado", "Pdd",           "Pdp",
                                            "Em Compens",  "S/ Solução", "Total"}
                             << QStringList{"10/12/2026 23:30",
                                            "S",
                                            "ANA",
                                            "CARLA",
                                            "1,00",
                                            "2,00",
                                            "5,00",
                                            "6,00",
                                            "4,00",
                                            "3,00",
                                            "21,00"}
                             << true << QStringList{"Quantidade:", "120", "Total  .......", "R$  1500,00"};
        // Two "Fone" headings cover FONE1 and FONE2. The first line is checked only through the
        // first phone. No summary is expected on any page.
        QTest::newRow("clients") << "clients" << QStringList{"Relatório de Clientes"}
                                 << QStringList{"Nome", "CPF/CNPJ", "Sit", "Pend", "Cidade", "UF", "Fone", "Fone"}
                                 << QStringList{"ANA", "52998224725", "L", "N", "CAMPINAS", "SP", "(19)3456-7890"}
                                 << false << QStringList{};
    }
    void theOtherReportsLayOutTheirBands()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, title);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, firstLine);
        QFETCH(bool, headingOnEveryPage);
        QFETCH(QStringList, summary);
        const auto money = [](qint64 cents) { return QVariant::fromValue(Money::fromCents(cents)); };
        // Each branch fills r and checks its own page: A4 portrait for situation, Letter landscape
        // for log, Letter portrait for clients.
        Report r;
        if (layout == "situation") {
            QList<QList<QVariant>> rows;
            // 120 rows are enough to force the page break that the pages.size() >= 2 check needs.
            for (int n = 1; n <= 120; ++n)
                rows.append({"52998224725", n, "BANCO DO BRASIL", money(1000 + n), QDate(2026, 12, 9),
                             QDate(2027, 1, 9), QDate(2026, 12, 10), "11", "COFRE DO POSTO"});
            TFrmChqImpSit sit{RowsInMemory({"CPF_CNPJ", "NUM_CHEQUE", "NOME_BANCO", "VALOR", "D_RECEBIMENTO",
                                            "D_VENCIMENTO", "D_SITUACAO", "ALINEA", "NOME_LOCAL"},
                                           rows),
                              "Protestado", "120", "R$  1500,00"};
            r = sit.Layout(kHeading);
            QCOMPARE(r.page.paper, PaperSize::A4);
            QCOMPARE(r.page.orientation, Orientation::Portrait);
        } else if (layout == "log") {
            QList<QList<QVariant>> rows;
            for (int n = 1; n <= 120; ++n)
                rows.append({QDateTime(QDate(2026, 12, 10), QTime(23, 30)), "S", "ANA", "CARLA", money(100), money(200),
                             money(300), money(400), money(500), money(600), money(2100), "GERALDO"});
            TFrmImpLog log{RowsInMemory({"H_CONSULTA", "RECEBEU", "NOME", "NOME_USUARIO", "VALDEVOL", "VALPROT",
                                         "VALADEP", "VALDEP", "VALPDD", "VALPDP", "TOTAL", "NOME_GERENTE"},
                                        rows),
                           "120", "R$  1500,00"};
            r = log.Layout(kHeading);
            QCOMPARE(r.page.paper, PaperSize::Letter);
            QCOMPARE(r.page.orientation, Orientation::Landscape);
        } else {
            QList<QList<QVariant>> rows;
            for (int n = 1; n <= 120; ++n)
                rows.append({"ANA", "52998224725", "L", "N", QDate(2026, 1, 1), "(19)3456-7890", QVariant(), "CAMPINAS",
                             "SP", "BOM CLIENTE"});
            TFrmCliImp clients{RowsInMemory({"NOME", "CPF_CNPJ", "SITUACAO_CLIENTE", "PENDENCIA", "D_CADASTRAMENTO",
                                             "FONE1", "FONE2", "CIDADE", "UF", "OBS"},
                                            rows)};
            r = clients.Layout(kHeading);
            QCOMPARE(r.page.paper, PaperSize::Letter);
            QCOMPARE(r.page.orientation, Orientation::Portrait);
        }
        const QList<Page> pages = LayOutReport(r);
        QVERIFY(pages.size() >= 2);
        // Only the clients layout labels its header fields with a trailing colon.
        const QString date = layout == "clients" ? "Data:" : "Data";
        const QString time = layout == "clients" ? "Hora:" : "Hora";
        int rows = 0;
        // Page numbers start at 1. The title prints on page 1 only, the column heading on page 1
        // or on every page when headingOnEveryPage is set, and the summary on the last page only.
        for (const Page& page : pages) {
            QCOMPARE(page.textsOf(BandKind::PageHeader),
                     (QStringList{date, "10/12/2026", "AUTO POSTO BOA VIAGEM", time, "09:30"}));
            QCOMPARE(page.textsOf(BandKind::Title), page.number == 1 ? title : QStringList{});
            QCOMPARE(page.textsOf(BandKind::ColumnHeader),
                     page.number == 1 || headingOnEveryPage ? headings : QStringList{});
            QCOMPARE(page.textsOf(BandKind::Summary), page.number == pages.size() ? summary : QStringList{});
            rows += page.rowCount();
        }
        // Summing rowCount over all pages proves that no row is lost or printed twice at a page
        // break.
        QCOMPARE(rows, 120);
        QCOMPARE(pages.first().textsOf(BandKind::Detail).mid(0, firstLine.size()), firstLine);
        QVERIFY(!pages.first().textsOf(BandKind::Detail).contains("GERALDO"));  // the manager is not printed
        QVERIFY(!pages.first().textsOf(BandKind::Detail).contains("BOM CLIENTE"));  // nor the remarks
    }

    // The list may stand on any row: the report prints them all, from the
    // first, as the list holds them.
    void everyRowOfTheCallersListPrintsWhateverItsPosition()
    {
        // The grid shows a single column, but the list behind it holds every kFields column for
        // the report to read.
        Grid grid;
        grid.setColumns({{"Cheque", "NUM_CHEQUE"}});
        Rows rows;
        rows.fields = kFields;
        for (int n = 1; n <= 130; ++n)
            rows.rows.append(Cheque(n, 1000 * n, "XYZ-0001"));
        grid.showRows(rows);
        // The current row is set to the last one (index 129) to show that RowsOfList still starts
        // from row 0.
        grid.selectRow(129);
        // Row 0's term is changed in the grid's list after it was filled. The "AV" at detail index
        // 6 then proves that the report reads the list's current values, not the original Rows.
        grid.rows()->setValue(0, "TIPO", "AV");
        TFrmChqImp report;
        SetUpDeposit(report, RowsOfList(*grid.rows()));
        const QList<Page> pages = LayOutReport(report.Layout(kHeading));
        QStringList numbers;
        // Cheque numbers are picked out by sharing the left edge of the "Cheque" heading, so the
        // number cell must start where its heading does.
        const double numberColumn = pages.first().find("Cheque")->rectMm.left();
        for (const Page& page : pages) {
            for (const PlacedText& t : page.texts)
                if (t.band == BandKind::Detail && t.rectMm.left() == numberColumn)
                    numbers << t.text;
        }
        QCOMPARE(numbers.size(), 130);
        QCOMPARE(numbers.first(), QStringLiteral("1"));
        QCOMPARE(numbers.last(), QStringLiteral("130"));
        QCOMPARE(pages.first().textsOf(BandKind::Detail).at(6), QStringLiteral("AV"));
        // 130 rows take more than two pages. The last page repeats the column heading but not the
        // title, so this layout prints its heading on every page.
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages.last().textsOf(BandKind::ColumnHeader).first(), QStringLiteral("CPF/CNPJ"));
        QCOMPARE(pages.last().textsOf(BandKind::Title), QStringList{});
    }
};

KESTRO_TEST(TestChequeListReport)
#include "TestChequeListReport.moc"
