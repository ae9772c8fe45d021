#include "registries/RegistryFixture.h"
#include "support/TestMain.h"

#include "core/DailyMaintenance.h"
#include "core/UserError.h"
#include "operations/CompanyRegistry.h"
#include "operations/DayCounts.h"
#include "operations/LocationRegistry.h"
#include "registries/TFrmCadDiasDevol1.h"
#include "registries/TFrmCadEmpresa.h"
#include "registries/TFrmLocCad.h"
#include "ui/Edits.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

using namespace kestro;
using namespace kestro::test;

namespace {
// DIAS as the daily maintenance reads it (app/DailyMaintenance.cpp).
QPair<int, int> maintenanceCounts(RegistryStation& s)
{
    // Runs in its own read transaction and returns the clearing days first and the Devolvido1 days
    // second, so .first is DIAS_EMCOMP.
    return s.read([](fb::Transaction& tx) {
        fb::Query q(tx, QStringLiteral("select DIAS_EMCOMP, DIAS_DEVOL1 from DIAS where CD_DIAS = 1"));
        q.execute();
        q.next();
        return qMakePair(q.integer("DIAS_EMCOMP"), q.integer("DIAS_DEVOL1"));
    });
}

// Leaves the telephone, fax, mobile, CNPJ and CEP fields as they are, so callers can add or test
// those separately.
void fillCompany(QWidget* w, const QString& name)
{
    TypeText(Find<QLineEdit>(w, "Edit_nome_emp"), name);
    TypeText(Find<QLineEdit>(w, "Edit_logradouro_emp"), "av. brasil, 100");
    TypeText(Find<QLineEdit>(w, "Edit_bairro_emp"), "centro");
    TypeText(Find<QLineEdit>(w, "Edit_cidade_emp"), "londrina");
    // The UF combo is set by finding the text "PR", not by its index.
    Find<QComboBox>(w, "cmb_uf_emp")->setCurrentIndex(Find<QComboBox>(w, "cmb_uf_emp")->findText("PR"));
}
}  // namespace

