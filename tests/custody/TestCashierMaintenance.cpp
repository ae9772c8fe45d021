/*
 * Drives the cashier's maintenance window through the keyboard and its pop-up menu, as an operator
 * would, against the fixture's database. Cashier extends the fixture with a logged-in cashier
 * session and take, which adds a cheque and sets its cash date and exchanged flag; openMaintenance
 * opens the window on that session. GoTo, TypeInCell, RightClick and Choose reach the window only
 * through key, context-menu and mouse events. Numbers and Cell read back what the grid shows.
 * Updates made with c.scalar between steps stand for another station, to check that the window
 * reads again and refuses stale marks and corrections.
 */
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "core/Clock.h"
#include "custody/CashierGrid.h"
#include "custody/TFrmChqAltSitCaixa.h"
#include "operations/ChequeLock.h"
#include "ui/ClientLookupEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using namespace kestro;
using namespace kestro::test;

namespace {

// The cashier CARLA logged in, at the station of the fixture.
struct Cashier : Custody {
    // The session is logged in before any window is built, so the window lists this user's
    // cheques.
    Session session;
    Cashier() { session.logIn(cashier, QStringLiteral("CARLA"), AccessLevel::Cashier); }

    // A cheque CARLA took in, ANA's unless told, cash date the day received.
    ChequeKey take(int number, const QDate& received, Money value = Money::fromCents(10000), int situation = 1,
                   const QString& exchanged = QStringLiteral("N"), int user = 0)
    {
        // The due date is one day after the received date unless a test corrects it later.
        const ChequeKey key = addCheque({.drawer = ana,
                                   .number = number,
                                   .situation = situation,
                                   .user = user,
                                   .value = value,
                                   .received = received,
                                   .due = received.addDays(1)});
        // The update matches by cheque number alone, so each test gives its cheques distinct
        // numbers. D_CAIXA copies D_RECEBIMENTO, so the cash date is the day received.
        scalar("update CHEQUE set D_CAIXA = D_RECEBIMENTO, TROCADO = :t where NUM_CHEQUE = :n",
               {{"t", exchanged}, {"n", number}});
        return key;
    }

    TFrmChqAltSitCaixa* openMaintenance() { return open(new TFrmChqAltSitCaixa(session)); }
};

// Every helper reaches the grid by its object name instead of keeping a pointer.
CashierGrid* TheGrid(QWidget* w) { return Find<CashierGrid>(w, QStringLiteral("grid_alt_caixa")); }

// Reads NUM_CHEQUE from the grid's row model in row order, the order the tests compare.
QList<int> Numbers(CashierGrid* grid)
{
    QList<int> numbers;
    for (int row = 0; row < grid->rows()->rowCount(); ++row)
        numbers.append(grid->rows()->value(row, QStringLiteral("NUM_CHEQUE")).toInt());
    return numbers;
}

// Returns the cell's display text, as the operator sees it, not the stored value.
QString Cell(CashierGrid* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

// The operator goes to a cell with the keyboard: into the grid, then the arrows.
void GoTo(QWidget* w, int row, int column)
{
    CashierGrid* grid = TheGrid(w);
    grid->setFocus(Qt::OtherFocusReason);
    // Starting from the top-left cell makes the key presses an absolute move: a row or column
    // number is the count of Down or Right presses. So a column's enum value must equal its
    // position.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    for (int r = 0; r < row; ++r)
        KeyToWindow(w, Qt::Key_Down);
    for (int c = 0; c < column; ++c)
        KeyToWindow(w, Qt::Key_Right);
}

// F2 in the current cell, the text over what it shows, and Enter.
void TypeInCell(QWidget* w, const QString& text)
{
    // F2 opens the editor, and Ctrl+A with Backspace empties it so the text replaces what was
    // shown. Enter commits, which is where the window saves.
    KeyToWindow(w, Qt::Key_F2);
    KeyToWindow(w, Qt::Key_A, Qt::ControlModifier);
    KeyToWindow(w, Qt::Key_Backspace);
    TypeToWindow(w, text);
    KeyToWindow(w, Qt::Key_Return);
}

// A right click on the current row brings the pop-up menu up.
QMenu* RightClick(QWidget* w)
{
    CashierGrid* grid = TheGrid(w);
    const QRect cell = grid->visualRect(grid->currentIndex());
    // The event goes to the viewport at the centre of the current cell, like a real right click,
    // so the window's own handler builds the menu for that row.
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &click);
    QMenu* menu = Find<QMenu>(w, QStringLiteral("PopupMenu_alt_caixa"));
    // A menu that does not show only warns here; the callers check its items and are left to deal
    // with a null result.
    if (menu && !QTest::qWaitForWindowExposed(menu))
        qWarning("the pop-up menu did not come up");
    return menu;
}

// Object names of the enabled actions in menu order, so a test compares exactly which marks are
// offered.
QStringList Enabled(QMenu* menu)
{
    QStringList names;
    for (QAction* action : menu->actions())
        if (action->isEnabled())
            names << action->objectName();
    return names;
}

void Choose(QMenu* menu, const char* action)
{
    QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
    // QVERIFY in this void helper only returns from it; the caller goes on and fails at its next
    // check.
    QVERIFY(chosen);
    // Clicks the centre of the action's rectangle, as a mouse would.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
}

}  // namespace

