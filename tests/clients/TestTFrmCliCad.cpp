/*
 * Drives the client registration window TFrmCliCad through its widgets, as a user would, and
 * checks both what it shows and what reaches the database. Each test builds a Registration, which
 * creates, shows and activates the window. It then types, presses keys and clicks through the
 * driver helpers, and reads back rows with count, client and db.exec along with the texts
 * collected in messages. The references dialog is modal, so its steps are queued with OnNextModal
 * before the button that opens it is clicked, and PendingModalActions then confirms they ran.
 * Data-driven tests pair each slot with a _data slot whose rows QFETCH reads.
 */
#include "ClientTestStation.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "clients/ClientForm.h"
#include "clients/TFrmCliCad.h"
#include "clients/TFrmCliCadRef1.h"
#include "data/ColumnSizes.h"
#include "ui/DateEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/FieldLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kestro;
using namespace kestro::test;

namespace {

// The message the short form's save buttons give when name, document or kind is missing; the tests
// compare it exactly, so every space and comma must match the form's text.
const QString kFillFields = QStringLiteral("Preencha os Campos! (Nome,CPF/CNPJ,Pessoa Fisica Ou Jurídica)");

// Per-test fixture: besides the window it inherits from ClientTestStation the members the tests
// read back, such as messages, db, count, client and addClient.
struct Registration : ClientTestStation {
    // Held by the fixture so the window dies with the test's Registration; as a member it is built
    // after the base and destroyed before it, so the window closes while the station still exists.
    std::unique_ptr<TFrmCliCad> window = std::make_unique<TFrmCliCad>();

    Registration()
    {
        // Focus checks through focused() only mean something once the window is shown and made the
        // active one, which active() then waits for.
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // Returns false when the window does not become active within QTest's default wait; every test
    // wraps it in QVERIFY so that stops the test before any focus comparison can mislead.
    bool active() { return QTest::qWaitForWindowActive(window.get()); }

    // Looks a child up by type and object name through the driver's Find, scoped to this window so
    // a name is not taken from another open window.
    template <class T> T* find(const QString& name) { return Find<T>(window.get(), name); }
    QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
    QPushButton* button(const QString& name) { return find<QPushButton>(name); }
    // The control with the focus inside the window, whether or not the
    // window is the active one at that moment.
    QWidget* focused() { return window->focusWidget(); }

    // Name and document typed, leaving the document with Enter.
    void typeShortForm(const QString& name, const QString& document)
    {
        // Typed into the fields in order, so the document is entered with the name already
        // present.
        TypeText(edit("Edit_nome_cli"), name);
        TypeText(edit("Edit_cpf_cli"), document);
        // Enter is what leaves the document field and makes the form check and classify it; tests
        // that need a document never left type it directly instead of calling this.
        PressEnter(edit("Edit_cpf_cli"));
    }
};

// Saves each reference in the references window, then closes it.
void GiveReferences(const QList<QStringList>& references)
{
    // Queued before the click that opens the references window, because that click returns only
    // after the modal window has closed; the lambda holds its own copy of the references.
    OnNextModal([references](QWidget* dialog) {
        // Closes the dialog on every way out of the lambda, including the early return of a failed
        // QVERIFY, so a failed check cannot leave the modal open and stall the test.
        const auto closeAtLast = qScopeGuard([dialog] { dialog->close(); });
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Fails the test when the modal that opened is anything but the references window.
        QVERIFY(qobject_cast<TFrmCliCadRef1*>(dialog));
        for (const QStringList& r : references) {
            // QStringList::value gives an empty string past the end, so a reference of two
            // entries, as in {"ref um", "contato"}, leaves the telephone field empty.
            TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), r.value(0));
            TypeText(Find<QLineEdit>(dialog, "Edit_contato_ref"), r.value(1));
            TypeText(Find<QLineEdit>(dialog, "Edit_fone_ref"), r.value(2));
            // Only a fourth entry changes the confirmation combo; otherwise it keeps its default,
            // which referencesWantNameAndContact shows to be "S".
            if (r.size() > 3)
                Find<QComboBox>(dialog, "cmb_confirmado_ref")->setCurrentText(r.value(3));
            // One save per reference, with the dialog staying open between them, so both
            // references of a list are stored through the same window.
            Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
        }
        // Leaves through the window's own close button; the scope guard's close afterwards acts on
        // an already closed dialog.
        Click(Find<QPushButton>(dialog, "bt_fechar_ref"));
    });
}

}  // namespace

