/*
 * Drives the cheque-properties consultation window through the keyboard and mouse, as an operator
 * would, against a database filled by the Consulting fixture. Each test adds clients and cheques,
 * opens the window, chooses a client through the lookup's drop-down list and then reads the cheque
 * grid, the message recorder or the properties dialog. The properties dialog is modal, so its
 * checks are queued with OnNextModal before the menu is used. PendingModalActions then confirms
 * that the queued action really ran. The helpers below wrap the steps the tests repeat: finding
 * the cheque grid, choosing and searching, opening the properties and reading a row as display
 * text.
 */
#include "ConsultFixture.h"

#include "support/TestMain.h"

#include "consult/TFrmChqPropCons.h"
#include "consult/TFrmChqPropConsDados.h"
#include "ui/ClientLookupEdit.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

Grid* Cheques(QWidget* w) { return Find<Grid>(w, QStringLiteral("Grid_mostra")); }

// The client chosen as the operator does: the start of the document typed,
// the list that drops down, Down and Enter, which picks the client and goes
// on to "&Buscar"; then Enter on it.
void ChooseClientAndSearch(QWidget* w, const QString& typed)
{
    // Giving the lookup tab focus first makes typed keys reach it and not another widget, since
    // TypeToWindow sends them to the window.
    auto* chooser = Find<ClientLookupEdit>(w, QStringLiteral("cmb_buscar"));
    chooser->setFocus(Qt::TabFocusReason);
    TypeToWindow(w, typed);
    QTRY_VERIFY(chooser->choicesView()->isVisible());
    // The list opens with no row picked, so Down selects its first match, which Enter then
    // confirms. This means the typed prefix must match exactly one client, or the first one
    // listed.
    KeyToWindow(w, Qt::Key_Down);
    KeyToWindow(w, Qt::Key_Return);
    QVERIFY(chooser->clientCode().has_value());
    // Picking a client is expected to move focus on to "&Buscar", so the second Return presses
    // that button and not the chooser again.
    QCOMPARE(WindowFocus(w), Find<QWidget>(w, QStringLiteral("bt_buscar")));
    KeyToWindow(w, Qt::Key_Return);
}

void ChooseProperties(TFrmChqPropCons& w)
{
    Grid* grid = Cheques(&w);
    // The right click lands on the centre of the current row's first cell, so the menu opens for
    // that cheque. With no current row, the index is invalid.
    RightClick(grid->viewport(), grid->visualRect(grid->model()->index(grid->currentRow(), 0)).center());
    QTRY_VERIFY(Find<QMenu>(&w, QStringLiteral("menu_cheque"))->isVisible());
    // The first Down highlights the menu's first item, "properties", which Return triggers and so
    // opens the modal dialog.
    KeyToWindow(&w, Qt::Key_Down);
    KeyToWindow(&w, Qt::Key_Return);
}

// Reads the displayed text of every column of a row, so checks see the formatting the grid applies
// (dates as dd/MM/yyyy, amounts with a decimal comma).
QStringList RowTexts(Grid* grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        texts << grid->model()->index(row, c).data().toString();
    return texts;
}

}  // namespace