// The cashier's maintenance of the cheques she took in yesterday and today:
// corrections typed in the grid, each saved as it is left, and the pop-up
// menu's marks of a cheque paid or exchanged at the cashier.
class TestCashierMaintenance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheUsersChequesOfYesterdayAndToday()
    {
        Cashier c;
        c.take(1, kToday, Money::fromCents(30000));
        c.take(2, kYesterday, Money::fromCents(10000));
        c.take(3, kToday.addDays(-2));  // two days old
        c.take(4, kToday, Money::fromCents(5000), 1, "N", c.otherCashier);  // another user's
        c.take(5, kToday, Money::fromCents(20000), 11);  // paid
        c.take(6, kToday, Money::fromCents(20000), 1, "S");  // exchanged
        c.take(7, kToday, Money::fromCents(20000), 2);  // deposited
        auto* w = c.openMaintenance();
        QCOMPARE(w->windowTitle(), QStringLiteral("Alteração de Situação de Cheques"));
        QCOMPARE(Find<QLabel>(w, "lb_usuario_alt_caixa")->text(),
                 QStringLiteral("Ultimos Cheques Inseridos Pelo Usuário: CARLA"));
        // Only cheques 1 and 2 pass the default list. Cheque 3 is too old and 4 is another user's;
        // 5, 6 and 7 are paid, exchanged or deposited. Yesterday's cheque comes first.
        QCOMPARE(Numbers(TheGrid(w)), (QList<int>{2, 1}));
        QCOMPARE(Find<QLabel>(w, "lb_quant_alt_caixa")->text(), QStringLiteral("2"));
        // The total adds the listed values: 300,00 + 100,00 = 400,00.
        QCOMPARE(Find<QLabel>(w, "lb_total_alt_caixa")->text(), QStringLiteral("R$  400,00"));
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::Drawer), QStringLiteral("ANA SOUZA"));
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::SituationName), QStringLiteral("A Depositar"));

        Find<QCheckBox>(w, "cbox_incluir_alt_caixa")->setChecked(true);
        Click(Find<QPushButton>(w, "bt_atualizar_alt_caixa"));
        // With the box ticked, the paid cheque 5 and the exchanged cheque 6 join in the same date
        // order. The old, the other user's and the deposited cheques still stay out.
        QCOMPARE(Numbers(TheGrid(w)), (QList<int>{2, 5, 6, 1}));
        // The refresh unticks the box, so the next refresh goes back to the default list.
        QVERIFY(!Find<QCheckBox>(w, "cbox_incluir_alt_caixa")->isChecked());
        // Paid rows are blue, exchanged rows dark green, and a plain row has no colour.
        QCOMPARE(TheGrid(w)->rowColour(1), QColor(Qt::blue));
        QCOMPARE(TheGrid(w)->rowColour(2), QColor(Qt::darkGreen));
        QVERIFY(!TheGrid(w)->rowColour(0).isValid());
        Click(Find<QPushButton>(w, "bt_atualizar_alt_caixa"));
        QCOMPARE(Numbers(TheGrid(w)), (QList<int>{2, 1}));
    }

    void payAndUndoFromThePopupMenu()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        auto* w = c.openMaintenance();
        // Real message boxes are shown here, so the keyboard check further down runs after a box
        // that really took focus.
        c.messages.showRealBoxes();
        GoTo(w, 0, CashierGrid::PaymentTerm);
        QMenu* menu = RightClick(w);
        // An unpaid, unexchanged cheque offers only pay and exchange.
        QCOMPARE(Enabled(menu), (QStringList{"mi_pagar_caixa", "mi_trocar_caixa"}));
        Choose(menu, "mi_pagar_caixa");

        QCOMPARE(c.messages.texts(), QStringList{"Ateração Realizada!"});
        // Paying sets situation 11 and writes no history row.
        QCOMPARE(c.cheque(key).value("CD_SITUACAO").toInt(), 11);
        QCOMPARE(c.cheque(key).value("D_SITUACAO").toDate(), kToday);  // as it was
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);
        QCOMPARE(Numbers(TheGrid(w)), QList<int>{});  // the default list keeps to unpaid cheques
        // The list is now empty: a right click on it gives a menu with its first item disabled,
        // and the earlier menu pointer reads no enabled items either.
        QVERIFY(RightClick(w)->actions().first()->isEnabled() == false);  // an empty list offers nothing
        QCOMPARE(Enabled(menu), QStringList{});
        menu->hide();

        // After the message box the window still has the keyboard.
        Find<QCheckBox>(w, "cbox_incluir_alt_caixa")->setChecked(true);
        // Return on the focused refresh button presses it, which shows the keys reach the window
        // again.
        Find<QPushButton>(w, "bt_atualizar_alt_caixa")->setFocus();
        KeyToWindow(w, Qt::Key_Return);
        QCOMPARE(Numbers(TheGrid(w)), QList<int>{1});
        QCOMPARE(TheGrid(w)->rowColour(0), QColor(Qt::blue));
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::SituationName), QStringLiteral("Pago no Caixa"));
        GoTo(w, 0, CashierGrid::PaymentTerm);
        menu = RightClick(w);
        // A paid cheque offers only the undo of its payment.
        QCOMPARE(Enabled(menu), QStringList{"mi_desfazer_pagamento_caixa"});
        c.messages.clear();
        Choose(menu, "mi_desfazer_pagamento_caixa");
        QCOMPARE(c.messages.texts(), QStringList{"Ateração Realizada!"});
        // Undoing puts situation 1 back, again without a history row.
        QCOMPARE(c.cheque(key).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);
        QCOMPARE(Numbers(TheGrid(w)), QList<int>{1});  // the extended list is kept
    }

    void exchangeAndUndo()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        auto* w = c.openMaintenance();
        GoTo(w, 0, CashierGrid::Value);
        Choose(RightClick(w), "mi_trocar_caixa");
        // Exchanging sets TROCADO to S and leaves the situation at 1. Without real boxes the
        // message is only recorded.
        QCOMPARE(c.messages.texts(), QStringList{"Cheque Trocado!"});
        QCOMPARE(c.cheque(key).value("TROCADO").toString(), QStringLiteral("S"));
        QCOMPARE(c.cheque(key).value("CD_SITUACAO").toInt(), 1);

        Find<QCheckBox>(w, "cbox_incluir_alt_caixa")->setChecked(true);
        // Exchanged cheques leave the default list, so the box is ticked to list this one again.
        Click(Find<QPushButton>(w, "bt_atualizar_alt_caixa"));
        QCOMPARE(TheGrid(w)->rowColour(0), QColor(Qt::darkGreen));
        GoTo(w, 0, CashierGrid::Value);
        QMenu* menu = RightClick(w);
        QCOMPARE(Enabled(menu), QStringList{"mi_desfazer_troca_caixa"});
        c.messages.clear();
        Choose(menu, "mi_desfazer_troca_caixa");
        QCOMPARE(c.messages.texts(), QStringList{"Cheque Destrocado!"});
        QCOMPARE(c.cheque(key).value("TROCADO").toString(), QStringLiteral("N"));
    }

    void aMarkOnAChequeChangedMeanwhileWritesNothing()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        c.take(2, kToday, Money::fromCents(20000));
        auto* w = c.openMaintenance();
        GoTo(w, 0, CashierGrid::Value);
        QMenu* menu = RightClick(w);
        // The flag changes after the menu was built, so the window must check the stored row
        // before it writes.
        c.scalar("update CHEQUE set TROCADO = 'S' where NUM_CHEQUE = 1");  // exchanged at another station
        Choose(menu, "mi_pagar_caixa");
        // The mark is refused with one message naming the cheque and its bank, and the situation
        // stays 1. The list is read again, and the now exchanged cheque 1 drops out of it.
        QCOMPARE(c.messages.texts().size(), 1);
        QVERIFY2(c.messages.lastText().startsWith("O cheque nº 1 do banco 1 foi alterado"),
                 qPrintable(c.messages.lastText()));
        QCOMPARE(c.cheque(key).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(Numbers(TheGrid(w)), QList<int>{2});  // read again
    }

    void paymentTermFollowsACorrectedDueDate()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);  // Thursday, due Friday: "AV"
        // The term is forced to AV so the first correction shows it kept, not just defaulted.
        c.scalar("update CHEQUE set TIPO = 'AV'");
        auto* w = c.openMaintenance();
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::PaymentTerm), QStringLiteral("AV"));
        // OBS is changed behind the window, so the last check can show that saving writes only the
        // corrected column.
        c.scalar("update CHEQUE set OBS = 'DA OUTRA ESTACAO'");

        GoTo(w, 0, CashierGrid::Due);
        // Dates are typed as six digits: day, month and two-digit year. This due date falls before
        // the cash date, so no message is shown and the term stays AV.
        TypeInCell(w, "140126");
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(c.cheque(key).value("D_VENCIMENTO").toDate(), QDate(2026, 1, 14));
        QCOMPARE(c.cheque(key).value("TIPO").toString(), QStringLiteral("AV"));  // before the cash date: cash

        GoTo(w, 0, CashierGrid::Due);
        TypeInCell(w, "141226");  // the Monday after: post-dated from a Thursday
        QCOMPARE(c.cheque(key).value("D_VENCIMENTO").toDate(), QDate(2026, 12, 14));
        // The later due date turns both the stored term and the cell to AP.
        QCOMPARE(c.cheque(key).value("TIPO").toString(), QStringLiteral("AP"));
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::PaymentTerm), QStringLiteral("AP"));
        QCOMPARE(TheGrid(w)->currentIndex().column(), int(CashierGrid::SituationName));  // Enter moved on
        // Only what was corrected was written.
        QCOMPARE(c.cheque(key).value("OBS").toString(), QStringLiteral("DA OUTRA ESTACAO"));
    }

    void enterWalksTheColumnsAndWrapsRound()
    {
        Cashier c;
        c.take(1, kToday);
        auto* w = c.openMaintenance();
        GoTo(w, 0, CashierGrid::SituationName);
        // From SituationName, Enter goes to Exchanged, the last column it stops at. The next Enter
        // wraps to Bank, the first, on the same row.
        KeyToWindow(w, Qt::Key_Return);
        QCOMPARE(TheGrid(w)->currentIndex().column(), int(CashierGrid::Exchanged));
        KeyToWindow(w, Qt::Key_Return);
        QCOMPARE(TheGrid(w)->currentIndex().column(), int(CashierGrid::Bank));
        QCOMPARE(TheGrid(w)->currentIndex().row(), 0);
    }

    void badInputStaysInItsCell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // "12,3,4" has two decimal commas. "310226" is day 31 of month 02, which does not exist.
        // An empty due date is reported as a missing field.
        QTest::newRow("value that is no number") << int(CashierGrid::Value) << "12,3,4"
                                                 << "Valor Inválido! Digite o valor do cheque, por exemplo 150,00.";
        QTest::newRow("date that does not exist") << int(CashierGrid::Due) << "310226"
                                                  << "Data Inválida! Digite a data como DD/MM/AA.";
        QTest::newRow("date left empty") << int(CashierGrid::Due) << ""
                                         << "Preencha os Campos! Dt Vencto";
    }
    void badInputStaysInItsCell()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        const QVariantMap before = c.cheque(key);
        auto* w = c.openMaintenance();
        c.messages.showRealBoxes();
        GoTo(w, 0, column);
        TypeInCell(w, typed);
        // QTRY waits because real boxes are shown and the message arrives through the event loop.
        QTRY_COMPARE(c.messages.texts(), QStringList{message});
        QTRY_VERIFY(TheGrid(w)->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(WindowFocus(w));
        QVERIFY(editor);
        // The date editor shows its mask, so underscores and slashes are stripped before comparing
        // with what was typed; in the empty case both sides end up empty.
        QCOMPARE(editor->text().remove(u'_').remove(u'/'), QString(typed).remove(u'/'));
        // The refused input wrote nothing: the whole stored row equals the copy taken before.
        QCOMPARE(c.cheque(key), before);

        // Corrected in place, it is saved.
        KeyToWindow(w, Qt::Key_A, Qt::ControlModifier);
        KeyToWindow(w, Qt::Key_Backspace);
        // "123,40" is saved as 12340 cents; the six digits are saved as the matching due date.
        TypeToWindow(w, column == CashierGrid::Value ? "123,40" : "201226");
        KeyToWindow(w, Qt::Key_Return);
        QVERIFY(!TheGrid(w)->isEditing());
        if (column == CashierGrid::Value)
            QCOMPARE(c.cheque(key).value("VALOR").value<Money>(), Money::fromCents(12340));
        else
            QCOMPARE(c.cheque(key).value("D_VENCIMENTO").toDate(), QDate(2026, 12, 20));
    }

    void aNewKeyTakesTheChequesRowsAlong()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        c.addDependents(key);
        auto* w = c.openMaintenance();
        GoTo(w, 0, CashierGrid::Number);
        // Changing the number changes the cheque's key.
        TypeInCell(w, "777");
        QCOMPARE(c.messages.texts(), QStringList());
        // The cheque row and the 4 dependent rows from addDependents all move to the new key, and
        // none is left under the old one.
        const ChequeKey moved{key.drawer, key.bearer, key.bank, 777};
        QVERIFY(c.cheque(key).isEmpty());
        QCOMPARE(c.cheque(moved).value("VALOR").value<Money>(), Money::fromCents(10000));
        QCOMPARE(c.dependentRows(key), 0);
        QCOMPARE(c.dependentRows(moved), 4);
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::Number), QStringLiteral("777"));

        // The bank, picked from the list.
        GoTo(w, 0, CashierGrid::Bank);
        KeyToWindow(w, Qt::Key_F2);
        auto* banks = qobject_cast<QComboBox*>(WindowFocus(w));
        QVERIFY(banks);
        // Picking the bank by name stores bank 341 in the key, and the dependent rows follow
        // again.
        banks->setCurrentIndex(banks->findText(QStringLiteral("ITAU UNIBANCO")));
        KeyToWindow(w, Qt::Key_Return);
        const ChequeKey itau{key.drawer, key.bearer, 341, 777};
        QCOMPARE(c.dependentRows(itau), 4);
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::Bank), QStringLiteral("ITAU UNIBANCO"));
    }

    void aKeyAnotherChequeHasIsRefused()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        // Cheque 2 is too old for the list but still in custody, and number 3 belongs only to an
        // archived cheque, so both numbers are taken.
        c.take(2, kToday.addDays(-5));  // not listed, but in custody
        c.addArchivedCheque({.drawer = c.ana, .number = 3, .situation = 3});
        auto* w = c.openMaintenance();
        c.messages.showRealBoxes();
        for (const QString& number : {QStringLiteral("2"), QStringLiteral("3")}) {
            c.messages.clear();
            GoTo(w, 0, CashierGrid::Number);
            TypeInCell(w, number);
            QTRY_COMPARE(c.messages.texts().size(), 1);
            // Each refusal keeps the editor open with the typed number and leaves the stored
            // number at 1.
            QVERIFY2(c.messages.lastText().startsWith("Cheque Já Cadastrado!"), qPrintable(c.messages.lastText()));
            QTRY_VERIFY(TheGrid(w)->isEditing());
            QCOMPARE(qobject_cast<QLineEdit*>(WindowFocus(w))->text(), number);
            QCOMPARE(c.cheque(key).value("NUM_CHEQUE").toInt(), 1);
            // Escape drops the edit, so each try starts from the unchanged cell.
            KeyToWindow(w, Qt::Key_Escape);
        }
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::Number), QStringLiteral("1"));
    }

    void theDrawerIsChosenByTheStartOfTheName()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        auto* w = c.openMaintenance();
        GoTo(w, 0, CashierGrid::Drawer);
        KeyToWindow(w, Qt::Key_F2);
        auto* client = qobject_cast<ClientLookupEdit*>(WindowFocus(w));
        QVERIFY(client);
        KeyToWindow(w, Qt::Key_A, Qt::ControlModifier);
        KeyToWindow(w, Qt::Key_Backspace);
        // The lookup upper-cases what is typed and offers the clients whose names start with it;
        // here there is one.
        TypeToWindow(w, "bru");
        QCOMPARE(client->text(), QStringLiteral("BRU"));
        QCOMPARE(client->choiceCount(), 1);
        KeyToWindow(w, Qt::Key_Down);
        // Down and Return pick the offered client; the second Return commits the cell and saves.
        KeyToWindow(w, Qt::Key_Return);
        QCOMPARE(client->clientCode(), std::optional<int>(c.bruno));
        KeyToWindow(w, Qt::Key_Return);
        QCOMPARE(c.messages.texts(), QStringList());
        const ChequeKey moved{c.bruno, key.bearer, key.bank, key.number};
        QCOMPARE(c.cheque(moved).value("CD_CLIENTE_EMITENTE").toInt(), c.bruno);
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::Drawer), QStringLiteral("BRUNO LIMA"));
        // Only the drawer moves: the bearer column keeps its previous client.
        QCOMPARE(Cell(TheGrid(w), 0, CashierGrid::Bearer), QStringLiteral("ANA SOUZA"));
    }

    void comingBackFromAnotherWindowReadsTheListAgain()
    {
        Cashier c;
        c.take(1, kToday);
        auto* w = c.openMaintenance();
        auto* other = new QWidget;
        other->setWindowTitle("Outra");
        c.open(other);
        // The cheque is added while another window is active. The grid shows the old list until
        // the maintenance window is activated again, and that rereads it.
        c.take(2, kToday, Money::fromCents(20000));  // entered meanwhile at the counter
        QCOMPARE(Numbers(TheGrid(w)), QList<int>{1});
        c.activate(w);
        QCOMPARE(Numbers(TheGrid(w)), (QList<int>{1, 2}));
    }

    void aCorrectionThatCannotBeSavedKeepsTheWindowOpen()
    {
        Cashier c;
        c.take(1, kToday);
        auto* w = c.openMaintenance();
        QPointer<QWidget> alive(w);
        GoTo(w, 0, CashierGrid::Value);
        KeyToWindow(w, Qt::Key_F2);
        KeyToWindow(w, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A selects the editor's text so the typing replaces it.
        TypeToWindow(w, "abc");
        // Closing with an invalid edit pending is refused: close() returns false, the message is
        // shown, and the QPointer confirms the window still exists.
        QVERIFY(!w->close());
        QTRY_COMPARE(c.messages.texts(), QStringList{"Valor Inválido! Digite o valor do cheque, por exemplo 150,00."});
        QVERIFY(alive);
        QTRY_VERIFY(TheGrid(w)->isEditing());
        QCOMPARE(qobject_cast<QLineEdit*>(WindowFocus(w))->text(), QStringLiteral("abc"));
    }

    // A correction of a cheque another station holds waits for it (up to
    // the list's lock time) under the busy cursor, and is saved once the
    // other station lets go; the cursor is the usual one again after.
    void aCorrectionWaitingForAHeldChequeShowsTheBusyCursor()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        auto* w = c.openMaintenance();
        GoTo(w, 0, CashierGrid::Value);
        // A second write transaction on the same attachment stands for the other station.
        // LockCheque holds the cheque's row until that transaction ends.
        std::optional<fb::Transaction> otherStation(std::in_place, c.db.attachment(), fb::TxMode::Write);
        LockCheque(*otherStation, key);

        // While the window waits, only another thread can look at it: it
        // notes the cursor and then lets the cheque go.
        std::atomic<bool> sawBusy = false;
        std::atomic<bool> letGo = false;
        std::thread watcher([&] {
            // Polls every 10 ms, up to 400 times (about 4 seconds), for the wait cursor. Seen or
            // not, it then rolls back, so the save can finish and the test cannot hang.
            for (int i = 0; i < 400 && !sawBusy; ++i) {
                const QCursor* cursor = QGuiApplication::overrideCursor();
                sawBusy = cursor && cursor->shape() == Qt::WaitCursor;
                if (!sawBusy)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            otherStation->rollback();
            letGo = true;
        });
        // TypeInCell does not return while the save waits for the lock, which is why only the
        // watcher thread can see the cursor.
        TypeInCell(w, "50,00");
        // Waits up to 20 seconds for the watcher to release the lock.
        QTRY_VERIFY_WITH_TIMEOUT(letGo, 20000);
        watcher.join();
        QVERIFY(sawBusy);
        // Once the save is done, no override cursor remains.
        QVERIFY(!QGuiApplication::overrideCursor());
        // 50,00 is stored as 5000 cents, and no message was shown.
        QTRY_COMPARE(c.cheque(key).value("VALOR").value<Money>(), Money::fromCents(5000));
        QCOMPARE(c.messages.texts(), QStringList{});
    }

    void aCorrectionOfAChequeChangedMeanwhileIsNotKept()
    {
        Cashier c;
        const ChequeKey key = c.take(1, kToday);
        auto* w = c.openMaintenance();
        // The situation is set to 11 after the window read its list.
        c.scalar("update CHEQUE set CD_SITUACAO = 11 where NUM_CHEQUE = 1");  // paid at another station
        GoTo(w, 0, CashierGrid::Value);
        TypeInCell(w, "50,00");
        QTRY_COMPARE(c.messages.texts().size(), 1);
        QVERIFY2(c.messages.lastText().startsWith("O cheque nº 1 do banco 1 foi alterado"),
                 qPrintable(c.messages.lastText()));
        QCOMPARE(c.cheque(key).value("VALOR").value<Money>(), Money::fromCents(10000));
        // The refused correction keeps the value at 10000 cents. It ends the edit and reads the
        // list again, which drops the now paid cheque.
        QTRY_COMPARE(Numbers(TheGrid(w)), QList<int>{});
        QVERIFY(!TheGrid(w)->isEditing());
    }
};

KESTRO_TEST(TestCashierMaintenance)
#include "TestCashierMaintenance.moc"
