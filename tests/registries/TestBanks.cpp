/*
 * Qt Test cases for the bank registry functions and the bank registration, alteration and
 * consultation windows, each checked against the database and the messages the code raised. Most
 * cases build a RegistryStation whose db, count, write and messages members seed rows, read stored
 * values and record each message box, beep and answer. Non-window cases call AddBank, RenameBank
 * and ParseBankNumber directly, inside s.write for the ones that touch the database. Window cases
 * show a window, find its widgets by object name, type text and press keys, then compare focus,
 * field contents, messages and rows. The moc include gives the private slots the meta-object Qt
 * Test needs to run them.
 */
#include "registries/RegistryFixture.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "operations/BankRegistry.h"
#include "registries/TFrmBcoAlt.h"
#include "registries/TFrmBcoCad1.h"
#include "registries/TFrmBcoCons.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kestro;
using namespace kestro::test;

class TestBanks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The name is 43 lowercase characters; the stored name must be upper-cased and cut to its
    // first 25 characters, so it ends in "NOM".
    void addBankStoresUpperCaseCutTo25()
    {
        RegistryStation s;
        s.write([](fb::Transaction& tx) { AddBank(tx, 990, "banco de teste com um nome comprido demais"); });
        QCOMPARE(s.db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 990").toString(),
                 QStringLiteral("BANCO DE TESTE COM UM NOM"));
    }

    void duplicateNumberOrEmptyNameWritesNothing()
    {
        RegistryStation s;
        // The count is taken first so the test can prove that neither refused call left a row
        // behind; bank 237 already exists in the fixture as BRADESCO.
        const int before = s.count("select count(*) from BANCO");
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([](fb::Transaction& tx) { AddBank(tx, 237, "OUTRO"); }));
        // A name made only of blanks counts as empty and must throw, just as the duplicate number
        // does.
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([](fb::Transaction& tx) { AddBank(tx, 991, "  "); }));
        QCOMPARE(s.count("select count(*) from BANCO"), before);
        // The refused duplicate must also leave the existing bank's name untouched.
        QCOMPARE(s.db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 237").toString(),
                 QStringLiteral("BRADESCO"));
    }

    void bankNumberMustBeAnInteger()
    {
        // Surrounding blanks are trimmed before parsing.
        QCOMPARE(ParseBankNumber(" 341 "), 341);
        // Each of these must throw UserError: an empty string, a trailing letter, a decimal point,
        // an explicit plus sign and a non-ASCII digit.
        for (const char* bad : {"", "12a", "1.5", "+5", "٣"})
            QVERIFY_THROWS_EXCEPTION(UserError, ParseBankNumber(QString::fromUtf8(bad)));
    }

    void renamingAMissingBankIsRefused()
    {
        RegistryStation s;
        // 9999 is not in BANCO, so the rename is refused. Renaming 237 afterwards must succeed and
        // upper-case the new name.
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([](fb::Transaction& tx) { RenameBank(tx, 9999, "X"); }));
        s.write([](fb::Transaction& tx) { RenameBank(tx, 237, "bradesco s.a."); });
        QCOMPARE(s.db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 237").toString(),
                 QStringLiteral("BRADESCO S.A."));
    }

    void registrationSavesAndStaysReady()
    {
        RegistryStation s;
        TFrmBcoCad1 w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastramento de Bancos"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Cadastro de Banco"));
        KESTRO_FIND(number, QLineEdit, &w, "Edit_num_bco");
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_bco");
        KESTRO_FIND(save, QPushButton, &w, "bt_salvar_bco");
        QCOMPARE(save->text(), QStringLiteral("&Salvar"));
        QCOMPARE(Find<QPushButton>(&w, "bt_cancelar_bco")->text(), QStringLiteral("&Cancelar"));
        // The window opens with the focus on the number field.
        QCOMPARE(QApplication::focusWidget(), number);

        // Enter moves the focus from the number to the name and then to Salvar. Enter on Salvar
        // saves.
        TypeText(number, "995");
        PressEnter(number);
        QCOMPARE(QApplication::focusWidget(), name);
        TypeText(name, "banco novo");
        // The name field upper-cases the text as it is typed.
        QCOMPARE(name->text(), QStringLiteral("BANCO NOVO"));
        PressEnter(name);
        QCOMPARE(QApplication::focusWidget(), save);
        PressEnter(save);

        QCOMPARE(s.messages.texts(), QStringList{"Banco Inserido Com Sucesso!"});
        QCOMPARE(s.db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 995").toString(),
                 QStringLiteral("BANCO NOVO"));
        // After a save both fields are emptied and the window stays open, with the focus back on
        // the number, ready for the next bank.
        QVERIFY(number->text().isEmpty());
        QVERIFY(name->text().isEmpty());
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), number);
    }

    void duplicateBankIsWarnedThenRefused()
    {
        RegistryStation s;
        TFrmBcoCad1 w;
        QVERIFY(ShowActive(&w));
        auto* number = Find<QLineEdit>(&w, "Edit_num_bco");
        auto* name = Find<QLineEdit>(&w, "Edit_nome_bco");
        TypeText(number, "237");
        PressEnter(number);
        // Leaving the number field with an existing number warns at once, beeps once and keeps the
        // focus on the number.
        QCOMPARE(s.messages.texts(), QStringList{"Banco já cadastrado!"});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(QApplication::focusWidget(), number);

        // The user goes on anyway (each time the number is left the warning
        // comes again): the key refuses it and nothing is written.
        name->setFocus();
        TypeText(name, "OUTRO BANCO");
        // The messages are cleared so that the checks below see only what the save produced.
        s.messages.clear();
        Click(Find<QPushButton>(&w, "bt_salvar_bco"));
        // The save fails with an error that names 237. The stored row is unchanged and both fields
        // are emptied.
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Error);
        QVERIFY(s.messages.lastText().startsWith("Banco já cadastrado! Já existe um banco com o número 237"));
        QCOMPARE(s.db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 237").toString(),
                 QStringLiteral("BRADESCO"));
        QVERIFY(number->text().isEmpty());
        QVERIFY(name->text().isEmpty());
    }

    void failedValidationEmptiesWhatWasTyped()
    {
        RegistryStation s;
        TFrmBcoCad1 w;
        QVERIFY(ShowActive(&w));
        auto* number = Find<QLineEdit>(&w, "Edit_num_bco");
        auto* name = Find<QLineEdit>(&w, "Edit_nome_bco");
        TypeText(number, "996");
        Click(Find<QPushButton>(&w, "bt_salvar_bco"));
        // A number without a name is refused with the window's fill-in message, trailing blank
        // included. The typed number is emptied and nothing is written.
        QCOMPARE(s.messages.texts(), QStringList{"Preencha os Campos! "});
        QVERIFY(number->text().isEmpty());
        QCOMPARE(s.count("select count(*) from BANCO where NUM_BANCO = 996"), 0);

        s.messages.clear();
        TypeText(number, "99x");
        TypeText(name, "BANCO X");
        Click(Find<QPushButton>(&w, "bt_salvar_bco"));
        // With both fields filled, only the parse error for "99x" appears. Both fields are cleared
        // and no row carries the name.
        QCOMPARE(s.messages.shown().size(), 1);
        QVERIFY(s.messages.lastText().startsWith("'99x' não é um valor inteiro válido."));
        QVERIFY(number->text().isEmpty());
        QVERIFY(name->text().isEmpty());
        QCOMPARE(s.count("select count(*) from BANCO where NOME_BANCO = 'BANCO X'"), 0);
    }

    void escapePressesCancel()
    {
        RegistryStation s;
        TFrmBcoCad1 w;
        QVERIFY(ShowActive(&w));
        auto* number = Find<QLineEdit>(&w, "Edit_num_bco");
        auto* name = Find<QLineEdit>(&w, "Edit_nome_bco");
        TypeText(number, "997");
        PressEnter(number);
        TypeText(name, "QUASE");
        // Escape acts as Cancel. It empties both fields and returns the focus to the number
        // without closing the window or writing anything.
        PressKey(name, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QVERIFY(number->text().isEmpty() && name->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(s.count("select count(*) from BANCO where NUM_BANCO = 997"), 0);
    }

    void alterationRenamesTheBankFound()
    {
        RegistryStation s;
        TFrmBcoAlt w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Alteração de Bancos"));
        KESTRO_FIND(number, QComboBox, &w, "cmb_num_bco_alt");
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_bco_alt");
        QCOMPARE(Find<QPushButton>(&w, "bt_cancelar_bco_alt")->text(), QStringLiteral("Cancelar"));
        number->setFocus();
        // The combo is filled with one entry per bank once it gets the focus; its first entry is
        // bank 1.
        QCOMPARE(number->count(), s.count("select count(*) from BANCO"));
        QCOMPARE(number->itemText(0), QStringLiteral("1"));

        TypeText(number, "237");
        // Enter on a known number loads that bank's name and moves the focus to the name field.
        PressEnter(number);
        QCOMPARE(name->text(), QStringLiteral("BRADESCO"));
        QCOMPARE(QApplication::focusWidget(), name);
        ReplaceText(name, "bradesco novo");
        Click(Find<QPushButton>(&w, "bt_salvar_bco_alt"));
        // A successful rename shows no message; it then empties both fields and returns the focus
        // to the number.
        QVERIFY(s.messages.shown().isEmpty());
        QCOMPARE(s.db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 237").toString(),
                 QStringLiteral("BRADESCO NOVO"));
        QVERIFY(number->currentText().isEmpty());
        QVERIFY(name->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), number);
    }

    void alterationOfAnUnknownNumberWarns()
    {
        RegistryStation s;
        TFrmBcoAlt w;
        QVERIFY(ShowActive(&w));
        auto* number = Find<QComboBox>(&w, "cmb_num_bco_alt");
        TypeText(number, "9999");
        PressEnter(number);
        // An unknown number warns with one beep and keeps the focus. The name stays empty, so
        // Salvar afterwards asks for the fields.
        QCOMPARE(s.messages.texts(), QStringList{"Banco Não Cadastrado!"});
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(QApplication::focusWidget(), number);

        s.messages.clear();
        Click(Find<QPushButton>(&w, "bt_salvar_bco_alt"));
        QCOMPARE(s.messages.texts().last(), QStringLiteral("Preencha os Campos! "));
    }

    void consultationListsEveryBankOfTheName()
    {
        RegistryStation s;
        // A second BRADESCO under 998 makes the name search return two banks.
        s.write([](fb::Transaction& tx) { AddBank(tx, 998, "BRADESCO"); });
        TFrmBcoCons w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Consultas de Bancos"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Consulta Banco"));
        KESTRO_FIND(name, QComboBox, &w, "cmb_nome_bco_cons");
        KESTRO_FIND(search, QPushButton, &w, "bt_buscar_bco_cons");
        KESTRO_FIND(grid, Grid, &w, "grid_bco_cons");
        // Search is the default button; clicking it with no name chosen asks for the fields.
        QVERIFY(search->isDefault());

        Click(search);
        QCOMPARE(s.messages.texts(), QStringList{"Preencha os Campos! "});

        name->setFocus();
        // The name list also holds one entry per bank once focused.
        QCOMPARE(name->count(), s.count("select count(*) from BANCO"));
        name->setCurrentIndex(name->findText("BRADESCO"));
        PressEnter(name);
        QCOMPARE(grid->rows()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº Banco"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome Banco"));
        // The two matching rows come back as 237 then 998.
        QCOMPARE(grid->rows()->value(0, "NUM_BANCO").toInt(), 237);
        QCOMPARE(grid->rows()->value(1, "NUM_BANCO").toInt(), 998);
    }

    void dropDownsAreReadOncePerWindow()
    {
        RegistryStation s;
        TFrmBcoCons w;
        QVERIFY(ShowActive(&w));
        auto* name = Find<QComboBox>(&w, "cmb_nome_bco_cons");
        name->setFocus();
        const int listed = name->count();
        // A bank added after the first focus must not appear when the combo is focused again: the
        // list is read once for each window.
        s.write([](fb::Transaction& tx) { AddBank(tx, 999, "BANCO RECENTE"); });
        Find<QPushButton>(&w, "bt_buscar_bco_cons")->setFocus();
        name->setFocus();
        QCOMPARE(name->count(), listed);

        TFrmBcoCons next;
        QVERIFY(ShowActive(&next));
        auto* nextName = Find<QComboBox>(&next, "cmb_nome_bco_cons");
        nextName->setFocus();
        // A new window reads the list afresh, so it holds one entry more.
        QCOMPARE(nextName->count(), listed + 1);
    }
};

KESTRO_TEST(TestBanks)
#include "TestBanks.moc"
