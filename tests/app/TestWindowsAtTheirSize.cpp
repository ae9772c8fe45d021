#include "ShownMainWindow.h"
#include "WindowFit.h"

#include "support/Station.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/Commands.h"
#include "app/TFrmPrincipal.h"
#include "ui/Grid.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// A station whose main window is up on the station's screen, logged in.
struct ShownStation : MainWindowStation {
    ~ShownStation()
    {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            delete sub;
    }

    QMdiSubWindow* active() const { return main->mdiArea()->activeSubWindow(); }

    // The queued work of a window coming up (its frame maximised, a first
    // listing) done.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTest::qWait(20);
    }

    // The window of `id`, opened from its menu item or button.
    QWidget* open(const QString& id)
    {
        main->commandAction(id)->trigger();
        settle();
        return active() ? active()->widget() : nullptr;
    }

    void closeAll()
    {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            sub->close();
        QTRY_COMPARE(main->mdiArea()->subWindowList().size(), 0);
    }
};

// The custody windows open maximised: their lists want the whole width.
const QStringList kMaximised = {"TFrmChqneg", "TFrmChqAlteracao", "TFrmChqExc", "TFrmChqDep", "TFrmChqAltSitCaixa"};

}  // namespace

class TestWindowsAtTheirSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every command of the menu bar and the tool bar, asked for twice from
    // the main window on the station's screen: each visible control of the
    // window (or dialog) at least its minimum size and wholly in sight. A
    // child window asked for again is the same window, in the same state.
    void everyCommandOpensAUsableWindowTwice_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("only");  // empty: every command the level may use
        QTest::newRow("manager") << "GER" << "G1" << QStringList();
        QTest::newRow("cashier's entry") << "CX1" << "C1" << QStringList{"mi_chq_incluir", "tb_incluir_cheque"};
    }
    void everyCommandOpensAUsableWindowTwice()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QStringList, only);
        ShownStation s;
        s.withCashOpen(s.cashier, QDate(2026, 12, 10));
        QVERIFY(ShowAndLogIn(*s.main, login, password));
        QCOMPARE(s.main->frameGeometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());

        QStringList misfits;
        QStringList opened;
        for (const QList<Command>* list : {&MenuCommands(), &ToolBarCommands()}) {
            for (const Command& c : *list) {
                const bool window = c.mode == OpenMode::Child || c.mode == OpenMode::Modal
                    || c.id == QLatin1String("mi_backup");
                if (!window || (!only.isEmpty() && !only.contains(c.id)) || !s.main->isCommandUsable(c.id))
                    continue;
                opened << c.id;
                if (c.mode != OpenMode::Child) {
                    for (int ask = 0; ask < 2; ++ask) {
                        bool shown = false;
                        OnNextModal([&](QWidget* dialog) {
                            shown = true;
                            misfits << MisfitControls(dialog);
                            CloseActiveModal();
                        });
                        s.main->commandAction(c.id)->trigger();
                        QVERIFY2(shown, qPrintable(c.id));
                    }
                    continue;
                }
                QWidget* first = s.open(c.id);
                QVERIFY2(first && first->property("kestroWindowClass").toString() == c.window, qPrintable(c.id));
                if (kMaximised.contains(c.window))
                    QTRY_VERIFY2(s.active()->isMaximized(), qPrintable(c.id));
                misfits << MisfitControls(first);
                const Qt::WindowStates state = s.active()->windowState() & ~Qt::WindowActive;
                QCOMPARE(s.open(c.id), first);
                QVERIFY2((s.active()->windowState() & ~Qt::WindowActive) == state, qPrintable(c.id));
                misfits << MisfitControls(first);
                s.closeAll();
            }
        }
        QVERIFY(opened.size() >= (only.isEmpty() ? 30 : 2));
        misfits.removeDuplicates();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }

    // Asked for again, a window comes forward as it was left: maximised
    // stays maximised, a minimised one comes back as it was before.
    void aWindowAskedForAgainComesBackAsItWas()
    {
        ShownStation s;
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        QWidget* properties = s.open("mi_chq_propriedades");
        QVERIFY(properties);
        QMdiSubWindow* frame = s.active();
        QTRY_VERIFY(frame->isMaximized());
        QWidget* other = s.open("mi_cli_alterar");
        QVERIFY(other && other != properties);
        QCOMPARE(s.open("mi_chq_propriedades"), properties);
        QCOMPARE(s.active(), frame);
        QVERIFY(frame->isMaximized());

        frame->showMinimized();
        s.settle();
        QCOMPARE(s.open("mi_chq_propriedades"), properties);
        QVERIFY(frame->isMaximized());
        QVERIFY(!frame->isMinimized());
        QVERIFY(MisfitControls(properties).isEmpty());

        // A window in a frame of its own size stays in it.
        properties->close();
        QTRY_COMPARE(s.main->mdiArea()->subWindowList().size(), 1);
        QMdiSubWindow* alteration = s.main->mdiArea()->subWindowList().first();
        QCOMPARE(alteration->widget(), other);
        alteration->showNormal();
        const QRect placed = alteration->geometry();
        alteration->showMinimized();
        s.settle();
        QCOMPARE(s.open("mi_cli_alterar"), other);
        QVERIFY(!alteration->isMinimized() && !alteration->isMaximized());
        QCOMPARE(alteration->geometry().size(), placed.size());
        s.closeAll();
    }

    // The client alteration shows a person's panel whole after "&Buscar":
    // the frame it opened in has room for it.
    void theClientAlterationShowsEveryFieldAfterTheSearch()
    {
        ShownStation s;
        s.addClient("ANA SOUZA", "52998224725");
        s.addClient("POSTO BOA VIAGEM LTDA", "11222333000181", "L", {}, "J");
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        QWidget* w = s.open("mi_cli_alterar");
        QVERIFY(w);
        QVERIFY(MisfitControls(w).isEmpty());
        for (const char* document : {"52998224725", "11222333000181"}) {
            auto* lookup = Find<QLineEdit>(w, "cmb_buscar");
            ReplaceText(lookup, QString::fromLatin1(document));
            Click(Find<QPushButton>(w, "bt_buscar"));
            s.settle();
            QVERIFY(s.messages.texts().isEmpty());
            const char* panel = QByteArray(document).size() == 11 ? "pn_fisica" : "pn_juridica";
            QWidget* shown = Find<QWidget>(w, QString::fromLatin1(panel));
            QVERIFY(shown->isVisible());
            for (const char* field : {"Edit_endereco", "Edit_bairro", "Edit_cidade"}) {
                auto* edit = Find<QLineEdit>(shown, QLatin1String(field) + (shown->objectName() == "pn_fisica"
                                                                             ? QStringLiteral("_pf")
                                                                             : QStringLiteral("_pj")));
                QVERIFY(edit->isVisible());
                QVERIFY(edit->height() >= edit->minimumSizeHint().height());
            }
            const QStringList misfits = MisfitControls(w);
            QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
            Click(Find<QPushButton>(w, "bt_cancelar"));
        }
        s.closeAll();
    }

    // The deletion window lists its columns side by side on the station's
    // screen: no horizontal scrolling, every column wholly in sight.
    void theDeletionListShowsEveryColumnWithoutScrolling()
    {
        ShownStation s;
        const QString longName = QString(50, u'N');
        const int drawer = s.addClient(longName, "52998224725");
        const int bearer = s.addClient(QString(50, u'P'), "11144477735");
        s.addCheque({.drawer = drawer, .bearer = bearer, .number = 1});
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        QWidget* w = s.open("mi_chq_excluir");
        QVERIFY(w);
        QTRY_VERIFY(s.active()->isMaximized());
        TypeText(Find<QLineEdit>(w, "Edit_cpf_exc_chq"), "52998224725");
        Click(Find<QPushButton>(w, "bt_buscar_exc_chq"));
        s.settle();
        auto* grid = Find<Grid>(w, "grid_exc_chq");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
            QVERIFY2(header->sectionViewportPosition(c) >= 0 && right <= grid->viewport()->width(),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
        }
        const QStringList misfits = MisfitControls(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
        s.closeAll();
    }

    // Alt+C in a child window is its own "&Cancelar", every time; with no
    // child window it opens the menu "&Cliente".
    void aChildWindowsOwnMnemonicWinsOverTheMenus()
    {
        ShownStation s;
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        QWidget* w = s.open("mi_chq_alterar");
        QVERIFY(w);
        auto* client = Find<QLineEdit>(w, "Edit_cpf_alt_chq");
        QMenu* clientMenu = s.main->menu("mnu_cliente");
        for (int time = 0; time < 3; ++time) {
            client->setFocus();
            TypeToWindow(s.main.get(), "ANA");
            QCOMPARE(client->text(), QStringLiteral("ANA"));
            KeyToWindow(s.main.get(), Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY2(client->text().isEmpty(), qPrintable(QString::number(time)));
            QVERIFY(!clientMenu->isVisible());
        }
        // A letter the window does not use still opens its menu.
        QMenu* options = s.main->menu("mnu_opcoes");
        KeyToWindow(s.main.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(options->isVisible());
        KeyToWindow(s.main.get(), Qt::Key_Escape);
        QTRY_VERIFY(!options->isVisible());
        s.closeAll();
        KeyToWindow(s.main.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(clientMenu->isVisible());
        KeyToWindow(s.main.get(), Qt::Key_Escape);
        QTRY_VERIFY(!clientMenu->isVisible());
    }

    // The debt window from the client search opens on the first tab that
    // lists cheques, in sight, with what the client still owes.
    void theDebtWindowOpensOnTheClientsChequesWithTheTotalOwed_data()
    {
        QTest::addColumn<QList<int>>("situations");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("owed");
        // Cheques of 100,00 each; the one in settlement has 80,00 left; the
        // one paid after its return is owed no more. Every cheque's FALTA is
        // set to 80,00, as an expense may leave it on a cheque out of
        // settlement: only the one in settlement counts it.
        QTest::newRow("to deposit first") << QList<int>{1, 4, 7, 9} << "A Depositar" << "R$ 280,00";
        QTest::newRow("returned only") << QList<int>{4} << "Devolvido1" << "R$ 100,00";
        QTest::newRow("paid") << QList<int>{7} << "Pg Depois Devol" << "R$ 0,00";
        QTest::newRow("nothing") << QList<int>{} << "Sem Solução" << "R$ 0,00";
    }
    void theDebtWindowOpensOnTheClientsChequesWithTheTotalOwed()
    {
        QFETCH(QList<int>, situations);
        QFETCH(QString, tab);
        QFETCH(QString, owed);
        ShownStation s;
        const int client = s.addClient("ANA SOUZA", "52998224725");
        int number = 0;
        for (int situation : situations)
            s.addCheque({.drawer = client, .number = ++number, .situation = situation});
        s.db.exec("update CHEQUE set FALTA = 80");
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        QWidget* search = s.open("tb_consulta_cliente");
        QVERIFY(search);
        Click(Find<QPushButton>(search, "bt_todos"));
        auto* clients = Find<Grid>(search, "grid_mostra");
        QTRY_COMPARE(clients->model()->rowCount(), 1);
        clients->selectRow(0);

        QString openTab;
        QString shownOwed;
        QStringList misfits;
        bool tabInSight = false;
        OnNextModal([&](QWidget* dialog) {
            auto* pages = Find<QTabWidget>(dialog, "pg_debitos");
            openTab = pages->tabText(pages->currentIndex());
            const QRect tabRect = pages->tabBar()->tabRect(pages->currentIndex());
            tabInSight = pages->tabBar()->rect().contains(tabRect);
            shownOwed = Find<QLabel>(dialog, "lb_total_aberto")->text();
            misfits = MisfitControls(dialog);
            KeyToWindow(dialog, Qt::Key_Escape);
        });
        QMenu* menu = Find<QMenu>(search, "menu_cliente");
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Ver Débitos dos Cliente"))
                a->trigger();
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(openTab, tab);
        QVERIFY(tabInSight);
        QCOMPARE(shownOwed, owed);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
        s.closeAll();
    }
};

KESTRO_TEST(TestWindowsAtTheirSize)
#include "TestWindowsAtTheirSize.moc"
