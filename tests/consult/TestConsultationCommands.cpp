/*
 * Checks that the main window's menu and tool bar commands open the consultation windows as MDI
 * subwindows, and that those windows work when driven only by keys and clicks sent to the main
 * window. MainWindowStation builds on the Consulting fixture: it shows the main window, answers
 * the login dialog as a manager, and finds the window held by the active subwindow. Each test adds
 * its clients and cheques, triggers a command by its action name, and then checks focus, grids,
 * labels and the number of subwindows.
 */
#include "ConsultFixture.h"

#include "support/TestMain.h"
#include "support/LoginDialog.h"

#include "app/TFrmPrincipal.h"
#include "consult/TFrmChqBus.h"
#include "consult/TFrmChqLoc.h"
#include "consult/TFrmChqPropCons.h"
#include "consult/TFrmCliBus.h"
#include "consult/TFrmClienteDeve.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

using C = FilterCriterion;

// The main window with a manager logged in, as the station starts.
struct MainWindowStation : Consulting {
    // Owns the main window. The destructor body deletes the subwindows before this member is
    // destroyed.
    std::unique_ptr<TFrmPrincipal> main;

    MainWindowStation()
    {
        main = std::make_unique<TFrmPrincipal>();
        main->resize(1280, 900);
        // Shown, the main window asks for the login: a manager's.
        OnNextModal([](QWidget* dialog) {
            LogInAtTheKeyboard(dialog, QStringLiteral("GER"), QStringLiteral("G1"));
        });
        // The modal hook is registered before show() because showing the window raises the login
        // dialog. QTRY_VERIFY then polls until the session reports the login.
        main->show();
        QTRY_VERIFY(main->session().isLoggedIn());
        activate(main.get());
    }
    ~MainWindowStation()
    {
        // subWindowList() returns a list by value, so deleting each subwindow does not disturb the
        // loop.
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            delete sub;
    }

    template <class Window> Window* child()
    {
        // Yields null when no subwindow is active or when the active one holds a widget of another
        // type, because qobject_cast returns null on a type mismatch.
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
    }
};

}  // namespace

