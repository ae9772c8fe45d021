/*
 * Drives the quick client registration dialog TFrmcadcli1 against a fake entry host and a
 * ClientTestStation database. Each test builds a QuickRegistration, which fills the host with the
 * person kind, document and role, then creates, shows and activates the dialog. The tests then
 * type and click through either the short form or the detail panel opened by bt_maiscampos_cli.
 * They check the host's recorded calls, the dialog's result and visibility, the messages raised,
 * and the rows counted in CLIENTE, P_FISICA, P_JURIDICA and REFERENCIA. The modal reference dialog
 * is answered by an action queued with OnNextModal before the click that opens it.
 */
#include "ClientTestStation.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "clients/ClientRegistrationHost.h"
#include "clients/TFrmCliCadRef_ChqInc.h"
#include "clients/TFrmcadcli1.h"
#include "ui/DateEdit.h"
#include "ui/FieldLimit.h"
#include "ui/MaskedLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace kestro;
using namespace kestro::test;

namespace {

// The cheque entry as the quick registration sees it: what it hands over,
// the calls it gets back in order, and the cheque's clients as the entry
// sets them by the role whose document opened the registration.
class FakeHost : public ClientRegistrationHost {
public:
    // Person kind code for the dialog. QuickRegistrationKind passes it through PersonKindFromCode
    // and takes value() of the result, so every test sets "F" or "J".
    QString kind;
    QString document;
    // Role the document was typed for. "E" makes ClientRegistered set drawer as well as bearer;
    // any other value, such as "P", sets only bearer.
    QString role = QStringLiteral("E");
    // Host callbacks as text, in the order they arrive; the tests compare the whole list, so an
    // extra or reordered call fails them.
    QStringList calls;
    // Client codes handed back for each role; 0 means the dialog never registered one for that
    // role.
    int drawer = 0;
    int bearer = 0;

    PersonKind QuickRegistrationKind() const override { return PersonKindFromCode(kind).value(); }
    QString CurrentDocument() const override { return document; }
    // Logs the code, then mirrors the entry: bearer always takes the new client, drawer only when
    // role is "E". For example, role "P" with code 12 leaves drawer at 0 and bearer at 12.
    void ClientRegistered(int clientCode) override
    {
        calls << QStringLiteral("ClientRegistered %1").arg(clientCode);
        if (role == QLatin1String("E"))
            drawer = clientCode;
        bearer = clientCode;
    }
    void RegistrationAbandoned() override { calls << QStringLiteral("RegistrationAbandoned"); }
    void BringHostToFront() override { calls << QStringLiteral("BringHostToFront"); }
};

// Per-test fixture: station database, fake host and the dialog under test. dialog is declared
// after host, so it is destroyed first and never outlives the host it was given.
struct QuickRegistration : ClientTestStation {
    FakeHost host;
    std::unique_ptr<TFrmcadcli1> dialog;

    // Fills the host before the dialog is built, so kind, document and role are in place when the
    // dialog asks for them. Then it shows the dialog and makes it the active window, so keys and
    // focus checks reach it.
    QuickRegistration(const QString& kind, const QString& document, const QString& role = QStringLiteral("E"))
    {
        host.kind = kind;
        host.document = document;
        host.role = role;
        dialog = std::make_unique<TFrmcadcli1>(host);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }
    // Waits for the dialog to become active and says whether it did; every test verifies this
    // before typing.
    bool active() { return QTest::qWaitForWindowActive(dialog.get()); }

    template <class T> T* find(const QString& name) { return Find<T>(dialog.get(), name); }
    QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
    QPushButton* button(const QString& name) { return find<QPushButton>(name); }
    // Suffix of the detail panel's widget names: "pf" for kind F, "pj" for anything else. Its
    // upper-case form names the page widget, as in pg_PF.
    QString page() const { return host.kind == "F" ? "pf" : "pj"; }
};

// Whether the field shows its whole text: with the cursor at the end the text
// has not been scrolled to the left (painting the field is what scrolls it).
bool ShowsWholeText(QLineEdit* edit)
{
    // Compares the cursor's x at the start and at the end of the text, grabbing in between so the
    // field paints and scrolls. If the distance covers the text's full advance, nothing was
    // scrolled out. A 300-pixel text in a 200-pixel field ends scrolled, so the distance falls
    // short of 300.
    edit->home(false);
    edit->grab();
    const int atHome = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->end(false);
    edit->grab();
    const int atEnd = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return atEnd - atHome >= edit->fontMetrics().horizontalAdvance(edit->displayText());
}

}  // namespace

