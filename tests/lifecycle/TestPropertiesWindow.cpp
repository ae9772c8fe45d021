/*
 * Tests the properties window TFrmChqneg: searching a client's cheques by CPF and an optional
 * receipt date, the list that search fills, the pop-up menu and its matching buttons under the
 * list, the status line that reports saves, and how the main window opens it. Custody seeds
 * clients and cheques, opens the window, and runs a search or a menu command on a list row with a
 * callback on the dialog it raises. The helpers turn a grid column or a menu's enabled state into
 * a string list, so one QCOMPARE checks a whole column or menu. A search has to come first, since
 * the menu and buttons stay disabled until a list is open.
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
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

Grid* ChequeList(TFrmChqneg& w) { return Find<Grid>(&w, "grid_cheques"); }

// Reads one column from top to bottom as display strings, bounded by rows()->rowCount(), so an
// empty list gives an empty QStringList.
QStringList Column(Grid* grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->rows()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

// Writes each action as "+" or "-" for enabled or disabled, followed by its text; for example
// "+Quitar Cheque".
QStringList MenuState(QMenu* menu)
{
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")) + a->text();
    return items;
}

// The text of the menu's two separator items, which are disabled in every menu state these tests
// check.
const QString kDashes = QStringLiteral("------------------------------------");

}  // namespace

// The properties window: finding a client's cheques, and the pop-up menu
// that leads to everything else.
class TestPropertiesWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheChequesTheClientDrew()
    {
        Custody s;
        s.addCheque({.drawer = s.ana, .number = 100, .bank = 341, .situation = 1, .received = QDate(2026, 11, 2)});
        s.addCheque({.drawer = s.ana, .bearer = s.bia, .number = 101, .situation = 4, .received = QDate(2026, 11, 1),
                     .alinea = "12"});
        // Ana only bears cheque 102, so her search leaves it out.
        s.addCheque({.drawer = s.bia, .bearer = s.ana, .number = 102});  // Ana only bears it
        TFrmChqneg& w = s.openProperties();
        QCOMPARE(w.windowTitle(), QStringLiteral("Alteração de Situação de Cheques"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Alteração de Propriedades"));
        QVERIFY(Find<ClientLookupEdit>(&w, "Edit_busca_cliente")->hasFocus());

        // The masked CPF is accepted without a message, and focus moves to the list.
        s.search(kCpfAnaMasked);
        QCOMPARE(s.messages.texts(), QStringList());
        Grid* list = ChequeList(w);
        QVERIFY(list->hasFocus());
        QStringList titles;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            titles << list->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Banco", "Nº Cheque", "Valor", "Emitente", "Portador", "Situação", "Local"}));
        // 101 was received on 1 November and 100 on 2 November: the list runs by ascending receipt
        // date.
        QCOMPARE(Column(list, 1), (QStringList{"101", "100"}));  // by receipt date
        QCOMPARE(Column(list, 0), (QStringList{"BANCO DO BRASIL", "ITAU UNIBANCO"}));
        // "Portador": 101 shows its bearer Bia; 100 has no bearer and shows its drawer, Ana.
        QCOMPARE(Column(list, 4), (QStringList{"BIA LIMA", "ANA SOUZA"}));
        QCOMPARE(Column(list, 5), (QStringList{"Devolvido1", "A Depositar"}));
        QCOMPARE(Column(list, 6), (QStringList{"COFRE DO POSTO", "COFRE DO POSTO"}));
        // Only row 0, the situation-4 cheque with an alinea, is drawn red.
        QVERIFY(list->rows()->isRed(0));
        QVERIFY(!list->rows()->isRed(1));
    }

    void searchMessages()
    {
        Custody s;
        s.addCheque({.drawer = s.ana, .number = 100, .received = QDate(2026, 11, 2)});
        s.addCheque({.drawer = s.ana, .number = 101, .received = QDate(2026, 12, 2)});
        s.addCheque({.drawer = s.bia, .bearer = s.ana, .number = 102});
        s.addCheque({.drawer = s.ana, .bearer = s.bia, .number = 103, .received = QDate(2026, 12, 3)});
        TFrmChqneg& w = s.openProperties();
        auto* client = Find<ClientLookupEdit>(&w, "Edit_busca_cliente");

        // Before any search the commands are there, and none can be chosen.
        QMenu* menu = RightClickRow(ChequeList(w), -1);
        QVERIFY(menu);
        QCOMPARE(MenuState(menu), (QStringList{"-Alterar Situação do Cheque", "-Alterar Local do Cheque",
                                               "-Cadastro de Despesas", "-Quitar Cheque", "-" + kDashes,
                                               "-Alterar Situação do Cheque (Avançado)", "-" + kDashes}));
        menu->close();

        // Only a date: the lookup has no client of its own to search.
        s.search({}, "01/12/2026");
        QCOMPARE(s.messages.lastText(), QStringLiteral("Digite Algum Valor Para a Busca!"));
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
        QCOMPARE(s.messages.beeps(), 1);
        QVERIFY(client->hasFocus());
        QVERIFY(!w.isListOpen());

        // Bia drew one cheque; Ana drew none of the cheques Bia bears.
        s.search(kCpfBia);
        QVERIFY(w.isListOpen());
        QCOMPARE(ChequeList(w)->rows()->rowCount(), 1);
        s.messages.clear();
        s.search(QStringLiteral("99999"));
        QVERIFY(s.messages.lastText().startsWith(QStringLiteral("Cliente Não Encontrado!")));

        // The date works as a lower bound that includes itself: 02/12 keeps 101 (2 Dec) and 103 (3
        // Dec) and drops 100 (2 Nov).
        s.search(kCpfAna, "02/12/2026");
        QCOMPARE(Column(ChequeList(w), 1), (QStringList{"101", "103"}));
        s.search(kCpfAna);
        QCOMPARE(Column(ChequeList(w), 1), (QStringList{"100", "101", "103"}));

        s.messages.clear();
        // Nothing was received on or after 04/12, so an information message is shown and the list
        // is closed and emptied.
        s.search(kCpfAna, "04/12/2026");
        QCOMPARE(s.messages.texts(), QStringList{"Cliente Não Emitiu Cheques !"});
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Information);
        QVERIFY(!w.isListOpen());
        QCOMPARE(ChequeList(w)->rows()->rowCount(), 0);
        QVERIFY(client->hasFocus());

        // Caio has no cheques at all and gets the same message.
        const int caio = s.addClient("CAIO RAMOS", kCpfCaio);
        Q_UNUSED(caio);
        s.search(kCpfCaio);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Cliente Não Emitiu Cheques !"));

        s.search(kCpfAna, "01/12/2026");
        QVERIFY(w.isListOpen());
        // Escape, for "&Cancelar", closes the list and clears both the client and the date, so the
        // next search starts empty.
        KeyToWindow(&w, Qt::Key_Escape);  // "&Cancelar"
        QVERIFY(!w.isListOpen());
        QVERIFY(client->text().isEmpty());
        QVERIFY(Find<DateEdit>(&w, "dt_recbto_inicial")->isEmpty());
        QVERIFY(client->hasFocus());
    }

    void theClientIsPickedAsTheOperatorTypes()
    {
        Custody s;
        s.addCheque({.drawer = s.ana, .number = 100});
        TFrmChqneg& w = s.openProperties();
        auto* client = Find<ClientLookupEdit>(&w, "Edit_busca_cliente");
        // Focus starts in the client lookup, so the typed text goes there.
        TypeToWindow(&w, QStringLiteral("ana s"));
        // The lookup's choices appear after a delay, so QTRY_COMPARE polls until the one match is
        // there; Down then selects it.
        QTRY_COMPARE(client->choiceCount(), 1);
        KeyToWindow(&w, Qt::Key_Down);
        // One Enter picks the client and goes on to the date, the next to
        // "&Buscar", which Enter presses.
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(client->clientCode(), std::optional<int>(s.ana));
        // Once picked, the field shows the client's masked CPF rather than the typed text.
        QCOMPARE(client->text(), kCpfAnaMasked);
        QVERIFY(Find<DateEdit>(&w, "dt_recbto_inicial")->lineEdit()->hasFocus());
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(WindowFocus(&w), Find<QPushButton>(&w, "bt_buscar"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(ChequeList(w)->rows()->rowCount(), 1);

        QMenu* menu = RightClickRow(ChequeList(w), 0);
        QVERIFY(menu);
        // After a search every command is enabled, but the separators are not.
        QCOMPARE(MenuState(menu), (QStringList{"+Alterar Situação do Cheque", "+Alterar Local do Cheque",
                                               "+Cadastro de Despesas", "+Quitar Cheque", "-" + kDashes,
                                               "+Alterar Situação do Cheque (Avançado)", "-" + kDashes}));
        menu->close();
    }

    // The four everyday commands are buttons under the list as well, usable
    // exactly when the menu's items are, reached with Tab and their Alt keys.
    void theCommandsAreButtonsUnderTheListToo()
    {
        Custody s;
        s.addCheque({.drawer = s.ana, .number = 100});
        TFrmChqneg& w = s.openProperties();
        const QStringList buttons{"bt_alterar_situacao", "bt_alterar_local", "bt_despesas", "bt_quitar"};
        const auto usable = [&] {
            QStringList state;
            for (const QString& name : buttons)
                state << (Find<QPushButton>(&w, name)->isEnabled() ? "+" : "-") + name;
            return state;
        };
        // With no list open, all four buttons are disabled, as the menu items are.
        QCOMPARE(usable(), (QStringList{"-bt_alterar_situacao", "-bt_alterar_local", "-bt_despesas", "-bt_quitar"}));
        QCOMPARE(Find<QPushButton>(&w, "bt_alterar_situacao")->text(), QStringLiteral("Alterar &Situação do Cheque"));
        QCOMPARE(Find<QPushButton>(&w, "bt_alterar_local")->text(), QStringLiteral("Alterar &Local do Cheque"));
        QCOMPARE(Find<QPushButton>(&w, "bt_despesas")->text(), QStringLiteral("Cadastro de &Despesas"));
        QCOMPARE(Find<QPushButton>(&w, "bt_quitar")->text(), QStringLiteral("&Quitar Cheque"));
        // Under the list.
        for (const QString& name : buttons)
            QVERIFY(Find<QPushButton>(&w, name)->geometry().top() >= ChequeList(w)->geometry().bottom());

        // The client picked and searched from the keyboard.
        auto* client = Find<ClientLookupEdit>(&w, "Edit_busca_cliente");
        TypeToWindow(&w, QStringLiteral("ana s"));
        QTRY_COMPARE(client->choiceCount(), 1);
        KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Return);  // the client, on to the date
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);  // "&Buscar"
        QCOMPARE(usable(), (QStringList{"+bt_alterar_situacao", "+bt_alterar_local", "+bt_despesas", "+bt_quitar"}));
        // From the list, Tab reaches the first button and Enter presses it.
        QCOMPARE(WindowFocus(&w), ChequeList(w));
        // Tab from the list reaches bt_alterar_situacao first.
        KeyToWindow(&w, Qt::Key_Tab);
        QCOMPARE(WindowFocus(&w), Find<QPushButton>(&w, "bt_alterar_situacao"));
        QStringList opened;
        // Records each dialog's object name and closes it without saving; OnNextModal registers it
        // before the key that opens a dialog.
        const auto close = [&](QWidget* dialog) {
            opened << dialog->objectName();
            CloseActiveModal();
        };
        OnNextModal(close);
        KeyToWindow(&w, Qt::Key_Return);
        // Each button's Alt key, wherever the focus is in the window.
        const QList<Qt::Key> keys{Qt::Key_S, Qt::Key_L, Qt::Key_D, Qt::Key_Q};
        for (Qt::Key key : keys) {
            OnNextModal(close);
            KeyToWindow(&w, key, Qt::AltModifier);
            // A mnemonic presses its button as a click shown on screen, a
            // moment later.
            QTRY_COMPARE(PendingModalActions(), 0);
        }
        QCOMPARE(PendingModalActions(), 0);
        // Five dialogs: the situation dialog twice, once from Return and once from Alt+S, then
        // location, expenses and settlement.
        QCOMPARE(opened, (QStringList{"FrmChqAltSituacao", "FrmChqAltSituacao", "FrmChqLocalDados", "FrmChqDespDados",
                                      "FrmChqQuitDados"}));
        // Nothing was saved, so nothing is told.
        QCOMPARE(Find<QLabel>(&w, "lb_status_chqneg")->text(), QString());
        QMenu* menu = RightClickRow(ChequeList(w), 0);
        QVERIFY(menu);
        QCOMPARE(MenuState(menu).first(), QStringLiteral("+Alterar Situação do Cheque"));
        menu->close();

        // Escape closes the list, and the buttons and the menu are disabled again.
        KeyToWindow(&w, Qt::Key_Escape);  // "&Cancelar" closes the list
        QCOMPARE(usable(), (QStringList{"-bt_alterar_situacao", "-bt_alterar_local", "-bt_despesas", "-bt_quitar"}));
        menu = RightClickRow(ChequeList(w), -1);
        QVERIFY(menu);
        QCOMPARE(MenuState(menu).first(), QStringLiteral("-Alterar Situação do Cheque"));
        menu->close();
    }

    // A situation change closes its window on saving; the properties window
    // says what was saved, as the counter does.
    void aSavedSituationChangeIsToldInTheStatusLine()
    {
        Custody s;
        s.addCheque({.drawer = s.ana, .number = 100});
        s.addLocation("CARTORIO");
        TFrmChqneg& w = s.openProperties();
        s.search(kCpfAna);
        auto* status = Find<QLabel>(&w, "lb_status_chqneg");
        QCOMPARE(status->text(), QString());

        s.command(0, "mi_alterar_situacao", [&](QWidget* dialog) {
            QVERIFY(ChooseInList(Find<QComboBox>(dialog, "cmb_nova_situacao"), "Em Compensação"));
            Click(Find<QPushButton>(dialog, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.messages.texts(), QStringList());
        // The status names the cheque number, its drawer, the situation saved and a time.
        QCOMPARE(status->text(), QStringLiteral("Cheque 100 de ANA SOUZA — situação Em Compensação salva às 09:30"));
        QVERIFY(status->isVisible());

        // Cancelled: the line still tells the last save, not this.
        s.command(0, "mi_alterar_situacao", [&](QWidget*) { CloseActiveModal(); });
        QCOMPARE(status->text(), QStringLiteral("Cheque 100 de ANA SOUZA — situação Em Compensação salva às 09:30"));

        // The answer is queued before the command, since the advanced window warns before it is
        // shown.
        s.messages.answerNext(MessageAnswer::Ok);  // the advanced window's warning
        s.command(0, "mi_alterar_situacao_avancado", [&](QWidget* dialog) {
            QVERIFY(ChooseInList(Find<QComboBox>(dialog, "cmb_nova_situacao"), "A Depositar"));
            Click(Find<QPushButton>(dialog, "bt_salvar"));
        });
        QCOMPARE(status->text(), QStringLiteral("Cheque 100 de ANA SOUZA — situação A Depositar salva às 09:30"));

        s.command(0, "mi_alterar_local", [&](QWidget* dialog) {
            QVERIFY(ChooseInList(Find<QComboBox>(dialog, "cmb_local"), "CARTORIO"));
            Click(Find<QPushButton>(dialog, "bt_salvar"));
        });
        // A location save is reported with its own wording, "local ... salvo".
        QCOMPARE(status->text(), QStringLiteral("Cheque 100 de ANA SOUZA — local CARTORIO salvo às 09:30"));

        // A new search starts with nothing said.
        s.search(kCpfAna);
        // A new search clears the status line.
        QCOMPARE(status->text(), QString());
    }

    // Every window that records something on a date offers today's date,
    // selected: typing replaces it, Enter takes it.
    void theDatesOfferToday_data()
    {
        // Each row names the menu command and the object name of its date field.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("date");
        QTest::newRow("situation change") << "mi_alterar_situacao"
                                          << "Edit_data_outra";
        QTest::newRow("advanced situation change") << "mi_alterar_situacao_avancado"
                                                   << "Edit_data_outra";
        QTest::newRow("settlement") << "mi_quitar"
                                    << "Edit_data_primeiro";
        QTest::newRow("expense") << "mi_despesas"
                                 << "Edit_data_despesa";
        QTest::newRow("location") << "mi_alterar_local"
                                  << "Edit_data_local";
    }

    void theDatesOfferToday()
    {
        QFETCH(QString, command);
        QFETCH(QString, date);
        Custody s;
        // Situation 4 with an alinea, which the expense and settlement windows shown here accept.
        s.addCheque({.drawer = s.ana, .number = 100, .situation = 4, .alinea = "12"});
        s.openProperties();
        s.search(kCpfAna);
        // The answer is queued for every row; only the advanced command raises the warning it
        // answers.
        s.messages.answerNext(MessageAnswer::Ok);  // the advanced window's warning
        bool ran = false;
        s.command(0, command, [&](QWidget* w) {
            ran = true;
            // Before its date field is checked, each window needs its own step: the situation
            // windows a new situation, the settlement a type, and the expenses "Inserir".
            if (command.startsWith("mi_alterar_situacao"))
                QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_nova_situacao"), "Sem Solução"));
            if (command == "mi_quitar")
                QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_tipo_quitacao"), "PG PELO CLIENTE"));
            if (command == "mi_despesas")
                Click(Find<QPushButton>(w, "bt_inserir"));
            auto* field = Find<DateEdit>(w, date);
            QCOMPARE(field->date(), kToday);
            // kToday is shown as 10/12/2026.
            QCOMPARE(field->lineEdit()->text(), QStringLiteral("10/12/2026"));
            // Reached from the keyboard: the whole date selected.
            field->setFocus(Qt::TabFocusReason);
            // Tab focus selects the whole offered date, a moment after focus arrives, so typing
            // replaces it.
            QTRY_COMPARE(field->lineEdit()->selectedText(), QStringLiteral("10/12/2026"));
            TypeToWindow(w, "08122026");
            QCOMPARE(field->date(), QDate(2026, 12, 8));
            // Entered again: the typed date is no offer; the cursor starts
            // at the first position, as in every date field.
            KeyToWindow(w, Qt::Key_Tab);
            field->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(field->lineEdit()->cursorPosition(), 0);
            QCOMPARE(field->lineEdit()->selectedText(), QString());
            CloseActiveModal();
        });
        // ran proves the callback was actually reached.
        QVERIFY(ran);
        QCOMPARE(PendingModalActions(), 0);
    }

    void theMenuItemAndTheToolButtonOpenOneWindow()
    {
        Custody s;
        TFrmPrincipal main;
        // The login dialog is answered from the keyboard as user GER, so RunLogin() returns true.
        OnNextModal([](QWidget* login) {
            LogInAtTheKeyboard(login, "GER", "G1");
        });
        QVERIFY(main.RunLogin());
        QVERIFY(main.isCommandUsable("mi_chq_propriedades"));
        QVERIFY(main.isCommandUsable("tb_consulta_cheque_cliente"));
        QCOMPARE(main.commandAction("tb_consulta_cheque_cliente")->toolTip(), QStringLiteral("Consulta de Cheque - Cliente"));
        main.runCommand("mi_chq_propriedades");
        main.runCommand("tb_consulta_cheque_cliente");
        // The tool button after the menu item opened no second window: one sub-window, holding a
        // TFrmChqneg.
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QVERIFY(qobject_cast<TFrmChqneg*>(main.mdiArea()->subWindowList().first()->widget()));
        // The sub-windows are deleted before main goes out of scope.
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            delete sub;
    }
};

KESTRO_TEST(TestPropertiesWindow)

#include "TestPropertiesWindow.moc"
