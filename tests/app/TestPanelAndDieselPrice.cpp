/*
 * Drives the shown main window against a station with staff and data. A manager records a diesel
 * price through its modal window, and the status bar and the session follow the change. A plain
 * user can use the panel but not the price command. The panel opens its four charts with their
 * grids, and a click on a bar opens the cheque locator. Each test builds its own MainWindowStation
 * and logs in with ShowAndLogIn, then triggers commands by their action names. A modal window is
 * handled by the callback passed to OnNextModal before the command is triggered, and
 * PendingModalActions confirms that the callback ran.
 */
#include "ShownMainWindow.h"

#include "support/TestMain.h"

#include "ui/Grid.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPieSeries>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Lets queued events run for a few rounds, so that a window just opened by a command or a signal
// becomes the MDI area's active subwindow. Returns that subwindow's widget, or null when no
// subwindow is active.
QWidget* ActiveChild(TFrmPrincipal& main)
{
    // Five rounds of events are processed here, with no waiting on a condition.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

// Reads one cell through the grid's model; data() without a role gives the display role, so this
// is the text the operator sees.
QString Cell(Grid* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

}  // namespace

// The diesel price in the main window's status bar and the manager's window
// that records a new one; the panel of charts.
class TestPanelAndDieselPrice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A price out of range is refused as typed and nothing is written; a
    // good one is a new row beside the old, and the status bar shows it.
    void aManagerRecordsANewDieselPrice()
    {
        MainWindowStation s;
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        auto* status = Find<QLabel>(s.main.get(), "lb_preco_diesel");
        QVERIFY(status->isVisible());
        // The price the station starts with, shown with three decimals.
        QCOMPARE(status->text(), QStringLiteral("Diesel:  R$ 6,090"));

        bool ran = false;
        // Registered before the command is triggered, so it runs while the price window is up
        // modally; `ran` proves that it did.
        OnNextModal([&](QWidget* w) {
            ran = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Preço do Diesel"));
            QCOMPARE(Find<QLabel>(w, "lb_preco_atual")->text(), QStringLiteral("R$ 6,090 por litro"));
            auto* history = Find<Grid>(w, "grid_historico");
            QCOMPARE(history->rows()->rowCount(), 1);
            auto* price = Find<QLineEdit>(w, "Edit_preco");
            // 645,9 is above the R$ 100,00 ceiling that the refusal names. Return is pressed first
            // and then the button; neither may clear the typed text or add a row.
            TypeText(price, "645,9");
            KeyToWindow(w, Qt::Key_Return);
            Click(Find<QPushButton>(w, "bt_registrar"));
            QCOMPARE(s.messages.lastText(),
                     QStringLiteral("Preço inválido: \"645,9\" (um preço de R$ 0,10 a R$ 100,00 por litro, exemplo: 6,09)."));
            QCOMPARE(price->text(), QStringLiteral("645,9"));
            // Still only the starting price row, so the refused attempts wrote nothing.
            QCOMPARE(s.count("PRECO_DIESEL"), 1);

            // ReplaceText puts in a price within range, R$ 6,459, in place of the refused one.
            ReplaceText(price, "6,459");
            Click(Find<QPushButton>(w, "bt_registrar"));
            QCOMPARE(s.messages.lastText(), QStringLiteral("Preço do diesel registrado: R$ 6,459 por litro."));
            QCOMPARE(Find<QLabel>(w, "lb_preco_atual")->text(), QStringLiteral("R$ 6,459 por litro"));
            QCOMPARE(history->rows()->rowCount(), 2);
            // Newest first: the new row is at the top with the station's clock and the manager's
            // name, and the old 6,090 row is below it.
            QCOMPARE(Cell(history, 0, 0), QStringLiteral("10/12/2026 09:30"));
            QCOMPARE(Cell(history, 0, 1), QStringLiteral("6,459"));
            QCOMPARE(Cell(history, 0, 2), QStringLiteral("GERALDO"));
            QCOMPARE(Cell(history, 1, 1), QStringLiteral("6,090"));
            Click(Find<QPushButton>(w, "bt_fechar"));
        });
        s.main->commandAction("mi_preco_diesel")->trigger();
        QVERIFY(ran);
        // The callback has been used, so no answer to a modal window is left waiting.
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(status->text(), QStringLiteral("Diesel:  R$ 6,459"));
        QCOMPARE(s.main->session().dieselPrice(), 6.459);
        // The old price's row is still present beside the new one.
        QCOMPARE(s.scalar("select count(*) from PRECO_DIESEL where PRECO = 6.09").toInt(), 1);
    }

    // USU logs in as a user who is not a manager: the price command cannot be used but the panel
    // can, and the status bar still shows the price.
    void onlyAManagerRecordsThePrice()
    {
        MainWindowStation s;
        QVERIFY(ShowAndLogIn(*s.main, "USU", "U1"));
        QVERIFY(!s.main->isCommandUsable("mi_preco_diesel"));
        QVERIFY(s.main->isCommandUsable("mi_rel_painel"));
        QCOMPARE(Find<QLabel>(s.main.get(), "lb_preco_diesel")->text(), QStringLiteral("Diesel:  R$ 6,090"));
    }

    // "Relatórios" › "Painel" opens the four charts with their figures; a
    // bar clicked opens the locator on the cheques behind it.
    void thePanelOpensWithItsFourCharts()
    {
        MainWindowStation s;
        // One client with three cheques: two have due dates on the station's day and the next, and
        // the third is in situation 4 with alínea 11.
        const int ana = s.addClient("ANA SOUZA", "52998224725");
        s.addCheque({.drawer = ana, .number = 31, .due = QDate(2026, 12, 10)});
        s.addCheque({.drawer = ana, .number = 32, .due = QDate(2026, 12, 11)});
        s.addCheque({.drawer = ana, .number = 33, .situation = 4, .alinea = "11"});
        QVERIFY(ShowAndLogIn(*s.main, "USU", "U1"));
        s.main->commandAction("mi_rel_painel")->trigger();
        QWidget* panel = ActiveChild(*s.main);
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Painel"));
        // Each of the four chart views must be shown and hold exactly one series.
        for (const char* name : {"chart_situacoes", "chart_vencimentos", "chart_devolucoes", "chart_devedores"}) {
            auto* view = Find<QChartView>(panel, QLatin1String(name));
            QVERIFY2(view->isVisible(), name);
            QCOMPARE(view->chart()->series().size(), 1);
        }
        auto* situations = Find<Grid>(panel, "grid_situacoes");
        // The three cheques fall into two situations; the first row, A Depositar, counts the two
        // dated cheques, worth 200,00 together.
        QCOMPARE(situations->rows()->rowCount(), 2);
        QCOMPARE(Cell(situations, 0, 0), QStringLiteral("A Depositar"));
        QCOMPARE(Cell(situations, 0, 1), QStringLiteral("2"));
        QCOMPARE(Cell(situations, 0, 2), QStringLiteral("200,00"));
        // For these cheques, the due-date grid has seven rows and the returns grid twelve.
        QCOMPARE(Find<Grid>(panel, "grid_vencimentos")->rows()->rowCount(), 7);
        QCOMPARE(Find<Grid>(panel, "grid_devolucoes")->rows()->rowCount(), 12);
        QCOMPARE(Cell(Find<Grid>(panel, "grid_devedores"), 0, 0), QStringLiteral("ANA SOUZA"));
        auto* pie = qobject_cast<QPieSeries*>(Find<QChartView>(panel, "chart_situacoes")->chart()->series().first());
        // One pie slice for each of the two situation rows.
        QCOMPARE(pie->count(), 2);

        // The bar of tomorrow: the cheques to deposit due then.
        auto* due = qobject_cast<QBarSeries*>(Find<QChartView>(panel, "chart_vencimentos")->chart()->series().first());
        QVERIFY(due);
        // Emitting the series' clicked signal stands in for a mouse click. Index 1 is the second
        // bar, the day after 10/12, which is when cheque 32 is due.
        Q_EMIT due->clicked(1, due->barSets().first());
        QWidget* locator = ActiveChild(*s.main);
        QVERIFY(locator && locator != panel);
        QCOMPARE(locator->objectName(), QStringLiteral("FrmChqBus"));
        auto* list = Find<Grid>(locator, "grid_mostra");
        // QTRY is used because the locator may fill its list after it opens; only cheque 32 is
        // listed, and no message was shown.
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        QCOMPARE(Cell(list, 0, 1), QStringLiteral("32"));
        QVERIFY(s.messages.texts().isEmpty());

        // Every subwindow is deleted explicitly while the station still exists.
        for (QMdiSubWindow* sub : s.main->mdiArea()->subWindowList())
            delete sub;
    }
};

KESTRO_TEST(TestPanelAndDieselPrice)

#include "TestPanelAndDieselPrice.moc"
