/*
 * Drives the TFrmChqDep window through its widgets, found by object name, the way the operator
 * would. Cheques are listed with the today or search buttons, ticked with the mouse or Space,
 * written off, printed and cancelled with Escape. Each test seeds a Custody fixture, opens the
 * window with c.open and acts through Click, KeyToWindow and TypeText. It then checks what the
 * window shows (grid rows, labels, button states and the messages recorded by c.messages) and what
 * the database holds afterwards. grid_dep holds the cheques to deposit, ticked in DEPOSITAR;
 * grid_devol_dep holds returned cheques to send again, ticked in REDEPOSITAR.
 */
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "core/Dates.h"
#include "custody/TFrmChqDep.h"
#include "reports/ReportLayout.h"
#include "reportlayouts/TFrmChqImp.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Lookups by object name; Label dereferences its result at once, so each assumes the widget
// exists.
Grid* DepositGrid(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_dep")); }
Grid* ReturnedGrid(QWidget* w) { return Find<Grid>(w, QStringLiteral("grid_devol_dep")); }
QPushButton* Button(QWidget* w, const char* name) { return Find<QPushButton>(w, QString::fromLatin1(name)); }
QString Label(QWidget* w, const char* name) { return Find<QLabel>(w, QString::fromLatin1(name))->text(); }

// Reads the cheque numbers from each row's NUM_CHEQUE field in grid order, not from cell text, so
// display formatting does not affect the result.
QList<int> Numbers(Grid* grid)
{
    QList<int> numbers;
    for (int row = 0; row < grid->rows()->rowCount(); ++row)
        numbers.append(grid->rows()->value(row, QStringLiteral("NUM_CHEQUE")).toInt());
    return numbers;
}

// The tick box of `row`, clicked.
void ClickTick(Grid* grid, int row)
{
    // Column 0 holds the tick box; clicking the centre of that cell's rectangle in the viewport
    // toggles it as a real click would.
    const QRect box = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}

bool Ticked(Grid* grid, int row, const char* field)
{
    // Reads the tick from the row data, not from what the cell paints.
    return grid->rows()->value(row, QString::fromLatin1(field)).toBool();
}

}  // namespace