class TestLocationsDaysCompany : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void locationWithoutDescriptionGetsItsCodeFromTheDatabase()
    {
        RegistryStation s;
        TFrmLocCad w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Local"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Manutenção de Local"));
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_loc");
        KESTRO_FIND(grid, Grid, &w, "grid_consulta");
        // The fixture starts with one location, code 1, so the grid shows one row.
        QCOMPARE(grid->rows()->rowCount(), 1);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
        Click(Find<QPushButton>(&w, "bt_inserir"));
        QCOMPARE(QApplication::focusWidget(), name);
        Click(Find<QPushButton>(&w, "bt_salvar"));
        // Saving with no name names the missing field and puts the focus back on it.
        QCOMPARE(s.messages.texts(), QStringList{"Preencha os Campos! (Nome)"});
        QCOMPARE(QApplication::focusWidget(), name);

        s.messages.clear();
        TypeText(name, "banco do brasil");
        Click(Find<QPushButton>(&w, "bt_salvar"));
        QVERIFY(s.messages.shown().isEmpty());
        // The code comes from the database, not from the window. With location 1 already present
        // it must be above 1.
        const QVariant code = s.db.exec("select CD_LOCAL from LOCAL where NOME_LOCAL = 'BANCO DO BRASIL'");
        QVERIFY(code.isValid());
        QVERIFY(code.toInt() > 1);
        // No description was typed, so DESCRICAO_LOCAL stays NULL; the exec returns an invalid
        // QVariant.
        QVERIFY(!s.db.exec("select DESCRICAO_LOCAL from LOCAL where CD_LOCAL = :c", {{"c", code}}).isValid());
        QCOMPARE(grid->rows()->rowCount(), 2);
        // The grid is refreshed to two rows and the new location becomes the current row.
        QCOMPARE(grid->rows()->value(grid->currentRow(), "CD_LOCAL").toInt(), code.toInt());
    }

    void locationIsAlteredInPlace()
    {
        RegistryStation s;
        TFrmLocCad w;
        QVERIFY(ShowActive(&w));
        // Alterar acts on the current row, location 1.
        Click(Find<QPushButton>(&w, "bt_alterar"));
        ReplaceText(Find<QLineEdit>(&w, "Edit_descricao_loc"), "gaveta do caixa");
        Click(Find<QPushButton>(&w, "bt_salvar"));
        QCOMPARE(s.db.exec("select DESCRICAO_LOCAL from LOCAL where CD_LOCAL = 1").toString(),
                 QStringLiteral("GAVETA DO CAIXA"));
        // The row count stays at 1, so the alteration updated the row in place instead of
        // inserting one.
        QCOMPARE(s.count("select count(*) from LOCAL"), 1);
    }

    void aLocationInUseIsNotDeleted()
    {
        RegistryStation s;
        // InsertLocation returns the generated code, which the test keeps to select those rows
        // later.
        const int second = s.write([](fb::Transaction& tx) { return InsertLocation(tx, {0, "ESCRITORIO", {}}); });
        const int third = s.write([](fb::Transaction& tx) { return InsertLocation(tx, {0, "ADVOGADO", {}}); });
        s.addCheque(1, 1);
        // This HISTORICO_LOCAL row points at the second location, so only the history check can
        // refuse that one.
        s.db.exec("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                  "NUM_CHEQUE, NUM_BANCO, CD_LOCAL) values (1, 1, 1, 100, 1, :l)",
                  {{"l", second}});

        TFrmLocCad w;
        QVERIFY(ShowActive(&w));
        Grid* grid = Find<Grid>(&w, "grid_consulta");
        // The current row is location 1, which holds the cheque added above, so the delete is
        // refused with the cheque message.
        Click(Find<QPushButton>(&w, "bt_excluir"));
        QCOMPARE(s.messages.texts(), QStringList{"Impossivel Apagar. Existe cheques Neste Local!"});
        s.messages.clear();
        grid->selectRow(grid->rows()->findRow("CD_LOCAL", second));
        Click(Find<QPushButton>(&w, "bt_excluir"));
        QCOMPARE(s.messages.texts(), QStringList{"Impossivel Apagar. Existe cheques do Histórico Neste Local"});
        // The history refusal also beeps once.
        QCOMPARE(s.messages.beeps(), 1);
        s.messages.clear();
        grid->selectRow(grid->rows()->findRow("CD_LOCAL", third));
        Click(Find<QPushButton>(&w, "bt_excluir"));
        // The third location is in no table, so it is deleted without a message, leaving 1 and the
        // second.
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(s.count("select count(*) from LOCAL"), 2);
        QCOMPARE(grid->rows()->rowCount(), 2);
    }

    void dayCountsAreSavedAndReadAsTheMaintenanceReadsThem()
    {
        RegistryStation s;
        TFrmCadDiasDevol1 w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Manutenção de  Cheques"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Manutenção de Cheques"));
        QCOMPARE(Find<QLabel>(&w, "lb_dias_devol1")->text(),
                 QStringLiteral("Informe a Quantidade de Dias Para Baixar os \nCheques na Situação:   Devolvido1."));
        KESTRO_FIND(devol1, QLineEdit, &w, "Edit_dias_devol1");
        KESTRO_FIND(emComp, QLineEdit, &w, "Edit_dias_emcomp");
        KESTRO_FIND(maxADep, QLineEdit, &w, "Edit_dias_maxadep");
        KESTRO_FIND(time, MaskedLineEdit, &w, "Edit_hr_comp_chq");
        // These are the fixture's DIAS values, shown when the window opens.
        QCOMPARE(devol1->text(), QStringLiteral("5"));
        QCOMPARE(emComp->text(), QStringLiteral("3"));
        QCOMPARE(maxADep->text(), QStringLiteral("10"));
        QCOMPARE(time->displayText(), QStringLiteral("14:00"));

        ReplaceText(devol1, "9");
        ReplaceText(emComp, "7");
        ReplaceText(maxADep, "12");
        // The four digits fill the hour and minute slots of the masked time field.
        ReplaceText(time, "1530");
        Click(Find<QPushButton>(&w, "bt_salvar_dias"));
        QCOMPARE(s.messages.texts(), QStringList{"Operação Salva Com Sucesso !"});
        // A save reports success and closes the dialog as accepted.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));

        // Read back as the maintenance reads them: 7 for clearing, 9 for Devolvido1.
        const auto [clearing, returned] = maintenanceCounts(s);
        QCOMPARE(clearing, 7);
        QCOMPARE(returned, 9);
        // The next maintenance clears what was deposited seven days before.
        QCOMPARE(ClearingCutoff(QDate(2026, 12, 10), clearing), QDate(2026, 12, 3));
        const DayCountRow counts = s.read([](fb::Transaction& tx) { return ReadDayCounts(tx); });
        // maxADep is dereferenced, so it must be present after a save; the bank time comes back as
        // 15:30.
        QCOMPARE(*counts.maxADep, 12);
        QCOMPARE(counts.bankTime, QTime(15, 30));
    }

    // The bank time is typed into the mask "!90:00;1;_" of the original:
    // "_" where nothing is typed yet, an hour of one or two digits.
    void bankTimeIsTypedIntoItsMask_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QTime>("saved");
        QTest::newRow("two-digit hour") << "1530"
                                        << "15:30" << QTime(15, 30);
        QTest::newRow("one-digit hour") << "8:30"
                                        << "8_:30" << QTime(8, 30);
        QTest::newRow("leading zero") << "0745"
                                      << "07:45" << QTime(7, 45);
    }
    void bankTimeIsTypedIntoItsMask()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QTime, saved);
        RegistryStation s;
        TFrmCadDiasDevol1 w;
        QVERIFY(ShowActive(&w));
        KESTRO_FIND(time, MaskedLineEdit, &w, "Edit_hr_comp_chq");
        for (int i = 0; i < 3; ++i)
            KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(WindowFocus(&w), time);
        // Select-all and Delete empty the mask, showing only its placeholders. Home puts the
        // cursor back in the first slot.
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        KeyToWindow(&w, Qt::Key_Delete);
        QCOMPARE(time->displayText(), QStringLiteral("__:__"));
        KeyToWindow(&w, Qt::Key_Home);
        TypeToWindow(&w, typed);
        QCOMPARE(time->displayText(), shown);
        // The first Return moves to Salvar and the second presses it.
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);  // on "&Salvar"
        QCOMPARE(s.messages.texts(), QStringList{"Operação Salva Com Sucesso !"});
        QCOMPARE(s.read([](fb::Transaction& tx) { return ReadDayCounts(tx); }).bankTime, saved);
    }

    void dayCountsNeedEveryValue()
    {
        RegistryStation s;
        TFrmCadDiasDevol1 w;
        QVERIFY(ShowActive(&w));
        // Any empty count field blocks the save. The dialog stays open and DIAS keeps its 3.
        Find<QLineEdit>(&w, "Edit_dias_emcomp")->clear();
        Click(Find<QPushButton>(&w, "bt_salvar_dias"));
        QCOMPARE(s.messages.texts(), QStringList{"Preencha os Campos! "});
        QVERIFY(w.isVisible());
        QCOMPARE(maintenanceCounts(s).first, 3);

        s.messages.clear();
        ReplaceText(Find<QLineEdit>(&w, "Edit_dias_emcomp"), "4");
        // The hour 25 and minute 99 do not form a valid time.
        ReplaceText(Find<MaskedLineEdit>(&w, "Edit_hr_comp_chq"), "2599");
        Click(Find<QPushButton>(&w, "bt_salvar_dias"));
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.lastText().startsWith("'25:99' não é um horário válido"));
        // Only the time error is shown, and nothing is saved: DIAS_EMCOMP is still 3 although 4
        // was typed.
        QCOMPARE(maintenanceCounts(s).first, 3);
    }

    void firstCompanyRowGetsCode1()
    {
        RegistryStation s;
        // With EMPRESA empty the next code is 1.
        QCOMPARE(s.read([](fb::Transaction& tx) { return NextCompanyCode(tx); }), 1);
        TFrmCadEmpresa w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Manutenção da Empresa"));
        KESTRO_FIND(panel, QWidget, &w, "pnl_dados");
        KESTRO_FIND(insert, QPushButton, &w, "bt_inserir");
        KESTRO_FIND(save, QPushButton, &w, "bt_gravar");
        QCOMPARE(insert->toolTip(), QStringLiteral("Pemite inserir um novo registro"));
        QCOMPARE(Find<QPushButton>(&w, "bt_sair")->toolTip(), QStringLiteral("Fecha esta janela de cadastro"));
        QCOMPARE(Find<QLabel>(&w, "sb_painel0")->text(),
                 QStringLiteral("Utilize as seguintes Teclas de Atalho p/ as operações"));
        QCOMPARE(Find<QLabel>(&w, "sb_painel5")->text(), QStringLiteral("<F8> Cancelar"));
        QCOMPARE(Find<QComboBox>(&w, "cmb_uf_emp")->count(), 27);
        // Until an insert or alteration starts, the data panel and Gravar are disabled.
        QVERIFY(!panel->isEnabled());
        QVERIFY(!save->isEnabled());

        Click(Find<QPushButton>(&w, "bt_alterar"));
        // Alterar on an empty table only reports that there is nothing to alter.
        QCOMPARE(s.messages.texts(), QStringList{"O Banco de Dados está vazio !!!"});
        s.messages.clear();

        // F4 starts an insert even while Sair has the focus. Editing enables the panel and Gravar,
        // disables Inserir and focuses the name.
        PressKey(Find<QPushButton>(&w, "bt_sair"), Qt::Key_F4);
        QVERIFY(w.isEditing());
        QVERIFY(panel->isEnabled() && save->isEnabled() && !insert->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(&w, "Edit_nome_emp"));
        TypeText(Find<QLineEdit>(&w, "Edit_nome_emp"), "posto kestro");
        Click(save);
        // A name alone fails the empty-field check, and nothing is written.
        QCOMPARE(s.messages.texts(), QStringList{"Campos Vazios"});
        QCOMPARE(s.count("select count(*) from EMPRESA"), 0);

        s.messages.clear();
        ReplaceText(Find<QLineEdit>(&w, "Edit_nome_emp"), "");
        fillCompany(&w, "posto kestro");
        // F7 saves from the name field. The row gets code 1 and upper-cased text, and the window
        // leaves editing.
        PressKey(Find<QLineEdit>(&w, "Edit_nome_emp"), Qt::Key_F7);
        QVERIFY(s.messages.shown().isEmpty());
        QVERIFY(!w.isEditing());
        QVERIFY(!panel->isEnabled());
        QCOMPARE(s.db.exec("select CDEMPRESA from EMPRESA").toInt(), 1);
        QCOMPARE(s.db.exec("select NOMEFANTASIA from EMPRESA").toString(), QStringLiteral("POSTO KESTRO"));
        QCOMPARE(s.db.exec("select UF from EMPRESA").toString(), QStringLiteral("PR"));

        // The next one is the highest plus one.
        Click(insert);
        fillCompany(&w, "filial");
        Click(save);
        // With code 1 taken, the next company gets 2.
        QCOMPARE(s.db.exec("select CDEMPRESA from EMPRESA where NOMEFANTASIA = 'FILIAL'").toInt(), 2);
    }

    // Opened from the menu, the window has the focus on its MDI frame; its
    // keys work from there, after a save, and after a message box.
    void companyKeysWorkWheneverItIsActive_data()
    {
        QTest::addColumn<bool>("realBoxes");
        QTest::newRow("boxes answered by the script") << false;
        QTest::newRow("a box that takes the keyboard") << true;
    }
    void companyKeysWorkWheneverItIsActive()
    {
        QFETCH(bool, realBoxes);
        RegistryStation s;
        // The second row lets a real message box take the keyboard, so the keys must still reach
        // the window after it closes.
        s.messages.showRealBoxes(realBoxes);
        MainWindowStandIn main;
        QVERIFY(main.show());
        QPointer<TFrmCadEmpresa> w = new TFrmCadEmpresa;
        QMdiSubWindow* frame = main.open(w);
        // Every key goes to the main window, not to the company window, as when the window is
        // opened from the menu.
        QWidget* keys = &main.window;

        KeyToWindow(keys, Qt::Key_F4);
        QVERIFY(w->isEditing());
        QCOMPARE(WindowFocus(keys), Find<QLineEdit>(w, "Edit_nome_emp"));
        TypeToWindow(keys, "posto central");
        // The address is missing, so F7 is refused and editing goes on. F8 then cancels.
        KeyToWindow(keys, Qt::Key_F7);  // the address is missing
        QCOMPARE(s.messages.texts(), QStringList{"Campos Vazios"});
        QVERIFY(w->isEditing());
        KeyToWindow(keys, Qt::Key_F8);
        QVERIFY(!w->isEditing());

        KeyToWindow(keys, Qt::Key_F4);
        fillCompany(w, "posto central");
        KeyToWindow(keys, Qt::Key_F7);
        QVERIFY(!w->isEditing());
        QCOMPARE(s.db.exec("select NOMEFANTASIA from EMPRESA").toString(), QStringLiteral("POSTO CENTRAL"));

        KeyToWindow(keys, Qt::Key_F5);
        QVERIFY(w->isEditing());
        QCOMPARE(WindowFocus(keys), Find<QLineEdit>(w, "Edit_nome_emp"));
        KeyToWindow(keys, Qt::Key_F8);
        QVERIFY(!w->isEditing());
        // The focus moves to the MDI frame itself, and F6 must still reach the company window.
        frame->setFocus(Qt::MouseFocusReason);  // a click on the frame's title
        s.messages.answerNext(MessageAnswer::No);
        KeyToWindow(keys, Qt::Key_F6);
        // The delete is asked and answered No, so the row stays.
        QCOMPARE(s.messages.lastText(), QStringLiteral("Deseja realmente deletar o registro ???"));
        QCOMPARE(s.count("select count(*) from EMPRESA"), 1);
        KeyToWindow(keys, Qt::Key_Escape);
        // With nothing pending, Escape closes the window; QTRY_VERIFY waits until the QPointer
        // sees it destroyed.
        QTRY_VERIFY(w.isNull());
    }

    void companyAlterationAndDeletion()
    {
        RegistryStation s;
        s.write([](fb::Transaction& tx) {
            InsertCompany(tx, {0, "POSTO", "", "RUA A", "", "CENTRO", "LONDRINA", "PR"});
        });
        TFrmCadEmpresa w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(Find<QLineEdit>(&w, "Edit_nome_emp")->text(), QStringLiteral("POSTO"));
        PressKey(Find<QLineEdit>(&w, "Edit_nome_emp"), Qt::Key_F5);
        QVERIFY(w.isEditing());
        ReplaceText(Find<QLineEdit>(&w, "Edit_nome_emp"), "posto central");
        // F8 cancels the alteration and restores the stored name in the field.
        PressKey(Find<QLineEdit>(&w, "Edit_nome_emp"), Qt::Key_F8);  // cancel
        QVERIFY(!w.isEditing());
        QCOMPARE(Find<QLineEdit>(&w, "Edit_nome_emp")->text(), QStringLiteral("POSTO"));

        Click(Find<QPushButton>(&w, "bt_alterar"));
        ReplaceText(Find<QLineEdit>(&w, "Edit_nome_emp"), "posto central");
        Click(Find<QPushButton>(&w, "bt_gravar"));
        QCOMPARE(s.db.exec("select NOMEFANTASIA from EMPRESA where CDEMPRESA = 1").toString(),
                 QStringLiteral("POSTO CENTRAL"));

        s.messages.answerNext(MessageAnswer::No);
        Click(Find<QPushButton>(&w, "bt_deletar"));
        QCOMPARE(s.messages.texts(), QStringList{"Deseja realmente deletar o registro ???"});
        // The delete question offers Yes and No. Answering No keeps the row, and answering Yes to
        // F6 deletes it and empties the fields.
        QCOMPARE(s.messages.shown().first().buttons, MessageButtons::YesNo);
        QCOMPARE(s.count("select count(*) from EMPRESA"), 1);
        s.messages.answerNext(MessageAnswer::Yes);
        PressKey(Find<QPushButton>(&w, "bt_deletar"), Qt::Key_F6);
        QCOMPARE(s.count("select count(*) from EMPRESA"), 0);
        QVERIFY(Find<QLineEdit>(&w, "Edit_nome_emp")->text().isEmpty());
    }

    void companyTextLongerThanItsColumnIsRefused()
    {
        RegistryStation s;
        CompanyRow row{0, "POSTO", "", "RUA A", "", "CENTRO", "LONDRINA", "PR", "86.020-000"};
        // The CEP with a dot is ten characters and is refused, and no row is written.
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([&](fb::Transaction& tx) { InsertCompany(tx, row); }));
        QCOMPARE(s.count("select count(*) from EMPRESA"), 0);
        row.cep = "86020-000";  // the CEP with its hyphen fits
        // Without the dot it is nine characters; InsertCompany returns the new code, 1.
        QCOMPARE(s.write([&](fb::Transaction& tx) { return InsertCompany(tx, row); }), 1);
        QCOMPARE(s.db.exec("select CEP from EMPRESA").toString(), QStringLiteral("86020-000"));
    }

    // The company's documents are checked as every stored one: its CNPJ by
    // the counter's check digits, its CEP by its shape; what passes is kept
    // in its printed form, what does not is refused and nothing is written.
    void companyCnpjAndCepAreCheckedAsTheClientsAre_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("storedCnpj");  // empty: refused
        QTest::addColumn<QString>("storedCep");
        // Bare digits are stored in printed form: the CNPJ with dots, slash and hyphen, the CEP
        // with a hyphen.
        QTest::newRow("digits") << "11222333000181" << "14025700" << "11.222.333/0001-81" << "14025-700";
        QTest::newRow("printed, pasted with blanks") << " 11.222.333/0001-81 " << "14025-700" << "11.222.333/0001-81"
                                                    << "14025-700";
        QTest::newRow("none") << "" << "" << "" << "";
        QTest::newRow("wrong check digit") << "11222333000182" << "14025700" << "" << "";
        // Eleven digits are a CPF, not a CNPJ, so the row is refused.
        QTest::newRow("a CPF") << "52998224725" << "14025700" << "" << "";
        QTest::newRow("letters") << "abcdefghijklmn" << "14025700" << "" << "";
        QTest::newRow("CEP short") << "11222333000181" << "1402570" << "" << "";
        QTest::newRow("CEP letters") << "11222333000181" << "ABCDE-FGH" << "" << "";
    }
    void companyCnpjAndCepAreCheckedAsTheClientsAre()
    {
        QFETCH(QString, cnpj);
        QFETCH(QString, cep);
        QFETCH(QString, storedCnpj);
        QFETCH(QString, storedCep);
        RegistryStation s;
        const CompanyRow row{0, "POSTO", cnpj, "RUA A", "", "CENTRO", "LONDRINA", "PR", cep};
        // A row is accepted when a stored CNPJ is expected or when both documents are empty. Every
        // row that is refused carries an empty storedCnpj.
        const bool accepted = !storedCnpj.isEmpty() || (cnpj.isEmpty() && cep.isEmpty());
        if (!accepted) {
            QVERIFY_THROWS_EXCEPTION(UserError, s.write([&](fb::Transaction& tx) { InsertCompany(tx, row); }));
            QCOMPARE(s.count("select count(*) from EMPRESA"), 0);
            return;
        }
        s.write([&](fb::Transaction& tx) { InsertCompany(tx, row); });
        // coalesce turns a NULL column into an empty string, so the "none" row compares equal to
        // its empty expectations.
        QCOMPARE(s.db.exec("select coalesce(CNPJ, '') from EMPRESA").toString(), storedCnpj);
        QCOMPARE(s.db.exec("select coalesce(CEP, '') from EMPRESA").toString(), storedCep);
    }

    // The company's telephones take the numbers in use today, landline or
    // mobile, in any of the three fields; "(19)3456-7890" was refused by a
    // TELEFONE of 12 characters, a mobile fitted nowhere but CELULAR.
    void companyTelephonesAsTypedToday_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("landline in TELEFONE") << "Edit_telefone_emp"
                                              << "TELEFONE"
                                              << "(19)3456-7890"
                                              << "(19)3456-7890";
        // Eleven digits are formatted as a mobile number with its DDD.
        QTest::newRow("mobile in TELEFONE") << "Edit_telefone_emp"
                                            << "TELEFONE"
                                            << "19998765432"
                                            << "(19)99876-5432";
        // Spaces between the parts are accepted and the number is stored in the same printed form.
        QTest::newRow("landline in FAX") << "Edit_fax_emp"
                                         << "FAX"
                                         << "19 3456 7890"
                                         << "(19)3456-7890";
        QTest::newRow("mobile in CELULAR") << "Edit_celular_emp"
                                           << "CELULAR"
                                           << "(19) 99876-5432"
                                           << "(19)99876-5432";
        // Without a DDD the number is refused.
        QTest::newRow("no DDD in TELEFONE") << "Edit_telefone_emp"
                                            << "TELEFONE"
                                            << "3456-7890"
                                            << "";
        // Ten digits are refused in CELULAR.
        QTest::newRow("mobile short of a digit in CELULAR") << "Edit_celular_emp"
                                                            << "CELULAR"
                                                            << "1998765432"
                                                            << "";
    }
    void companyTelephonesAsTypedToday()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        RegistryStation s;
        TFrmCadEmpresa w;
        QVERIFY(ShowActive(&w));
        Click(Find<QPushButton>(&w, "bt_inserir"));
        fillCompany(&w, "posto kestro");
        auto* phone = Find<QLineEdit>(&w, field);
        TypeText(phone, typed);
        Click(Find<QPushButton>(&w, "bt_gravar"));
        // When accepted there is no message, and the field is rewritten to the stored printed
        // form.
        if (!stored.isEmpty()) {
            QCOMPARE(s.messages.texts(), QStringList());
            QCOMPARE(s.db.exec(QStringLiteral("select %1 from EMPRESA").arg(column)).toString(), stored);
            QCOMPARE(phone->text(), stored);
            return;
        }
        // When refused, the message names the column, nothing is written, editing goes on, the
        // focus returns to the phone field and the typed text is kept.
        QCOMPARE(s.messages.texts(),
                 QStringList{QStringLiteral("O telefone do campo \"%1\" não é válido. Digite o DDD e o número, "
                                            "como (19)3456-7890 ou, para celular, (19)99876-5432.")
                                 .arg(column)});
        QCOMPARE(s.count("select count(*) from EMPRESA"), 0);
        QVERIFY(w.isEditing());
        QCOMPARE(QApplication::focusWidget(), phone);
        QCOMPARE(phone->text(), typed);
    }

    void escapeWithAPendingChangeAsks()
    {
        RegistryStation s;
        auto* w = new TFrmCadEmpresa;
        // The window deletes itself on close, and the QPointer is how the test sees that it is
        // gone.
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TFrmCadEmpresa> alive(w);
        QVERIFY(ShowActive(w));
        Click(Find<QPushButton>(w, "bt_inserir"));
        TypeText(Find<QLineEdit>(w, "Edit_nome_emp"), "RASCUNHO");
        s.messages.answerNext(MessageAnswer::No);
        // Escape with an unsaved insert asks first. Answering No keeps the window open and still
        // editing.
        PressKey(Find<QLineEdit>(w, "Edit_nome_emp"), Qt::Key_Escape);
        QCOMPARE(s.messages.texts(),
                 QStringList{
                     "Os dados estão sendo alterados no momento !\rDeseja realmente cancelar as alterações feitas ?"});
        QVERIFY(w->isVisible());
        QVERIFY(w->isEditing());
        s.messages.answerNext(MessageAnswer::Yes);
        Click(Find<QPushButton>(w, "bt_sair"));
        // After the Yes, the zero wait and the DeferredDelete dispatch run the pending deletion,
        // so the pointer becomes null. The draft was never saved.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QCOMPARE(s.count("select count(*) from EMPRESA"), 0);
    }

    void escapeWithoutChangesCloses()
    {
        RegistryStation s;
        TFrmCadEmpresa w;
        QVERIFY(ShowActive(&w));
        // With no pending change, Escape closes the window at once, without asking.
        PressKey(Find<QPushButton>(&w, "bt_inserir"), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(s.messages.shown().isEmpty());
    }
};

KESTRO_TEST(TestLocationsDaysCompany)
#include "TestLocationsDaysCompany.moc"
