/*
 * Checks that only the support user at manager level gets through the support login, and that an
 * accepted login asks the installed child-window opener for the situation registry window. It also
 * checks that situations are inserted, renumbered, deleted or refused as expected, both through
 * the registry functions and through the TFrmSitCad window. Each test builds its own
 * RegistryStation, seeds users or rows through s.db, and drives widgets found by object name. It
 * then compares the stored rows, the recorded messages and beeps, and which widgets are enabled or
 * focused.
 */
#include "registries/RegistryFixture.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "operations/SituationRegistry.h"
#include "operations/SupportLogin.h"
#include "registries/TFrmSitCad.h"
#include "registries/TFrmSuporte.h"
#include "ui/ErrorHandler.h"
#include "ui/Grid.h"
#include "ui/WindowOpener.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace kestro;
using namespace kestro::test;

namespace {
// Runs SupportLoginAccepted inside one of the station's read transactions and returns its answer,
// so each check sees the users just added through s.db.
bool accepted(RegistryStation& s, const QString& login, const QString& password)
{
    return s.read([&](fb::Transaction& tx) { return SupportLoginAccepted(tx, login, password); });
}

// Stands in for the main window: child windows asked for go into its MDI area.
struct Frame {
    // Held by value, so the MDI area and every subwindow added to it are destroyed with the Frame
    // at the end of the test that built it.
    QMainWindow main;
    // Built without a parent; the constructor's setCentralWidget call makes main its owner.
    QMdiArea* area = new QMdiArea;
    Frame()
    {
        main.setCentralWidget(area);
        main.show();
        // Answers only for TFrmSitCad and returns nullptr for any other class. The window is
        // tagged with its class in a dynamic property so child() can find it again among the
        // subwindows.
        InstallChildWindowOpener([this](const QString& windowClass, const QString&) -> QWidget* {
            if (windowClass != QLatin1String("TFrmSitCad"))
                return nullptr;
            auto* window = new TFrmSitCad;
            window->setProperty("kestroWindowClass", windowClass);
            area->addSubWindow(window)->show();
            return window;
        });
    }
    // The opener's lambda captures this, so it must be cleared before the Frame is gone or a later
    // test could call into a destroyed area.
    ~Frame() { InstallChildWindowOpener({}); }
    // Linear search over the subwindows by the kestroWindowClass tag; nullptr when none matches,
    // which the refusal test uses to show nothing was opened.
    QWidget* child(const QString& windowClass) const
    {
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() && sub->widget()->property("kestroWindowClass").toString() == windowClass)
                return sub->widget();
        return nullptr;
    }
};
}  // namespace