// The consultations as the menus and the tool bar open them, driven with
// keys to the main window.
class TestConsultationCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "Relatórios" › "Cheque" › "Geral": "CPF/CNPJ = X" E "Situação =
    // Devolvido1" built with the buttons.
    void theGeneralSearchFromTheReportsMenu()
    {
        MainWindowStation s;
        // X draws cheques 11 and 12 and is the bearer of Y's cheque 13. Only cheques 11 and 13
        // have situation 4, so the filter keeps 11 in the drawer grid and 13 in the bearer grid.
        const int x = s.addClient("XAVIER", kCpfX);
        const int y = s.addClient("YARA", kCpfY);
        s.addCheque({.drawer = x, .number = 11, .situation = 4, .value = Money::fromCents(25000)});
        s.addCheque({.drawer = x, .number = 12, .situation = 1});
        s.addCheque({.drawer = y, .bearer = x, .number = 13, .situation = 4, .value = Money::fromCents(4000)});

        // The first trigger opens the window maximized and puts focus on the field combo box.
        s.main->commandAction("mi_rel_chq_geral")->trigger();
        auto* w = s.child<TFrmChqLoc>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Relatórios de Cheques"));
        QTRY_VERIFY(s.main->mdiArea()->activeSubWindow()->isMaximized());
        QTRY_COMPARE(WindowFocus(s.main.get()), Find<QComboBox>(w, QStringLiteral("Cmb_Campo")));

        AddCriterion(s.main.get(), C::Document, kCpfX);
        // The "bt_e" button joins the two criteria with E, as the filter text checked below shows.
        ClickButton(w, "bt_e");
        AddCriterion(s.main.get(), C::Situation, QStringLiteral("Devolvido1"));
        KeyToWindow(s.main.get(), Qt::Key_Return);
        QCOMPARE(ChequeNumbers(Find<Grid>(w, QStringLiteral("grid_mostra_emi"))), QList<int>{11});
        QCOMPARE(ChequeNumbers(Find<Grid>(w, QStringLiteral("grid_mostra_por"))), QList<int>{13});
        QCOMPARE(Find<QLineEdit>(w, QStringLiteral("filtrove"))->text(),
                 QStringLiteral("( CPF/CNPJ =  52998224725 )   E   ( Situação  = Devolvido1 )"));
        QCOMPARE(LabelText(w, "lb_quant"), QStringLiteral("1"));
        // The total comes from cheque 11 alone: 25000 cents are shown as "R$  250,00". Cheque 13's
        // 4000 cents become the bearer total "R$  40,00".
        QCOMPARE(LabelText(w, "lb_total"), QStringLiteral("R$  250,00"));
        QCOMPARE(LabelText(w, "lb_quantP"), QStringLiteral("1"));
        QCOMPARE(LabelText(w, "lb_totalP"), QStringLiteral("R$  40,00"));

        // Opening it again brings the same window forward.
        s.main->commandAction("mi_rel_chq_geral")->trigger();
        // The second trigger reuses the open window instead of adding another subwindow.
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 1);
    }

    // "Consulta de Cliente": a client found by the start of the name, and
    // its debt window.
    void theClientSearchFromTheToolBar()
    {
        MainWindowStation s;
        const int x = s.addClient("XAVIER DA SILVA", kCpfX);
        s.addClient("YARA", kCpfY);
        // The cheque with situation 6 and 31050 cents is the one whose amount the debt dialog
        // shows as protested.
        s.addCheque({.drawer = x, .number = 1, .situation = 6, .value = Money::fromCents(31050)});
        s.main->commandAction("tb_consulta_cliente")->trigger();
        auto* w = s.child<TFrmCliBus>();
        QVERIFY(w);
        auto* fields = Find<QComboBox>(w, QStringLiteral("CBox_escolhe_locCad_cli"));
        QTRY_COMPARE(WindowFocus(s.main.get()), fields);
        // F4 opens the combo box popup. Down and Return then choose the entry after the current
        // one, and focus moves to the search edit.
        KeyToWindow(s.main.get(), Qt::Key_F4);
        QTRY_VERIFY(fields->view()->isVisible());
        KeyToWindow(s.main.get(), Qt::Key_Down);
        KeyToWindow(s.main.get(), Qt::Key_Return);
        QTRY_COMPARE(WindowFocus(s.main.get()), Find<QLineEdit>(w, QStringLiteral("edit_loc_cli")));
        // The lowercase "xav" still finds "XAVIER DA SILVA" and leaves out "YARA".
        TypeToWindow(s.main.get(), QStringLiteral("xav"));
        KeyToWindow(s.main.get(), Qt::Key_Return);
        KeyToWindow(s.main.get(), Qt::Key_Return);
        auto* list = Find<Grid>(w, QStringLiteral("grid_mostra"));
        QCOMPARE(list->rows()->rowCount(), 1);
        QCOMPARE(list->rows()->value(0, QStringLiteral("NOME")).toString(), QStringLiteral("XAVIER DA SILVA"));

        QString protested;
        // This hook must be in place before the menu entry is chosen, because the debt dialog
        // opens modally. The hook reads the protested total and closes the dialog with Escape.
        OnNextModal([&](QWidget* dialog) {
            protested = Find<QLabel>(dialog, QStringLiteral("lb_total_prot"))->text();
            KeyToWindow(dialog, Qt::Key_Escape);
        });
        // The right-click lands at the centre of the first row's first cell, which opens the
        // client context menu.
        RightClick(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
        QTRY_VERIFY(Find<QMenu>(w, QStringLiteral("menu_cliente"))->isVisible());
        KeyToWindow(s.main.get(), Qt::Key_Down);
        KeyToWindow(s.main.get(), Qt::Key_Return);
        // A count of zero shows that the hook was used, so the dialog really opened.
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(protested, QStringLiteral("R$ 310,50"));
    }

    // Four commands open only three subwindows, because "mi_chq_consultar" and
    // "tb_consulta_cheque" both bring up the same TFrmChqBus window. No message may be raised
    // along the way.
    void theOtherConsultationsOpenFromTheirCommands()
    {
        MainWindowStation s;
        s.main->commandAction("mi_chq_consultar")->trigger();
        QVERIFY(s.child<TFrmChqBus>());
        s.main->commandAction("tb_consulta_cheque")->trigger();
        QVERIFY(s.child<TFrmChqBus>());
        s.main->commandAction("mi_chq_cons_prop")->trigger();
        QVERIFY(s.child<TFrmChqPropCons>());
        s.main->commandAction("mi_cli_consultar")->trigger();
        QVERIFY(s.child<TFrmCliBus>());
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 3);
        QVERIFY(s.messages.texts().isEmpty());
    }
};

KESTRO_TEST(TestConsultationCommands)
#include "TestConsultationCommands.moc"
