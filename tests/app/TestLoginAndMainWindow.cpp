/*
 * Drives the main window and its login through a test station that has a seeded database, scripted
 * message boxes and handlers for the next modal dialog. Each test queues a handler with
 * OnNextModal before the call that opens the dialog, and a handler may queue further handlers for
 * dialogs opened from within it. The tests cover rights per access level, refused logins, opening
 * a cashier's cash period, and the guards on logout, backup and exit while windows are open. They
 * also cover a failing exit maintenance, the opening of child windows, the deposit desk, the
 * menus, and registering the first manager on an empty database.
 */
#include "ShownMainWindow.h"

#include "support/Station.h"
#include "support/LoginDialog.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/TFrmPrincipal.h"
#include "app/TFrm_login.h"
#include "app/WindowTable.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "data/Transactions.h"
#include "intake/TFrmChqInc.h"
#include "ui/Grid.h"
#include "operations/ControlRow.h"
#include "registries/TFrmSuporte.h"
#include "ui/Edits.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace kestro;
using namespace kestro::test;

namespace {

// One station with its data module, its main window and its users.
struct MainStation : MainWindowStation {
    ControlRow control() { return read(ReadControlRow); }

    bool showAndLogIn(const QString& login, const QString& password) { return ShowAndLogIn(*main, login, password); }

    // Types the login into the dialog the login opens; `then` runs first so
    // that it can prepare for dialogs the login itself opens.
    bool login(const QString& login, const QString& password, std::function<void()> then = {})
    {
        OnNextModal([=](QWidget* dialog) {
            if (then)
                then();
            LogInAtTheKeyboard(dialog, login, password);
            if (dialog->isVisible())
                dialog->close();  // the login failed: leave like a user closing it
        });
        // True only when the login succeeded; a login whose dialog ended up closed gives false.
        return main->RunLogin();
    }

    bool enabled(const QString& id)
    {
        // An id that names a menu is judged by the menu's own action; any other id must name a
        // command, because the result of commandAction is dereferenced without a check.
        if (QMenu* m = main->menu(id))
            return m->menuAction()->isEnabled();
        return main->commandAction(id)->isEnabled();
    }

    // Every menu, menu item and tool-bar button that can be used now.
    QStringList usable()
    {
        QStringList ids;
        for (const MenuDefinition& m : Menus())
            if (enabled(m.id))
                ids << m.id;
        // Menus are judged by enabled() and commands by isCommandUsable. The result lists menus
        // first, then menu commands, then tool-bar commands, which is the order kExitOnly expects.
        for (const QList<Command>* list : {&MenuCommands(), &ToolBarCommands()})
            for (const Command& c : *list)
                if (main->isCommandUsable(c.id))
                    ids << c.id;
        return ids;
    }

    // The exit's maintenance fails on any change of the control row, as a
    // database error would make it fail.
    void makeTheMaintenanceFail()
    {
        // ULT_DATA is first set to a known day, so that a later check can see a failed maintenance
        // left it as it was.
        db.exec("update TRANSFERENCIA set ULT_DATA = :d", {{"d", QDate(2026, 12, 9)}});
        db.exec("create exception E_TESTE_SAIDA 'Falha de teste na manutenção'");
        // The trigger raises the exception before any update of TRANSFERENCIA, so every change to
        // that table fails with the exception's text, which the failed-exit test looks for in the
        // error shown.
        db.exec("create trigger TG_TESTE_SAIDA for TRANSFERENCIA before update as begin exception E_TESTE_SAIDA; end");
    }
};

// The usable ids when nobody is logged in, in the order usable() lists them: the exit menu, then
// its item.
const QStringList kExitOnly = {"mnu_sair", "mi_sair"};

}  // namespace

class TestLoginAndMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachLevelGetsItsRights_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("enabledIds");
        QTest::addColumn<QStringList>("disabledIds");
        // Ids enabled for both levels; each row adds its own. mi_chq_incluir is disabled for
        // manager and user alike, and only the cashier test sees it enabled.
        const QStringList always = {"tb_incluir_cheque", "tb_incluir_banco", "tb_consulta_cheque",
                                    "mi_backup",         "mi_sair",          "mi_cad_empresa",
                                    "mnu_sair"};
        QTest::newRow("manager") << "GER"
                                 << "G1"
                                 << "Gerente:  GERALDO"
                                 << "img_gerente"
                                 << (always
                                     + QStringList{"mnu_usuario", "mi_cli_liberar", "mi_chq_excluir", "mnu_relatorios",
                                                   "mnu_cadastros_base", "tb_visita_bloqueados", "tb_depositar_hoje",
                                                   "mi_auditoria"})
                                 << QStringList{"mi_chq_incluir"};
        QTest::newRow("user") << "USU"
                              << "U1"
                              << "Usuário:  ULISSES"
                              << "img_usuario"
                              << (always
                                  + QStringList{"mi_cli_cadastrar", "mi_chq_lote", "mnu_relatorios", "tb_depositar_hoje"})
                              << QStringList{"mnu_usuario",   "mi_cli_liberar",     "mi_chq_excluir",
                                             "mi_chq_antigo", "mnu_cadastros_base", "mi_chq_incluir",
                                             "mi_auditoria"};
    }
    void eachLevelGetsItsRights()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, nameText);
        QFETCH(QString, icon);
        QFETCH(QStringList, enabledIds);
        QFETCH(QStringList, disabledIds);
        MainStation s;
        // login() fills the dialog through the keyboard, as an operator would.
        QVERIFY(s.login(login, password));
        for (const QString& id : enabledIds)
            QVERIFY2(s.enabled(id), qPrintable(id));
        for (const QString& id : disabledIds)
            QVERIFY2(!s.enabled(id), qPrintable(id));
        QCOMPARE(Find<QLabel>(s.main.get(), "lb_nome")->text(), nameText);
        QVERIFY(!Find<QLabel>(s.main.get(), icon)->isHidden());
        // LB_ABRECAIXA stays hidden for these levels; only a cashier's login shows it, with the
        // cash period's date.
        QVERIFY(Find<QLabel>(s.main.get(), "LB_ABRECAIXA")->isHidden());
        // The login time and date come from the station's clock, in HH:mm and dd/MM/yy as the
        // expected text spells out.
        QCOMPARE(Find<QLabel>(s.main.get(), "lb_logado")->text(), QStringLiteral("Logado Desde:  09:30  10/12/26"));
        QVERIFY(s.main->session().accessLevel() == (login == "GER" ? AccessLevel::Manager : AccessLevel::User));
        // A successful login at these levels shows no message box at all.
        QVERIFY(s.messages.shown().isEmpty());
    }

    void wrongOrEmptyLoginKeepsTheDialog()
    {
        MainStation s;
        bool stayedOpen = false;
        OnNextModal([&](QWidget* dialog) {
            auto* login = Find<QLineEdit>(dialog, "edit_login");
            auto* password = Find<QLineEdit>(dialog, "Edit_senha");
            // With both fields empty, clicking Image3 shows no message and leaves the dialog open.
            Click(Find<QToolButton>(dialog, "Image3"));  // both empty: nothing at all
            QVERIFY(s.messages.shown().isEmpty());
            TypeText(login, "ger");
            // The login field turns what is typed into upper case.
            QCOMPARE(login->text(), QStringLiteral("GER"));
            TypeText(password, "errada");
            // Enter in the password field submits; a wrong password gives one error message with
            // one beep and leaves the dialog open.
            PressEnter(password);
            stayedOpen = dialog->isVisible();
            dialog->close();
        });
        // The handler closed the dialog itself, so RunLogin reports no login.
        QVERIFY(!s.main->RunLogin());
        QVERIFY(stayedOpen);
        QCOMPARE(s.messages.texts(), QStringList{"Login ou Senha Incorretos!"});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(s.messages.beeps(), 1);
    }

    // After a refused login the password is typed anew, not after the wrong one.
    void aRefusedLoginEmptiesThePassword()
    {
        MainStation s;
        QString passwordAfterRefusal;
        OnNextModal([&](QWidget* dialog) {
            auto* password = Find<QLineEdit>(dialog, "Edit_senha");
            TypeText(Find<QLineEdit>(dialog, "edit_login"), "GER");
            TypeText(password, "G2");
            PressEnter(password);
            // Read right after the refusal, before anything else is typed.
            passwordAfterRefusal = password->text();
            // The operator goes on typing where the dialog left the focus.
            QCOMPARE(dialog->focusWidget(), password);
            // Typing into whatever holds the focus, rather than into the field itself, shows the
            // dialog put the cursor back into the emptied password.
            TypeText(dialog->focusWidget(), "G1");
            PressEnter(dialog->focusWidget());
            if (dialog->isVisible())
                dialog->close();
        });
        QVERIFY(s.main->RunLogin());
        QCOMPARE(s.messages.texts(), QStringList{"Login ou Senha Incorretos!"});
        QVERIFY(passwordAfterRefusal.isEmpty());
        // The second try logs in as the manager the station seeded.
        QCOMPARE(s.main->session().userCode(), s.manager);
    }

    void cashierOpensACashPeriodForTodayOrYesterday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("accepted");
        // The first row is the station's today. The cash period may open on that day or the one
        // before, and is refused one day further back or one day ahead.
        QTest::newRow("today") << QDate(2026, 12, 10) << true;
        QTest::newRow("yesterday") << QDate(2026, 12, 9) << true;
        QTest::newRow("day before yesterday") << QDate(2026, 12, 8) << false;
        QTest::newRow("tomorrow") << QDate(2026, 12, 11) << false;
    }
    void cashierOpensACashPeriodForTodayOrYesterday()
    {
        QFETCH(QDate, date);
        QFETCH(bool, accepted);
        MainStation s;
        QString caption;
        // The cash dialog's handler is queued from then(), inside the login handler and before the
        // keyboard login, so it is already waiting when the cashier's login opens the cash period.
        const bool loggedIn = s.login("CX1", "C1", [&] {
            OnNextModal([&](QWidget* cash) {
                caption = cash->windowTitle();
                Find<DateEdit>(cash, "Edit_data_caixa")->setDate(date);
                Click(Find<QPushButton>(cash, "bt_abrir_caixa"));
                // A refused date leaves the dialog visible; closing it makes the whole login fail.
                if (cash->isVisible())
                    cash->close();
            });
        });
        QCOMPARE(caption, QStringLiteral("Abertura de Caixa"));
        QCOMPARE(loggedIn, accepted);
        const ControlRow row = s.control();
        if (accepted) {
            QVERIFY(!row.cashClosed);
            QCOMPARE(row.cashDate, date);
            QCOMPARE(row.cashierCode, s.cashier);
            QCOMPARE(Find<QLabel>(s.main.get(), "lb_nome")->text(), QStringLiteral("Caixa:  CARLA"));
            QCOMPARE(Find<QLabel>(s.main.get(), "LB_ABRECAIXA")->text(),
                     QStringLiteral("Abertura Caixa:  ") + date.toString("dd/MM/yy"));
            QVERIFY(!Find<QLabel>(s.main.get(), "LB_ABRECAIXA")->isHidden());
            QVERIFY(s.enabled("mi_chq_incluir"));
            // A cashier in an open period may take cheques in but cannot reach the reports or the
            // deposit desk.
            QVERIFY(!s.enabled("mnu_relatorios"));
            QVERIFY(!s.enabled("tb_depositar_hoje"));
        } else {
            // Refused, then the dialog was closed: the period stays closed and the program ends.
            QCOMPARE(s.messages.texts(), QStringList{"Data Inválida!"});
            QVERIFY(row.cashClosed);
        }
    }

    void cashierWithHisOwnOpenPeriodKeepsIt()
    {
        MainStation s;
        // The control row already records an open period of this same cashier from an earlier day,
        // and the login must keep it rather than ask for a new one.
        s.db.exec("update TRANSFERENCIA set FECHOU_CAIXA = 'N', CD_CAIXA = :c, D_CAIXA = :d",
                  {{"c", s.cashier}, {"d", QDate(2026, 12, 1)}});
        QVERIFY(s.login("CX1", "C1"));  // no cash dialog: the test would have hung on it
        QCOMPARE(s.control().cashDate, QDate(2026, 12, 1));
        QCOMPARE(s.main->session().cashDate(), QDate(2026, 12, 1));
        QVERIFY(s.messages.shown().isEmpty());
    }

    void anotherCashiersOpenPeriodAsksFirst()
    {
        MainStation s;
        // This time the open period belongs to another cashier.
        s.db.exec("update TRANSFERENCIA set FECHOU_CAIXA = 'N', CD_CAIXA = :c, D_CAIXA = :d",
                  {{"c", s.otherCashier}, {"d", QDate(2026, 12, 9)}});
        // No: the login dialog stays open (and is then closed by the driver).
        QVERIFY(!s.login("CX1", "C1"));
        QCOMPARE(s.messages.texts(),
                 QStringList{"O CAIXA ANTERIOR NÃO FOI FECHADO ! \r\r ENCERRAR O CAIXA ANTERIOR? "});
        QCOMPARE(s.messages.shown().first().buttons, MessageButtons::YesNo);
        // The refusal leaves the other cashier's period in the control row.
        QCOMPARE(s.control().cashierCode, s.otherCashier);

        // Yes: the new period replaces the other cashier's.
        s.messages.clear();
        // The answer is scripted again before each login that asks the question.
        s.messages.answerNext(MessageAnswer::Yes);
        QVERIFY(s.login("CX1", "C1", [&] {
            OnNextModal([&](QWidget* cash) { Click(Find<QPushButton>(cash, "bt_abrir_caixa")); });
        }));
        // The cash dialog is left untouched, and the period opens on today's date.
        QCOMPARE(s.control().cashierCode, s.cashier);
        QCOMPARE(s.control().cashDate, QDate(2026, 12, 10));

        // Yes, then closing the cash dialog without opening ends the program.
        s.db.exec("update TRANSFERENCIA set CD_CAIXA = :c", {{"c", s.otherCashier}});
        s.messages.answerNext(MessageAnswer::Yes);
        QVERIFY(!s.login("CX1", "C1", [&] { OnNextModal([&](QWidget* cash) { cash->close(); }); }));
        // Closing the cash dialog after the Yes leaves the row as it was: the Yes alone changes
        // nothing.
        QCOMPARE(s.control().cashierCode, s.otherCashier);
    }

    void nobodyLoggedInCanUseOnlyTheExit()
    {
        MainStation s;
        QCOMPARE(s.usable(), kExitOnly);
        QVERIFY(s.login("GER", "G1"));
        QVERIFY(s.usable().contains("mi_usr_cadastrar"));

        // The previous user's rights end with the logout, not at the next login.
        QStringList usableAtTheLogin;
        // The handler samples usable() while the login dialog that Logout opens is showing, then
        // closes it, so Logout returns with nobody logged in.
        OnNextModal([&](QWidget* login) {
            usableAtTheLogin = s.usable();
            login->close();
        });
        s.main->Logout();
        QCOMPARE(usableAtTheLogin, kExitOnly);
        QVERIFY(!s.main->session().isLoggedIn());
        QVERIFY(Find<QLabel>(s.main.get(), "lb_nome")->isHidden());
        // A command reached by some other way does nothing either.
        s.main->runCommand("mi_usr_cadastrar");
        // No sub-window opened, so runCommand checks the rights on its own and does not depend
        // only on the disabled action.
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 0);
    }

    // The exit's maintenance fails. Closing the login still ends the program
    // (with nobody logged in the window is of no use), registering nobody,
    // and the maintenance is left for the next exit; a logged-in user who
    // exits keeps the window.
    void aFailedExitEndsTheProgramOnlyWithoutALogin_data()
    {
        // how picks the path to the exit; ends says whether the program ends and only the exit
        // remains usable.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ends");
        QTest::newRow("login closed") << "closed" << true;
        QTest::newRow("cashier gives up at the cash period") << "cashier" << true;
        QTest::newRow("manager exits") << "manager" << false;
    }
    void aFailedExitEndsTheProgramOnlyWithoutALogin()
    {
        QFETCH(QString, how);
        QFETCH(bool, ends);
        MainStation s;
        // An open period of another cashier makes a cashier's login ask first; the scripted No
        // below then stops that cashier at the cash period.
        s.db.exec("update TRANSFERENCIA set FECHOU_CAIXA = 'N', CD_CAIXA = :c, D_CAIXA = :d",
                  {{"c", s.otherCashier}, {"d", QDate(2026, 12, 9)}});
        s.makeTheMaintenanceFail();
        // The user count before the exit, compared at the end: a failed exit must register no
        // user.
        const int users = s.db.exec("select count(*) from USUARIO").toInt();

        QStringList usableAtTheLogin;
        if (how == QLatin1String("manager")) {
            QVERIFY(s.login("GER", "G1"));
            // For a logged-in manager the close is refused when the maintenance fails.
            QVERIFY(!s.main->close());
        } else {
            if (how == QLatin1String("cashier"))
                s.messages.answerNext(MessageAnswer::No);  // keep the other cashier's period
            OnNextModal([&](QWidget* login) {
                if (how == QLatin1String("cashier")) {
                    LogInAtTheKeyboard(login, "CX1", "C1");
                }
                usableAtTheLogin = s.usable();
                login->close();
            });
            // Showing the window brings up the login; closing the login leads to the exit, whose
            // maintenance fails, and the window still goes away.
            s.main->show();
            QTRY_VERIFY(!s.main->isVisible());
            QCOMPARE(usableAtTheLogin, kExitOnly);
            QVERIFY(!s.main->session().isLoggedIn());
        }
        // The failure was reported, and nothing of the maintenance was kept.
        QVERIFY(!s.messages.shown().isEmpty());
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Error);
        QVERIFY2(s.messages.lastText().contains("Falha de teste na manutenção"), qPrintable(s.messages.lastText()));
        QCOMPARE(s.db.exec("select ULT_DATA from TRANSFERENCIA").toDate(), QDate(2026, 12, 9));
        // Rights shrink to the exit only when the program ends; the manager who stayed keeps his.
        QCOMPARE(s.usable() == kExitOnly, ends);
        s.main->runCommand("mi_usr_cadastrar");
        // With the manager still logged in, the users window opens; otherwise runCommand does
        // nothing.
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), ends ? 0 : 1);
        QCOMPARE(s.db.exec("select count(*) from USUARIO").toInt(), users);
        for (QMdiSubWindow* sub : s.main->mdiArea()->subWindowList())
            sub->close();
    }

    void openChildWindowsGuardLogoutBackupAndExit()
    {
        MainStation s;
        QVERIFY(s.login("GER", "G1"));
        // A bare child window is enough to trigger all three guards.
        s.main->mdiArea()->addSubWindow(new QWidget)->show();
        s.main->Logout();
        s.main->Backup();
        // close() returns false because the close was refused.
        QVERIFY(!s.main->close());
        const QString lead = QStringLiteral("ATENÇÃO : Existe(m) uma ou mais janelas abertas no momento !!!\r");
        QCOMPARE(s.messages.texts(),
                 (QStringList{lead + "Feche todas as janelas antes de fazer Logoff no Sistema",
                              lead + "Feche todas as janelas antes de fazer um BACKUP DO SISTEMA.",
                              lead + "Feche todas as janelas antes de encerrar a execução do Sistema"}));
        QCOMPARE(s.main->session().userCode(), s.manager);  // nothing else happened
    }

    void childWindowsOpenOnceAndMissingOnesSaySo()
    {
        MainStation s;
        int made = 0;
        // The factory counts its calls, so a second openWindow that reuses the first window leaves
        // made at 1.
        RegisterWindowFactory("TFrmTeste", [&](QWidget* parent, const QString&, Session&) {
            ++made;
            auto* w = new QWidget(parent);
            w->setWindowTitle("Teste");
            return w;
        });
        QWidget* first = s.main->openWindow("TFrmTeste", OpenMode::Child);
        QWidget* second = s.main->openWindow("TFrmTeste", OpenMode::Child);
        // The second open hands back the window already open instead of building another.
        QCOMPARE(first, second);
        QCOMPARE(made, 1);
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 1);
        first->close();
        // The sub-window disappears only after the event loop runs, hence the polling compare.
        QTRY_COMPARE(s.main->mdiArea()->subWindowList().size(), 0);

        // An unregistered name yields null and a message, not an empty window.
        QVERIFY(!s.main->openWindow("TFrmQueNaoExiste", OpenMode::Child));
        QCOMPARE(s.messages.lastText(),
                 QStringLiteral("Esta função ainda não está disponível nesta versão do Kestro."));
    }

    void builtWindowsOpenFromTheirCommands()
    {
        MainStation s;
        QVERIFY(s.login("GER", "G1"));
        // Banks, users, day counts: modal; the dialog comes up and is closed.
        for (const char* id :
             {"mi_bco_incluir", "mi_bco_alterar", "mi_bco_consultar", "mi_cad_dias", "mi_cad_situacao", "mi_cli_bloquear",
              "mi_cli_liberar"}) {
            bool shown = false;
            // Each modal dialog is closed from its handler; shown stays false if the command
            // opened none.
            OnNextModal([&](QWidget* dialog) {
                shown = true;
                CloseActiveModal();
                Q_UNUSED(dialog);
            });
            s.main->commandAction(id)->trigger();
            QVERIFY2(shown, id);
        }
        for (const char* id : {"mi_usr_cadastrar", "mi_usr_alterar", "mi_usr_consultar", "mi_cad_local",
                               "mi_cad_empresa", "mi_cli_cadastrar", "mi_chq_alterar", "mi_chq_excluir",
                               "tb_manutencao_cheques", "mi_cli_alterar", "mi_cli_excluir", "mi_chq_lote",
                               "mi_chq_antigo"})
            s.main->commandAction(id)->trigger();
        // Each of the 13 non-modal commands adds one sub-window of its own, and none of them shows
        // a message.
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 13);
        QVERIFY(s.messages.texts().isEmpty());
        // The support login is told where it leads.
        Session session;
        // The factory is called directly with a target; a null parent and a default Session are
        // enough for it to store that target.
        std::unique_ptr<QWidget> window(FindWindowFactory("TFrmSuporte")(nullptr, QStringLiteral("SITUAÇÃO"), session));
        QCOMPARE(qobject_cast<TFrmSuporte*>(window.get())->target(), QStringLiteral("SITUAÇÃO"));
        for (QMdiSubWindow* sub : s.main->mdiArea()->subWindowList())
            sub->close();
    }

    // The deposit desk from its tool button, as a manager meets it: the
    // cheques due yesterday and today listed and ticked; one unticked with
    // the keyboard stays in portfolio while the operator walks the list, and
    // "&Baixar" writes off the other two.
    void aManagerWritesOffTheDaysChequesAtTheDesk()
    {
        MainStation s;
        QVERIFY(s.showAndLogIn("GER", "G1"));
        // Four cheques of one client, all received before the window opens, due from two days back
        // to today.
        const int client = s.addClient("ANA SOUZA", "52998224725");
        const auto due = [&](int number, const QDate& date) {
            return s.addCheque({.drawer = client, .number = number, .received = QDate(2026, 12, 1), .due = date});
        };
        due(1, QDate(2026, 12, 8));  // the day before yesterday: not listed
        const ChequeKey yesterdays = due(2, QDate(2026, 12, 9));
        const ChequeKey kept = due(3, QDate(2026, 12, 10));
        const ChequeKey todays = due(4, QDate(2026, 12, 10));

        auto* toolBar = Find<QToolBar>(s.main.get(), "tool_bar");
        // The tool button is found through the tool bar's widget for the command's action, so the
        // click follows the same path as a mouse click.
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(s.main->commandAction("tb_depositar_hoje")));
        QVERIFY(button && button->isEnabled());
        Click(button);
        QTRY_VERIFY(s.main->mdiArea()->activeSubWindow());
        QWidget* desk = s.main->mdiArea()->activeSubWindow()->widget();
        QCOMPARE(desk->windowTitle(), QStringLiteral("Cheques a Depositar"));
        auto* grid = Find<Grid>(desk, "grid_dep");
        // Three rows are expected, yesterday's cheque and both of today's; the grid fills after
        // the window shows, hence the polling.
        QTRY_COMPARE(grid->rows()->rowCount(), 3);
        QTRY_VERIFY(s.main->mdiArea()->activeSubWindow()->isMaximized());
        QVERIFY(s.messages.texts().isEmpty());

        // One row unticked with Space, then the operator walks the list.
        int keptRow = 0;
        // The row order is not assumed: the kept cheque's row is found by its number.
        while (grid->rows()->value(keptRow, "NUM_CHEQUE").toInt() != kept.number)
            ++keptRow;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Down-arrow presses move from row 0 to that row, and Space then unticks it.
        for (int i = 0; i < keptRow; ++i)
            KeyToWindow(s.main.get(), Qt::Key_Down);
        KeyToWindow(s.main.get(), Qt::Key_Space);
        QVERIFY(!grid->rows()->value(keptRow, "DEPOSITAR").toBool());
        // Moving off the row and back must write nothing: all four cheques are still in situation
        // 1 afterwards.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down})
            KeyToWindow(s.main.get(), key);
        QCOMPARE(s.db.exec("select count(*) from CHEQUE where CD_SITUACAO = 1").toInt(), 4);

        // The write-off moves the two ticked cheques to situation 2 with today's deposit date,
        // adds one history row for each, and drops them from the grid.
        Click(Find<QPushButton>(desk, "bt_baixar_dep"));
        QCOMPARE(s.messages.texts(), QStringList{"Cheque Escolhidos Baixados com Sucesso!"});
        for (const ChequeKey& key : {yesterdays, todays}) {
            QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 2);
            QCOMPARE(s.cheque(key).value("D_DEPOSITO").toDate(), QDate(2026, 12, 10));
        }
        QCOMPARE(s.cheque(kept).value("CD_SITUACAO").toInt(), 1);
        QVERIFY(!s.cheque(kept).value("D_DEPOSITO").isValid());
        QCOMPARE(s.db.exec("select count(*) from HISTORICO_CHEQUE").toInt(), 2);
        QCOMPARE(grid->rows()->rowCount(), 1);
        QCOMPARE(grid->rows()->value(0, "NUM_CHEQUE").toInt(), kept.number);
        desk->close();
        QTRY_COMPARE(s.main->mdiArea()->subWindowList().size(), 0);
        // Closing the desk leaves the unticked cheque where it was.
        QCOMPARE(s.cheque(kept).value("CD_SITUACAO").toInt(), 1);
    }

    // Who may use the desk: whoever may change a cheque's properties.
    void theDesksButtonGoesToManagerAndUserNotToTheCashier()
    {
        // Returns a default CommandRight when the id is absent, so the id comparison below fails
        // instead of passing on empty rights.
        const auto rightOf = [](const QString& id) {
            for (const CommandRight& r : AccessRights())
                if (r.id == id)
                    return r;
            return CommandRight{};
        };
        for (const QString& id : {QStringLiteral("tb_depositar_hoje"), QStringLiteral("mi_chq_propriedades")}) {
            const CommandRight r = rightOf(id);
            QCOMPARE(r.id, id);
            QVERIFY(RightFor(r, AccessLevel::Manager) == Right::Enable);
            QVERIFY(RightFor(r, AccessLevel::User) == Right::Enable);
            QVERIFY(RightFor(r, AccessLevel::Cashier) == Right::Disable);
        }
    }

    // "Sobre o Kestro" answers the support call's first questions.
    void aboutShowsTheVersionAndTheStationsFiles()
    {
        MainStation s;
        QVERIFY(s.login("GER", "G1"));
        QStringList texts;
        OnNextModal([&](QWidget* dialog) {
            for (const char* name : {"Label_versao", "Label_banco", "Label_ini"})
                texts << Find<QLabel>(dialog, name)->text();
            Click(Find<QPushButton>(dialog, "Btn_fechar"));
        });
        s.main->commandAction("mi_sobre_kestro")->trigger();
        // Expected in order: the build's version, the database path and the ini path.
        QCOMPARE(texts, (QStringList{KESTRO_VERSION, s.db.path(), s.db.iniPath()}));
    }

    // The counter takes cheques in under the main window's session: the
    // cashier who logged in and the cash period the login opened.
    void theCounterWorksUnderTheLoginsSession()
    {
        MainStation s;
        QVERIFY(s.login("CX1", "C1", [&] {
            OnNextModal([&](QWidget* cash) {
                Find<DateEdit>(cash, "Edit_data_caixa")->setDate(QDate(2026, 12, 9));
                Click(Find<QPushButton>(cash, "bt_abrir_caixa"));
            });
        }));
        s.main->commandAction("mi_chq_incluir")->trigger();
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 1);
        auto* entry = qobject_cast<TFrmChqInc*>(s.main->mdiArea()->subWindowList().first()->widget());
        QVERIFY(entry);
        // The same object, not a copy: the entry window works on the main window's own session.
        QCOMPARE(&entry->CurrentSession(), &s.main->session());
        QCOMPARE(entry->CurrentSession().userCode(), s.cashier);
        // The date chosen in the cash dialog reaches the counter through that session.
        QCOMPARE(entry->CurrentSession().cashDate(), QDate(2026, 12, 9));
        entry->close();
        QTRY_COMPARE(s.main->mdiArea()->subWindowList().size(), 0);
    }

    void menusKeepTheirCaptionsInOrder()
    {
        MainStation s;
        QStringList titles;
        // The menu bar's actions, in order, give the captions, with & marking each accelerator.
        for (QAction* a : s.main->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles,
                 (QStringList{"&Usuário", "&Cliente", "C&heque", "&Banco", "&Relatórios", "&Opções", "Sobr&e",
                              "&Sair"}));
        QStringList opcoes;
        for (QAction* a : s.main->menu("mnu_opcoes")->actions())
            opcoes << a->text();
        QCOMPARE(opcoes, (QStringList{"Backup", "Aparência", "Cadastros Base", "Cadastro Empresa", "Auditoria",
                                      "Preço do Diesel"}));
        QStringList relatorios;
        for (QAction* a : s.main->menu("mnu_relatorios")->actions())
            relatorios << a->text();
        QCOMPARE(relatorios, (QStringList{"Cliente", "Cheque", "Placa", "Painel"}));
        QCOMPARE(s.main->windowTitle(), QStringLiteral("Kestro"));
        // With nobody logged in, the deposit command is disabled.
        QVERIFY(!s.main->commandAction("tb_depositar_hoje")->isEnabled());
        // The expected tooltip keeps its trailing space.
        QCOMPARE(s.main->commandAction("tb_manutencao_cheques")->toolTip(), QStringLiteral("Manutenção de Cheques "));
    }

    void theFirstManagerNeedsMoreThanBlanksForAPassword()
    {
        // An empty database with no users, so RunLogin asks for the first manager instead of
        // showing a login.
        TestDatabase db;
        ScriptedMessages messages;
        db.startDataModule();
        TFrmPrincipal main;
        OnNextModal([&](QWidget* first) {
            TypeText(Find<QLineEdit>(first, "Edit_nome"), "maria");
            TypeText(Find<QLineEdit>(first, "Edit_login"), "maria");
            // A password of blanks only is refused; the cancel then leaves with no user, and
            // RunLogin returns false.
            TypeText(Find<QLineEdit>(first, "Edit_senha"), "   ");
            TypeText(Find<QLineEdit>(first, "Edit_confirma"), "   ");
            Click(Find<QPushButton>(first, "bt_cadastrar"));
            Click(Find<QPushButton>(first, "bt_cancelar"));
        });
        QVERIFY(!main.RunLogin());
        QCOMPARE(messages.texts(), QStringList{"Preencha os Campos! (Senha)"});
        QCOMPARE(db.exec("select count(*) from USUARIO").toInt(), 0);
    }

    void firstStartAsksForTheFirstManager()
    {
        TestDatabase db;
        ScriptedMessages messages;
        db.startDataModule();
        TFrmPrincipal main;
        OnNextModal([&](QWidget* first) {
            QCOMPARE(first->windowTitle(), QStringLiteral("Cadastro do Primeiro Gerente"));
            TypeText(Find<QLineEdit>(first, "Edit_nome"), "maria");
            TypeText(Find<QLineEdit>(first, "Edit_login"), "maria");
            TypeText(Find<QLineEdit>(first, "Edit_senha"), "abc");
            TypeText(Find<QLineEdit>(first, "Edit_confirma"), "abd");
            Click(Find<QPushButton>(first, "bt_cadastrar"));  // the two passwords differ
            TypeText(Find<QLineEdit>(first, "Edit_confirma"), "abc");
            // The login handler is queued before the second registration, which opens the login
            // dialog once it succeeds.
            OnNextModal([&](QWidget* login) {
                TypeText(Find<QLineEdit>(login, "edit_login"), "maria");
                TypeText(Find<QLineEdit>(login, "Edit_senha"), "abc");
                Click(Find<QToolButton>(login, "Image3"));
            });
            Click(Find<QPushButton>(first, "bt_cadastrar"));
        });
        QVERIFY(main.RunLogin());
        QCOMPARE(messages.texts(), QStringList{"As duas senhas digitadas não conferem!"});
        QCOMPARE(Find<QLabel>(&main, "lb_nome")->text(), QStringLiteral("Gerente:  MARIA"));
        // The password is stored as an Argon2id hash string, not as it was typed.
        QVERIFY(db.exec("select SENHA from USUARIO").toString().startsWith(QLatin1String("$argon2id$")));
    }
};

KESTRO_TEST(TestLoginAndMainWindow)
#include "TestLoginAndMainWindow.moc"