class TestSupportAndSituations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first addUser argument is the user's name. ZELADOR passes because its name is SUPORTE
    // and its level GR, while GER, with the same GR level under another name, is refused.
    void onlyTheSupportManagerPasses()
    {
        RegistryStation s;
        s.db.addUser("SUPORTE", "ZELADOR", "GR", "CHAVE");
        s.db.addUser("GERALDO", "GER", "GR", "G1");
        QVERIFY(accepted(s, "ZELADOR", "CHAVE"));
        // Lower-case login and password are still accepted, so the comparison happens on the
        // upper-cased form.
        QVERIFY(accepted(s, "zelador", "chave"));  // typed upper case anyway
        QVERIFY(!accepted(s, "ZELADOR", "ERRADA"));
        QVERIFY(!accepted(s, "GER", "G1"));  // a manager, but not the support user
        // An empty pair is refused even though nothing else in the table would match it.
        QVERIFY(!accepted(s, "", ""));
    }

    // Same name, login and password as the accepted case but at level US: the level is part of the
    // check, not only the credentials.
    void theSupportLoginAtAnotherLevelIsRefused()
    {
        RegistryStation s;
        s.db.addUser("SUPORTE", "ZELADOR", "US", "CHAVE");
        QVERIFY(!accepted(s, "ZELADOR", "CHAVE"));
    }

    // Drives the dialog by keyboard alone. Enter in the login moves to the password, Enter there
    // moves focus to the enter button, and Enter on that button submits.
    void supportWindowOpensTheSituationRegistry()
    {
        RegistryStation s;
        s.db.addUser("SUPORTE", "ZELADOR", "GR", "CHAVE");
        Frame frame;
        TFrmSuporte w(&frame.main, kSupportTargetSituation);
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Suporte Telvarion TI"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Suporte Telvarion"));
        KESTRO_FIND(loginEdit, QLineEdit, &w, "Edit_login_sup");
        KESTRO_FIND(password, QLineEdit, &w, "Edit_senha_sup");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(Find<QPushButton>(&w, "bt_entrar_sup")->text(), QStringLiteral("&Entrar"));
        TypeText(loginEdit, "zelador");
        PressEnter(loginEdit);
        TypeText(password, "chave");
        PressEnter(password);
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(&w, "bt_entrar_sup"));
        PressEnter(Find<QPushButton>(&w, "bt_entrar_sup"));
        // No message means the login was accepted. The dialog then hides with Accepted, and
        // Frame's opener has placed a TFrmSitCad in the MDI area.
        QVERIFY(s.messages.shown().isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QWidget* situations = frame.child("TFrmSitCad");
        QVERIFY(situations);
        QVERIFY(qobject_cast<TFrmSitCad*>(situations));
    }

    // Without a parent frame the support window still goes through whatever opener is installed;
    // this one only records the class asked for and returns nullptr.
    void theMainWindowsOpenerIsUsedWhenInstalled()
    {
        RegistryStation s;
        s.db.addUser("SUPORTE", "ZELADOR", "GR", "CHAVE");
        QStringList opened;
        InstallChildWindowOpener([&](const QString& windowClass, const QString&) -> QWidget* {
            opened.append(windowClass);
            return nullptr;
        });
        TFrmSuporte w(nullptr, kSupportTargetSituation);
        QVERIFY(ShowActive(&w));
        TypeText(Find<QLineEdit>(&w, "Edit_login_sup"), "ZELADOR");
        TypeText(Find<QLineEdit>(&w, "Edit_senha_sup"), "CHAVE");
        Click(Find<QPushButton>(&w, "bt_entrar_sup"));
        // Removed before the checks, because a failing QCOMPARE returns from the slot and would
        // otherwise leave a lambda capturing the local list installed.
        InstallChildWindowOpener({});
        QCOMPARE(opened, QStringList{"TFrmSitCad"});
        QVERIFY(!w.isVisible());
    }

    // A target other than kSupportTargetSituation still hides the window after a valid login but
    // asks the opener for nothing.
    void anotherTargetOpensNothing()
    {
        RegistryStation s;
        s.db.addUser("SUPORTE", "ZELADOR", "GR", "CHAVE");
        QStringList opened;
        InstallChildWindowOpener([&](const QString& windowClass, const QString&) -> QWidget* {
            opened.append(windowClass);
            return nullptr;
        });
        TFrmSuporte w(nullptr, QStringLiteral("OUTRO"));
        QVERIFY(ShowActive(&w));
        TypeText(Find<QLineEdit>(&w, "Edit_login_sup"), "ZELADOR");
        TypeText(Find<QLineEdit>(&w, "Edit_senha_sup"), "CHAVE");
        Click(Find<QPushButton>(&w, "bt_entrar_sup"));
        InstallChildWindowOpener({});
        QVERIFY(opened.isEmpty());
        QVERIFY(!w.isVisible());
    }

    // The refusal message ends with the contact set through SetSupportContact, with \r separating
    // the parts.
    void aManagerWhoIsNotTheSupportUserIsRefused()
    {
        RegistryStation s;
        s.db.addUser("GERALDO", "GER", "GR", "G1");
        SetSupportContact("suporte@telvarion.com.br");
        Frame frame;
        TFrmSuporte w(&frame.main, kSupportTargetSituation);
        QVERIFY(ShowActive(&w));
        auto* loginEdit = Find<QLineEdit>(&w, "Edit_login_sup");
        auto* password = Find<QLineEdit>(&w, "Edit_senha_sup");
        TypeText(loginEdit, "GER");
        TypeText(password, "G1");
        Click(Find<QPushButton>(&w, "bt_entrar_sup"));
        QCOMPARE(s.messages.texts(), QStringList{"Login ou Senha Inválidos!\r\rSuporte:\rsuporte@telvarion.com.br"});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(s.messages.beeps(), 1);
        // After a refusal the dialog stays open with both fields cleared and focus on the login,
        // and the frame gains no situation window.
        QVERIFY(w.isVisible());
        QVERIFY(loginEdit->text().isEmpty() && password->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), loginEdit);
        QVERIFY(!frame.child("TFrmSitCad"));

        // Cancel hides the dialog without any further message.
        Click(Find<QPushButton>(&w, "bt_cancelar_sup"));
        QVERIFY(!w.isVisible());
    }

    // Calls the situation functions directly inside write transactions. Name and description are
    // stored upper-cased. A repeated code, an empty name and a RESULTA outside the accepted values
    // each throw UserError, and none of the failed inserts leaves a row for code 21.
    void situationOperations()
    {
        RegistryStation s;
        s.write([](fb::Transaction& tx) { InsertSituation(tx, {20, "teste", "descrição", "SEM AÇÃO"}); });
        QCOMPARE(s.db.exec("select NOME from SITUACAO where CD_SITUACAO = 20").toString(), QStringLiteral("TESTE"));
        QCOMPARE(s.db.exec("select DESCRICAO from SITUACAO where CD_SITUACAO = 20").toString(),
                 QStringLiteral("DESCRIÇÃO"));
        // Code 20 was taken by the insert just above.
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([](fb::Transaction& tx) {
            InsertSituation(tx, {20, "X", {}, "BLOQUEAR"});
        }));
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([](fb::Transaction& tx) {
            InsertSituation(tx, {21, "", {}, "BLOQUEAR"});
        }));
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([](fb::Transaction& tx) {
            // TALVEZ is not an accepted result, whereas SEM AÇÃO and BLOQUEAR are accepted by the
            // calls around it.
            InsertSituation(tx, {21, "X", {}, "TALVEZ"});
        }));
        QCOMPARE(s.count("select count(*) from SITUACAO where CD_SITUACAO = 21"), 0);
        // UpdateSituation takes the old code and a whole new row, so it renumbers 20 to 22; the
        // empty description is then stored as null.
        s.write([](fb::Transaction& tx) { UpdateSituation(tx, 20, {22, "teste dois", {}, "BLOQUEAR"}); });
        QCOMPARE(s.db.exec("select RESULTA from SITUACAO where CD_SITUACAO = 22").toString(),
                 QStringLiteral("BLOQUEAR"));
        QCOMPARE(s.count("select count(*) from SITUACAO where CD_SITUACAO = 22 and DESCRICAO is null"), 1);
        QCOMPARE(s.write([](fb::Transaction& tx) { return DeleteSituation(tx, 22); }), DeleteOutcome::Deleted);
        // Line breaks in the description become single spaces: "linha um\r\nlinha dois" is stored
        // as LINHA UM LINHA DOIS.
        s.write([](fb::Transaction& tx) { InsertSituation(tx, {23, "x", "linha um\r\nlinha dois", "SEM AÇÃO"}); });
        QCOMPARE(s.db.exec("select DESCRICAO from SITUACAO where CD_SITUACAO = 23").toString(),
                 QStringLiteral("LINHA UM LINHA DOIS"));
        QCOMPARE(s.count("select count(*) from SITUACAO where CD_SITUACAO = 22"), 0);
    }

    // After the seeding, situation 4 is referenced by the fixture's cheque and situation 6 by a
    // history row. DeleteSituation reports which table holds the reference and deletes neither.
    void aSituationInUseIsNotDeleted()
    {
        RegistryStation s;
        s.addCheque(4, 1);
        s.db.exec("insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                  "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO) values (1, 1, 1, 1, 1, 6, DATE '2026-12-02')");
        QCOMPARE(s.write([](fb::Transaction& tx) { return DeleteSituation(tx, 4); }), DeleteOutcome::UsedByCheques);
        QCOMPARE(s.write([](fb::Transaction& tx) { return DeleteSituation(tx, 6); }), DeleteOutcome::UsedByHistory);
        // Both refused rows are still in the table.
        QCOMPARE(s.count("select count(*) from SITUACAO where CD_SITUACAO in (4, 6)"), 2);
    }

    // The grid opens with 13 rows and the code field shows the first one's code, 1, and the next
    // button moves to 2. Insert enables the data panel, save and cancel, and disables the rest
    // until the row is saved.
    void situationWindowInsertsAndRestoresTheButtons()
    {
        RegistryStation s;
        TFrmSitCad w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Situação"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Manutenção de Situação"));
        KESTRO_FIND(pages, QTabWidget, &w, "pgc_manutencao");
        QCOMPARE(pages->tabText(0), QStringLiteral("Cadastro"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Consulta"));
        KESTRO_FIND(insert, QPushButton, &w, "bt_inserir");
        KESTRO_FIND(alter, QPushButton, &w, "bt_alterar");
        KESTRO_FIND(save, QPushButton, &w, "bt_salvar");
        KESTRO_FIND(remove, QPushButton, &w, "bt_excluir");
        KESTRO_FIND(cancel, QPushButton, &w, "bt_cancelar");
        KESTRO_FIND(next, QToolButton, &w, "bt_proximo");
        KESTRO_FIND(panel, QWidget, &w, "pnl_dados");
        KESTRO_FIND(code, QLineEdit, &w, "Edit_codigo_sit");
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_sit");
        KESTRO_FIND(result, QComboBox, &w, "cmb_resulta_sit");
        KESTRO_FIND(description, QPlainTextEdit, &w, "Memo_descricao_sit");
        KESTRO_FIND(grid, Grid, &w, "grid_consulta");
        QCOMPARE(grid->rows()->rowCount(), 13);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Resulta"));
        QCOMPARE(code->text(), QStringLiteral("1"));
        QVERIFY(!panel->isEnabled() && !save->isEnabled() && !cancel->isEnabled());
        QVERIFY(insert->isEnabled() && alter->isEnabled() && remove->isEnabled() && next->isEnabled());
        Click(next);
        QCOMPARE(code->text(), QStringLiteral("2"));

        Click(insert);
        QVERIFY(panel->isEnabled() && save->isEnabled() && cancel->isEnabled());
        QVERIFY(!insert->isEnabled() && !alter->isEnabled() && !remove->isEnabled() && !next->isEnabled());
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(code->text().isEmpty());
        // Only the code is filled, so save refuses with the list of required fields, puts focus
        // back on the code and stays in insert mode.
        TypeText(code, "20");
        Click(save);
        QCOMPARE(s.messages.texts(), QStringList{"Preencha os Campos! (Código, Nome, Resulta)"});
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(save->isEnabled());

        s.messages.clear();
        TypeText(name, "em cobrança");
        result->setCurrentIndex(result->findText("BLOQUEAR"));
        TypeText(description, "enviado ao escritório");
        // The description editor upper-cases text as it is typed.
        QCOMPARE(description->toPlainText(), QStringLiteral("ENVIADO AO ESCRITÓRIO"));
        Click(save);
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(s.db.exec("select NOME from SITUACAO where CD_SITUACAO = 20").toString(),
                 QStringLiteral("EM COBRANÇA"));
        QCOMPARE(s.db.exec("select DESCRICAO from SITUACAO where CD_SITUACAO = 20").toString(),
                 QStringLiteral("ENVIADO AO ESCRITÓRIO"));
        // A successful save adds the row to the grid (13 to 14), shows its code, and restores the
        // buttons as they were before insert, with focus on insert.
        QCOMPARE(grid->rows()->rowCount(), 14);
        QCOMPARE(code->text(), QStringLiteral("20"));
        QVERIFY(!panel->isEnabled() && !save->isEnabled() && insert->isEnabled());
        QCOMPARE(QApplication::focusWidget(), insert);
    }

    // Code 3 is already stored with the name Compensado. Saving another situation under it shows
    // exactly one error, keeps the window editing and leaves the stored name as it was.
    void duplicateSituationCodeIsRefused()
    {
        RegistryStation s;
        TFrmSitCad w;
        QVERIFY(ShowActive(&w));
        Click(Find<QPushButton>(&w, "bt_inserir"));
        TypeText(Find<QLineEdit>(&w, "Edit_codigo_sit"), "3");
        TypeText(Find<QLineEdit>(&w, "Edit_nome_sit"), "OUTRA");
        Find<QComboBox>(&w, "cmb_resulta_sit")->setCurrentIndex(0);
        Click(Find<QPushButton>(&w, "bt_salvar"));
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Error);
        QVERIFY(s.messages.lastText().startsWith("Já existe uma situação com o código 3."));
        QVERIFY(w.isEditing());
        QCOMPARE(s.db.exec("select NOME from SITUACAO where CD_SITUACAO = 3").toString(), QStringLiteral("Compensado"));
        Click(Find<QPushButton>(&w, "bt_cancelar"));
        QVERIFY(!w.isEditing());
    }

    // The fixture's cheque uses situation 1, the first grid row, so deleting it is refused with an
    // error and a beep, and the row remains.
    void situationWindowRefusesToDeleteASituationInUse()
    {
        RegistryStation s;
        s.addCheque(1, 1);
        TFrmSitCad w;
        QVERIFY(ShowActive(&w));
        Click(Find<QPushButton>(&w, "bt_excluir"));  // situation 1, the first row
        QCOMPARE(s.messages.texts(), QStringList{"Impossivel Excluir! Existe Cheques Nesta Situação"});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(s.count("select count(*) from SITUACAO where CD_SITUACAO = 1"), 1);
    }

    // Selecting row 30 in the grid loads it into the fields. Delete then removes it without
    // showing any message, and the grid drops back to 13 rows.
    void situationWindowDeletesAnUnusedSituationAtOnce()
    {
        RegistryStation s;
        s.db.exec("insert into SITUACAO (CD_SITUACAO, NOME, RESULTA) values (30, 'SOBRA', 'SEM AÇÃO')");
        TFrmSitCad w;
        QVERIFY(ShowActive(&w));
        Grid* grid = Find<Grid>(&w, "grid_consulta");
        grid->selectRow(grid->rows()->findRow("CD_SITUACAO", 30));
        QCOMPARE(Find<QLineEdit>(&w, "Edit_codigo_sit")->text(), QStringLiteral("30"));
        Click(Find<QPushButton>(&w, "bt_excluir"));
        QVERIFY(s.messages.shown().isEmpty());
        // Durable at once: another attachment no longer sees it.
        QCOMPARE(s.count("select count(*) from SITUACAO where CD_SITUACAO = 30"), 0);
        QCOMPARE(grid->rows()->rowCount(), 13);
    }

    // Created on the heap with WA_DeleteOnClose so that close() destroys it; closing must beep
    // exactly once.
    void closingTheSituationWindowBeeps()
    {
        RegistryStation s;
        auto* w = new TFrmSitCad;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(ShowActive(w));
        w->close();
        QCOMPARE(s.messages.beeps(), 1);
    }
};

KESTRO_TEST(TestSupportAndSituations)
#include "TestSupportAndSituations.moc"
