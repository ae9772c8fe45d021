/*
 * Drives the expense and location dialogs that the properties window opens for one cheque, through
 * a Custody fixture that seeds the cheque, searches the client and runs a pop-up command on a list
 * row with a callback on the dialog it raises. Each test types or clicks in that dialog as the
 * operator would and reads the messages the fixture recorded. After the dialog closes, it checks
 * PendingModalActions() is back to zero and reads the stored cheque, expense and location-history
 * rows. The expense tests trace how an expense adds to TOTAL_DESPESA and, once the cheque has a
 * settlement amount, to FALTA; the location test traces one move, its history row and the list's
 * "Local" column.
 */
#include "CustodyDriver.h"
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "lifecycle/TFrmChqneg.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Finds a push button by object name; the Latin-1 name is converted because Find takes a QString.
QPushButton* Button(QWidget* w, const char* name) { return Find<QPushButton>(w, QString::fromLatin1(name)); }
// The expense data panel, enabled only between bt_inserir and a save, as the first test checks.
QWidget* DataPanel(QWidget* w) { return Find<QWidget>(w, "pnl_dados"); }

// Types an expense into the open data panel as the operator does: value,
// Enter, date, Enter, description.
void TypeExpense(QWidget* w, const QString& value, const QString& date, const QString& description)
{
    // The helper relies on focus already being in "Valor", as it is right after bt_inserir; each
    // Return then moves focus value, date, description, so the typing order must match that focus
    // order.
    QVERIFY(Find<QLineEdit>(w, "Edit_valor_despesa")->hasFocus());
    TypeToWindow(w, value);
    KeyToWindow(w, Qt::Key_Return);
    TypeToWindow(w, date);
    KeyToWindow(w, Qt::Key_Return);
    TypeToWindow(w, description);
}

}  // namespace