// The deposit desk as the operator meets it: the day's cheques listed and
// ticked, some unticked, the rest written off in one go; the returned
// cheques sent to the bank again.
class TestDepositDesk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Cheques fall due two days ago, yesterday, today and tomorrow, and a fifth is already
    // deposited. The today button sets the range to yesterday through today and lists the two in
    // situation 1 within it, both ticked. They total R$ 200,00, 100,00 each.
    void todayListsWhatFallsDueYesterdayAndToday()
    {
        Custody c;
        c.addCheque(1, 1, kToday.addDays(-2));
        c.addCheque(2, 1, kYesterday);
        c.addCheque(3, 1, kToday);
        c.addCheque(4, 1, kToday.addDays(1));
        c.addCheque(5, 2, kToday);  // already deposited
        auto* w = c.open(new TFrmChqDep);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cheques a Depositar"));
        // Write-off stays disabled until a list has been loaded.
        QVERIFY(!Button(w, "bt_baixar_dep")->isEnabled());

        Click(Button(w, "bt_hoje_dep"));
        QCOMPARE(Find<DateEdit>(w, "dt_inicial_dep")->date(), kYesterday);
        QCOMPARE(Find<DateEdit>(w, "dt_final_dep")->date(), kToday);
        QCOMPARE(Numbers(DepositGrid(w)), (QList<int>{2, 3}));
        QVERIFY(Ticked(DepositGrid(w), 0, "DEPOSITAR") && Ticked(DepositGrid(w), 1, "DEPOSITAR"));
        QVERIFY(Button(w, "bt_baixar_dep")->isEnabled());
        QCOMPARE(Label(w, "lb_quant_dep"), QStringLiteral("2"));
        QCOMPARE(Label(w, "lb_total_dep"), QStringLiteral("R$  200,00"));
        QCOMPARE(c.messages.texts(), QStringList());
        // Listed and ticked is not deposited: nothing reached the cheques,
        // not even once another window commits or the desk is closed.
        c.scalar("update CHEQUE set OBS = 'OUTRA JANELA' where NUM_CHEQUE = 1");
        QCOMPARE(c.scalar("select count(*) from CHEQUE where CD_SITUACAO = 1").toInt(), 4);
        w->close();
        // All four cheques in situation 1 are still there after the close, with no history rows.
        QCOMPARE(c.scalar("select count(*) from CHEQUE where CD_SITUACAO = 1").toInt(), 4);
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);
    }

    // Rows are ordered by TIPO with 'AP' first, then by due date. Cheque 9 comes before cheque 8
    // because it falls due a day earlier.
    void listOrderAndColumns()
    {
        Custody c;
        c.addCheque({.drawer = c.ana,
                     .number = 7,
                     .value = Money::fromCents(5000),
                     .received = kYesterday,
                     .due = kToday,
                     .paymentTerm = "AP"});
        c.addCheque({.drawer = c.bruno,
                     .number = 8,
                     .bank = 341,
                     .value = Money::fromCents(7000),
                     .received = kYesterday,
                     .due = kToday,
                     .paymentTerm = "AV"});
        c.addCheque({.drawer = c.ana,
                     .number = 9,
                     .value = Money::fromCents(2000),
                     .received = kYesterday,
                     .due = kYesterday,
                     .paymentTerm = "AV"});
        auto* w = c.open(new TFrmChqDep);
        Click(Button(w, "bt_hoje_dep"));
        Grid* grid = DepositGrid(w);
        QCOMPARE(Numbers(grid), (QList<int>{7, 9, 8}));  // TIPO ("AP" first), then due date
        QStringList titles;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            titles << grid->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles,
                 (QStringList{"  Depositar", "Cpf/Cnpj", "Nº Cheque", "Banco", "  Nº Conta", "Nº Agencia", "Valor",
                              " Tipo", " Dt Recto", " Dt Vecto"}));
        // Reads a cell's display text from the model, formatting included.
        const auto cell = [&](int row, int column) { return grid->model()->index(row, column).data().toString(); };
        QCOMPARE(cell(2, 1), QStringLiteral("11144477735"));
        QCOMPARE(cell(2, 3), QStringLiteral("ITAU UNIBANCO"));
        QCOMPARE(cell(2, 6), QStringLiteral("70,00"));
        // Dates show as day, month and two-digit year.
        QCOMPARE(cell(2, 9), QStringLiteral("10/12/26"));
    }

    void oneOfThreeUntickedStaysInPortfolio()
    {
        Custody c;
        const ChequeKey first = c.addCheque(1, 1, kToday);
        const ChequeKey second = c.addCheque(2, 1, kToday, Money::fromCents(25050));
        const ChequeKey third = c.addCheque(3, 1, kToday);
        auto* w = c.open(new TFrmChqDep);
        Click(Button(w, "bt_hoje_dep"));
        Grid* grid = DepositGrid(w);
        QCOMPARE(Numbers(grid), (QList<int>{1, 2, 3}));

        // The operator unticks the second with Space on its row.
        grid->setFocus();
        // Down moves from the first row to the second, and Space turns over that row's tick.
        KeyToWindow(w, Qt::Key_Down);
        KeyToWindow(w, Qt::Key_Space);
        QVERIFY(!Ticked(grid, 1, "DEPOSITAR"));
        QVERIFY(Ticked(grid, 0, "DEPOSITAR") && Ticked(grid, 2, "DEPOSITAR"));
        Click(Button(w, "bt_baixar_dep"));

        // Written-off cheques go to situation 2 with deposit and situation dates of today. Their
        // history rows keep situation 1 with today as the event date.
        QCOMPARE(c.messages.texts(), QStringList{"Cheque Escolhidos Baixados com Sucesso!"});
        for (const ChequeKey& key : {first, third}) {
            const QVariantMap row = c.cheque(key);
            QCOMPARE(row.value("CD_SITUACAO").toInt(), 2);
            QCOMPARE(row.value("D_DEPOSITO").toDate(), kToday);
            QCOMPARE(row.value("D_SITUACAO").toDate(), kToday);
            const QVariantMap history = c.row("select * from HISTORICO_CHEQUE where NUM_CHEQUE = :n",
                                              {{"n", key.number}});
            QCOMPARE(history.value("CD_SITUACAO").toInt(), 1);
            QCOMPARE(history.value("DT_ACONTECIMENTO").toDate(), kToday);
            QVERIFY(!history.value("ALINEA").isValid());
            QVERIFY(!history.value("DT_DEPOSITO").isValid());
        }
        // The unticked cheque is untouched: still situation 1, no deposit date and no history.
        QCOMPARE(c.cheque(second).value("CD_SITUACAO").toInt(), 1);
        QVERIFY(!c.cheque(second).value("D_DEPOSITO").isValid());
        QCOMPARE(c.historyRows(second), 0);
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 2);
        // Afterwards the grid holds only cheque 2, still unticked, and the totals count just it: 1
        // cheque of R$ 250,50.
        QCOMPARE(Numbers(grid), (QList<int>{2}));
        QVERIFY(!Ticked(grid, 0, "DEPOSITAR"));
        QCOMPARE(Label(w, "lb_quant_dep"), QStringLiteral("1"));
        QCOMPARE(Label(w, "lb_total_dep"), QStringLiteral("R$  250,50"));
    }

    // The desk lists yesterday's cheques too: one due yesterday is
    // deposited today, the day it is written off, not on its due date.
    void aChequeDueYesterdayIsDepositedToday()
    {
        Custody c;
        const ChequeKey late = c.addCheque(1, 1, kYesterday);
        auto* w = c.open(new TFrmChqDep);
        Click(Button(w, "bt_hoje_dep"));
        QCOMPARE(Numbers(DepositGrid(w)), QList<int>{1});
        Click(Button(w, "bt_baixar_dep"));
        QCOMPARE(c.messages.texts(), QStringList{"Cheque Escolhidos Baixados com Sucesso!"});
        const QVariantMap row = c.cheque(late);
        QCOMPARE(row.value("CD_SITUACAO").toInt(), 2);
        // The due date stays yesterday; only the deposit and situation dates move to today.
        QCOMPARE(row.value("D_VENCIMENTO").toDate(), kYesterday);
        QCOMPARE(row.value("D_DEPOSITO").toDate(), kToday);
        QCOMPARE(row.value("D_SITUACAO").toDate(), kToday);
        QCOMPARE(c.row("select DT_ACONTECIMENTO from HISTORICO_CHEQUE where NUM_CHEQUE = 1")
                     .value("DT_ACONTECIMENTO")
                     .toDate(),
                 kToday);
    }

    // Two clicks on the same box bring it back to ticked.
    void clickingATickBoxTurnsItOver()
    {
        Custody c;
        c.addCheque(1, 1, kToday);
        auto* w = c.open(new TFrmChqDep);
        Click(Button(w, "bt_hoje_dep"));
        ClickTick(DepositGrid(w), 0);
        QVERIFY(!Ticked(DepositGrid(w), 0, "DEPOSITAR"));
        ClickTick(DepositGrid(w), 0);
        QVERIFY(Ticked(DepositGrid(w), 0, "DEPOSITAR"));
    }

    // With the only row unticked, write-off does nothing, shows nothing and does not beep. Once
    // every due date is moved 30 days on, listing again empties the grid with 'Nenhum Resultado
    // Encontrado!'. The button is still enabled, and pressing it then beeps once with 'Não Existe
    // Cheque Para Baixar!'.
    void writeOffWithNothingTickedOrNothingListed()
    {
        Custody c;
        const ChequeKey only = c.addCheque(1, 1, kToday);
        auto* w = c.open(new TFrmChqDep);
        Click(Button(w, "bt_hoje_dep"));
        ClickTick(DepositGrid(w), 0);
        Click(Button(w, "bt_baixar_dep"));
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(c.messages.beeps(), 0);
        QCOMPARE(c.cheque(only).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);

        // Nothing due today at another station's moment: the list comes back empty.
        c.scalar("update CHEQUE set D_VENCIMENTO = D_VENCIMENTO + 30");
        Click(Button(w, "bt_hoje_dep"));
        QCOMPARE(c.messages.texts(), QStringList{"Nenhum Resultado Encontrado!"});
        QCOMPARE(DepositGrid(w)->rows()->rowCount(), 0);
        c.messages.clear();
        Click(Button(w, "bt_baixar_dep"));  // still enabled from the listing before
        QCOMPARE(c.messages.texts(), QStringList{"Não Existe Cheque Para Baixar!"});
        QCOMPARE(c.messages.beeps(), 1);
    }

    // Search with only the start date asks for both fields. An impossible end date, 31 February,
    // gives one warning and puts the focus back on that field. A valid range then lists the cheque
    // due on 20 December.
    void searchNeedsBothDatesAndValidOnes()
    {
        Custody c;
        c.addCheque(1, 1, QDate(2026, 12, 20));
        auto* w = c.open(new TFrmChqDep);
        auto* from = Find<DateEdit>(w, "dt_inicial_dep");
        auto* to = Find<DateEdit>(w, "dt_final_dep");
        TypeText(from, "01/12/2026");
        Click(Button(w, "bt_buscar_dep"));
        QCOMPARE(c.messages.texts(), QStringList{"Preencha os Campos! "});

        c.messages.clear();
        TypeText(to, "31/02/2026");
        Click(Button(w, "bt_buscar_dep"));
        QCOMPARE(c.messages.shown().size(), 1);
        QCOMPARE(c.messages.shown().first().kind, MessageKind::Warning);
        QVERIFY(to->lineEdit()->hasFocus());
        QCOMPARE(to->lineEdit()->text(), QStringLiteral("31/02/2026"));  // nothing typed is lost

        c.messages.clear();
        ReplaceText(to, "31/12/2026");
        Click(Button(w, "bt_buscar_dep"));
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(Numbers(DepositGrid(w)), QList<int>{1});
    }

    // Returned cheques in situation 3 with alinea 11 are listed when their deposit date is empty,
    // 1899-12-30 or today. The cheque deposited yesterday, the one with alinea 12 and the one in
    // situation 4 are left out. Three cheques give R$ 300,00.
    void returnedListGoesByTheDepositDate()
    {
        Custody c;
        const auto returned = [&](int number, const QDate& deposit, const QString& alinea = "11") {
            return c.addCheque({.drawer = c.ana,
                                .number = number,
                                .situation = 3,
                                .received = kToday.addDays(-30 + number),
                                .situationDate = kToday.addDays(-3),
                                .deposit = deposit,
                                .alinea = alinea});
        };
        returned(1, kYesterday);  // already back at the bank
        const ChequeKey noDate = returned(2, {});
        const ChequeKey zeroDate = returned(3, QDate(1899, 12, 30));
        returned(4, kToday);
        returned(5, {}, "12");  // another reason
        c.addCheque({.drawer = c.ana, .number = 6, .situation = 4, .alinea = "11"});
        auto* w = c.open(new TFrmChqDep);

        Grid* grid = ReturnedGrid(w);
        QCOMPARE(Numbers(grid), (QList<int>{2, 3, 4}));
        QVERIFY(Button(w, "bt_baixar_devol_dep")->isEnabled());
        QCOMPARE(Label(w, "lb_quant_devol_dep"), QStringLiteral("3"));
        QCOMPARE(Label(w, "lb_total_devol_dep"), QStringLiteral("R$  300,00"));
        // Returned cheques start unticked, unlike those in the deposit list.
        QVERIFY(!Ticked(grid, 0, "REDEPOSITAR"));

        ClickTick(grid, 0);
        ClickTick(grid, 1);
        // Ticking rows 0 and 1 sends cheques 2 and 3 again.
        Click(Button(w, "bt_baixar_devol_dep"));
        QCOMPARE(c.messages.texts(), QStringList{"Cheque Devolvidos Baixados com Sucesso!"});
        // Redepositing sets only D_DEPOSITO to today: situation and situation date stay as they
        // were, and no history row is written.
        for (const ChequeKey& key : {noDate, zeroDate}) {
            QCOMPARE(c.cheque(key).value("D_DEPOSITO").toDate(), kToday);
            QCOMPARE(c.cheque(key).value("CD_SITUACAO").toInt(), 3);
            QCOMPARE(c.cheque(key).value("D_SITUACAO").toDate(), kToday.addDays(-3));
        }
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);
        // Still listed, now with today's deposit date.
        QCOMPARE(Numbers(grid), (QList<int>{2, 3, 4}));
        QCOMPARE(grid->model()->index(0, 9).data().toString(), QStringLiteral("10/12/26"));
    }

    // Without returned cheques the redeposit button starts disabled, and listing deposits leaves
    // the returned totals blank.
    void noReturnedChequeLeavesItsTotalsEmpty()
    {
        Custody c;
        c.addCheque(1, 1, kToday);
        auto* w = c.open(new TFrmChqDep);
        QVERIFY(!Button(w, "bt_baixar_devol_dep")->isEnabled());
        Click(Button(w, "bt_hoje_dep"));
        QCOMPARE(Label(w, "lb_quant_devol_dep"), QString());
        QCOMPARE(Label(w, "lb_total_devol_dep"), QString());
        QCOMPARE(Label(w, "lb_quant_dep"), QStringLiteral("1"));
    }

    void escapeCancelsEvenAfterAMessageBox()
    {
        Custody c;
        c.addCheque(1, 1, kToday);
        c.addCheque(2, 1, kToday);
        c.addCheque({.drawer = c.ana, .number = 3, .situation = 3, .alinea = "11"});
        auto* w = c.open(new TFrmChqDep);
        // Real message boxes are shown from here on, so the success box appears and closes before
        // Escape is sent to the window.
        c.messages.showRealBoxes();
        Click(Button(w, "bt_hoje_dep"));
        // Unticks the second cheque so that exactly one stays in situation 1 for the check at the
        // end.
        ClickTick(DepositGrid(w), 1);
        Click(Button(w, "bt_baixar_dep"));
        QCOMPARE(c.messages.texts(), QStringList{"Cheque Escolhidos Baixados com Sucesso!"});

        // Escape clears both grids, both dates and all four totals, and disables both write-off
        // buttons.
        KeyToWindow(w, Qt::Key_Escape);
        QCOMPARE(DepositGrid(w)->rows()->rowCount(), 0);
        QVERIFY(Find<DateEdit>(w, "dt_inicial_dep")->isEmpty());
        QVERIFY(Find<DateEdit>(w, "dt_final_dep")->isEmpty());
        for (const char* label : {"lb_quant_dep", "lb_total_dep", "lb_quant_devol_dep", "lb_total_devol_dep"})
            QCOMPARE(Label(w, label), QString());
        QVERIFY(!Button(w, "bt_baixar_dep")->isEnabled());
        QVERIFY(!Button(w, "bt_baixar_devol_dep")->isEnabled());
        // Cancelling writes nothing back: the unticked cheque was never touched.
        QCOMPARE(c.scalar("select count(*) from CHEQUE where CD_SITUACAO = 1").toInt(), 1);
    }

    void printsTheDepositList()
    {
        Custody c;
        c.addCheque({.drawer = c.ana,
                     .number = 7,
                     .value = Money::fromCents(5000),
                     .received = kYesterday,
                     .due = kToday,
                     .plate = "ABC-1234",
                     .litres = Money::fromCents(821),
                     .paymentTerm = "AV"});
        c.addCheque({.drawer = c.bruno,
                     .number = 8,
                     .value = Money::fromCents(7000),
                     .received = kYesterday,
                     .due = kToday,
                     .paymentTerm = "AP"});
        auto* w = c.open(new TFrmChqDep);
        // Printing before any list is loaded is refused with a message.
        Click(Button(w, "bt_imprimir_dep"));
        QCOMPARE(c.messages.texts(), QStringList{"Impressão Impossível! Consulta Sem Resultados"});

        c.messages.clear();
        Click(Button(w, "bt_hoje_dep"));
        bool previewed = false;
        // The next modal window is the preview; it is closed at once, which shows it opened
        // without blocking the test.
        OnNextModal([&](QWidget* preview) {
            previewed = true;
            CloseActiveModal();
            Q_UNUSED(preview);
        });
        Click(Button(w, "bt_imprimir_dep"));
        QVERIFY(previewed);
        QCOMPARE(c.messages.texts(), QStringList());

        // The report is laid out apart from the preview, with a fixed header and time so its pages
        // can be compared.
        const QList<report::Page> pages = report::LayOutReport(
            w->DepositReport().Layout({QStringLiteral("AUTO POSTO"), QDateTime(kToday, QTime(9, 30))}));
        QCOMPARE(pages.size(), 1);
        const report::Page& page = pages.first();
        QCOMPARE(page.textsOf(report::BandKind::Title).first(), QStringLiteral("Relatório de Cheques a Depositar "));
        // After the first seven column headers come receipt, due date, plate and litres.
        QCOMPARE(page.textsOf(report::BandKind::ColumnHeader).mid(7),
                 (QStringList{"Recbto", "Vencto", "Placa", "Litros"}));
        // Details follow the list order, 'AP' first. Cheque 7 has plate and litres cells after its
        // nine others, 821 cents shown as 8,21. Cheque 8 has neither, so it has no cells for them.
        QCOMPARE(page.textsOf(report::BandKind::Detail),
                 (QStringList{
                     "11144477735", "8",   "BANCO DO BRASIL", "12345", "0001", "70,00", "AP", "09/12/26", "10/12/26",
                     "52998224725", "7",   "BANCO DO BRASIL", "12345", "0001", "50,00", "AV", "09/12/26", "10/12/26",
                     "ABC-1234",    "8,21"}));
        // The summary counts both cheques: 50,00 plus 70,00 gives R$ 120,00.
        QCOMPARE(page.textsOf(report::BandKind::Summary),
                 (QStringList{"Quantidade:", "2", "Total  ........", "R$  120,00"}));
    }

    // Between listing and write-off another station deposits cheque 2 and deletes cheque 3. The
    // write-off still reports success for cheque 1, then a second message names each skipped
    // cheque with its reason.
    void aChequeChangedMeanwhileIsLeftAndNamed()
    {
        Custody c;
        const ChequeKey first = c.addCheque(1, 1, kToday);
        const ChequeKey second = c.addCheque(2, 1, kToday);
        const ChequeKey third = c.addCheque(3, 1, kToday);
        auto* w = c.open(new TFrmChqDep);
        Click(Button(w, "bt_hoje_dep"));

        // Another station deposits the second by hand, and takes the third away.
        c.scalar("update CHEQUE set CD_SITUACAO = 2, D_DEPOSITO = :d where NUM_CHEQUE = 2", {{"d", kYesterday}});
        c.scalar("delete from CHEQUE where NUM_CHEQUE = 3");
        Click(Button(w, "bt_baixar_dep"));

        QCOMPARE(c.messages.texts().size(), 2);
        QCOMPARE(c.messages.texts().at(0), QStringLiteral("Cheque Escolhidos Baixados com Sucesso!"));
        const QString skipped = c.messages.texts().at(1);
        QVERIFY2(skipped.contains("Cheque nº 2 do banco 1: foi alterado em outra estação"), qPrintable(skipped));
        QVERIFY2(skipped.contains("Cheque nº 3 do banco 1: não está mais em custódia"), qPrintable(skipped));
        QCOMPARE(c.cheque(first).value("CD_SITUACAO").toInt(), 2);
        // Cheque 2 keeps the other station's deposit date and gets no history row from the desk.
        QCOMPARE(c.cheque(second).value("D_DEPOSITO").toDate(), kYesterday);  // the other station's deposit stays
        QCOMPARE(c.historyRows(second), 0);
        QCOMPARE(c.historyRows(third), 0);
        // The grid ends empty: cheque 1 was written off and the other two no longer qualify.
        QCOMPARE(DepositGrid(w)->rows()->rowCount(), 0);
    }
};

KESTRO_TEST(TestDepositDesk)
#include "TestDepositDesk.moc"
