#include "support/TestMain.h"

#include "core/Money.h"
#include "reports/ReportLayout.h"
#include "reports/view/ListRows.h"
#include "reportwindows/TFrmChqImp.h"
#include "ui/Grid.h"

#include <QTest>

using namespace kestro;
using namespace kestro::report;

namespace {

const ReportHeading kHeading{QStringLiteral("AUTO POSTO BOA VIAGEM"), QDateTime(QDate(2026, 12, 10), QTime(9, 30))};

const QStringList kFields = {"CPF_CNPJ",      "NUM_CHEQUE",   "NOME_BANCO", "NUM_CONTA", "NUM_AGENCIA", "VALOR",
                             "TIPO",          "D_RECEBIMENTO", "D_VENCIMENTO", "PLACA",    "LITROS",      "NOME_USUARIO"};

QList<QVariant> Cheque(int number, qint64 cents, const QString& plate)
{
    return {"52998224725", number, "BANCO DO BRASIL", "12345", "0001", QVariant::fromValue(Money::fromCents(cents)),
            "AP", QDate(2026, 12, 9), QDate(2027, 1, 9), plate, QVariant::fromValue(Money::fromCents(4321)),
            "CARLA"};
}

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
        QCOMPARE(page.textsOf(BandKind::ColumnHeader), (QStringList{"CPF/CNPJ", "Cheque", "Banco", "Conta", "Agencia",
                                                                    "Valor", "Tipo", "Recbto", "Vencto", "Placa",
                                                                    "Litros"}));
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
        QVERIFY(page.find("Litros")->rectMm.left() > page.find("Placa")->rectMm.left());
    }

    // Each print sets everything of its caller: a plate report, which has no
    // fourth column, between two deposit reports leaves the later deposit
    // report its "Litros".
    void nothingOfOneCallersPrintCarriesOverIntoAnothers()
    {
        const RowSource list = RowsInMemory(kFields, {Cheque(101, 15000, "ABC-1234")});
        TFrmChqImp deposit;
        SetUpDeposit(deposit, list);
        TFrmChqImp plate;
        SetUpPlate(plate, list);
        const Page platePage = LayOutReport(plate.Layout(kHeading)).first();
        QCOMPARE(platePage.textsOf(BandKind::ColumnHeader).mid(7),
                 (QStringList{"Recebim", "Vencim", "Usuário"}));
        QVERIFY(!platePage.textsOf(BandKind::Detail).contains("43,21"));
        QCOMPARE(platePage.textsOf(BandKind::Title), QStringList{"Relatório de Cheques por Placa "});
        TFrmChqImp again;
        SetUpDeposit(again, list);
        const Page depositPage = LayOutReport(again.Layout(kHeading)).first();
        QCOMPARE(depositPage.textsOf(BandKind::ColumnHeader).mid(7),
                 (QStringList{"Recbto", "Vencto", "Placa", "Litros"}));
        QVERIFY(depositPage.textsOf(BandKind::Detail).contains("43,21"));
    }

    // The list may stand on any row: the report prints them all, from the
    // first, as the list holds them.
    void everyRowOfTheCallersListPrintsWhateverItsPosition()
    {
        Grid grid;
        grid.setColumns({{"Cheque", "NUM_CHEQUE"}});
        Rows rows;
        rows.fields = kFields;
        for (int n = 1; n <= 130; ++n)
            rows.rows.append(Cheque(n, 1000 * n, "XYZ-0001"));
        grid.showRows(rows);
        grid.selectRow(129);
        grid.rows()->setValue(0, "TIPO", "AV");
        TFrmChqImp report;
        SetUpDeposit(report, RowsOfList(*grid.rows()));
        const QList<Page> pages = LayOutReport(report.Layout(kHeading));
        QStringList numbers;
        for (const Page& page : pages) {
            for (const PlacedText& t : page.texts)
                if (t.band == BandKind::Detail && t.rectMm.left() == 37)
                    numbers << t.text;
        }
        QCOMPARE(numbers.size(), 130);
        QCOMPARE(numbers.first(), QStringLiteral("1"));
        QCOMPARE(numbers.last(), QStringLiteral("130"));
        QCOMPARE(pages.first().textsOf(BandKind::Detail).at(6), QStringLiteral("AV"));
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages.last().textsOf(BandKind::ColumnHeader).first(), QStringLiteral("CPF/CNPJ"));
        QCOMPARE(pages.last().textsOf(BandKind::Title), QStringList{});
    }
};

KESTRO_TEST(TestChequeListReport)
#include "TestChequeListReport.moc"