// The expense window and the location window.
class TestExpenseAndLocationWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anExpenseRaisesTheTotal()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4, .alinea = "12"});
        // The first amount seeds 10,00 of earlier expenses; the fourth, left empty here, is the
        // one the settlement test seeds and that later reads back as FALTA.
        s.setAmounts(key, Cents(1000), std::nullopt, std::nullopt);
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_despesas", [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Despesas"));
            QCOMPARE(Find<QLabel>(w, "lb_titulo")->text(), QStringLiteral("Cadastrar Despesas"));
            // Before bt_inserir, the panel, "Salvar" and "Cancelar" are all disabled.
            QVERIFY(!DataPanel(w)->isEnabled());
            QVERIFY(!Button(w, "bt_salvar")->isEnabled());
            QVERIFY(!Button(w, "bt_cancelar")->isEnabled());
            Click(Button(w, "bt_inserir"));
            QVERIFY(DataPanel(w)->isEnabled());
            QVERIFY(!Button(w, "bt_inserir")->isEnabled());
            // Saving with nothing typed is refused with a message naming both required fields, and
            // focus goes back to "Valor".
            Click(Button(w, "bt_salvar"));
            QCOMPARE(s.messages.lastText(), QStringLiteral("Preencha os Campos! (Valor, Data)"));
            QVERIFY(Find<QLineEdit>(w, "Edit_valor_despesa")->hasFocus());

            TypeExpense(w, "15,00", "08122026", "tarifa de devolução");
            // Leaving "Valor" with Return reformatted "15,00" as a currency amount.
            QCOMPARE(Find<QLineEdit>(w, "Edit_valor_despesa")->text(), QStringLiteral("R$ 15,00"));
            Click(Button(w, "bt_salvar"));
            QVERIFY(!DataPanel(w)->isEnabled());
            QVERIFY(Button(w, "bt_inserir")->isEnabled());
            // Tab 1 holds the list and the total: 10,00 seeded plus 15,00 typed gives 25,00.
            Find<QTabWidget>(w, "pgc_despesas")->setCurrentIndex(1);
            QCOMPARE(Find<QLabel>(w, "lb_total_despesas")->text(), QStringLiteral("R$ 25,00"));
            Grid* list = Find<Grid>(w, "grid_despesas");
            QCOMPARE(list->rows()->rowCount(), 1);
            // The description is stored upper-case, and the list's value column has no "R$".
            QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("TARIFA DE DEVOLUÇÃO"));
            QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("15,00"));
            Click(Button(w, "bt_ok"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("TOTAL_DESPESA").value<Money>(), Cents(2500));
        // FALTA stays null: an expense on a cheque with no settlement amount does not create one.
        QVERIFY(!s.cheque(key).value("FALTA").isValid());
    }

    void inSettlementTheOperatorDecidesAndAnEditMovesByTheDifference()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 9});
        // FALTA is seeded at 32,00, so an insert first asks whether the expense should be added to
        // it.
        s.setAmounts(key, Cents(1000), std::nullopt, Cents(3200));
        s.openProperties();
        s.search(kCpfAna);
        const QString question = QStringLiteral("Este Cheque Já Está Com o Valor de Quitação Definido!\r\r"
                                                "Deseja Adicionar Está Despesa ao Valor de Quitação do Cheque?");
        s.command(0, "mi_despesas", [&](QWidget* w) {
            // Cancel to the question leaves the panel disabled, so no expense is started.
            s.messages.answerNext(MessageAnswer::Cancel);
            Click(Button(w, "bt_inserir"));
            QCOMPARE(s.messages.lastText(), question);
            QCOMPARE(s.messages.shown().last().buttons, MessageButtons::OkCancel);
            QVERIFY(!DataPanel(w)->isEnabled());

            Find<QTabWidget>(w, "pgc_despesas")->setCurrentIndex(1);
            s.messages.answerNext(MessageAnswer::Ok);
            Click(Button(w, "bt_inserir"));
            // Insert was pressed from the list tab; once confirmed, the dialog returns to tab 0
            // where the fields are.
            QCOMPARE(Find<QTabWidget>(w, "pgc_despesas")->currentIndex(), 0);
            TypeExpense(w, "15", "09122026", "cartorio");
            Click(Button(w, "bt_salvar"));
            // FALTA is written at save, while the dialog is still open: 32,00 + 15,00 = 47,00.
            QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(4700));

            // "Editar Despesa" on the list: the new amount replaces the old
            // one in the totals.
            Find<QTabWidget>(w, "pgc_despesas")->setCurrentIndex(1);
            Grid* list = Find<Grid>(w, "grid_despesas");
            QMenu* menu = RightClickRow(list, 0);
            QVERIFY(menu);
            s.messages.answerNext(MessageAnswer::Ok);
            // Editing asks the same question before it loads the row into the fields.
            ClickMenuItem(menu, "mi_editar_despesa");
            QCOMPARE(s.messages.lastText(), question);
            QCOMPARE(Find<QTabWidget>(w, "pgc_despesas")->currentIndex(), 0);
            QCOMPARE(Find<QLineEdit>(w, "Edit_valor_despesa")->text(), QStringLiteral("R$ 15,00"));
            QCOMPARE(Find<QPlainTextEdit>(w, "Edit_descricao")->toPlainText(), QStringLiteral("CARTORIO"));
            // 15,00 becomes 20,00, so both totals move by the 5,00 difference rather than by
            // another 20,00.
            ReplaceText(Find<QLineEdit>(w, "Edit_valor_despesa"), "20,00");
            Click(Button(w, "bt_salvar"));
            Click(Button(w, "bt_ok"));
        });
        QCOMPARE(PendingModalActions(), 0);
        // Still one DESPESA row: the edit changed the row in place. TOTAL_DESPESA is 10 + 20 =
        // 30,00 and FALTA 32 + 20 = 52,00.
        QCOMPARE(s.rowsOf("DESPESA", key).size(), 1);
        QCOMPARE(s.cheque(key).value("TOTAL_DESPESA").value<Money>(), Cents(3000));
        QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(5200));
    }

    // "Valor" shows its amount as the window's other amounts do once the
    // operator leaves it; what is no amount stays as typed and is refused
    // on saving.
    void theValueReadsAsEveryAmount_data()
    {
        // Each row gives what is typed, what "Valor" shows once left with Return, and whether
        // saving succeeds.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saved");
        QTest::newRow("comma decimals") << "15,00"
                                        << "R$ 15,00" << true;
        QTest::newRow("whole reais") << "15"
                                     << "R$ 15,00" << true;
        QTest::newRow("thousands") << "1500,5"
                                   << "R$ 1.500,50" << true;
        // A dot groups thousands, so "1.500" reads as 1.500,00 and not as 1,5.
        QTest::newRow("grouped as cashiers write") << "1.500"
                                                   << "R$ 1.500,00" << true;
        QTest::newRow("already with R$") << "R$ 7,5"
                                         << "R$ 7,50" << true;
        // A third decimal place makes it no amount: the text is left unchanged and the save is
        // refused.
        QTest::newRow("three decimals") << "15,005"
                                        << "15,005" << false;
        QTest::newRow("letters") << "quinze"
                                 << "quinze" << false;
    }

    void theValueReadsAsEveryAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4, .alinea = "12"});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_despesas", [&](QWidget* w) {
            Click(Button(w, "bt_inserir"));
            auto* value = Find<QLineEdit>(w, "Edit_valor_despesa");
            QVERIFY(value->hasFocus());
            QCOMPARE(value->text(), QString());
            TypeToWindow(w, typed);
            QCOMPARE(value->text(), typed);  // as typed while typing
            // Return leaves "Valor" for "Data", which already holds today, so the save needs
            // nothing more typed.
            KeyToWindow(w, Qt::Key_Return);  // on to "Data", today's
            QCOMPARE(value->text(), shown);
            Click(Button(w, "bt_salvar"));
            // bt_inserir is enabled again only after a successful save, so its state tells the
            // outcome.
            QCOMPARE(Button(w, "bt_inserir")->isEnabled(), saved);
            if (!saved) {
                QVERIFY(s.messages.lastText().startsWith(QStringLiteral("Valor Inválido!")));
                QCOMPARE(value->text(), typed);
                // After a refusal the panel stays open; "Cancelar" closes it before "OK" closes
                // the window.
                Click(Button(w, "bt_cancelar"));
            }
            Click(Button(w, "bt_ok"));
        });
        QCOMPARE(PendingModalActions(), 0);
        // The one saved expense carries today's date, taken from the untouched "Data".
        QCOMPARE(s.rowsOf("DESPESA", key).size(), saved ? 1 : 0);
        if (saved)
            QCOMPARE(s.rowsOf("DESPESA", key).first().value("D_DESPESA").toDate(), kToday);
    }

    void expensesRefusedForADepositedCheque()
    {
        Custody s;
        // This cheque's situation is shown in the refusal as "Em Compensação"; "Inserir" only
        // warns, moves focus to "OK" and leaves the panel disabled.
        const ChequeKey key = s.addCheque({.situation = 2});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_despesas", [&](QWidget* w) {
            Click(Button(w, "bt_inserir"));
            QCOMPARE(s.messages.lastText(), QStringLiteral("Não é Possível Cadastrar mais Despesas!\r\r Pois a Situação "
                                                           "Atual do Cheque é ( Em Compensação )"));
            QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
            QVERIFY(Button(w, "bt_ok")->hasFocus());
            QVERIFY(!DataPanel(w)->isEnabled());
            KeyToWindow(w, Qt::Key_Return);  // "&OK"
        });
        QCOMPARE(PendingModalActions(), 0);
        // dependentRows() is zero, so the refused insert wrote nothing.
        QCOMPARE(s.dependentRows(key), 0);
    }

    void aMoveDatedInThePast()
    {
        Custody s;
        s.addLocation("CARTORIO");
        // Situation 6, dated before today, with the remark the location window loads.
        const ChequeKey key = s.addCheque({.situation = 6, .situationDate = QDate(2026, 11, 30), .remark = "PROTESTO"});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_local", [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Alteração de Local"));
            QCOMPARE(Find<QLabel>(w, "lb_titulo")->text(), QStringLiteral("Alteração de  Local"));
            auto* place = Find<QComboBox>(w, "cmb_local");
            // The window opens on the cheque's present place, its remark and today's date.
            QCOMPARE(place->currentText(), QStringLiteral("COFRE DO POSTO"));
            QCOMPARE(Find<QPlainTextEdit>(w, "Edit_obs_local")->toPlainText(), QStringLiteral("PROTESTO"));
            QCOMPARE(Find<DateEdit>(w, "Edit_data_local")->date(), kToday);
            // With the date cleared, saving is refused with a message naming both fields.
            ReplaceText(Find<DateEdit>(w, "Edit_data_local"), QString());
            Click(Button(w, "bt_salvar"));
            QCOMPARE(s.messages.lastText(), QStringLiteral("Preencha os Campos! (Local,Data)"));
            TypeText(Find<DateEdit>(w, "Edit_data_local"), "01122026");
            Click(Button(w, "bt_salvar"));
            // Saving the place the cheque is already in is refused with a warning, and focus goes
            // to the combo box.
            QCOMPARE(s.messages.lastText(), QStringLiteral("Escolha um Outro Local"));
            QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
            QVERIFY(place->hasFocus());
            QVERIFY(ChooseInList(place, "CARTORIO"));
            // The two Returns carry focus past the date to the remark; Ctrl+End puts the cursor
            // after "PROTESTO", so the typed words are appended, and the remark is saved
            // upper-case.
            KeyToWindow(w, Qt::Key_Return);
            KeyToWindow(w, Qt::Key_Return);
            KeyToWindow(w, Qt::Key_End, Qt::ControlModifier);
            TypeToWindow(w, " no cartorio");
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("OBS").toString(), QStringLiteral("PROTESTO NO CARTORIO"));
        // A move changes neither the situation nor its date.
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 6);
        QCOMPARE(c.value("D_SITUACAO").toDate(), QDate(2026, 11, 30));
        const QList<QVariantMap> moves = s.rowsOf("HISTORICO_LOCAL", key);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].value("CD_LOCAL").toInt(), 1);
        // The history row takes the typed date, 01/12/2026, not today.
        QCOMPARE(moves[0].value("D_LOCALIDADE").toDate(), QDate(2026, 12, 1));
        // Column 6 of the properties list, "Local", now shows the new place.
        QCOMPARE(Find<Grid>(s.properties, "grid_cheques")->model()->index(0, 6).data().toString(),
                 QStringLiteral("CARTORIO"));

        s.command(0, "mi_alterar_local", [&](QWidget* w) {
            Grid* history = Find<Grid>(w, "grid_hist_local");
            QCOMPARE(history->rows()->rowCount(), 1);
            // The history grid lists the place the cheque left, with the date of the move.
            QCOMPARE(history->model()->index(0, 0).data().toString(), QStringLiteral("COFRE DO POSTO"));
            QCOMPARE(history->model()->index(0, 1).data().toString(), QStringLiteral("01/12/2026"));
            // Escape closes the window without saving, so the history still has one row.
            KeyToWindow(w, Qt::Key_Escape);
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.rowsOf("HISTORICO_LOCAL", key).size(), 1);
    }
};

KESTRO_TEST(TestExpenseAndLocationWindows)

#include "TestExpenseAndLocationWindows.moc"