// "Consulta de Prorpiedades de Cheques" and a cheque's histories.
class TestTFrmChqPropCons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The cheques the client drew, oldest first, with the window's titles.
    void listsTheChequesTheClientDrewOldestFirst()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        // XAVIER draws cheques 3 and 7, while YARA draws 9 and XAVIER only bears it. This checks
        // that the list holds cheques by drawer, not by bearer.
        s.addCheque({.drawer = x, .bearer = y, .number = 7, .bank = 341, .situation = 4,
                     .received = QDate(2026, 12, 5)});
        // Cheque 3 is received on 1/11 and cheque 7 on 5/12, so the expected order 3, 7 follows
        // the received dates.
        s.addCheque({.drawer = x, .number = 3, .received = QDate(2026, 11, 1)});
        s.addCheque({.drawer = y, .bearer = x, .number = 9});  // only bore it
        TFrmChqPropCons& w = s.open<TFrmChqPropCons>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta de Prorpiedades de Cheques"));
        // A six-character prefix of the CPF is enough for the lookup to offer XAVIER.
        ChooseClientAndSearch(&w, kCpfX.left(6));
        QCOMPARE(ChequeNumbers(Cheques(&w)), (QList<int>{3, 7}));
        QStringList titles;
        for (int c = 0; c < Cheques(&w)->model()->columnCount(); ++c)
            titles << Cheques(&w)->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Banco", "Nº Cheque", "       Valor", "                 Emitente",
                                      "                 Portador", "Situação", "Local"}));
        // Row 1 is cheque 7, the oldest-first order having put cheque 3 in row 0. Its amount,
        // 100,00, comes from the fixture's default value, as none is given here.
        QCOMPARE(RowTexts(Cheques(&w), 1), (QStringList{"ITAU UNIBANCO", "7", "100,00", "XAVIER", "YARA",
                                                        "Devolvido1", "COFRE DO POSTO"}));
        // Cheque 7's situation shows as "Devolvido1", and the grid marks that row red.
        QVERIFY(Cheques(&w)->rows()->isRed(1));
        QVERIFY(s.messages.texts().isEmpty());

        // Escape presses "&Cancelar": the list closes, the chooser empties.
        KeyToWindow(&w, Qt::Key_Escape);
        QCOMPARE(Cheques(&w)->rows()->rowCount(), 0);
        QCOMPARE(Find<ClientLookupEdit>(&w, QStringLiteral("cmb_buscar"))->text(), QString());
    }

    void aClientWhoOnlyBoreChequesOrNoneChosen()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        // Only a cheque that XAVIER bore exists, so XAVIER drew none.
        s.addCheque({.drawer = y, .bearer = x, .number = 9});
        TFrmChqPropCons& w = s.open<TFrmChqPropCons>();
        // With real boxes, the message is shown as a dialog, and the recorder still keeps its
        // text, kind and beep.
        s.messages.showRealBoxes();

        // Searching before anything is chosen gives one warning and one beep, and no search runs.
        ClickButton(&w, "bt_buscar");
        QCOMPARE(s.messages.texts(), QStringList{"Digite Algum Valor Para a Busca!"});
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
        QCOMPARE(s.messages.beeps(), 1);

        // Re-activating the window after the box closes must put focus back in the chooser, ready
        // for typing.
        s.activate(&w);
        QVERIFY(Find<ClientLookupEdit>(&w, QStringLiteral("cmb_buscar"))->hasFocus());
        ChooseClientAndSearch(&w, QStringLiteral("XAV"));
        // A found client without drawn cheques gets an information message, not a warning, and the
        // list stays empty.
        QCOMPARE(s.messages.lastText(), QStringLiteral("Cliente Não Emitiu Cheques !"));
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Information);
        QCOMPARE(Cheques(&w)->rows()->rowCount(), 0);
        s.activate(&w);
        QVERIFY(Find<ClientLookupEdit>(&w, QStringLiteral("cmb_buscar"))->hasFocus());

        // With the list closed the menu offers nothing.
        RightClick(Cheques(&w)->viewport(), QPoint(20, 20));
        auto* menu = Find<QMenu>(&w, QStringLiteral("menu_cheque"));
        QTRY_VERIFY(menu->isVisible());
        // With no cheque in the list, the properties item is disabled. Escape then closes the menu
        // so no popup outlives the test.
        QVERIFY(!menu->actions().first()->isEnabled());
        KeyToWindow(&w, Qt::Key_Escape);
    }

    // What the operator typed names no client: said so, not asked to type
    // something; nothing typed still asks for a value.
    void aTypedDocumentOfNoClientIsNotFound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row feeds the test below. Four kinds of input name no client: a formatted CPF, the
        // bare digits of another, a CNPJ and a name. Whitespace alone counts as nothing typed.
        QTest::newRow("a whole CPF of no client") << "123.456.789-09"
                                                  << "Cliente Não Encontrado!";
        QTest::newRow("its digits") << kCpfZ << "Cliente Não Encontrado!";
        QTest::newRow("a CNPJ of no client") << "11.222.333/0001-81"
                                             << "Cliente Não Encontrado!";
        QTest::newRow("a name of no client") << "ZULMIRA"
                                             << "Cliente Não Encontrado!";
        QTest::newRow("blanks only") << "   "
                                     << "Digite Algum Valor Para a Busca!";
    }

    void aTypedDocumentOfNoClientIsNotFound()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 1});
        TFrmChqPropCons& w = s.open<TFrmChqPropCons>();
        s.messages.showRealBoxes();
        auto* chooser = Find<ClientLookupEdit>(&w, QStringLiteral("cmb_buscar"));
        // The text is typed without picking from the drop-down, so the search must resolve the raw
        // text itself.
        chooser->setFocus(Qt::TabFocusReason);
        TypeToWindow(&w, typed);
        // Activating the window here closes the drop-down the typing opened, so the click reaches
        // "&Buscar".
        s.activate(&w);
        ClickButton(&w, "bt_buscar");
        QCOMPARE(s.messages.texts(), QStringList{message});
        // Both messages are warnings with a single beep, and the list stays empty.
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(Cheques(&w)->rows()->rowCount(), 0);
        // After the message: back in the chooser, with what was typed.
        s.activate(&w);
        QVERIFY(chooser->hasFocus());
        // The typed text is kept unchanged (blanks included), so the operator can correct it.
        QCOMPARE(chooser->text(), typed);
    }

    // The four histories of the chosen cheque, with what it carries as
    // expenses and as still owed; a cheque that never changed has none.
    void theChequesHistoriesWithItsExpensesAndWhatIsOwed()
    {
        Consulting s;
        const int x = s.addClient("XAVIER", kCpfX);
        s.addCheque({.drawer = x, .number = 1, .received = QDate(2026, 11, 1)});
        // Cheque 2 is received a day after cheque 1, so it is row 1. The later Down in the grid
        // moves from cheque 1 to it.
        s.addCheque({.drawer = x, .number = 2, .situation = 9, .received = QDate(2026, 11, 2)});
        // These cheque columns are what the dialog shows as total expenses (27,50) and still owed
        // (60,00), separately from the expense and payment rows inserted below.
        s.db.exec("update CHEQUE set TOTAL_DESPESA = 27.5, FALTA = 60 where NUM_CHEQUE = 2");
        // The same bindings tie every history row to cheque 2, bank 1, with XAVIER as both drawer
        // and bearer.
        const auto key = QList<QPair<QString, QVariant>>{{"e", x}, {"p", x}, {"n", 2}, {"b", 1}};
        // The two situation rows are inserted with the 20/11 event first, yet the grid is expected
        // to list 05/11 first.
        s.db.exec("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                  "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
                  "values (1, :e, :p, :n, :b, 4, '2026-11-20', '12', '2026-11-10')", key);
        s.db.exec("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                  "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO) values (1, :e, :p, :n, :b, 1, '2026-11-05')",
                  key);
        s.db.exec("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                  "NUM_CHEQUE, NUM_BANCO, CD_LOCAL, D_LOCALIDADE) values (1, :e, :p, :n, :b, 1, '2026-11-25')", key);
        s.db.exec("insert into DESPESA (CD_DESPESA, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                  "DESCRICAO, VALOR, D_DESPESA) values (1, :e, :p, :n, :b, 'CARTÓRIO', 27.5, '2026-11-26')", key);
        s.db.exec("insert into QUITACAO (CD_QUITACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                  "DT_PAGAMENTO, VALOR) values (1, :e, :p, :n, :b, '2026-12-01', 67.5)", key);
        TFrmChqPropCons& w = s.open<TFrmChqPropCons>();
        ChooseClientAndSearch(&w, QStringLiteral("XAV"));
        QCOMPARE(ChequeNumbers(Cheques(&w)), (QList<int>{1, 2}));

        // The cheque that never changed: empty histories, blank amounts.
        QStringList counts;
        // Queued before the menu is used, because the dialog is modal and ChooseProperties does
        // not return until it closes.
        OnNextModal([&](QWidget* dialog) {
            for (const char* grid : {"grid_situacoes", "grid_locais", "grid_despesas", "grid_quitacoes"})
                counts << QString::number(Find<Grid>(dialog, QLatin1String(grid))->rows()->rowCount());
            counts << Find<QLabel>(dialog, QStringLiteral("lb_total_despesas"))->text()
                   << Find<QLabel>(dialog, QStringLiteral("lb_falta_pagar"))->text();
            // Return closes the dialog through its focused OK button. Without it, the modal loop
            // would never end and the test would hang.
            KeyToWindow(dialog, Qt::Key_Return);  // the OK button has the focus
        });
        // The current row is still cheque 1, the one with no histories.
        ChooseProperties(w);
        QCOMPARE(PendingModalActions(), 0);
        // Four empty grids. Cheque 1's total-expense and owed labels are blank rather than zero.
        QCOMPARE(counts, (QStringList{"0", "0", "0", "0", "", ""}));

        s.activate(&w);
        Cheques(&w)->setFocus();
        // Moves the current row to cheque 2, so the next properties call opens its dialog.
        KeyToWindow(&w, Qt::Key_Down);
        QStringList tabs, situations, location, expense, payment;
        QString openTab, title, expenses, owed;
        OnNextModal([&](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmChqPropConsDados*>(dialog));
            auto* pages = Find<QTabWidget>(dialog, QStringLiteral("pg_propriedades"));
            title = dialog->windowTitle();
            openTab = pages->tabText(pages->currentIndex());
            for (int i = 0; i < pages->count(); ++i)
                tabs << pages->tabText(i);
            auto* history = Find<Grid>(dialog, QStringLiteral("grid_situacoes"));
            // Each situation row has four columns: situation, alínea with its description, event
            // date and deposit date. The A Depositar row has no alínea and no deposit date.
            situations << RowTexts(history, 0) << RowTexts(history, 1);
            location = RowTexts(Find<Grid>(dialog, QStringLiteral("grid_locais")), 0);
            expense = RowTexts(Find<Grid>(dialog, QStringLiteral("grid_despesas")), 0);
            payment = RowTexts(Find<Grid>(dialog, QStringLiteral("grid_quitacoes")), 0);
            expenses = Find<QLabel>(dialog, QStringLiteral("lb_total_despesas"))->text();
            owed = Find<QLabel>(dialog, QStringLiteral("lb_falta_pagar"))->text();
            KeyToWindow(dialog, Qt::Key_Escape);
        });
        ChooseProperties(w);
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(title, QStringLiteral("Consulta de propriedade "));
        QCOMPARE(tabs, (QStringList{"Hitórico de Situações", "Histórico de Locais", "Histórico de Despesas",
                                    "Histórico de Quitações"}));
        // The dialog opens on the last tab, payments, not on the first.
        QCOMPARE(openTab, QStringLiteral("Histórico de Quitações"));
        QCOMPARE(situations, (QStringList{"A Depositar", "", "05/11/2026", "", "Devolvido1",
                                          "12 - Cheque sem fundos - 2ª apresentação", "20/11/2026",
                                          "10/11/2026"}));
        QCOMPARE(location, (QStringList{"COFRE DO POSTO", "25/11/2026"}));
        QCOMPARE(expense, (QStringList{"CARTÓRIO", "27,50", "26/11/2026"}));
        // The payment of 67,50 is listed as entered. The owed label shows the cheque's own FALTA,
        // 60,00, not a value derived from payments.
        QCOMPARE(payment, (QStringList{"01/12/2026", "67,50"}));
        QCOMPARE(expenses, QStringLiteral("27,50"));
        QCOMPARE(owed, QStringLiteral("60,00"));
    }
};

KESTRO_TEST(TestTFrmChqPropCons)
#include "TestTFrmChqPropCons.moc"
