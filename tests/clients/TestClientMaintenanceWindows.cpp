/*
 * Drives the client alteration, deletion, blocking and release windows the way an operator does,
 * with typed keys, Enter and clicks, on a fresh database. Desk adds staff and registers persons
 * with an address and details. Named, Edit and Button find the windows' controls by object name.
 * SearchByKeys and ReplaceByKeys wrap the usual key sequences. s.messages records each message
 * box's text, kind and beeps, and answers boxes that the test queues. After each step the tests
 * check those messages, the focus, the fields and the stored columns.
 */
#include "ClientTestStation.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "clients/TFrmCliAlt.h"
#include "clients/TFrmCliBloq.h"
#include "clients/TFrmCliDbloq.h"
#include "clients/TFrmCliExc.h"
#include "clients/TFrmClicadRef_Alt.h"
#include "operations/ClientMaintenance.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kestro;
using namespace kestro::test;

namespace {

// Same documents as the operations' tests. kCnpjMasked is how an operator types kCnpj.
const QString kCpf = QStringLiteral("52998224725");
const QString kOtherCpf = QStringLiteral("11144477735");
const QString kCnpj = QStringLiteral("11222333000181");
const QString kCnpjMasked = QStringLiteral("11.222.333/0001-81");

struct Desk : ClientTestStation {
    Desk() { withStaff(); }

    // A person registered with an address and details.
    int addPerson(const QString& name, const QString& document)
    {
        // The person is registered released, 30 days before kToday, with an address and a P_FISICA
        // row. The window therefore opens this client on the person's panel with details filled.
        const int code = addClient(name, document, QStringLiteral("L"), kToday.addDays(-30));
        scalar("update CLIENTE set ENDERECO = 'RUA A, 1', BAIRRO = 'VILA', CIDADE = 'CAMPINAS', UF = 'SP' "
               "where CD_CLIENTE = :c",
               {{"c", code}});
        scalar("insert into P_FISICA (CD_CLIENTE, CI, NOME_MAE) values (:c, '1234', 'ANA')", {{"c", code}});
        return code;
    }
    // Reads one CLIENTE column of a client. The name is pasted into the SQL, so only column names
    // go there.
    QVariant column(int client, const QString& name)
    {
        return scalar(QStringLiteral("select %1 from CLIENTE where CD_CLIENTE = :c").arg(name), {{"c", client}});
    }
};

// These find controls by object name, so each name given must be one of the window's own, such as
// "Edit_cpf".
QWidget* Named(QWidget* root, const char* name) { return Find<QWidget>(root, QString::fromLatin1(name)); }
QLineEdit* Edit(QWidget* root, const char* name) { return Find<QLineEdit>(root, QString::fromLatin1(name)); }
QPushButton* Button(QWidget* root, const char* name) { return Find<QPushButton>(root, QString::fromLatin1(name)); }

// The operator types the document into "CPF/CNPJ" and presses Enter: the
// list of matches is open, Enter moves on to "&Buscar"; Enter there searches.
void SearchByKeys(QWidget* w, const QString& document)
{
    TypeToWindow(w, document);
    KeyToWindow(w, Qt::Key_Return);
    KeyToWindow(w, Qt::Key_Return);
}

// Ctrl+A selects the focused field's text, so the typing replaces it instead of adding to it.
void ReplaceByKeys(QWidget* w, const QString& text)
{
    KeyToWindow(w, Qt::Key_A, Qt::ControlModifier);
    TypeToWindow(w, text);
}

}  // namespace

class TestClientMaintenanceWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void managerAltersNameAndAddress()
    {
        Desk s;
        const int client = s.addPerson(QStringLiteral("JOAO DA SILVA"), kCpf);
        TFrmCliAlt w;
        // On opening, the search field has the keyboard, and the document field and the buttons
        // stay off until a client is found.
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Alteração de Clientes"));
        QCOMPARE(WindowFocus(&w), Named(&w, "cmb_buscar"));
        for (const char* name : {"Edit_cpf", "bt_salvar", "bt_cancelar", "bt_referencia"})
            QVERIFY2(!Named(&w, name)->isEnabled(), name);

        // The search loads the client's name and the person's panel, and gives the keyboard to the
        // name.
        SearchByKeys(&w, kCpf);
        QCOMPARE(w.clientCode(), client);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_nome"));
        QCOMPARE(Edit(&w, "Edit_nome")->text(), QStringLiteral("JOAO DA SILVA"));
        QVERIFY(Named(&w, "pn_fisica")->isVisible());
        QVERIFY(!Named(&w, "pn_juridica")->isVisible());
        QCOMPARE(Edit(&w, "Edit_ci_pf")->text(), QStringLiteral("1234"));

        // The name is typed in lower case with an accent. The save must store "JOÃO DA SILVA
        // SANTOS": upper case, accent kept. Enter then walks from the name through document and
        // phone to the address.
        ReplaceByKeys(&w, QStringLiteral("joão da silva santos"));
        KeyToWindow(&w, Qt::Key_Return);  // CPF/CNPJ, unchanged
        KeyToWindow(&w, Qt::Key_Return);  // Fone
        KeyToWindow(&w, Qt::Key_Return);  // the person's address
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_endereco_pf"));
        ReplaceByKeys(&w, QStringLiteral("avenida brasil, 500"));
        KeyToWindow(&w, Qt::Key_Return);
        ReplaceByKeys(&w, QStringLiteral("centro"));
        // After the save there is no message. The edited columns are stored, and CIDADE, the kind
        // and NOME_MAE keep what the window loaded.
        Click(Button(&w, "bt_salvar"));

        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(s.column(client, "NOME").toString(), QStringLiteral("JOÃO DA SILVA SANTOS"));
        QCOMPARE(s.column(client, "ENDERECO").toString(), QStringLiteral("AVENIDA BRASIL, 500"));
        QCOMPARE(s.column(client, "BAIRRO").toString(), QStringLiteral("CENTRO"));
        QCOMPARE(s.column(client, "CIDADE").toString(), QStringLiteral("CAMPINAS"));
        QCOMPARE(s.column(client, "TIPO_CLIENTE").toString(), QStringLiteral("F"));
        QCOMPARE(s.scalar("select NOME_MAE from P_FISICA").toString(), QStringLiteral("ANA"));
        // Ready for the next client.
        QCOMPARE(w.clientCode(), 0);
        QVERIFY(Edit(&w, "cmb_buscar")->text().isEmpty());
        QVERIFY(Edit(&w, "Edit_nome")->text().isEmpty());
        QVERIFY(!Named(&w, "bt_salvar")->isEnabled());
        QCOMPARE(WindowFocus(&w), Named(&w, "cmb_buscar"));
    }

    // A CPF changed into a CNPJ asks before the client becomes a company.
    void cpfChangedIntoACnpj_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    void cpfChangedIntoACnpj()
    {
        QFETCH(bool, confirmed);
        Desk s;
        // Real boxes are shown, and the answer is queued before the Enter that leaves the document
        // field, which is where the question comes.
        s.messages.showRealBoxes();
        const int client = s.addPerson(QStringLiteral("POSTO SILVA"), kCpf);
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        SearchByKeys(&w, kCpf);
        KeyToWindow(&w, Qt::Key_Return);  // to CPF/CNPJ
        // The masked CNPJ replaces the CPF. Leaving the field asks exactly one question, and it
        // names a company.
        ReplaceByKeys(&w, kCnpjMasked);
        s.messages.answerNext(confirmed ? MessageAnswer::Yes : MessageAnswer::No);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts().size(), 1);
        QVERIFY(s.messages.lastText().contains(QStringLiteral("Pessoa Jurídica")));
        // Declined: the stored CPF comes back, the keyboard stays in the document field, and the
        // person's panel is still shown.
        if (!confirmed) {
            QCOMPARE(Edit(&w, "Edit_cpf")->text(), kCpf);
            QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpf"));
            QVERIFY(Named(&w, "pn_fisica")->isVisible());
            return;
        }
        // Confirmed: the field shows the bare digits and the company's panel replaces the
        // person's. The keyboard goes to the second phone.
        QCOMPARE(Edit(&w, "Edit_cpf")->text(), kCnpj);
        QVERIFY(Named(&w, "pn_juridica")->isVisible());
        QVERIFY(!Named(&w, "pn_fisica")->isVisible());
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_fone2"));
        // The address typed on the person's panel came along.
        QCOMPARE(Edit(&w, "Edit_endereco_pj")->text(), QStringLiteral("RUA A, 1"));
        TypeText(Edit(&w, "Edit_inscestadual_pj"), QStringLiteral("isento"));
        // The save adds no message. The stored client is a company, the P_FISICA row is gone, and
        // the state registration is upper-cased.
        Click(Button(&w, "bt_salvar"));
        QCOMPARE(s.messages.texts().size(), 1);
        QCOMPARE(s.column(client, "CPF_CNPJ").toString(), kCnpj);
        QCOMPARE(s.column(client, "TIPO_CLIENTE").toString(), QStringLiteral("J"));
        QCOMPARE(s.column(client, "ENDERECO").toString(), QStringLiteral("RUA A, 1"));
        QCOMPARE(s.count("P_FISICA"), 0);
        QCOMPARE(s.scalar("select INSC_ESTADUAL from P_JURIDICA").toString().trimmed(), QStringLiteral("ISENTO"));
    }

    // Leaving "CPF/CNPJ" with a document that cannot be the client's: the
    // message, the stored document back (except when left empty), the
    // keyboard in the field again after the box.
    void refusedDocumentIsPutBack_data()
    {
        // "left" is what the field must hold after the box, and "beeps" is how many beeps the
        // window gave. For example, another client's CPF gives two beeps and puts kCpf back, while
        // an emptied field gives one beep and stays empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("beeps");
        QTest::newRow("another client's") << kOtherCpf << "Cliente Já Cadastrado!" << kCpf << 2;
        QTest::newRow("no document") << "1234" << "CPF/CNPJ INCORRETO!" << kCpf << 0;
        QTest::newRow("eleven letters") << "abcdefghijk" << "CPF/CNPJ INCORRETO!" << kCpf << 0;
        QTest::newRow("digits in groups") << "529 982 247 25" << "CPF/CNPJ INCORRETO!" << kCpf << 0;
        QTest::newRow("check digit wrong") << "11144477734" << "CPF/CNPJ INCORRETO!" << kCpf << 0;
        QTest::newRow("one repeated digit") << "111.111.111-11" << "CPF/CNPJ INCORRETO!" << kCpf << 0;
        QTest::newRow("emptied") << "" << "Digite o CPF/CNPJ!" << "" << 1;
    }
    void refusedDocumentIsPutBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, left);
        QFETCH(int, beeps);
        Desk s;
        s.messages.showRealBoxes();
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        SearchByKeys(&w, kCpf);
        // The first Enter after the search moves from the name to the document. Ctrl+A then Delete
        // empties the field before typing, so the "emptied" row types nothing.
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        KeyToWindow(&w, Qt::Key_Delete);
        TypeToWindow(&w, typed);
        KeyToWindow(&w, Qt::Key_Return);
        // Exactly one message, the row's, was shown.
        QCOMPARE(s.messages.texts(), QStringList{message});
        QCOMPARE(s.messages.beeps(), beeps);
        QCOMPARE(Edit(&w, "Edit_cpf")->text(), left);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpf"));
        // The operator goes on typing where the box left him.
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        TypeToWindow(&w, kCpf);
        KeyToWindow(&w, Qt::Key_Return);
        // The correct document passes, and Enter moves on to the second phone. The save then adds
        // no message and the stored document is still kCpf.
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_fone2"));
        Click(Button(&w, "bt_salvar"));
        QCOMPARE(s.messages.texts(), QStringList{message});
        QCOMPARE(s.column(client, "CPF_CNPJ").toString(), kCpf);
    }

    // Another station altered the client while it was on the screen here:
    // the save keeps nothing of this one's change, says so, and shows the
    // client as stored.
    void secondStationToSaveIsToldAndKeepsNothing()
    {
        Desk s;
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        SearchByKeys(&w, kCpf);
        ReplaceByKeys(&w, QStringLiteral("JOAO PEREIRA"));
        // BAIRRO changes in the database after the window loaded the client, so the window's copy
        // is stale when it saves.
        s.scalar("update CLIENTE set BAIRRO = 'JARDIM' where CD_CLIENTE = :c", {{"c", client}});
        Click(Button(&w, "bt_salvar"));
        // The window shows StaleClient's message and stores nothing of the new name. It then
        // reloads the client, so the name and BAIRRO show what is stored.
        QCOMPARE(s.messages.texts(), QStringList{StaleClient().message()});
        QCOMPARE(s.column(client, "NOME").toString(), QStringLiteral("JOAO"));
        QCOMPARE(s.column(client, "BAIRRO").toString(), QStringLiteral("JARDIM"));
        QCOMPARE(Edit(&w, "Edit_nome")->text(), QStringLiteral("JOAO"));
        QCOMPARE(Edit(&w, "Edit_bairro_pf")->text(), QStringLiteral("JARDIM"));
        // Repeated on what is stored now, it goes through.
        Edit(&w, "Edit_nome")->setFocus();
        ReplaceByKeys(&w, QStringLiteral("JOAO PEREIRA"));
        Click(Button(&w, "bt_salvar"));
        QCOMPARE(s.messages.texts().size(), 1);
        QCOMPARE(s.column(client, "NOME").toString(), QStringLiteral("JOAO PEREIRA"));
        QCOMPARE(s.column(client, "BAIRRO").toString(), QStringLiteral("JARDIM"));
    }

    // Two stations give two clients one new document at the same moment:
    // each station's look when the field is left finds no one with it, and
    // the second to save is refused, told why, with the stored document
    // back in the field.
    void aDocumentAnotherStationIsGivingAwayIsRefusedAtTheSave()
    {
        Desk s;
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        const int pedro = s.addClient(QStringLiteral("PEDRO"), kOtherCpf);
        const QString fresh = QStringLiteral("12345678909");
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        SearchByKeys(&w, kCpf);
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        KeyToWindow(&w, Qt::Key_Delete);
        TypeToWindow(&w, fresh);
        // Leaving the field with a new document that no committed client holds shows no message.
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList{});

        // A write on the test's attachment gives PEDRO the same document and is left open. The
        // window's own look cannot find it, so the refusal at the save must come from the
        // database.
        fb::Transaction otherStation(s.db.attachment(), fb::TxMode::Write);
        fb::Query(otherStation, "update CLIENTE set CPF_CNPJ = :d where CD_CLIENTE = :c")
            .bind("d", fresh)
            .bind("c", pedro)
            .execute();
        Click(Button(&w, "bt_salvar"));
        // The refusal shows DocumentInUse::StoredMeanwhile's text as a warning, and the field gets
        // kCpf back with the keyboard in it. Committing the other write afterwards keeps PEDRO's
        // change and leaves the client's document as it was.
        QCOMPARE(s.messages.texts(), QStringList{DocumentInUse::StoredMeanwhile().message()});
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Warning);
        QCOMPARE(Edit(&w, "Edit_cpf")->text(), kCpf);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpf"));
        otherStation.commit();
        QCOMPARE(s.column(client, "CPF_CNPJ").toString(), kCpf);
        QCOMPARE(s.column(pedro, "CPF_CNPJ").toString(), fresh);
    }

    // Each kind's panel as the operator meets it: what it shows of the
    // stored client (a state stored before the list was enforced among
    // them), the order Enter walks it in to "&SALVAR", and what the save
    // keeps of the columns it does not alter.
    void eachKindsPanelShowsWalksAndKeeps_data()
    {
        // "walk" lists, in order, where each Enter after the phone must put the keyboard, ending
        // on the save button.
        QTest::addColumn<bool>("person");
        QTest::addColumn<QStringList>("walk");
        QTest::newRow("person") << true
                                << QStringList{"Edit_endereco_pf", "Edit_bairro_pf", "Edit_cidade_pf",
                                               "cmb_uf_pf", "Edit_fone1_pf", "Edit_ci_pf", "cmb_ufci_pf",
                                               "Edit_nascimento_pf_edit", "Edit_naturalidade_pf", "Edit_pai_pf",
                                               "Edit_mae_pf", "Edit_endtrabalho_pf", "Edit_fonetrabalho_pf",
                                               "bt_salvar"};
        QTest::newRow("company") << false
                                 << QStringList{"Edit_endereco_pj", "Edit_bairro_pj", "Edit_cidade_pj", "cmb_uf_pj",
                                                "Edit_fone1_pj", "Edit_inscestadual_pj", "Edit_autorizacao_pj",
                                                "Edit_obs_pj", "bt_salvar"};
    }
    void eachKindsPanelShowsWalksAndKeeps()
    {
        QFETCH(bool, person);
        QFETCH(QStringList, walk);
        Desk s;
        const QString document = person ? kCpf : kCnpj;
        // The company is added with kind 'J' and no registration date, then given its P_JURIDICA
        // row. Both kinds then get the same stored extras, including UF 'XX', which the window's
        // combo must still show as it is.
        const int client = person ? s.addPerson(QStringLiteral("JOAO"), kCpf)
                                  : s.addClient(QStringLiteral("POSTO"), kCnpj, QStringLiteral("L"), {}, QStringLiteral("J"));
        if (!person)
            s.scalar("insert into P_JURIDICA (CD_CLIENTE, INSC_ESTADUAL) values (:c, 'ISENTO')", {{"c", client}});
        s.scalar("update CLIENTE set UF = 'XX', CEP = '13000-000', FONE1 = '(19)3333-4444', FONE2 = '(19)3456-7890', "
                 "OBS = 'CLIENTE ANTIGO' where CD_CLIENTE = :c",
                 {{"c", client}});
        const QString suffix = person ? QStringLiteral("_pf") : QStringLiteral("_pj");
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        SearchByKeys(&w, document);
        // The loaded panel shows the stored UF and both phones. For a company it also shows OBS
        // and the state registration.
        QCOMPARE(Find<QComboBox>(&w, "cmb_uf" + suffix)->currentText(), QStringLiteral("XX"));
        QCOMPARE(Edit(&w, "Edit_fone2")->text(), QStringLiteral("(19)3456-7890"));
        QCOMPARE(Find<QLineEdit>(&w, "Edit_fone1" + suffix)->text(), QStringLiteral("(19)3333-4444"));
        if (!person) {
            QCOMPARE(Edit(&w, "Edit_obs_pj")->text(), QStringLiteral("CLIENTE ANTIGO"));
            QCOMPARE(Edit(&w, "Edit_inscestadual_pj")->text(), QStringLiteral("ISENTO"));
        }
        KeyToWindow(&w, Qt::Key_Return);  // CPF/CNPJ
        KeyToWindow(&w, Qt::Key_Return);  // Fone
        // Each Enter must land on the next name in walk. At the BAIRRO field the text is replaced,
        // which is the one edit the save must store.
        for (const QString& name : walk) {
            KeyToWindow(&w, Qt::Key_Return);
            QCOMPARE(WindowFocus(&w)->objectName(), name);
            if (name.startsWith(QLatin1String("Edit_bairro")))
                ReplaceByKeys(&w, QStringLiteral("centro"));
        }
        KeyToWindow(&w, Qt::Key_Return);  // "&SALVAR" pressed
        // No message, and the window is cleared. Every column the walk passed without editing is
        // stored as it was; values are trimmed before the compare.
        QCOMPARE(s.messages.texts().join('|'), QString());
        QCOMPARE(w.clientCode(), 0);
        QCOMPARE(s.column(client, "BAIRRO").toString(), QStringLiteral("CENTRO"));
        for (const auto& [column, value] : QList<std::pair<const char*, QString>>{
                 {"UF", "XX"},
                 {"CEP", "13000-000"},
                 {"FONE1", "(19)3333-4444"},
                 {"FONE2", "(19)3456-7890"},
                 {"OBS", "CLIENTE ANTIGO"},
                 {"SITUACAO_CLIENTE", "L"},
                 {"TIPO_CLIENTE", person ? "F" : "J"}})
            QCOMPARE(s.column(client, column).toString().trimmed(), value);
        if (!person)
            QCOMPARE(s.scalar("select INSC_ESTADUAL from P_JURIDICA").toString().trimmed(), QStringLiteral("ISENTO"));
    }

    void youngBirthDateIsWarnedAboutButSaved()
    {
        Desk s;
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        SearchByKeys(&w, kCpf);
        // 5474 days before 10 Dec 2026 is 15 Dec 2011, five days short of fifteen years. Typed
        // into the date edit and left with Enter, it gives one message and one beep, keeps the
        // date, and leaves the keyboard inside the date edit.
        auto* birth = Find<DateEdit>(&w, "Edit_nascimento_pf");
        const QDate young = ClientTestStation::kToday.addDays(-5474);
        TypeText(birth, young.toString(QStringLiteral("dd/MM/yyyy")));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("Verifique a Data de Nascimento !")});
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(birth->date(), young);
        QVERIFY(birth->isAncestorOf(WindowFocus(&w)));
        // The save keeps the warned date and shows no further message.
        Click(Button(&w, "bt_salvar"));
        QCOMPARE(s.messages.texts().size(), 1);
        QCOMPARE(s.scalar("select D_NASCIMENTO from P_FISICA where CD_CLIENTE = :c", {{"c", client}}).toDate(),
                 young);
    }

    // The client picked from the list by the start of the name: one Enter
    // picks her and goes on, as from any field, with no message; the next
    // Enter does what the window does with a client.
    void aClientPickedByEnter_data()
    {
        // "window" picks the window by index: 0 is alteration, 1 deletion and 2 blocking. "after"
        // is where the pick leaves the keyboard, and "next" is where the following Enter leaves
        // it.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("next");
        QTest::newRow("alteration") << 0 << "bt_buscar" << "Edit_nome";
        QTest::newRow("deletion") << 1 << "bt_buscar" << "bt_excluir";
        QTest::newRow("blocking") << 2 << "bt_bloquear" << "cmb_buscar";
    }
    void aClientPickedByEnter()
    {
        QFETCH(int, window);
        QFETCH(QString, after);
        QFETCH(QString, next);
        Desk s;
        s.messages.showRealBoxes();
        s.addPerson(QStringLiteral("PEDRO"), kOtherCpf);
        // Of the two clients, only JOAO's name starts with "jo". So Down followed by Enter in the
        // list picks him even though PEDRO was added first.
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        std::unique_ptr<QWidget> w;
        if (window == 0)
            w = std::make_unique<TFrmCliAlt>();
        else if (window == 1)
            w = std::make_unique<TFrmCliExc>();
        else
            w = std::make_unique<TFrmCliBloq>();
        QVERIFY(ShowActive(w.get()));
        QCOMPARE(WindowFocus(w.get()), Named(w.get(), "cmb_buscar"));
        TypeToWindow(w.get(), QStringLiteral("jo"));
        // The list may open after the typing returns, so this check is retried until the list is
        // visible.
        QTRY_VERIFY(Find<ClientLookupEdit>(w.get(), "cmb_buscar")->choicesView()->isVisible());
        KeyToWindow(w.get(), Qt::Key_Down);
        KeyToWindow(w.get(), Qt::Key_Return);
        // The pick fills the search field with the masked CPF and moves the keyboard to "after",
        // with no message.
        QCOMPARE(Edit(w.get(), "cmb_buscar")->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(WindowFocus(w.get())->objectName(), after);
        QCOMPARE(s.messages.texts(), QStringList());
        // The next Enter acts. The alteration window loads the client, the deletion window offers
        // its button, and the blocking window blocks the client at once and puts the keyboard back
        // on the search.
        KeyToWindow(w.get(), Qt::Key_Return);
        QCOMPARE(WindowFocus(w.get())->objectName(), next);
        QCOMPARE(s.messages.texts(), QStringList());
        if (window == 0)
            QCOMPARE(static_cast<TFrmCliAlt*>(w.get())->clientCode(), client);
        if (window == 2)
            QCOMPARE(s.column(client, "SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
    }

    void searchMessagesAndReferences()
    {
        Desk s;
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        TFrmCliAlt w;
        QVERIFY(ShowActive(&w));
        // Searching with an empty field, and then with an unknown CPF, each shows a message and
        // loads no client. The masked CPF then finds the client, mask and all.
        Click(Button(&w, "bt_buscar"));
        QCOMPARE(s.messages.lastText(), QStringLiteral("Digete Algum Valor!"));
        SearchByKeys(&w, kOtherCpf);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Cliente Não Cadastrado!"));
        QCOMPARE(WindowFocus(&w), Named(&w, "cmb_buscar"));
        QCOMPARE(w.clientCode(), 0);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        SearchByKeys(&w, QStringLiteral("529.982.247-25"));
        QCOMPARE(w.clientCode(), client);

        // The handler runs on the next modal dialog the window opens: it checks the dialog's type
        // and title, adds one reference and closes it. PendingModalActions being 0 proves the
        // dialog opened and the handler ran.
        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmClicadRef_Alt*>(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("CADASTRO DE REFERENCIAS DE CLIENTES"));
            TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), QStringLiteral("mercado bom"));
            TypeText(Find<QLineEdit>(dialog, "Edit_contato_ref"), QStringLiteral("rui"));
            Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
            Click(Find<QPushButton>(dialog, "bt_fechar_ref"));
        });
        Click(Button(&w, "bt_referencia"));
        QCOMPARE(PendingModalActions(), 0);
        // The reference name is stored upper-cased.
        QCOMPARE(s.scalar("select NOME from REFERENCIA where CD_CLIENTE = :c", {{"c", client}}).toString(),
                 QStringLiteral("MERCADO BOM"));

        // Cancel clears the loaded client and the search field, and turns the document field off.
        Click(Button(&w, "bt_cancelar"));
        QCOMPARE(w.clientCode(), 0);
        QVERIFY(Edit(&w, "cmb_buscar")->text().isEmpty());
        QVERIFY(!Named(&w, "Edit_cpf")->isEnabled());
    }

    // Refused while a returned cheque names the client; once it is gone,
    // the client goes with its details and references.
    void deletionRefusedWhilePendingThenAllowed()
    {
        Desk s;
        s.messages.showRealBoxes();
        const int client = s.addPerson(QStringLiteral("JOAO"), kCpf);
        // A reference and a cheque both name the client; only the cheque stands in the way of
        // deletion.
        s.scalar("insert into REFERENCIA (CD_REFERENCIA, CD_CLIENTE, NOME) values (1, :c, 'PADARIA')", {{"c", client}});
        s.addCheque({.drawer = client, .number = 77, .situation = 4});
        TFrmCliExc w;
        QVERIFY(ShowActive(&w));
        // Searching with the field empty gives an information box, and the delete button stays
        // off.
        Click(Button(&w, "bt_buscar"));
        QCOMPARE(s.messages.lastText(), QStringLiteral("Digite o CPF/CPNJ!"));
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Information);
        QVERIFY(!Named(&w, "bt_excluir")->isEnabled());

        Edit(&w, "cmb_buscar")->setFocus();
        SearchByKeys(&w, kCpf);
        // The grid lists the one found client with its masked CPF, and the keyboard goes to the
        // delete button.
        auto* grid = Find<Grid>(&w, "grid_cliente");
        QCOMPARE(grid->rows()->rowCount(), 1);
        QCOMPARE(grid->rows()->data(grid->rows()->index(0, 0)).toString(), QStringLiteral("529.982.247-25"));
        QCOMPARE(WindowFocus(&w), Named(&w, "bt_excluir"));
        // Enter on the button shows the pending-cheques error. The window goes back to the search,
        // and the client is kept.
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), kClientHasPendingCheques);
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Error);
        QVERIFY(!Named(&w, "bt_excluir")->isEnabled());
        QVERIFY(Edit(&w, "cmb_buscar")->text().isEmpty());
        QCOMPARE(WindowFocus(&w), Named(&w, "cmb_buscar"));
        QCOMPARE(s.count("CLIENTE"), 1);

        // With the cheques gone, the search finds the client again. The confirmation is declined,
        // and the client stays.
        s.scalar("delete from CHEQUE");
        SearchByKeys(&w, kCpf);
        s.messages.answerNext(MessageAnswer::No);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Deseja Realmente Deletar Este Cliente? "));
        QCOMPARE(s.count("CLIENTE"), 1);

        // After the declined question, the search field is focused and selected again, so the
        // typed document replaces whatever it still holds. Confirmed this time, the client goes
        // with its P_FISICA and REFERENCIA rows, and the grid empties.
        Edit(&w, "cmb_buscar")->setFocus();
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        SearchByKeys(&w, kCpf);
        s.messages.answerNext(MessageAnswer::Yes);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(s.count("CLIENTE"), 0);
        QCOMPARE(s.count("P_FISICA"), 0);
        QCOMPARE(s.count("REFERENCIA"), 0);
        QCOMPARE(grid->rows()->rowCount(), 0);
        QCOMPARE(WindowFocus(&w), Named(&w, "cmb_buscar"));
    }

    // By hand the situation changes and the pending mark stays: a client
    // blocked by a returned cheque keeps "S" after its release.
    void managerBlocksAndReleases()
    {
        Desk s;
        s.messages.showRealBoxes();
        const int fresh = s.addClient(QStringLiteral("JOAO"), kCpf);
        // "returned" is blocked with PENDENCIA 'S'. "fresh" is left as addClient stores it.
        const int returned = s.addClient(QStringLiteral("PEDRO"), kOtherCpf, QStringLiteral("B"));
        s.scalar("update CLIENTE set PENDENCIA = 'S' where CD_CLIENTE = :c", {{"c", returned}});

        TFrmCliBloq block;
        QVERIFY(ShowActive(&block));
        QCOMPARE(block.windowTitle(), QStringLiteral("Bloqueia Cliente"));
        QVERIFY(!Named(&block, "bt_bloquear")->isEnabled());
        // Enter with the field empty, and then with an unknown CPF, each gives a message. The
        // found client fills the name and situation fields and gives the keyboard to the block
        // button.
        KeyToWindow(&block, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Valor Invalido!"));
        TypeToWindow(&block, QStringLiteral("12345678909"));
        KeyToWindow(&block, Qt::Key_Return);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Cliente Não Cadastrado!"));
        KeyToWindow(&block, Qt::Key_A, Qt::ControlModifier);
        TypeToWindow(&block, kCpf);
        KeyToWindow(&block, Qt::Key_Return);
        QCOMPARE(Edit(&block, "Edit_nome")->text(), QStringLiteral("JOAO"));
        QCOMPARE(Edit(&block, "Edit_situacao")->text(), QStringLiteral("L"));
        QCOMPARE(WindowFocus(&block), Named(&block, "bt_bloquear"));
        // Enter presses the block button: the situation becomes 'B', PENDENCIA stays 'N', the
        // field shows 'B' and the button turns off.
        KeyToWindow(&block, Qt::Key_Return);
        QCOMPARE(s.column(fresh, "SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        QCOMPARE(s.column(fresh, "PENDENCIA").toString(), QStringLiteral("N"));
        QCOMPARE(Edit(&block, "Edit_situacao")->text(), QStringLiteral("B"));
        QVERIFY(!Named(&block, "bt_bloquear")->isEnabled());
        block.close();

        TFrmCliDbloq release;
        QVERIFY(ShowActive(&release));
        QCOMPARE(release.windowTitle(), QStringLiteral("Desbloqueio de Clientes"));
        // Each client is released by typing its stored document and pressing Enter twice: once to
        // find it, once to release it.
        for (int client : {returned, fresh}) {
            const QString document = s.column(client, "CPF_CNPJ").toString();
            KeyToWindow(&release, Qt::Key_A, Qt::ControlModifier);
            TypeToWindow(&release, document);
            KeyToWindow(&release, Qt::Key_Return);
            QCOMPARE(Edit(&release, "Edit_situacao")->text(), QStringLiteral("B"));
            KeyToWindow(&release, Qt::Key_Return);
            QCOMPARE(s.column(client, "SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
            QCOMPARE(Edit(&release, "Edit_situacao")->text(), QStringLiteral("L"));
        }
        // Release changes only the situation: "returned" keeps 'S' and "fresh" keeps 'N'.
        QCOMPARE(s.column(returned, "PENDENCIA").toString(), QStringLiteral("S"));
        QCOMPARE(s.column(fresh, "PENDENCIA").toString(), QStringLiteral("N"));
    }
};

KESTRO_TEST(TestClientMaintenanceWindows)
#include "TestClientMaintenanceWindows.moc"