class TestTFrmcadcli1 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheEntrysKindAndDocument_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("document");
        QTest::newRow("CPF") << "F"
                             << "52998224725";
        QTest::newRow("CNPJ") << "J"
                              << "11222333000181";
    }
    // The kind radio buttons and the document field arrive disabled and prefilled, and focus
    // starts on the name. Enter from the name skips the disabled document to the telephone, with
    // no message and no row written.
    void opensOnTheEntrysKindAndDocument()
    {
        QFETCH(QString, kind);
        QFETCH(QString, document);
        QuickRegistration q(kind, document);
        QVERIFY(q.active());
        QCOMPARE(q.dialog->windowTitle(), QStringLiteral("Cadastro de Cliente"));
        auto* fisica = q.find<QRadioButton>("rb_fisica_cli");
        auto* juridica = q.find<QRadioButton>("rb_juridica_cli");
        QVERIFY(!fisica->isEnabled() && !juridica->isEnabled());
        QCOMPARE(fisica->isChecked(), kind == "F");
        QCOMPARE(juridica->isChecked(), kind == "J");
        QVERIFY(!q.edit("Edit_cpf_cli")->isEnabled());
        QCOMPARE(q.edit("Edit_cpf_cli")->text(), document);
        QCOMPARE(q.dialog->focusWidget(), q.edit("Edit_nome_cli"));
        // Enter passes the disabled document by.
        TypeText(q.edit("Edit_nome_cli"), "fulano");
        PressEnter(q.edit("Edit_nome_cli"));
        QCOMPARE(q.dialog->focusWidget(), q.edit("Edit_fone_cli"));
        QCOMPARE(q.messages.texts(), QStringList());
        QCOMPARE(q.count("CLIENTE"), 0);
        // The company panel offers no empty situation.
        QCOMPARE(q.find<QComboBox>("cmb_situacao_pj")->count(), 2);
        // The person panel's situation list has one entry more than the company's.
        QCOMPARE(q.find<QComboBox>("cmb_situacao_pf")->count(), 3);
    }

    // Whichever role the document was typed for, the entry gets the key the
    // database gave the new client, after it was brought to the front.
    void handsTheNewClientBack_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("details");
        QTest::newRow("drawer, short form") << "E"
                                            << "F"
                                            << "52998224725" << false;
        QTest::newRow("bearer, short form") << "P"
                                            << "J"
                                            << "11222333000181" << false;
        QTest::newRow("drawer, details") << "E"
                                         << "J"
                                         << "11222333000181" << true;
        QTest::newRow("bearer, details") << "P"
                                         << "F"
                                         << "52998224725" << true;
    }
    // The short form saves with bt_salvar_cli. The details path adds an address, a kind-specific
    // document and one reference, then saves from the panel.
    void handsTheNewClientBack()
    {
        QFETCH(QString, role);
        QFETCH(QString, kind);
        QFETCH(QString, document);
        QFETCH(bool, details);
        QuickRegistration q(kind, document, role);
        QVERIFY(q.active());
        TypeText(q.edit("Edit_nome_cli"), "cliente novo");
        TypeText(q.edit("Edit_fone_cli"), "1133334444");
        if (details) {
            Click(q.button("bt_maiscampos_cli"));
            // Mais Campos shows the page for the kind and puts focus on its address field, without
            // calling the host yet.
            QVERIFY(q.find<QWidget>("pg_" + q.page().toUpper())->isVisible());
            QCOMPARE(q.dialog->focusWidget(), q.edit("Edit_endereco_" + q.page()));
            QVERIFY(q.host.calls.isEmpty());
            // Another station registers meanwhile: the newest key is not ours.
            q.addClient("DE OUTRA ESTACAO", "11144477735");
            TypeText(q.edit("Edit_bairro_" + q.page()), "centro");
            if (kind == "F")
                TypeText(q.edit("Edit_ci_pf"), "7654321");
            else
                TypeText(q.edit("Edit_inscestadual_pj"), "ISENTO");
            // Queued before the click on bt_referencia that opens the reference dialog. It saves
            // one reference and closes the dialog. The scope guard closes the dialog even when a
            // check inside fails, so the test cannot stay blocked in the modal loop.
            OnNextModal([](QWidget* dialog) {
                const auto closeAtLast = qScopeGuard([dialog] { dialog->close(); });
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                QVERIFY(qobject_cast<TFrmCliCadRef_ChqInc*>(dialog));
                TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), "mercado");
                TypeText(Find<QLineEdit>(dialog, "Edit_contato_ref"), "dono");
                Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
                Click(Find<QPushButton>(dialog, "bt_fechar_ref"));
            });
            Click(q.button("bt_referencia_" + q.page()));
            // Zero pending actions shows the queued action really ran on the reference dialog.
            QCOMPARE(PendingModalActions(), 0);
            QVERIFY(q.active());
            Click(q.button("bt_salvar_" + q.page()));
        } else {
            Click(q.button("bt_salvar_cli"));
        }

        QCOMPARE(q.messages.texts(), QStringList());
        // The new client's key is looked up by its document, not taken as the highest key. In the
        // details case another station's client was added after ours, which the next check
        // confirms.
        const int code = q.client(document, "CD_CLIENTE").toInt();
        if (details)
            QVERIFY(code != q.db.exec("select max(CD_CLIENTE) from CLIENTE").toInt());
        // The host is brought to the front before it receives the key, and it gets no other call.
        QCOMPARE(q.host.calls, (QStringList{"BringHostToFront", QStringLiteral("ClientRegistered %1").arg(code)}));
        QCOMPARE(q.dialog->result(), int(QDialog::Accepted));
        QVERIFY(!q.dialog->isVisible());
        QCOMPARE(q.client(document, "NOME").toString(), QStringLiteral("CLIENTE NOVO"));
        QCOMPARE(q.client(document, "TIPO_CLIENTE").toString(), kind);
        // The ten typed digits are stored with the telephone mask, and the name is stored in upper
        // case.
        QCOMPARE(q.client(document, "FONE1").toString(), QStringLiteral("(11)3333-4444"));
        QCOMPARE(q.client(document, "D_CADASTRAMENTO").toDate(), ClientTestStation::kToday);
        // In the details case the other station's client is the second CLIENTE row, and the panel
        // adds one row to P_FISICA or P_JURIDICA.
        QCOMPARE(q.count("CLIENTE"), details ? 2 : 1);
        QCOMPARE(q.count("P_FISICA") + q.count("P_JURIDICA"), details ? 1 : 0);
        QCOMPARE(q.count("REFERENCIA"), details ? 1 : 0);
        if (details)
            QCOMPARE(q.client(document, "BAIRRO").toString(), QStringLiteral("CENTRO"));
        // The drawer gets the client only for role "E"; the bearer gets it in every row.
        QCOMPARE(q.host.drawer, role == "E" ? code : 0);
        QCOMPARE(q.host.bearer, code);
    }

    // The panels of the details lay their fields out so that each shows its
    // longest value whole, and the window still fits a 1366 x 768 screen.
    void detailsShowEveryValueWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PF") << "F";
        QTest::newRow("PJ") << "J";
    }
    // Fills every visible field of the kind's panel with its longest value, then checks that the
    // window fits the screen and that no field scrolls its text.
    void detailsShowEveryValueWhole()
    {
        QFETCH(QString, kind);
        QuickRegistration q(kind, kind == "F" ? "52998224725" : "11222333000181");
        QVERIFY(q.active());
        TypeText(q.edit("Edit_nome_cli"), "cliente");
        Click(q.button("bt_maiscampos_cli"));
        QWidget* panel = q.find<QWidget>("pg_" + q.page().toUpper());
        // Sample sentence; repeated twice and cut to each field's column limit, it gives a plain
        // text field its longest allowed value.
        const QString words = QStringLiteral("RUA MARECHAL DEODORO DA FONSECA, 1234 - FUNDOS ");
        QList<QLineEdit*> fields;
        // Chooses the value by widget. The line edit inside a combo box gets a state code, a
        // DateEdit's inner edit gets a date, the postal code gets its masked form, a masked
        // telephone gets its longest form, and any other field gets the sentence cut to its limit.
        for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
            if (!edit->isVisible())
                continue;
            fields << edit;
            if (qobject_cast<QComboBox*>(edit->parentWidget()))
                ReplaceText(edit, "SP");
            else if (qobject_cast<DateEdit*>(edit->parentWidget()))
                ReplaceText(edit, "01/02/1980");
            else if (edit->objectName().startsWith(QLatin1String("Edit_cep")))
                ReplaceText(edit, QStringLiteral("14025-700"));
            else if (qobject_cast<MaskedLineEdit*>(edit))  // a telephone: its longest form
                ReplaceText(edit, QStringLiteral("(19)99876-5432"));
            else
                ReplaceText(edit, words.repeated(2).left(ColumnLimit(edit)));
        }
        // Floor on the number of fields, so a panel whose edits were not found cannot pass on an
        // empty list.
        QVERIFY(fields.size() >= (kind == "F" ? 14 : 9));
        // Messages raised while the fields were filled are not part of this check.
        q.messages.clear();
        // Frame size includes the title bar and borders, so this is the space the window takes on
        // screen.
        const QSize window = q.dialog->frameGeometry().size();
        QVERIFY2(window.width() <= 1366 && window.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
        for (QLineEdit* edit : fields)
            QVERIFY2(ShowsWholeText(edit), qPrintable(edit->objectName() + ": " + edit->displayText()));
    }

    // With only the document given, both save and Mais Campos raise the fill-in message. The
    // dialog stays open, the host hears nothing, and no client is written.
    void wantsTheName()
    {
        QuickRegistration q("F", "52998224725");
        QVERIFY(q.active());
        Click(q.button("bt_salvar_cli"));
        QCOMPARE(q.messages.texts(), QStringList{"Preencha os Campos! (Nome,CPF/CNPJ,Pessoa Física ou Jurídica)"});
        Click(q.button("bt_maiscampos_cli"));
        QCOMPARE(q.messages.texts().size(), 2);
        QVERIFY(q.dialog->isVisible());
        QVERIFY(q.host.calls.isEmpty());
        QCOMPARE(q.count("CLIENTE"), 0);
    }

    // Every way out but a save empties the entry's document field and leaves
    // no client, stored or pending, and no reference.
    void everyOtherWayOutLeavesNothing_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("way");
        for (bool details : {false, true}) {
            for (const char* way : {"Cancelar", "Escape", "title bar"}) {
                QTest::addRow("%s%s", details ? "after Mais Campos, " : "", way) << details << QString(way);
            }
        }
    }
    // In the details rows a reference is saved first, which already writes a client row. The way
    // out must then remove both the client and the reference.
    void everyOtherWayOutLeavesNothing()
    {
        QFETCH(bool, details);
        QFETCH(QString, way);
        QuickRegistration q("F", "52998224725");
        QVERIFY(q.active());
        TypeText(q.edit("Edit_nome_cli"), "desistente");
        QString cancel = "bt_cancelar_cli";
        if (details) {
            Click(q.button("bt_maiscampos_cli"));
            TypeText(q.edit("Edit_naturalidade_pf"), "recife");
            OnNextModal([](QWidget* dialog) {
                const auto closeAtLast = qScopeGuard([dialog] { dialog->close(); });
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                TypeText(Find<QLineEdit>(dialog, "Edit_referencia_ref"), "ref");
                TypeText(Find<QLineEdit>(dialog, "Edit_contato_ref"), "contato");
                Click(Find<QPushButton>(dialog, "bt_salvar_ref"));
                Click(Find<QPushButton>(dialog, "bt_fechar_ref"));
            });
            Click(q.button("bt_referencia_pf"));
            QVERIFY(q.active());
            // Saving a reference stores its client before the registration is finished.
            QCOMPARE(q.count("CLIENTE"), 1);
            QCOMPARE(q.count("REFERENCIA"), 1);
            cancel = "bt_cancelar_pf";
        }

        // "Escape" is pressed in the name field; "title bar" closes the dialog as the window
        // manager's close would.
        if (way == "Cancelar")
            Click(q.button(cancel));
        else if (way == "Escape")
            PressKey(q.edit("Edit_nome_cli"), Qt::Key_Escape);
        else
            q.dialog->close();

        // Every way out reports the same two calls, in this order.
        QCOMPARE(q.host.calls, (QStringList{"BringHostToFront", "RegistrationAbandoned"}));
        QVERIFY(!q.dialog->isVisible());
        QCOMPARE(q.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(q.count("CLIENTE"), 0);
        QCOMPARE(q.count("REFERENCIA"), 0);
        QCOMPARE(q.count("P_FISICA"), 0);
        QCOMPARE(q.messages.texts(), QStringList());
    }

    void checksItsPanelsWithItsOwnWords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");
        // Bad dates come from the station's fixed day: one day ahead for a registration date, ten
        // years back for a birth date.
        const QDate today = ClientTestStation::kToday;
        const QString future = today.addDays(1).toString("dd/MM/yyyy");
        QTest::newRow("registration PF") << "F"
                                         << "Edit_cadastro_pf" << future
                                         << "Data de Cadastramento Não Pode Ser Maior que o Dia Atual!" << 0;
        QTest::newRow("registration PJ") << "J"
                                         << "Edit_cadastro_pj" << future
                                         << "Data de Cadastramento Não Pode Ser Maior que o Dia Atual!" << 0;
        QTest::newRow("birth") << "F"
                               << "Edit_nascimento_pf" << today.addYears(-10).toString("dd/MM/yyyy")
                               << "Verifique a Data de Nascimento !" << 1;
        QTest::newRow("state PJ") << "J"
                                  << "cmb_uf_pj"
                                  << "QQ"
                                  << "UF Inválido!" << 0;
    }
    // A bad value entered on a detail panel raises that panel's own message and keeps focus on the
    // field. Saving then is refused, and the host hears nothing.
    void checksItsPanelsWithItsOwnWords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        QuickRegistration q(kind, kind == "F" ? "52998224725" : "11222333000181");
        QVERIFY(q.active());
        TypeText(q.edit("Edit_nome_cli"), "cliente");
        Click(q.button("bt_maiscampos_cli"));
        QWidget* w = q.find<QWidget>(field);
        // A DateEdit has its text replaced whole; any other widget, such as the state combo box,
        // gets the keys typed.
        if (auto* date = qobject_cast<DateEdit*>(w))
            ReplaceText(date, typed);
        else
            TypeText(w, typed);
        PressEnter(w);
        QCOMPARE(q.messages.texts(), QStringList{message});
        // Only the birth-date row expects a beep with its message.
        QCOMPARE(q.messages.beeps(), beeps);
        // Focus may rest on a child of the field, as with the combo box whose inner line edit
        // holds it.
        QVERIFY(w == q.dialog->focusWidget() || w->isAncestorOf(q.dialog->focusWidget()));
        // Saving with the bad value still in place keeps the dialog open and tells the host
        // nothing.
        Click(q.button("bt_salvar_" + q.page()));
        QVERIFY(q.dialog->isVisible());
        QVERIFY(q.host.calls.isEmpty());
    }
};

KESTRO_TEST(TestTFrmcadcli1)
#include "TestTFrmcadcli1.moc"
