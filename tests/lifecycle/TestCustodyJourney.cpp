/*
 * Runs one cheque through its lifecycle from the main window with keyboard and mouse. The test
 * logs in, opens the properties window from its command and finds the drawer by masked CPF. Three
 * pop-up commands follow, each answered in a modal window. At the end, the CHEQUE, history,
 * payment and client rows are read back through Custody. Each modal answer is queued with
 * OnNextModal before the action that opens it, and PendingModalActions checks afterwards that it
 * was used.
 */
#include "CustodyDriver.h"
#include "CustodyFixture.h"

#include "support/TestMain.h"
#include "support/LoginDialog.h"

#include "app/TFrmPrincipal.h"
#include "lifecycle/TFrmChqneg.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

// A manager's afternoon with one cheque, from the main window: found by
// the drawer's CPF, deposited, returned with alínea "11" (the drawer
// blocked), settled with interest (the drawer released).
class TestCustodyJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void depositReturnAndSettlement()
    {
        Custody s;
        // Number 4711 is given, so the fixture's running numbers are not used.
        const ChequeKey key = s.addCheque({.number = 4711, .bank = 237, .situation = 1, .value = Cents(25000),
                                           .received = QDate(2026, 11, 20)});
        TFrmPrincipal main;
        // The login answer is queued before show() so it is ready when the login window comes up.
        OnNextModal([](QWidget* login) {
            LogInAtTheKeyboard(login, "GER", "G1");
        });
        main.resize(1100, 750);
        main.show();
        QTRY_VERIFY(main.session().isLoggedIn());
        // No pending action left means the login answer was used.
        QCOMPARE(PendingModalActions(), 0);
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        main.commandAction("mi_chq_propriedades")->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        // There is exactly one sub-window, so the first is the properties window.
        auto* w = qobject_cast<TFrmChqneg*>(main.mdiArea()->subWindowList().first()->widget());
        QVERIFY(w);
        // Pointing properties at this window lets Custody::command find its list.
        s.properties = w;
        auto* client = Find<ClientLookupEdit>(w, "Edit_busca_cliente");
        QTRY_VERIFY(client->hasFocus());
        // Keys go to the main window and reach the client edit, which has focus.
        TypeToWindow(&main, kCpfAnaMasked);
        QTRY_COMPARE(client->choiceCount(), 1);
        KeyToWindow(&main, Qt::Key_Down);
        KeyToWindow(&main, Qt::Key_Return);  // the client, on to the date
        QCOMPARE(client->clientCode(), std::optional<int>(s.ana));
        // From the date field, left empty so there is no start date, on to the button.
        KeyToWindow(&main, Qt::Key_Return);
        KeyToWindow(&main, Qt::Key_Return);  // "&Buscar"
        Grid* list = Find<Grid>(w, "grid_cheques");
        // One row: Ana's only cheque.
        QCOMPARE(list->rows()->rowCount(), 1);

        // 1 -> 2, deposited on the 5th.
        s.command(0, "mi_alterar_situacao", [&](QWidget* d) {
            QVERIFY(ChooseInList(Find<QComboBox>(d, "cmb_nova_situacao"), "Em Compensação"));
            KeyToWindow(d, Qt::Key_Return);
            // Dates are typed as digits only, day, month, year.
            TypeToWindow(d, "05122026");
            Click(Find<QPushButton>(d, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        // Column 5 of the list shows the situation's name.
        QCOMPARE(list->model()->index(0, 5).data().toString(), QStringLiteral("Em Compensação"));

        // 2 -> 4, returned on the 8th with alínea 11, to be deposited again on the 15th.
        s.command(0, "mi_alterar_situacao", [&](QWidget* d) {
            QVERIFY(ChooseInList(Find<QComboBox>(d, "cmb_nova_situacao"), "Devolvido1"));
            KeyToWindow(d, Qt::Key_Return);
            // The fields come in this order, each reached with Return: event date, new deposit
            // date, alínea.
            TypeToWindow(d, "08122026");
            KeyToWindow(d, Qt::Key_Return);
            TypeToWindow(d, "15122026");
            KeyToWindow(d, Qt::Key_Return);
            TypeToWindow(d, "11");
            // Saving brings up the blocking question, which this answer confirms.
            OnNextModal([&](QWidget* blocking) { Click(Find<QPushButton>(blocking, "bt_bloquear")); });
            Click(Find<QPushButton>(d, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        // The row shows red while the drawer is blocked, and is no longer red after the release
        // below.
        QVERIFY(list->rows()->isRed(0));

        // Settled today: the value with 2,5 % interest, 256,25.
        s.command(0, "mi_quitar", [&](QWidget* d) {
            QVERIFY(ChooseInList(Find<QComboBox>(d, "cmb_tipo_quitacao"), "PG PELO CLIENTE"));
            // The value box puts the cheque's value into the total the interest applies to.
            Click(Find<QCheckBox>(d, "cb_valor"));
            ReplaceText(Find<QLineEdit>(d, "Edit_juros"), "2,5");
            // Worked example: 250,00 plus 2,5 % (6,25) gives 256,25.
            QCOMPARE(Find<QLabel>(d, "lb_total_geral")->text(), QStringLiteral("R$ 256,25"));
            KeyToWindow(d, Qt::Key_Return);
            TypeToWindow(d, "10122026");
            KeyToWindow(d, Qt::Key_Return);
            KeyToWindow(d, Qt::Key_Return);  // "Total a Pagar" as shown, straight to "&Salvar"
            // The last Return saves, and saving brings up the release question, answered here.
            OnNextModal([&](QWidget* release) { Click(Find<QPushButton>(release, "bt_desbloquear")); });
            KeyToWindow(d, Qt::Key_Return);
        });
        QCOMPARE(PendingModalActions(), 0);
        // No message was recorded during the whole journey.
        QCOMPARE(s.messages.texts(), QStringList());

        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 7);
        QCOMPARE(c.value("D_SITUACAO").toDate(), kToday);
        // The deposit date typed at the return, the 15th, is kept through the settlement.
        QCOMPARE(c.value("D_DEPOSITO").toDate(), QDate(2026, 12, 15));
        QCOMPARE(c.value("ALINEA").toString(), QStringLiteral("11"));
        QCOMPARE(c.value("CD_LOCAL").toInt(), 1);
        QVERIFY(!c.value("FALTA").isValid());
        QVERIFY(!c.value("TOTAL_DESPESA").isValid());

        const QList<QVariantMap> history = s.rowsOf("HISTORICO_CHEQUE", key);
        QCOMPARE(history.size(), 3);
        // Each history row holds the situation the cheque left and its date: 1 on the 5th; 2 on
        // the 8th with the first deposit date; 4 today with alínea 11 and the second deposit date.
        const QList<QList<QVariant>> expected = {
            {1, QDate(2026, 12, 5), QVariant(), QVariant()},
            {2, QDate(2026, 12, 8), QVariant(), QDate(2026, 12, 5)},
            {4, kToday, QStringLiteral("11"), QDate(2026, 12, 15)},
        };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(history[i].value("CD_SITUACAO").toInt(), expected[i][0].toInt());
            QCOMPARE(history[i].value("DT_ACONTECIMENTO").toDate(), expected[i][1].toDate());
            QCOMPARE(history[i].value("ALINEA"), expected[i][2]);
            QCOMPARE(history[i].value("DT_DEPOSITO"), expected[i][3]);
        }
        QCOMPARE(s.rowsOf("HISTORICO_LOCAL", key).size(), 0);
        const QList<QVariantMap> payments = s.rowsOf("QUITACAO", key);
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments[0].value("VALOR").value<Money>(), Cents(25625));
        QCOMPARE(payments[0].value("DT_PAGAMENTO").toDate(), kToday);
        // A payment made by the client records no user.
        QVERIFY(!payments[0].value("CD_USUARIO").isValid());
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
        // The release sets the situation to 'L' but leaves PENDENCIA at 'S'.
        QCOMPARE(s.client(s.ana).value("PENDENCIA").toString(), QStringLiteral("S"));
        QVERIFY(!list->rows()->isRed(0));

        // Cleared before the sub-windows are deleted, so Custody's destructor does not delete the
        // window a second time.
        s.properties = nullptr;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            delete sub;
    }
};

KESTRO_TEST(TestCustodyJourney)

#include "TestCustodyJourney.moc"