// Each private slot is one QtTest case; a slot named with _data supplies the rows for the slot of
// the same name, which is run once per row.
class TestTFrmCliCad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole road: short form, "&Mais Campos", the details page of the
    // kind the document gave, references, "&Salvar".
    void registersWithDetailsAndReferences_data()
    {
        // Columns: the document as typed, the digits the field must hold after it is left, and the
        // kind letter the form should choose.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("kind");
        // Eleven digits end as "F" and fourteen as "J"; in both rows the punctuation is typed and
        // must be gone after leaving the field.
        QTest::newRow("person, CPF with punctuation") << "529.982.247-25"
                                                      << "52998224725"
                                                      << "F";
        QTest::newRow("company, CNPJ with punctuation") << "11.222.333/0001-81"
                                                        << "11222333000181"
                                                        << "J";
    }
    void registersWithDetailsAndReferences()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digits);
        QFETCH(QString, kind);
        // A fresh fixture for each row, so no client or message from one row is seen by the next.
        Registration r;
        QVERIFY(r.active());
        // Suffix of the details widgets' names; "F" picks the "pf" controls and anything else the
        // "pj" ones.
        const QString page = kind == "F" ? "pf" : "pj";
        r.typeShortForm("joão da silva", typed);
        // Leaving the field removed the mask: "529.982.247-25" must read "52998224725".
        QCOMPARE(r.edit("Edit_cpf_cli")->text(), digits);
        // The kind radio follows the document's length, checked by the form and not by the test.
        QVERIFY(r.find<QRadioButton>(kind == "F" ? "rb_fisica_cli" : "rb_juridica_cli")->isChecked());
        TypeText(r.edit("Edit_fone_cli"), "1134567890");

        // "&Mais Campos" already stores the client, which is why the count checked below is 1
        // before any details are saved.
        Click(r.button("bt_maiscampos_cli"));
        // Only the page of the chosen kind is shown; the other stays hidden.
        QVERIFY(r.find<QWidget>("pg_" + page.toUpper())->isVisible());
        QVERIFY(!r.find<QWidget>(kind == "F" ? "pg_PJ" : "pg_PF")->isVisible());
        // While the details are open the short form's save is hidden and the document is locked,
        // so the stored document cannot change under the page.
        QVERIFY(!r.button("bt_salvar_cli")->isVisible());
        QVERIFY(!r.edit("Edit_cpf_cli")->isEnabled());
        // Focus lands on the first field of the page, the address.
        QCOMPARE(r.focused(), r.edit("Edit_endereco_" + page));
        QCOMPARE(r.count("CLIENTE"), 1);

        TypeText(r.edit("Edit_endereco_" + page), "rua das flores, 10");
        TypeText(r.edit("Edit_cidade_" + page), "campinas");
        // The state is typed in lower case into the combo; it is stored as "SP" below.
        TypeText(r.find<QComboBox>("cmb_uf_" + page), "sp");
        TypeText(r.edit("Edit_cep_" + page), "13010100");
        if (kind == "F") {
            TypeText(r.edit("Edit_ci_pf"), "1234567");
            TypeText(r.find<DateEdit>("Edit_nascimento_pf"), "17/05/1980");
            TypeText(r.edit("Edit_mae_pf"), "ana");
        } else {
            TypeText(r.edit("Edit_inscestadual_pj"), "isento");
            TypeText(r.edit("Edit_autorizacao_pj"), "sr. paulo");
        }
        // Queued before the click that opens the references window, as GiveReferences requires;
        // the second reference has no telephone and "N" as confirmation.
        GiveReferences({{"padaria sol", "josé", "1122223333"}, {"banco", "gerente", "", "N"}});
        Click(r.button("bt_referencia_" + page));
        // Zero means the queued steps ran inside the dialog; a left-over action would show the
        // dialog never opened.
        QCOMPARE(PendingModalActions(), 0);
        QVERIFY(r.active());
        // After the dialog closes, focus returns to the button that opened it.
        QCOMPARE(r.focused(), r.button("bt_referencia_" + page));
        Click(r.button("bt_salvar_" + page));

        // An empty list means neither the references nor the save raised a message.
        QCOMPARE(r.messages.texts(), QStringList());
        // Still one client: the page's save updates the row stored by "&Mais Campos" rather than
        // adding one.
        QCOMPARE(r.count("CLIENTE"), 1);
        // The stored code links the detail and reference tables, so it is read once and bound as
        // :c in the queries below.
        const int code = r.client(digits, "CD_CLIENTE").toInt();
        QCOMPARE(r.client(digits, "NOME").toString(), QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(r.client(digits, "TIPO_CLIENTE").toString(), kind);
        // Stored telephones are formatted: "1134567890" becomes "(11)3456-7890", the first two
        // digits taken as DDD.
        QCOMPARE(r.client(digits, "FONE1").toString(), QStringLiteral("(11)3456-7890"));
        QCOMPARE(r.client(digits, "ENDERECO").toString(), QStringLiteral("RUA DAS FLORES, 10"));
        QCOMPARE(r.client(digits, "UF").toString(), QStringLiteral("SP"));
        // The CEP "13010100" is stored as "13010-100".
        QCOMPARE(r.client(digits, "CEP").toString(), QStringLiteral("13010-100"));
        // Neither situation nor pending was typed, so these are the values the save fills in on
        // its own.
        QCOMPARE(r.client(digits, "SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
        QCOMPARE(r.client(digits, "PENDENCIA").toString(), QStringLiteral("N"));
        // The registration date is the station's kToday, not whatever clock runs the test.
        QCOMPARE(r.client(digits, "D_CADASTRAMENTO").toDate(), ClientTestStation::kToday);
        if (kind == "F") {
            // A DateEdit filled with "17/05/1980" stores day 17, month 5, year 1980.
            QCOMPARE(r.db.exec("select D_NASCIMENTO from P_FISICA where CD_CLIENTE = :c", {{"c", code}}).toDate(),
                     QDate(1980, 5, 17));
            QCOMPARE(r.db.exec("select NOME_MAE from P_FISICA where CD_CLIENTE = :c", {{"c", code}}).toString(),
                     QStringLiteral("ANA"));
            // Only the table of the chosen kind gets a row; the other must stay empty.
            QCOMPARE(r.count("P_JURIDICA"), 0);
        } else {
            QCOMPARE(r.db.exec("select AUTORIZACAO from P_JURIDICA where CD_CLIENTE = :c", {{"c", code}}).toString(),
                     QStringLiteral("SR. PAULO"));
            QCOMPARE(r.count("P_FISICA"), 0);
        }
        // Both references given in the dialog are stored under this client's code.
        QCOMPARE(r.db.exec("select count(*) from REFERENCIA where CD_CLIENTE = :c", {{"c", code}}).toInt(), 2);
        // A reference telephone is formatted like the client's: "1122223333" becomes
        // "(11)2222-3333".
        QCOMPARE(r.db.exec("select FONE from REFERENCIA where NOME = 'PADARIA SOL'").toString(),
                 QStringLiteral("(11)2222-3333"));
        // The first reference set no confirmation, so the combo's default "S" is stored; the
        // second chose "N".
        QCOMPARE(r.db.exec("select CONFIRMAR from REFERENCIA where NOME = 'PADARIA SOL'").toString(),
                 QStringLiteral("S"));
        QCOMPARE(r.db.exec("select CONFIRMAR from REFERENCIA where NOME = 'BANCO'").toString(), QStringLiteral("N"));

        // Ready for the next client.
        QVERIFY(!r.find<QWidget>("pg_" + page.toUpper())->isVisible());
        // After the save the form is back at its start: the short form's save visible, the
        // document editable, the name empty and neither kind chosen.
        QVERIFY(r.button("bt_salvar_cli")->isVisible());
        QVERIFY(r.edit("Edit_cpf_cli")->isEnabled());
        QVERIFY(r.edit("Edit_nome_cli")->text().isEmpty());
        QVERIFY(!r.find<QRadioButton>("rb_fisica_cli")->isChecked());
        QVERIFY(!r.find<QRadioButton>("rb_juridica_cli")->isChecked());
        QCOMPARE(r.focused(), r.edit("Edit_nome_cli"));
    }

    // Enter walks the controls in the order of the form, then of the page.
    void tabOrder_data()
    {
        // "kind" empty means the chain of the short form alone; otherwise the chain of that kind's
        // details page.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("chain");
        // The expected order, first control included; the test starts at the first name and checks
        // every step after it.
        QTest::newRow("short form") << "" << QStringList{"Edit_nome_cli", "Edit_cpf_cli",      "Edit_fone_cli",
                                                         "bt_salvar_cli", "bt_maiscampos_cli", "bt_cancelar_cli"};
        QTest::newRow("PF") << "F" << QStringList{"Edit_endereco_pf",   "Edit_bairro_pf",       "Edit_cidade_pf",
                                                  "cmb_uf_pf",          "Edit_cep_pf",          "Edit_fone2_pf",
                                                  "cmb_situacao_pf",    "Edit_ci_pf",           "cmb_ufci_pf",
                                                  "Edit_nascimento_pf", "Edit_naturalidade_pf", "Edit_pai_pf",
                                                  "Edit_mae_pf",        "Edit_endtrabalho_pf",  "Edit_fonetrabalho_pf",
                                                  "Edit_obs_pf",        "Edit_cadastro_pf",     "bt_salvar_pf",
                                                  "bt_referencia_pf",   "bt_cancelar_pf"};
        QTest::newRow("PJ") << "J" << QStringList{"Edit_endereco_pj", "Edit_bairro_pj",       "Edit_cidade_pj",
                                                  "cmb_uf_pj",        "Edit_cep_pj",          "Edit_fone2_pj",
                                                  "cmb_situacao_pj",  "Edit_inscestadual_pj", "Edit_autorizacao_pj",
                                                  "Edit_obs_pj",      "Edit_cadastro_pj",     "bt_salvar_pj",
                                                  "bt_referencia_pj", "bt_cancelar_pj"};
    }
    void tabOrder()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, chain);
        Registration r;
        QVERIFY(r.active());
        // Only a details chain needs the page opened, which requires a valid document of the
        // matching kind.
        if (!kind.isEmpty()) {
            r.typeShortForm("cliente", kind == "F" ? "52998224725" : "11222333000181");
            Click(r.button("bt_maiscampos_cli"));
        }
        // KeyTarget maps a named control to the widget that takes its keys, so controls such as
        // combos and DateEdit are compared by that widget.
        QWidget* at = KeyTarget(r.find<QWidget>(chain.first()));
        for (qsizetype i = 1; i < chain.size(); ++i) {
            // Each step starts from where the last one arrived, so one wrong link fails at that
            // name rather than later.
            at = NextInTabChain(r.window.get(), at);
            // A null result means the chain ended before the list did.
            QVERIFY(at);
            QCOMPARE(at, KeyTarget(r.find<QWidget>(chain.at(i))));
        }
    }

    void shortFormStoresTheClientAlone()
    {
        Registration r;
        QVERIFY(r.active());
        // Spies on the form's ClientSaved signal to see that one save emits it once, carrying the
        // code as its first argument.
        QSignalSpy saved(r.window->form(), &ClientForm::ClientSaved);
        // A fourteen-digit document, so the stored kind must be "J" although no radio was clicked.
        r.typeShortForm("posto bom", "11222333000181");
        Click(r.button("bt_salvar_cli"));

        QCOMPARE(r.messages.texts(), QStringList());
        QCOMPARE(saved.size(), 1);
        // The signal's first argument is the code of the row just stored.
        QCOMPARE(saved.at(0).at(0).toInt(), r.client("11222333000181", "CD_CLIENTE").toInt());
        QCOMPARE(r.client("11222333000181", "TIPO_CLIENTE").toString(), QStringLiteral("J"));
        // The short form's save stores the client alone, with no row in either detail table.
        QCOMPARE(r.count("P_FISICA") + r.count("P_JURIDICA"), 0);
        // The form cleared itself and focus went back to the name for the next client.
        QVERIFY(r.edit("Edit_cpf_cli")->text().isEmpty());
        QCOMPARE(r.focused(), r.edit("Edit_nome_cli"));
    }

    // The document passes the counter's check (a client with another could
    // never be found there): classified, its check digits fit, blanks
    // around it dropped. A refused one stays as typed, the field focused.
    void classifiesTheDocumentOnLeaving_data()
    {
        // Columns: what is typed, what the field must hold after Enter, the kind chosen ("" for
        // neither) and the single message expected ("" for none).
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("CPF") << "52998224725"
                             << "52998224725"
                             << "F"
                             << "";
        // Eleven digits whose check digits do not fit are refused, and the field keeps them as
        // typed.
        QTest::newRow("CPF with wrong check digits") << "12345678901"
                                                     << "12345678901"
                                                     << ""
                                                     << "CPF/CNPJ INCORRETO!";
        QTest::newRow("eleven letters") << "abcdefghijk"
                                        << "abcdefghijk"
                                        << ""
                                        << "CPF/CNPJ INCORRETO!";
        // A leading blank is dropped before classifying, so the field ends as the bare eleven
        // digits.
        QTest::newRow("CPF pasted after a blank") << " 52998224725"
                                                  << "52998224725"
                                                  << "F"
                                                  << "";
        // Blanks inside the number are not dropped: the text stays as typed and is refused.
        QTest::newRow("digits in groups, CNPJ long") << "529 982 247 25"
                                                     << "529 982 247 25"
                                                     << ""
                                                     << "CPF/CNPJ INCORRETO!";
        QTest::newRow("masked CPF") << "529.982.247-25"
                                    << "52998224725"
                                    << "F"
                                    << "";
        QTest::newRow("CNPJ") << "11222333000181"
                              << "11222333000181"
                              << "J"
                              << "";
        QTest::newRow("masked CNPJ") << "11.222.333/0001-81"
                                     << "11222333000181"
                                     << "J"
                                     << "";
        // Twelve digits are neither CPF nor CNPJ length, so they are refused.
        QTest::newRow("twelve digits") << "529982247251"
                                       << "529982247251"
                                       << ""
                                       << "CPF/CNPJ INCORRETO!";
        // A mask that ends in the wrong place is refused and kept exactly as typed.
        QTest::newRow("CPF mask gone wrong") << "529.982.247/2"
                                             << "529.982.247/2"
                                             << ""
                                             << "CPF/CNPJ INCORRETO!";
    }
    void classifiesTheDocumentOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Registration r;
        QVERIFY(r.active());
        r.typeShortForm("cliente", typed);
        // An accepted document is rewritten to its digits; a refused one stays character for
        // character.
        QCOMPARE(r.edit("Edit_cpf_cli")->text(), field);
        // Both radios are compared, so a refused document must leave both unchecked.
        QCOMPARE(r.find<QRadioButton>("rb_fisica_cli")->isChecked(), kind == "F");
        QCOMPARE(r.find<QRadioButton>("rb_juridica_cli")->isChecked(), kind == "J");
        QCOMPARE(r.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // On acceptance focus moves on to the telephone; on refusal it stays in the document
        // field.
        QCOMPARE(r.focused(), message.isEmpty() ? r.edit("Edit_fone_cli") : r.edit("Edit_cpf_cli"));
    }

    // The numbers in use today, a mobile's nine digits included, stored in
    // the one form; a number that is none is refused, kept in the field and
    // the field focused. The old mask dropped a mobile's last digit.
    void telephoneAsTypedToday_data()
    {
        QTest::addColumn<QString>("typed");
        // A stored value, when given, is also what the field must show after Enter.
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("mobile") << "19998765432"
                                << "(19)99876-5432";
        // Blanks and punctuation in a written-out mobile are accepted and end in the same form as
        // the bare digits.
        QTest::newRow("mobile written out") << "(19) 99876-5432"
                                            << "(19)99876-5432";
        QTest::newRow("landline") << "1934567890"
                                  << "(19)3456-7890";
        // Ten digits starting with a mobile's 9 after the DDD are refused rather than read as a
        // landline.
        QTest::newRow("mobile short of a digit") << "1998765432"
                                                 << "";
        QTest::newRow("no DDD") << "34567890"
                                << "";
    }
    void telephoneAsTypedToday()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Registration r;
        QVERIFY(r.active());
        r.typeShortForm("cliente", "52998224725");
        // Typed after typeShortForm has already left the document with Enter, so the client is
        // valid apart from the telephone.
        TypeText(r.edit("Edit_fone_cli"), typed);
        PressEnter(r.edit("Edit_fone_cli"));
        // An accepted number is rewritten in the field on leaving; a refused one keeps what was
        // typed.
        QCOMPARE(r.edit("Edit_fone_cli")->text(), stored.isEmpty() ? typed : stored);
        // Saved in both cases, so a refused number is also shown to be refused by the save itself.
        Click(r.button("bt_salvar_cli"));
        if (!stored.isEmpty()) {
            QCOMPARE(r.messages.texts(), QStringList());
            QCOMPARE(r.client("52998224725", "FONE1").toString(), stored);
            return;
        }
        QCOMPARE(r.messages.texts(),
                 QStringList{QStringLiteral("O telefone do campo \"Fone\" não é válido. Digite o DDD e o número, "
                                            "como (19)3456-7890 ou, para celular, (19)99876-5432.")});
        // The refusal stops the save: no client row at all.
        QCOMPARE(r.count("CLIENTE"), 0);
        QCOMPARE(r.focused(), r.edit("Edit_fone_cli"));
        QCOMPARE(r.edit("Edit_fone_cli")->text(), typed);
    }

    // The other telephones of a client follow the same rule, and a refused
    // one gets the focus where it was typed.
    void wrongTelephoneOnTheDetailsPageOrInAReference()
    {
        // The same text as for the short form's telephone, even though the field refused here is
        // on the details page or in a reference.
        const QString noDdd = QStringLiteral("O telefone do campo \"Fone\" não é válido. Digite o DDD e o número, "
                                             "como (19)3456-7890 ou, para celular, (19)99876-5432.");
        Registration r;
        QVERIFY(r.active());
        r.typeShortForm("cliente", "52998224725");
        Click(r.button("bt_maiscampos_cli"));
        // Captures the fixture by reference, so the dialog's steps can read the messages collected
        // by the station.
        OnNextModal([&](QWidget* dialog) {
            const auto closeAtLast = qScopeGuard([dialog] { dialog->close(); });
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), "padaria");
            TypeText(Find<QLineEdit>(dialog, "Edit_contato_ref"), "jose");
            // Eight digits without DDD, refused when the reference is saved.
            TypeText(Find<QLineEdit>(dialog, "Edit_fone_ref"), "3456-7890");
            Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
            QCOMPARE(r.messages.texts(), QStringList{noDdd});
            // The dialog keeps the refused telephone and puts the focus on it for correction.
            QCOMPARE(dialog->focusWidget(), Find<QLineEdit>(dialog, "Edit_fone_ref"));
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_fone_ref")->text(), QStringLiteral("3456-7890"));
            // Replaces the refused text rather than adding to it, so the field holds only the
            // eleven digits.
            ReplaceText(Find<QLineEdit>(dialog, "Edit_fone_ref"), "19998765432");
            Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
            // The count stays at 1: the corrected reference was saved without a new message.
            QCOMPARE(r.messages.texts().size(), 1);
        });
        Click(r.button("bt_referencia_pf"));
        QCOMPARE(PendingModalActions(), 0);
        // Only the corrected reference was stored, already formatted.
        QCOMPARE(r.db.exec("select FONE from REFERENCIA").toString(), QStringLiteral("(19)99876-5432"));

        // Cleared so the page's checks below are compared against their own messages alone.
        r.messages.clear();
        TypeText(r.edit("Edit_fone2_pf"), "3456-7890");
        Click(r.button("bt_salvar_pf"));
        QCOMPARE(r.messages.texts(), QStringList{noDdd});
        // The refused second telephone gets the focus on the details page.
        QCOMPARE(r.focused(), r.edit("Edit_fone2_pf"));
        ReplaceText(r.edit("Edit_fone2_pf"), "1934567890");
        Click(r.button("bt_salvar_pf"));
        QCOMPARE(r.messages.texts().size(), 1);
        // The corrected value is stored as FONE2, formatted like FONE1.
        QCOMPARE(r.client("52998224725", "FONE2").toString(), QStringLiteral("(19)3456-7890"));
    }

    // A document typed and saved with a click, never left: classified on the
    // way, an incorrect one stops the save.
    void saveClassifiesADocumentNotYetLeft()
    {
        Registration r;
        QVERIFY(r.active());
        TypeText(r.edit("Edit_nome_cli"), "cliente");
        // Four digits typed and never left with Enter, so only the save can check them.
        TypeText(r.edit("Edit_cpf_cli"), "1234");
        Click(r.button("bt_salvar_cli"));
        // The save runs the document check itself and refuses before anything is stored.
        QCOMPARE(r.messages.texts(), QStringList{"CPF/CNPJ INCORRETO!"});
        QCOMPARE(r.count("CLIENTE"), 0);

        r.messages.clear();
        // A masked CPF, still never left: the save strips the mask and classifies it as "F" on its
        // way.
        ReplaceText(r.edit("Edit_cpf_cli"), "529.982.247-25");
        Click(r.button("bt_salvar_cli"));
        QCOMPARE(r.messages.texts(), QStringList());
        QCOMPARE(r.client("52998224725", "TIPO_CLIENTE").toString(), QStringLiteral("F"));
    }

    // Two clients never share a document: warned when the field is left,
    // refused when saved, with what was typed kept to be corrected.
    void warnsOfAClientAlreadyRegisteredAndRefusesToSaveIt()
    {
        Registration r;
        QVERIFY(r.active());
        // A client with the same digits already exists before the window is used.
        r.addClient("JA EXISTE", "52998224725");
        r.typeShortForm("outro", "529.982.247-25");
        // Leaving the field raises exactly one message, a Warning rather than an Information.
        QCOMPARE(r.messages.shown().size(), 1);
        QCOMPARE(r.messages.shown().at(0).kind, MessageKind::Warning);
        QCOMPARE(r.messages.lastText(), QStringLiteral("Cliente Já Cadastrado!"));
        QCOMPARE(r.focused(), r.edit("Edit_cpf_cli"));

        Click(r.button("bt_salvar_cli"));
        // The save repeats the same warning, so the list now holds it twice.
        QCOMPARE(r.messages.texts(), (QStringList{"Cliente Já Cadastrado!", "Cliente Já Cadastrado!"}));
        QCOMPARE(r.messages.shown().last().kind, MessageKind::Warning);
        // The existing row is still the only one with that document.
        QCOMPARE(r.db.exec("select count(*) from CLIENTE where CPF_CNPJ = '52998224725'").toInt(), 1);
        // What was typed is kept for correction, with the name already shown in upper case.
        QCOMPARE(r.edit("Edit_nome_cli")->text(), QStringLiteral("OUTRO"));
        QCOMPARE(r.focused(), r.edit("Edit_cpf_cli"));

        // Another document, and it is saved.
        ReplaceText(r.edit("Edit_cpf_cli"), "111.444.777-35");
        // With a different valid CPF the save goes through.
        Click(r.button("bt_salvar_cli"));
        // Still two messages: this save raised none.
        QCOMPARE(r.messages.texts().size(), 2);
        QCOMPARE(r.client("11144477735", "NOME").toString(), QStringLiteral("OUTRO"));
    }

    void saveButtonsWantNameDocumentAndKind_data()
    {
        // Columns: the name typed, the document typed, the button clicked and the field that must
        // end focused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("focus");
        // Nothing typed: the name, as the first missing field, gets the focus.
        QTest::newRow("nothing, Salvar") << ""
                                         << ""
                                         << "bt_salvar_cli"
                                         << "Edit_nome_cli";
        QTest::newRow("no name, Mais Campos") << ""
                                              << "52998224725"
                                              << "bt_maiscampos_cli"
                                              << "Edit_nome_cli";
        // With a name but no document, the focus goes to the document.
        QTest::newRow("no document") << "cliente"
                                     << ""
                                     << "bt_salvar_cli"
                                     << "Edit_cpf_cli";
    }
    void saveButtonsWantNameDocumentAndKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, document);
        QFETCH(QString, button);
        QFETCH(QString, focus);
        Registration r;
        QVERIFY(r.active());
        TypeText(r.edit("Edit_nome_cli"), name);
        TypeText(r.edit("Edit_cpf_cli"), document);
        Click(r.button(button));
        // The message is given once, as Information, and nothing is stored.
        QCOMPARE(r.messages.texts(), QStringList{kFillFields});
        QCOMPARE(r.messages.shown().at(0).kind, MessageKind::Information);
        QCOMPARE(r.count("CLIENTE"), 0);
        // Focus goes to the field the row names as the first one missing.
        QCOMPARE(r.focused(), r.edit(focus));
    }

    // Leaving a checked field of a details page with Enter: its message, and
    // the focus stays in it; a good value passes on.
    void checksDatesAndStatesOnLeaving_data()
    {
        // Columns: the kind that opens the page, the field checked, the text typed and the message
        // expected ("" for none).
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Dates are built from the station's kToday so every row keeps its meaning whatever day
        // the test runs.
        const QDate today = ClientTestStation::kToday;
        // Formats a date as "dd/MM/yyyy", the form typed into the date fields.
        const auto date = [](const QDate& d) { return d.toString("dd/MM/yyyy"); };
        // The birth-date boundary lies between these two rows: 5474 days before kToday is refused,
        // 5475 days accepted.
        QTest::newRow("birth 5474 days ago")
            << "F"
            << "Edit_nascimento_pf" << date(today.addDays(-5474)) << "Verifique a Data de Nascimento !";
        QTest::newRow("birth 5475 days ago") << "F"
                                             << "Edit_nascimento_pf" << date(today.addDays(-5475)) << "";
        // A two-digit year is accepted with no message.
        QTest::newRow("birth two-digit year") << "F"
                                              << "Edit_nascimento_pf"
                                              << "01/01/80"
                                              << "";
        // 31/02 is not a calendar date and gets its own message.
        QTest::newRow("birth not a date") << "F"
                                          << "Edit_nascimento_pf"
                                          << "31/02/1980"
                                          << "Data Inválida!";
        // The PF and PJ pages word this message differently, and each is compared exactly.
        QTest::newRow("registration tomorrow, PF") << "F"
                                                   << "Edit_cadastro_pf" << date(today.addDays(1))
                                                   << "Data de Cadastramento Não Pode Ser Maior Que o Dia Atual!";
        QTest::newRow("registration tomorrow, PJ") << "J"
                                                   << "Edit_cadastro_pj" << date(today.addDays(1))
                                                   << "Data de Cadastramento Não Pode Ser Maior Que a Data Atual !";
        // A registration date equal to kToday is not in the future, so it passes.
        QTest::newRow("registration today") << "J"
                                            << "Edit_cadastro_pj" << date(today) << "";
        QTest::newRow("state of PF") << "F"
                                     << "cmb_uf_pf"
                                     << "XX"
                                     << "UF Inválido!";
        QTest::newRow("state of the identity card") << "F"
                                                    << "cmb_ufci_pf"
                                                    << "ZZ"
                                                    << "UF Inválido!";
        QTest::newRow("state of PJ") << "J"
                                     << "cmb_uf_pj"
                                     << "SX"
                                     << "UF Inválido!";
        // A valid state typed in lower case passes.
        QTest::newRow("state typed in lower case") << "J"
                                                   << "cmb_uf_pj"
                                                   << "rj"
                                                   << "";
    }
    void checksDatesAndStatesOnLeaving()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Registration r;
        QVERIFY(r.active());
        // Each row needs the page of its kind, opened through a valid document of that kind.
        r.typeShortForm("cliente", kind == "F" ? "52998224725" : "11222333000181");
        Click(r.button("bt_maiscampos_cli"));
        QWidget* w = r.find<QWidget>(field);
        QVERIFY(w);
        // A DateEdit has its text replaced; other controls are typed into.
        if (auto* date = qobject_cast<DateEdit*>(w))
            ReplaceText(date, typed);
        else
            TypeText(w, typed);
        // Enter leaves the field and runs the check under test.
        PressEnter(w);
        QCOMPARE(r.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Focus may sit inside the control, such as a combo's editor, so a descendant of the field
        // counts as staying.
        const bool stayed = w == r.focused() || w->isAncestorOf(r.focused());
        // Focus stays exactly when a message was given; a good value passes it on.
        QCOMPARE(stayed, !message.isEmpty());

        // The page's "&Salvar" runs the same check and stores nothing more.
        r.messages.clear();
        // The page's save runs the same check; a refused value gives the same message again.
        Click(r.button(kind == "F" ? "bt_salvar_pf" : "bt_salvar_pj"));
        QCOMPARE(r.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The page's save button stays visible only after a refusal; a successful save leaves the
        // page.
        QCOMPARE(r.button(kind == "F" ? "bt_salvar_pf" : "bt_salvar_pj")->isVisible(), !message.isEmpty());
    }

    // After "&Mais Campos" the client is stored; cancelling its page or
    // closing the window removes it with the references given meanwhile.
    void leavingTheDetailsRemovesTheClient_data()
    {
        // Columns: the kind whose page is opened, and whether the window is closed instead of
        // using the page's cancel.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("PF, Cancelar") << "F" << false;
        QTest::newRow("PJ, Cancelar") << "J" << false;
        QTest::newRow("PF, title bar") << "F" << true;
        QTest::newRow("PJ, title bar") << "J" << true;
    }
    void leavingTheDetailsRemovesTheClient()
    {
        QFETCH(QString, kind);
        QFETCH(bool, closeWindow);
        Registration r;
        QVERIFY(r.active());
        // Another client with its own reference, which leaving must not touch: the counts below
        // end at 1, not 0.
        const int other = r.addClient("OUTRO", "11144477735");
        r.db.exec("insert into REFERENCIA (CD_REFERENCIA, CD_CLIENTE, NOME) values (1, :c, 'DO OUTRO')",
                  {{"c", other}});
        const QString page = kind == "F" ? "pf" : "pj";
        // The client is stored by "&Mais Campos" below and a reference given, so there is
        // something to remove.
        r.typeShortForm("vai sair", kind == "F" ? "52998224725" : "11222333000181");
        Click(r.button("bt_maiscampos_cli"));
        TypeText(r.edit("Edit_bairro_" + page), "centro");
        GiveReferences({{"ref um", "contato"}});
        Click(r.button("bt_referencia_" + page));
        // Two clients and two references exist before leaving.
        QCOMPARE(r.count("CLIENTE"), 2);
        QCOMPARE(r.count("REFERENCIA"), 2);

        if (closeWindow) {
            // close returning true means the window accepted closing while the details were open.
            QVERIFY(r.window->close());
        } else {
            // The page's cancel also returns the form to its short start, ready for another
            // client.
            Click(r.button("bt_cancelar_" + page));
            QVERIFY(r.button("bt_maiscampos_cli")->isVisible());
            QVERIFY(r.edit("Edit_cpf_cli")->isEnabled());
            QVERIFY(r.edit("Edit_nome_cli")->text().isEmpty());
        }
        // Back to the other client and its reference alone, with no detail row and no message.
        QCOMPARE(r.count("CLIENTE"), 1);
        QCOMPARE(r.count("REFERENCIA"), 1);
        QCOMPARE(r.count("P_FISICA") + r.count("P_JURIDICA"), 0);
        QCOMPARE(r.messages.texts(), QStringList());
    }

    void shortFormCancelStartsAgain()
    {
        Registration r;
        QVERIFY(r.active());
        r.typeShortForm("desisto", "52998224725");
        // Cancel on the short form clears the fields and the kind and puts focus on the name.
        Click(r.button("bt_cancelar_cli"));
        QVERIFY(r.edit("Edit_nome_cli")->text().isEmpty());
        QVERIFY(r.edit("Edit_cpf_cli")->text().isEmpty());
        QVERIFY(!r.find<QRadioButton>("rb_fisica_cli")->isChecked());
        QCOMPARE(r.focused(), r.edit("Edit_nome_cli"));
        // Nothing was ever stored, so closing the window afterwards leaves the table empty.
        QVERIFY(r.window->close());
        QCOMPARE(r.count("CLIENTE"), 0);
    }

    // Text the database cannot hold is named before anything is stored.
    void refusesTextOutsideLatin1()
    {
        Registration r;
        QVERIFY(r.active());
        // "Ł" is outside Latin-1, and the check runs at "&Mais Campos" before the client is
        // stored.
        r.typeShortForm("łukasz", "52998224725");
        Click(r.button("bt_maiscampos_cli"));
        // The message names the field and the character, so the user knows what to correct.
        QCOMPARE(r.messages.texts(),
                 QStringList{"O campo \"Nome\" contém o caractere \"Ł\", que o banco de dados não aceita. Corrija o "
                             "texto e tente novamente."});
        QCOMPARE(r.count("CLIENTE"), 0);
        // Focus is put on the field that holds the character.
        QCOMPARE(r.focused(), r.edit("Edit_nome_cli"));

        r.messages.clear();
        ReplaceText(r.edit("Edit_nome_cli"), "lucas");
        Click(r.button("bt_maiscampos_cli"));
        // The same check runs for the details page's fields at the page's save.
        TypeText(r.edit("Edit_naturalidade_pf"), "Łódź");
        Click(r.button("bt_salvar_pf"));
        QCOMPARE(r.messages.texts().size(), 1);
        QVERIFY(r.messages.lastText().startsWith("O campo \"Naturalidade\""));
        // The refused page stores no detail row.
        QCOMPARE(r.count("P_FISICA"), 0);
        QCOMPARE(r.focused(), r.edit("Edit_naturalidade_pf"));
        // ColumnLimit of an edit must equal the column size from data/ColumnSizes.h for the column
        // it fills.
        QVERIFY(ColumnLimit(r.edit("Edit_nome_cli")) == column::CLIENTE::NOME
                && ColumnLimit(r.edit("Edit_ci_pf")) == column::P_FISICA::CI);
    }

    // Eleven Arabic-Indic digits have the length of a CPF, but are no CPF
    // the counter could find.
    void refusesADocumentOutsideLatin1()
    {
        Registration r;
        QVERIFY(r.active());
        // Eleven Arabic-Indic digits: refused on leaving the field, not converted to ASCII digits.
        r.typeShortForm("cliente", QStringLiteral("٥٢٩٩٨٢٢٤٧٢٥"));
        QCOMPARE(r.messages.texts(), QStringList{"CPF/CNPJ INCORRETO!"});
        // The save checks again and gives the same message a second time, storing nothing.
        Click(r.button("bt_salvar_cli"));
        QCOMPARE(r.messages.texts(), (QStringList{"CPF/CNPJ INCORRETO!", "CPF/CNPJ INCORRETO!"}));
        QCOMPARE(r.count("CLIENTE"), 0);
        QCOMPARE(r.focused(), r.edit("Edit_cpf_cli"));
    }

    // A document the counter refuses is never stored, whichever button
    // stores it and whether or not its field was left: the message, the
    // field focused with what was typed, no client.
    void storesNoClientWithADocumentTheCounterRefuses_data()
    {
        // Columns: the refused document, and which of the short form's buttons tries to store it.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("button");
        QTest::newRow("eleven letters, Salvar") << "abcdefghijk"
                                                << "bt_salvar_cli";
        QTest::newRow("digits in groups, Salvar") << "529 982 247 25"
                                                  << "bt_salvar_cli";
        // One wrong check digit is enough to be refused, also when "&Mais Campos" would store the
        // client.
        QTest::newRow("wrong check digit, Mais Campos") << "52998224724"
                                                        << "bt_maiscampos_cli";
        QTest::newRow("CNPJ wrong check digit, Mais Campos") << "11.222.333/0001-80"
                                                             << "bt_maiscampos_cli";
    }
    void storesNoClientWithADocumentTheCounterRefuses()
    {
        QFETCH(QString, document);
        QFETCH(QString, button);
        Registration r;
        QVERIFY(r.active());
        TypeText(r.edit("Edit_nome_cli"), "cliente");
        TypeText(r.edit("Edit_cpf_cli"), document);
        Click(r.button(button));
        QCOMPARE(r.messages.texts(), QStringList{"CPF/CNPJ INCORRETO!"});
        QCOMPARE(r.count("CLIENTE"), 0);
        // The field keeps what was typed, for correction.
        QCOMPARE(r.edit("Edit_cpf_cli")->text(), document);
        QCOMPARE(r.focused(), r.edit("Edit_cpf_cli"));
        // The details pages' container stays hidden, so "&Mais Campos" did not open the page.
        QVERIFY(r.find<QWidget>("pgc_detalhes")->isHidden());
    }

    // Each client saved is named, with the time, in the window's status
    // line: the form itself starts on the next one at once.
    void tellsWhichClientWasSaved()
    {
        Registration r;
        QVERIFY(r.active());
        // Empty until the first client is saved.
        QVERIFY(r.find<QLabel>("lb_status_cli")->text().isEmpty());
        r.typeShortForm("joao da silva", "529.982.247-25");
        Click(r.button("bt_salvar_cli"));
        // The status line shows the name in upper case and the document with its mask put back,
        // followed by the time.
        QCOMPARE(r.find<QLabel>("lb_status_cli")->text(),
                 QStringLiteral("Cliente JOAO DA SILVA (529.982.247-25) salvo às 09:30"));

        // With its details: named when they are saved, not before.
        r.typeShortForm("posto bom", "11222333000181");
        // "&Mais Campos" stores the client but leaves the line naming the previous one.
        Click(r.button("bt_maiscampos_cli"));
        QCOMPARE(r.find<QLabel>("lb_status_cli")->text(),
                 QStringLiteral("Cliente JOAO DA SILVA (529.982.247-25) salvo às 09:30"));
        Click(r.button("bt_salvar_pj"));
        QCOMPARE(r.messages.texts(), QStringList());
        // Only the page's save updates the line, showing the CNPJ with its mask although it was
        // typed bare.
        QCOMPARE(r.find<QLabel>("lb_status_cli")->text(),
                 QStringLiteral("Cliente POSTO BOM (11.222.333/0001-81) salvo às 09:30"));
    }

    // In the main window the registration sits in a frame of the MDI area;
    // closing the frame closes the window, which removes the client.
    void closingItsFrameRemovesTheClient()
    {
        // A station of its own instead of a Registration, because the window here belongs to the
        // MDI frame, not to a fixture.
        ClientTestStation s;
        QMdiArea area;
        // Created with new and handed to the area; WA_DeleteOnClose deletes it once it is closed.
        auto* window = new TFrmCliCad;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // addSubWindow wraps the window in a frame; the frame is what the user closes.
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        frame->show();
        // Waits for exposure, not activation, since the registration sits inside the area.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TypeText(Find<QLineEdit>(window, "Edit_nome_cli"), "no quadro");
        TypeText(Find<QLineEdit>(window, "Edit_cpf_cli"), "52998224725");
        // Stores the client, so closing the frame has something to remove.
        Click(Find<QPushButton>(window, "bt_maiscampos_cli"));
        QCOMPARE(s.count("CLIENTE"), 1);
        // Closing the frame closes the window inside it, and the client is already gone by the
        // next line.
        QVERIFY(frame->close());
        QCOMPARE(s.count("CLIENTE"), 0);
        // QTRY because WA_DeleteOnClose deletes the frame later in the event loop; the list
        // shrinks only then.
        QTRY_COMPARE(area.subWindowList().size(), 0);
    }

    void referencesWantNameAndContact()
    {
        Registration r;
        QVERIFY(r.active());
        r.typeShortForm("com referencias", "52998224725");
        Click(r.button("bt_maiscampos_cli"));
        // Captures the fixture by reference so the dialog's steps can read the station's messages.
        OnNextModal([&](QWidget* dialog) {
            const auto closeAtLast = qScopeGuard([dialog] { dialog->close(); });
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("CADASTRO DE REFERENCIAS DE CLIENTES"));
            // A new reference starts confirmed as "S".
            QCOMPARE(Find<QComboBox>(dialog, "cmb_confirmado_ref")->currentText(), QStringLiteral("S"));
            TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), "sem contato");
            Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
            // A reference without contact is refused; the message keeps its trailing space and is
            // compared exactly.
            QCOMPARE(r.messages.texts(), QStringList{"Preencha os Campos! "});
            // Focus goes back to the reference name.
            QCOMPARE(dialog->focusWidget(), Find<QLineEdit>(dialog, "Edit_referencia_ref"));
            // Escape is "&Cancelar": the fields empty, the window stays.
            Find<QComboBox>(dialog, "cmb_confirmado_ref")->setCurrentText("N");
            PressKey(Find<QLineEdit>(dialog, "Edit_referencia_ref"), Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QVERIFY(Find<QLineEdit>(dialog, "Edit_referencia_ref")->text().isEmpty());
            QCOMPARE(Find<QComboBox>(dialog, "cmb_confirmado_ref")->currentText(), QStringLiteral("S"));
            // What is typed and not saved goes when the window closes.
            TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), "nao salva");
            TypeText(Find<QLineEdit>(dialog, "Edit_contato_ref"), "ninguem");
            // Closing with typed but unsaved fields stores nothing; the scope guard closes it
            // again harmlessly.
            dialog->close();
        });
        Click(r.button("bt_referencia_pf"));
        QCOMPARE(PendingModalActions(), 0);
        // Neither the refused nor the unsaved reference reached the table.
        QCOMPARE(r.count("REFERENCIA"), 0);
    }
};

KESTRO_TEST(TestTFrmCliCad)
#include "TestTFrmCliCad.moc"
