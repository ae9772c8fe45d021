/*
 * Drives one working day of the application end to end through its main window, with simulated
 * keys and clicks, and checks both the widgets and the database rows after each step. The
 * StationDay fixture holds the main window, the clock that at() moves, the recorded message boxes
 * and the database queries. OnNextModal queues a handler that runs when the next modal dialog
 * opens, so each handler must be queued before the key or command that opens its dialog. DAY_STEP
 * labels each stage and stops once an earlier stage failed, and cleanup() reports that label.
 * Later steps depend on the users, clients and cheques created earlier, so the steps cannot be
 * reordered or run alone.
 */
#include "ManualPictures.h"
#include "StationDay.h"

#include "lifecycle/CustodyDriver.h"
#include "reportwindows/PreviewDriver.h"
#include "support/LoginDialog.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

#include "app/HelpWindow.h"
#include "app/TFrmPrincipal.h"
#include "core/Clock.h"
#include "consult/TFrmChqLoc.h"
#include "consult/TFrmCliBus.h"
#include "custody/TFrmChqDep.h"
#include "intake/TFrmChqInc.h"
#include "lifecycle/TFrmChqneg.h"
#include "operations/ChequeFilter.h"
#include "registries/TFrmCadEmpresa.h"
#include "registries/TFrmUsrCad.h"
#include "reports/view/ReportPreview.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

// Names the step the day is in, for the failure message, once the steps
// before it went well; a step that failed (in a dialog, say) ends the day
// there.
#define DAY_STEP(name)                                                                                                 \
    if (QTest::currentTestFailed())                                                                                    \
        return;                                                                                                        \
    m_step = QStringLiteral(name)

namespace {

// Builds Money from a whole number of cents, so an expected value such as 80,50 is written
// Cents(8050) and compared exactly.
Money Cents(qint64 cents) { return Money::fromCents(cents); }

// Returns the text of the label with the given object name under root, for comparing whole
// displayed strings.
QString Text(QWidget* root, const char* name) { return Find<QLabel>(root, QString::fromLatin1(name))->text(); }

// Looks up any widget by object name, so focusIs can pass it to KeyTarget whatever its type.
QWidget* Control(QWidget* root, const char* name) { return Find<QWidget>(root, QString::fromLatin1(name)); }

// Collects the NUM_CHEQUE column of every row in the grid's model and sorts it ascending, so the
// comparisons ignore the grid's display order: rows showing 5005 then 2002 give {2002, 5005}. An
// empty grid gives an empty list.
QList<int> Numbers(Grid* grid)
{
    QList<int> numbers;
    for (int row = 0; row < grid->rows()->rowCount(); ++row)
        numbers << grid->rows()->value(row, QStringLiteral("NUM_CHEQUE")).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

// One day of a new station, from its first start to the daily maintenance
// of the days after, lived through the main window by its owner, its
// manager and its cashier.
class TestStationDay : public QObject {
    Q_OBJECT

    QString m_step;

private Q_SLOTS:
    // Qt Test calls this after the test function. On failure it prints the label of the last
    // DAY_STEP reached, which is the step that broke. Clearing the label keeps a stale step from
    // being reported for a later test function.
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning("The day broke in the step: %s", qPrintable(m_step));
        m_step.clear();
    }

    // The whole day is one test function because each step works on the database rows and open
    // windows that the steps before it left behind.
    void aStationsDay()
    {
        // Holds the prepared clients (ana, jose, transportes, maria), each with a typed form, a
        // document, a name and a code. The manager and cashier codes are stored on it as the users
        // get created.
        StationDay s;
        // Stays null until the first manager has logged in. From then on every keystroke aimed at
        // the main window goes through this pointer.
        QWidget* keys = nullptr;  // the main window, where a person's keys go
        // Compares the window's current focus with the KeyTarget of the named control, which is
        // the widget that keys sent to that control reach.
        const auto focusIs = [&](QWidget* window, const char* name) {
            return WindowFocus(window) == KeyTarget(Control(window, name));
        };

        DAY_STEP("07:30 the program starts on an empty station and the owner registers the first manager");
        // The callback gets the registration window shown on an empty station. The four values
        // fill the fields in focus order, each Return moving on: name, login, password, password
        // again. The same login and password are used to log in below.
        s.startProgram([&](QWidget* first) {
            QCOMPARE(first->windowTitle(), QStringLiteral("Cadastro do Primeiro Gerente"));
            QVERIFY(focusIs(first, "Edit_nome"));
            ManualPicture("primeiro-gerente", first);
            for (const char* typed : {"geraldo gomes", "ger", "g1", "g1"}) {
                TypeToWindow(first, QString::fromLatin1(typed));
                KeyToWindow(first, Qt::Key_Return);
            }
            QVERIFY(focusIs(first, "bt_cadastrar"));
            // Queued before the Return on the register button, so that it is in place when that
            // press brings up the login dialog.
            OnNextModal([](QWidget* login) {
                ManualPicture("login", login);
                LogInAtTheKeyboard(login, "ger", "g1");
            });
            KeyToWindow(first, Qt::Key_Return);
        });
        // QTRY_VERIFY keeps polling while events run until the login has taken effect. A pending
        // count of zero proves that each queued dialog handler actually ran.
        QTRY_VERIFY(s.main->session().isLoggedIn());
        QCOMPARE(PendingModalActions(), 0);
        // Brings the main window forward so that the keys sent from now on reach it rather than a
        // closed dialog.
        s.activate();
        keys = s.main.get();
        // The label prefixes the access level and shows the name as stored, in capitals, although
        // it was typed in lower case.
        QCOMPARE(Text(keys, "lb_nome"), QStringLiteral("Gerente:  GERALDO GOMES"));
        // On a fresh database the only USUARIO row is the manager just registered, so taking the
        // first row is enough.
        const QVariantMap manager = s.row("select * from USUARIO");
        QCOMPARE(manager.value("LOGIN").toString(), QStringLiteral("GER"));
        QCOMPARE(manager.value("NIVEL_ACESSO").toString(), QStringLiteral("GR"));
        // Kept so that later checks can tell who released a client and who is logged in after the
        // cashier leaves.
        s.manager = manager.value("CD_USUARIO").toInt();
        ManualPicture("principal", keys);
        QCOMPARE(s.messages.texts(), QStringList());

        DAY_STEP("07:40 the manager enters the company's data");
        // Moves the clock, so the save time shown by the company window reads 07:40.
        s.at(QDateTime(kDay, QTime(7, 40)));
        s.command("mi_cad_empresa");
        QVERIFY(s.child<TFrmCadEmpresa>());
        // After F4 the test expects the company form to be editable with focus on its name field.
        KeyToWindow(keys, Qt::Key_F4);
        QVERIFY(focusIs(keys, "Edit_nome_emp"));
        // The six values fill consecutive fields in focus order, from the trade name to the city.
        // The CNPJ is typed with its punctuation, and the last Return lands on the state combo.
        for (const char* typed : {"posto kestro", "11.444.777/0001-61", "av. presidente vargas, 2121", "loja 2",
                                  "jardim iraja", "ribeirao preto"}) {
            TypeToWindow(keys, QString::fromUtf8(typed));
            KeyToWindow(keys, Qt::Key_Return);
        }
        QVERIFY(focusIs(keys, "cmb_uf_emp"));
        QVERIFY(ChooseInList(Find<QComboBox>(keys, "cmb_uf_emp"), "SP"));
        KeyToWindow(keys, Qt::Key_Return);
        QVERIFY(focusIs(keys, "Edit_cep_emp"));
        TypeToWindow(keys, "14025-700");
        KeyToWindow(keys, Qt::Key_Return);
        QVERIFY(focusIs(keys, "Edit_telefone_emp"));
        ManualPicture("empresa", keys);
        TypeToWindow(keys, "1636204455");
        // F7 saves the form. The label then shows the saved company's name, upper-cased, with the
        // clock's time.
        KeyToWindow(keys, Qt::Key_F7);
        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(Text(keys, "lb_salvo_emp"), QStringLiteral("Empresa POSTO KESTRO salva às 07:40"));
        QVariantMap company = s.row("select * from EMPRESA");
        QCOMPARE(company.value("NOMEFANTASIA").toString(), QStringLiteral("POSTO KESTRO"));
        // Punctuation is stripped before comparing, so the check holds whether the column keeps
        // the CNPJ mask or only its digits. The CEP check below does the same with its dash.
        QCOMPARE(company.value("CNPJ").toString().remove(QRegularExpression("[./-]")), QStringLiteral("11444777000161"));
        QCOMPARE(company.value("ENDERECO").toString(), QStringLiteral("AV. PRESIDENTE VARGAS, 2121"));
        QCOMPARE(company.value("BAIRRO").toString(), QStringLiteral("JARDIM IRAJA"));
        QCOMPARE(company.value("UF").toString(), QStringLiteral("SP"));
        QCOMPARE(company.value("CEP").toString().remove(u'-'), QStringLiteral("14025700"));
        KeyToWindow(keys, Qt::Key_Escape);
        // Waits for the child window to close, because closing on Escape may finish only after the
        // event loop runs.
        QTRY_COMPARE(s.childCount(), 0);
        // Opened again, the company shows its CEP whole.
        s.command("mi_cad_empresa");
        // displayText includes the input mask, so reopening must show the CEP with its dash
        // wherever it was stored without one.
        QCOMPARE(Find<QLineEdit>(keys, "Edit_cep_emp")->displayText(), QStringLiteral("14025-700"));
        KeyToWindow(keys, Qt::Key_Escape);
        QTRY_COMPARE(s.childCount(), 0);

        DAY_STEP("07:50 the manager registers the cashier");
        s.command("mi_usr_cadastrar");
        QVERIFY(s.child<TFrmUsrCad>());
        QVERIFY(focusIs(keys, "Edit_nome_usr_cad"));
        // The three values go to the user's name, login and password. The last Return moves focus
        // to the access-level combo.
        for (const char* typed : {"carla dias", "cx1", "c1"}) {
            TypeToWindow(keys, QString::fromLatin1(typed));
            KeyToWindow(keys, Qt::Key_Return);
        }
        QVERIFY(focusIs(keys, "cmb_nivel_usr_cad"));
        QVERIFY(ChooseInList(Find<QComboBox>(keys, "cmb_nivel_usr_cad"), "CX"));
        KeyToWindow(keys, Qt::Key_Return);
        QVERIFY(focusIs(keys, "bt_salvar_usr_cad"));
        ManualPicture("usuario", keys);
        KeyToWindow(keys, Qt::Key_Return);
        // Saving a user shows exactly one message. Clearing the list lets every later check of
        // texts() start from empty.
        QCOMPARE(s.messages.texts(), QStringList{"Usuário Salvo com Sucesso!"});
        s.messages.clear();
        const QVariantMap cashier = s.row("select * from USUARIO where LOGIN = 'CX1'");
        QCOMPARE(cashier.value("NOME_USUARIO").toString(), QStringLiteral("CARLA DIAS"));
        QCOMPARE(cashier.value("NIVEL_ACESSO").toString(), QStringLiteral("CX"));
        s.cashier = cashier.value("CD_USUARIO").toInt();
        // closeChild closes the active child window, and the count of children must fall to zero
        // before the next command opens another one.
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        DAY_STEP("08:00 the manager logs out; the cashier logs in and opens her cash");
        s.at(QDateTime(kDay, QTime(8, 0)));
        // The cash-opening handler is queued from inside the login handler, so it is registered
        // only once the login dialog is up and fires on the dialog that the cashier's login brings
        // up.
        OnNextModal([](QWidget* login) {
            OnNextModal([](QWidget* cash) {
                QCOMPARE(cash->windowTitle(), QStringLiteral("Abertura de Caixa"));
                // The cash-opening dialog offers the current day as the cash date.
                QCOMPARE(Find<DateEdit>(cash, "Edit_data_caixa")->date(), kDay);
                ManualPicture("abertura-caixa", cash);
                Click(Find<QAbstractButton>(cash, "bt_abrir_caixa"));
            });
            LogInAtTheKeyboard(login, "cx1", "c1");
        });
        // The logout runs the whole chain of both dialogs before it returns, which is why the
        // pending count can be checked right after it.
        s.command("mi_logout");
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        QCOMPARE(s.main->session().userCode(), s.cashier);
        QCOMPARE(Text(keys, "lb_nome"), QStringLiteral("Caixa:  CARLA DIAS"));
        QCOMPARE(Text(keys, "LB_ABRECAIXA"), QStringLiteral("Abertura Caixa:  10/12/26"));
        // Reads the cash control row. After the opening it is marked not closed, belongs to the
        // cashier and is dated kDay, the date that every cheque taken today will carry as D_CAIXA.
        QVariantMap control = s.control();
        QCOMPARE(control.value("FECHOU_CAIXA").toString(), QStringLiteral("N"));
        QCOMPARE(control.value("CD_CAIXA").toInt(), s.cashier);
        QCOMPARE(control.value("D_CAIXA").toDate(), kDay);
        QCOMPARE(s.messages.texts(), QStringList());

        // At the counter: from the value on, every cheque goes the same way:
        // the value, the due date (today unless typed), the reader, the plate.
        const auto valueDueReaderPlate = [&](const QString& value, const QString& due, int bank, int number,
                                             const QString& plate) {
            QVERIFY(focusIs(keys, "Edit_valor_che_inc"));
            TypeToWindow(keys, value);
            KeyToWindow(keys, Qt::Key_Return);
            QVERIFY(focusIs(keys, "d_venc_che_inc"));
            // An empty due string keeps the offered date, which is today. Otherwise Ctrl+A selects
            // the offered date so the typed digits replace it.
            if (!due.isEmpty()) {
                KeyToWindow(keys, Qt::Key_A, Qt::ControlModifier);
                TypeToWindow(keys, due);
            }
            // Captures by value because the handler runs later, inside the modal dialog. The
            // manual's picture of the reader is taken only for cheque 1001.
            OnNextModal([=](QWidget* reader) {
                if (number == 1001)
                    ManualPicture("leitora", reader);
                TypeToWindow(reader, ReaderLineOf(bank, number));
            });
            KeyToWindow(keys, Qt::Key_Return);
            // The reader dialog must be closed and handled before focus moves on. Reactivating the
            // main window sends the plate to the form.
            QCOMPARE(PendingModalActions(), 0);
            s.activate();
            QVERIFY(focusIs(keys, "Edit_pla_che_inc"));
            TypeToWindow(keys, plate);
            KeyToWindow(keys, Qt::Key_Return);
            QVERIFY(focusIs(keys, "Edit_obs_che_inc"));
            KeyToWindow(keys, Qt::Key_Return);
            QVERIFY(focusIs(keys, "bt_OK_che_inc"));
            if (number == 1001)
                ManualPicture("balcao", keys);
            KeyToWindow(keys, Qt::Key_Return);
        };
        // Builds the status line expected after a save, using the clock's current time as hh:mm.
        // For example, saved(1001, name, "150,00") at 08:10 gives "Cheque 1001 de <name> — R$
        // 150,00 salvo às 08:10". It must be called while the clock still shows the save time.
        const auto saved = [&](int number, const QString& who, const QString& value) {
            return QStringLiteral("Cheque %1 de %2 — R$ %3 salvo às %4")
                .arg(number)
                .arg(who, value, Now().toString(QStringLiteral("hh:mm")));
        };

        DAY_STEP("08:10 counter: a regular customer's cheque");
        s.at(QDateTime(kDay, QTime(8, 10)));
        s.command("tb_incluir_cheque");
        QVERIFY(s.child<TFrmChqInc>());
        QTRY_VERIFY(s.mdiActive()->isMaximized());
        QVERIFY(focusIs(keys, "Edit_cpfemi_che_inc"));
        // Ana has no cheque in custody: nothing in the archive either.
        s.messages.answerNext(MessageAnswer::No);
        TypeToWindow(keys, s.ana.typed);
        KeyToWindow(keys, Qt::Key_Return);
        QCOMPARE(Text(keys, "lb_nome_emi_che_inc"), s.ana.name);
        // Value 150 with no due date, so the cheque falls due today and is stored with term AV in
        // the table below.
        valueDueReaderPlate("150", {}, 341, 1001, "abc1234");
        QCOMPARE(Text(keys, "lb_status_che_inc"), saved(1001, s.ana.name, "150,00"));
        QCOMPARE(s.messages.texts(),
                 QStringList{"Cliente Não Emitiu Cheques Atualmente.\r\r          Fazer Busca no Histórico?"});
        s.messages.clear();
        // After a save, focus returns to the drawer's document, ready for the next cheque.
        QVERIFY(focusIs(keys, "Edit_cpfemi_che_inc"));

        DAY_STEP("08:25 counter: a new client registered on the spot with CPF and address");
        s.at(QDateTime(kDay, QTime(8, 25)));
        // Answers "not registered, register now?" with Yes. That opens the registration dialog
        // handled by the queued modal.
        s.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([&](QWidget* registration) {
            QCOMPARE(registration->windowTitle(), QStringLiteral("Cadastro de Cliente"));
            QVERIFY(focusIs(registration, "Edit_nome_cli"));
            TypeToWindow(registration, "jose pereira");
            KeyToWindow(registration, Qt::Key_Return);
            QVERIFY(focusIs(registration, "Edit_fone_cli"));
            TypeToWindow(registration, "16991234567");
            // The extra-fields button reveals the address fields. The five values fill address,
            // district, city, state and CEP in focus order.
            Click(Find<QAbstractButton>(registration, "bt_maiscampos_cli"));
            QVERIFY(focusIs(registration, "Edit_endereco_pf"));
            for (const char* typed : {"rua das flores, 25", "centro", "ribeirao preto", "SP", "14025700"}) {
                TypeToWindow(registration, QString::fromLatin1(typed));
                KeyToWindow(registration, Qt::Key_Return);
            }
            ManualPicture("cadastro-cliente", registration);
            Click(Find<QAbstractButton>(registration, "bt_salvar_pf"));
        });
        TypeToWindow(keys, s.jose.typed);
        KeyToWindow(keys, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.messages.texts(), QStringList{"Cliente Não Cadastrado. Cadastrar Agora?"});
        s.messages.clear();
        s.activate();
        // Looks up the new client by document. The code found here is needed later to check the
        // cheque's drawer and bearer columns.
        const QVariantMap jose = s.client(s.jose.document);
        s.jose.code = jose.value("CD_CLIENTE").toInt();
        QVERIFY(s.jose.code > 0);
        QCOMPARE(jose.value("NOME").toString(), s.jose.name);
        QCOMPARE(jose.value("TIPO_CLIENTE").toString(), QStringLiteral("F"));
        QCOMPARE(jose.value("ENDERECO").toString(), QStringLiteral("RUA DAS FLORES, 25"));
        QCOMPARE(jose.value("BAIRRO").toString(), QStringLiteral("CENTRO"));
        QCOMPARE(jose.value("CIDADE").toString(), QStringLiteral("RIBEIRAO PRETO"));
        QCOMPARE(jose.value("UF").toString(), QStringLiteral("SP"));
        QCOMPARE(jose.value("CEP").toString().remove(u'-'), QStringLiteral("14025700"));
        QCOMPARE(jose.value("D_CADASTRAMENTO").toDate(), kDay);
        // Back at the cheque: the new client is drawer and bearer.
        QVERIFY(focusIs(keys, "Edit_cpfpor_che_inc"));
        QCOMPARE(Find<QLineEdit>(keys, "Edit_cpfpor_che_inc")->text(), s.jose.document);
        KeyToWindow(keys, Qt::Key_Return);
        valueDueReaderPlate("80,50", {}, 237, 2002, "BRA2E19");
        QCOMPARE(Text(keys, "lb_status_che_inc"), saved(2002, s.jose.name, "80,50"));
        QCOMPARE(s.messages.texts(), QStringList());

        DAY_STEP("09:05 counter: a company pays with a cheque of its CNPJ");
        s.at(QDateTime(kDay, QTime(9, 5)));
        // This client also has no cheque in custody, so the archive question comes again and is
        // declined.
        s.messages.answerNext(MessageAnswer::No);
        TypeToWindow(keys, s.transportes.typed);
        KeyToWindow(keys, Qt::Key_Return);
        QCOMPARE(Text(keys, "lb_nome_emi_che_inc"), s.transportes.name);
        // The CNPJ as typed is shown back in the drawer field in the fixture's document form.
        QCOMPARE(Find<QLineEdit>(keys, "Edit_cpfemi_che_inc")->text(), s.transportes.document);
        valueDueReaderPlate("420", {}, 1, 3003, "DEF5678");
        QCOMPARE(Text(keys, "lb_status_che_inc"), saved(3003, s.transportes.name, "420,00"));
        QCOMPARE(s.messages.texts(),
                 QStringList{"Cliente Não Emitiu Cheques Atualmente.\r\r          Fazer busca no Histórico?"});
        s.messages.clear();

        DAY_STEP("10:30 counter: a post-dated cheque");
        s.at(QDateTime(kDay, QTime(10, 30)));
        // No answer is queued because this client now has cheque 1001 in custody, so no archive
        // question comes. The empty message list checked after the save confirms this.
        TypeToWindow(keys, s.ana.typed);
        KeyToWindow(keys, Qt::Key_Return);
        // The due date is typed as day, month and year digits. The table below expects that date
        // and the term AP instead of AV.
        valueDueReaderPlate("200", "09012027", 341, 1002, "abc1234");
        QCOMPARE(Text(keys, "lb_status_che_inc"), saved(1002, s.ana.name, "200,00"));
        QCOMPARE(s.messages.texts(), QStringList());

        DAY_STEP("11:45 counter: a blocked drawer released by the manager");
        s.at(QDateTime(kDay, QTime(11, 45)));
        // This client is blocked, so after her document the focus waits on the release button
        // rather than moving to the bearer.
        TypeToWindow(keys, s.maria.typed);
        KeyToWindow(keys, Qt::Key_Return);
        QVERIFY(focusIs(keys, "bt_lib_che_inc"));
        // The release dialog takes a manager's login and password. Pressing its release button
        // lets this one cheque through.
        OnNextModal([&](QWidget* release) {
            QCOMPARE(release->windowTitle(), QStringLiteral("CLIENTE BLOQUEADO !"));
            QVERIFY(focusIs(release, "Edit_login_aut"));
            TypeToWindow(release, "ger");
            KeyToWindow(release, Qt::Key_Return);
            TypeToWindow(release, "g1");
            ManualPicture("cliente-bloqueado", release);
            Click(Find<QAbstractButton>(release, "bt_lib_aut"));
        });
        // Queued for the archive question that comes once the release is granted.
        s.messages.answerNext(MessageAnswer::No);
        KeyToWindow(keys, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        // Released for this cheque: as its bearer too, without asking again.
        QVERIFY(focusIs(keys, "Edit_cpfpor_che_inc"));
        KeyToWindow(keys, Qt::Key_Return);
        valueDueReaderPlate("60", {}, 33, 5005, "GHI9012");
        QCOMPARE(Text(keys, "lb_status_che_inc"), saved(5005, s.maria.name, "60,00"));
        QCOMPARE(s.messages.texts(),
                 QStringList{"Cliente Não Emitiu Cheques Atualmete.\r\r          Fazer Busca no Histórico?"});
        s.messages.clear();
        // The release is logged as exactly one RELATORIO row, with the client, the cashier, the
        // manager and RECEBEU set to S. The client herself stays blocked (B), since the release
        // covers only the cheque at hand.
        const QVariantMap logged = s.row("select * from RELATORIO");
        QCOMPARE(s.count("RELATORIO"), 1);
        QCOMPARE(logged.value("CD_CLIENTE").toInt(), s.maria.code);
        QCOMPARE(logged.value("CD_USUARIO_CX").toInt(), s.cashier);
        QCOMPARE(logged.value("CD_USUARIO_GR").toInt(), s.manager);
        QCOMPARE(logged.value("RECEBEU").toString(), QStringLiteral("S"));
        QCOMPARE(s.client(s.maria.document).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        // The morning's five cheques, as the counter stored them.
        struct Taken {
            int number;
            int drawer;
            int bank;
            Money value;
            QDate due;
            QString term;
        };
        // Values in cents: 15000 is 150,00 and 8050 is 80,50. Only 1002 has a due date of its own
        // and the term AP.
        const QList<Taken> taken = {
            {1001, s.ana.code, 341, Cents(15000), kDay, "AV"},
            {2002, s.jose.code, 237, Cents(8050), kDay, "AV"},
            {3003, s.transportes.code, 1, Cents(42000), kDay, "AV"},
            {1002, s.ana.code, 341, Cents(20000), QDate(2027, 1, 9), "AP"},
            {5005, s.maria.code, 33, Cents(6000), kDay, "AV"},
        };
        // Exactly five rows, so the loop below also proves that no extra cheque was stored.
        QCOMPARE(s.count("CHEQUE"), taken.size());
        for (const Taken& t : taken) {
            const QVariantMap c = s.chequeNumbered(t.number);
            // The cheque number is the message of each QVERIFY2, so a failure names the cheque it
            // concerns.
            const QByteArray which = QByteArray::number(t.number);
            QVERIFY2(c.value("CD_CLIENTE_EMITENTE").toInt() == t.drawer, which.constData());
            QVERIFY2(c.value("CD_CLIENTE_PORTADOR").toInt() == t.drawer, which.constData());
            QVERIFY2(c.value("NUM_BANCO").toInt() == t.bank, which.constData());
            QVERIFY2(c.value("VALOR").value<Money>() == t.value, which.constData());
            QVERIFY2(c.value("D_VENCIMENTO").toDate() == t.due, which.constData());
            QVERIFY2(c.value("TIPO").toString() == t.term, which.constData());
            // Each new cheque starts in situation 1, was received by the cashier, and belongs to
            // today's cash.
            QVERIFY2(c.value("CD_SITUACAO").toInt() == 1, which.constData());
            QVERIFY2(c.value("CD_USUARIO").toInt() == s.cashier, which.constData());
            QVERIFY2(c.value("D_RECEBIMENTO").toDate() == kDay, which.constData());
            QVERIFY2(c.value("D_CAIXA").toDate() == kDay, which.constData());
        }

        DAY_STEP("14:00 the cashier logs out closing her cash; the manager logs in");
        s.at(QDateTime(kDay, QTime(14, 0)));
        // Logging out an open cash first shows the closing dialog. Its summary counts all five
        // cheques, the post-dated one included: 150 + 80,50 + 420 + 200 + 60 = 910,50.
        OnNextModal([](QWidget* closing) {
            QCOMPARE(closing->windowTitle(), QStringLiteral("Encerramento de Caixa"));
            QCOMPARE(Text(closing, "lb_resumo"),
                     QStringLiteral("Cheques recebidos no caixa de 10/12/2026: 5 — total R$ 910,50"));
            ManualPicture("encerramento-caixa", closing);
            Click(Find<QAbstractButton>(closing, "bt_fechar_caixa"));
        });
        // Queued after the closing handler, because the login dialog opens once the cash is
        // closed.
        OnNextModal([](QWidget* login) { LogInAtTheKeyboard(login, "ger", "g1"); });
        s.command("mi_logout");
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        QCOMPARE(s.messages.texts(), QStringList{"Caixa Encerrado Com Sucesso!"});
        s.messages.clear();
        control = s.control();
        QCOMPARE(control.value("FECHOU_CAIXA").toString(), QStringLiteral("S"));
        // Closing the cash stamps DATA_BKP with the closing time and starts a backup. backupStarts
        // is polled since the start is seen only after events run.
        QCOMPARE(control.value("DATA_BKP").toDateTime(), QDateTime(kDay, QTime(14, 0)));
        QTRY_COMPARE(s.backupStarts().size(), 1);
        QCOMPARE(s.main->session().userCode(), s.manager);

        DAY_STEP("15:00 the deposit desk writes off what falls due, but the company's cheque held back");
        s.at(QDateTime(kDay, QTime(15, 0)));
        // The deposit desk lists what is due by today, so the post-dated 1002 is left out. 150 +
        // 80,50 + 420 + 60 = 710,50.
        s.command("tb_depositar_hoje");
        QWidget* desk = s.child<TFrmChqDep>();
        QVERIFY(desk);
        QTRY_VERIFY(s.mdiActive()->isMaximized());
        Grid* due = Find<Grid>(desk, "grid_dep");
        QTRY_COMPARE(Numbers(due), (QList<int>{1001, 2002, 3003, 5005}));
        QCOMPARE(Text(desk, "lb_total_dep"), QStringLiteral("R$  710,50"));
        // The haulage company asked to hold its cheque until Monday.
        const int held = RowOfCheque(due, 3003);
        ClickCell(due, held, 0);
        QVERIFY(!due->rows()->value(held, "DEPOSITAR").toBool());
        ManualPicture("deposito", keys);
        Click(Find<QAbstractButton>(desk, "bt_baixar_dep"));
        QCOMPARE(s.messages.texts(), QStringList{"Cheque Escolhidos Baixados com Sucesso!"});
        s.messages.clear();
        // The three marked cheques move to situation 2 with today as deposit date. Both 3003, held
        // back, and 1002, not yet due, stay in situation 1, and the refreshed grid keeps only
        // 3003.
        for (int number : {1001, 2002, 5005}) {
            const QVariantMap c = s.chequeNumbered(number);
            QCOMPARE(c.value("CD_SITUACAO").toInt(), 2);
            QCOMPARE(c.value("D_DEPOSITO").toDate(), kDay);
        }
        QCOMPARE(s.chequeNumbered(3003).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(s.chequeNumbered(1002).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(Numbers(due), QList<int>{3003});
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        DAY_STEP("16:00 the bank returns Ana's cheque with alínea 11: the properties window blocks her");
        s.at(QDateTime(kDay, QTime(16, 0)));
        s.command("mi_chq_propriedades");
        QWidget* properties = s.child<TFrmChqneg>();
        QVERIFY(properties);
        QTRY_VERIFY(s.mdiActive()->isMaximized());
        // The lookup edit lists matching clients as the document is typed. Down then Return picks
        // the single choice and moves on to the date field.
        auto* client = Find<ClientLookupEdit>(properties, "Edit_busca_cliente");
        QTRY_VERIFY(focusIs(keys, "Edit_busca_cliente"));
        TypeToWindow(keys, s.ana.typed);
        QTRY_COMPARE(client->choiceCount(), 1);
        KeyToWindow(keys, Qt::Key_Down);
        KeyToWindow(keys, Qt::Key_Return);  // the client, on to the date
        QCOMPARE(client->clientCode(), std::optional<int>(s.ana.code));
        for (int i = 0; i < 2; ++i)  // past the date, to "&Buscar", pressed
            KeyToWindow(keys, Qt::Key_Return);
        Grid* list = Find<Grid>(properties, "grid_cheques");
        ManualPicture("propriedades", keys);
        // Both of this client's cheques are listed: 1001, deposited, and 1002, still to deposit.
        QCOMPARE(Numbers(list), (QList<int>{1001, 1002}));
        // Asked for again from the tool bar, the same window comes forward
        // as it was.
        s.command("tb_consulta_cheque_cliente");
        QCOMPARE(s.child<TFrmChqneg>(), properties);
        QVERIFY(s.mdiActive()->isMaximized());
        QCOMPARE(Numbers(list), (QList<int>{1001, 1002}));
        // Reads the status label anew on each call, so it shows the text left by the latest save.
        const auto status = [&] { return Text(properties, "lb_status_chqneg"); };
        // The return through the list's pop-up menu.
        OnNextModal([&](QWidget* change) {
            QVERIFY(ChooseInList(Find<QComboBox>(change, "cmb_nova_situacao"), "Devolvido1"));
            KeyToWindow(change, Qt::Key_Return);
            QCOMPARE(Find<DateEdit>(change, "Edit_data_devolvido1")->date(), kDay);  // today offered
            KeyToWindow(change, Qt::Key_Return);
            TypeToWindow(change, "15122026");  // to be deposited again
            KeyToWindow(change, Qt::Key_Return);
            TypeToWindow(change, "11");
            ManualPicture("devolucao", change);
            OnNextModal([](QWidget* blocking) {
                ManualPicture("bloqueio", blocking);
                Click(Find<QAbstractButton>(blocking, "bt_bloquear"));
            });
            Click(Find<QAbstractButton>(change, "bt_salvar"));
        });
        // The handler is queued before the menu item is clicked, because that item opens the
        // situation dialog.
        QMenu* menu = RightClickRow(list, RowOfCheque(list, 1001));
        QVERIFY(menu);
        ClickMenuItem(menu, "mi_alterar_situacao");
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(status(), QStringLiteral("Cheque 1001 de ANA SOUZA — situação Devolvido1 salva às 16:00"));
        // The cheque's key feeds kWhereChequeKey and ChequeKeyParams, which select its rows in the
        // history, expense and payment tables below.
        const ChequeKey returned = s.keyOf(1001);
        QVariantMap c = s.chequeNumbered(1001);
        // After the return the cheque is in situation 4. The alínea is trimmed, so padding in the
        // column does not matter, and D_DEPOSITO now holds the date typed for the new deposit.
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 4);
        QCOMPARE(c.value("ALINEA").toString().trimmed(), QStringLiteral("11"));
        QCOMPARE(c.value("D_SITUACAO").toDate(), kDay);
        QCOMPARE(c.value("D_DEPOSITO").toDate(), QDate(2026, 12, 15));
        QCOMPARE(s.client(s.ana.document).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        // Two history rows for this cheque, one for each earlier situation, as the trailing
        // comment lists.
        QCOMPARE(s.scalar("select count(*) from HISTORICO_CHEQUE" + kWhereChequeKey, ChequeKeyParams(returned)).toInt(),
                 2);  // to deposit, then in clearing
        // A returned cheque's row is marked red in the list, and the settlement below clears that
        // mark.
        QVERIFY(list->rows()->isRed(RowOfCheque(list, 1001)));

        DAY_STEP("16:10 the bank's fee for the return is recorded as an expense of the cheque");
        // From the button under the list, on the cheque clicked in it.
        ClickCell(list, RowOfCheque(list, 1001), 1);
        // Insert, value 15,00, the offered date, then a description. After the save the dialog's
        // total shows the one expense before OK closes it.
        OnNextModal([&](QWidget* expenses) {
            Click(Find<QAbstractButton>(expenses, "bt_inserir"));
            QVERIFY(focusIs(expenses, "Edit_valor_despesa"));
            TypeToWindow(expenses, "15,00");
            KeyToWindow(expenses, Qt::Key_Return);
            QCOMPARE(Find<DateEdit>(expenses, "Edit_data_despesa")->date(), kDay);  // today offered
            KeyToWindow(expenses, Qt::Key_Return);
            TypeToWindow(expenses, "tarifa de devolução");
            Click(Find<QAbstractButton>(expenses, "bt_salvar"));
            QCOMPARE(Text(expenses, "lb_total_despesas"), QStringLiteral("R$ 15,00"));
            ManualPicture("despesas", expenses);
            Click(Find<QAbstractButton>(expenses, "bt_ok"));
        });
        Click(Find<QAbstractButton>(properties, "bt_despesas"));
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        QCOMPARE(s.messages.texts(), QStringList());
        // The expense is summed onto the cheque's TOTAL_DESPESA. Its own row keeps the value, the
        // date and the description upper-cased.
        QCOMPARE(s.chequeNumbered(1001).value("TOTAL_DESPESA").value<Money>(), Cents(1500));
        const QVariantMap expense = s.row("select * from DESPESA" + kWhereChequeKey, ChequeKeyParams(returned));
        QCOMPARE(expense.value("VALOR").value<Money>(), Cents(1500));
        QCOMPARE(expense.value("D_DESPESA").toDate(), kDay);
        QCOMPARE(expense.value("DESCRICAO").toString(), QStringLiteral("TARIFA DE DEVOLUÇÃO"));

        DAY_STEP("16:30 Ana pays the cheque with 2,5 % interest");
        s.at(QDateTime(kDay, QTime(16, 30)));
        // From the keyboard: the button's mnemonic.
        OnNextModal([&](QWidget* settlement) {
            // The total stays at 0,00 until the value box is ticked. With 2,5 % interest on 150,00
            // it becomes 150,00 + 3,75 = 153,75; the 15,00 expense is not part of it.
            QVERIFY(ChooseInList(Find<QComboBox>(settlement, "cmb_tipo_quitacao"), "PG PELO CLIENTE"));
            QCOMPARE(Text(settlement, "lb_total_geral"), QStringLiteral("R$ 0,00"));
            Click(Find<QCheckBox>(settlement, "cb_valor"));
            ReplaceText(Find<QLineEdit>(settlement, "Edit_juros"), "2,5");
            QCOMPARE(Text(settlement, "lb_total_geral"), QStringLiteral("R$ 153,75"));
            ManualPicture("quitacao", settlement);
            KeyToWindow(settlement, Qt::Key_Return);
            QCOMPARE(Find<DateEdit>(settlement, "Edit_data_primeiro")->date(), kDay);  // today offered
            KeyToWindow(settlement, Qt::Key_Return);
            // The first Return accepts the offered date, and the second leaves the shown total
            // unchanged and lands on the save button.
            KeyToWindow(settlement, Qt::Key_Return);  // "Total a Pagar" as shown, to "&Salvar"
            // The release the payment brings.
            OnNextModal([](QWidget* release) {
                ManualPicture("desbloqueio", release);
                Click(Find<QAbstractButton>(release, "bt_desbloquear"));
            });
            KeyToWindow(settlement, Qt::Key_Return);
        });
        // Alt+Q presses the settlement button through its mnemonic. The pending count is polled
        // because the dialogs may close only after events run.
        KeyToWindow(keys, Qt::Key_Q, Qt::AltModifier);  // "&Quitar Cheque", pressed as a mnemonic presses
        QTRY_COMPARE(PendingModalActions(), 0);
        s.activate();

        DAY_STEP("16:30 the release: Ana may pay by cheque again");
        QCOMPARE(s.messages.texts(), QStringList());
        c = s.chequeNumbered(1001);
        // A paid cheque goes to situation 7, and the QUITACAO row holds the 153,75 shown in the
        // dialog, as 15375 cents.
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 7);
        QCOMPARE(c.value("D_SITUACAO").toDate(), kDay);
        const QVariantMap payment = s.row("select * from QUITACAO" + kWhereChequeKey, ChequeKeyParams(returned));
        QCOMPARE(payment.value("VALOR").value<Money>(), Cents(15375));
        QCOMPARE(payment.value("DT_PAGAMENTO").toDate(), kDay);
        // The client is released (L), and the cheque's row is no longer red.
        QCOMPARE(s.client(s.ana.document).value("SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
        QVERIFY(!list->rows()->isRed(RowOfCheque(list, 1001)));
        QCOMPARE(status(), QStringLiteral("Cheque 1001 de ANA SOUZA — quitação salva, situação Pg Depois Devol às 16:30"));
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        DAY_STEP("17:00 the general consultation, filtered on the cheques in clearing");
        s.at(QDateTime(kDay, QTime(17, 0)));
        s.command("mi_rel_chq_geral");
        QWidget* consultation = s.child<TFrmChqLoc>();
        QVERIFY(consultation);
        QVERIFY(focusIs(keys, "Cmb_Campo"));
        // The number of Down presses follows the value of FilterCriterion::Situation, so
        // reordering that enum changes which field this picks.
        for (int i = 0; i <= int(FilterCriterion::Situation); ++i)
            KeyToWindow(keys, Qt::Key_Down);
        // Return chooses the field, the situation is typed as its name, then the value is
        // confirmed, the filter is built and the query runs, one Return each.
        KeyToWindow(keys, Qt::Key_Return);
        TypeToWindow(keys, QStringLiteral("Em Compensação"));
        KeyToWindow(keys, Qt::Key_Return);  // the value
        KeyToWindow(keys, Qt::Key_Return);  // "&Monta"
        KeyToWindow(keys, Qt::Key_Return);  // "&Consultar"
        QCOMPARE(Find<QLineEdit>(consultation, "filtrove")->text(), QStringLiteral("( Situação  = Em Compensação )"));
        // Only the deposited cheques still in clearing match, 2002 and 5005: 80,50 + 60,00 =
        // 140,50. 1001 was deposited too but has since been returned and paid.
        QCOMPARE(Numbers(Find<Grid>(consultation, "grid_mostra_emi")), (QList<int>{2002, 5005}));
        QCOMPARE(Text(consultation, "lb_quant"), QStringLiteral("2"));
        QCOMPARE(Text(consultation, "lb_total"), QStringLiteral("R$  140,50"));
        ManualPicture("consulta-geral", keys);
        QCOMPARE(s.messages.texts(), QStringList());

        DAY_STEP("17:05 the consultation's report saved as a PDF and read back");
        // The temporary folder and the PDF in it are removed when the function returns.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("em-compensacao.pdf"));
        // Queued before the print button, because that button opens the preview that this handler
        // saves as the PDF.
        SavePdfFromNextPreview(pdf);
        Click(Find<QAbstractButton>(consultation, "bt_imprimir"));
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        // pdftotext lays the words out again: blanks are not kept as printed.
        const QString printed = PdfPages(pdf).join(u'\n').simplified();
        for (const QString& expected :
             {QStringLiteral("POSTO KESTRO"), QStringLiteral("Relatório de Cheques Geral"),
              QStringLiteral("( Situação  = Em Compensação )"), s.jose.name, s.maria.name, QStringLiteral("80,50"),
              QStringLiteral("60,00"), QStringLiteral("140,50")})
            QVERIFY2(printed.contains(expected.simplified()), qPrintable(expected + QStringLiteral(" not in: ") + printed));
        // s.ana's name must not appear, since none of her cheques is in clearing.
        QVERIFY(!printed.contains(s.ana.name));
        QCOMPARE(s.messages.texts(), QStringList{report::PdfSavedMessage(pdf)});  // where it went
        s.messages.clear();
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        DAY_STEP("17:30 a client search by name, and what she still owes");
        s.at(QDateTime(kDay, QTime(17, 30)));
        s.command("tb_consulta_cliente");
        QWidget* search = s.child<TFrmCliBus>();
        QVERIFY(search);
        // F4 drops down the field combo. Home then one Down selects its second entry, the name,
        // and Return confirms it.
        auto* field = Find<QComboBox>(search, "CBox_escolhe_locCad_cli");
        QVERIFY(focusIs(keys, "CBox_escolhe_locCad_cli"));
        KeyToWindow(keys, Qt::Key_F4);
        QTRY_VERIFY(field->view()->isVisible());
        KeyToWindow(keys, Qt::Key_Home);
        KeyToWindow(keys, Qt::Key_Down);  // "NOME"
        KeyToWindow(keys, Qt::Key_Return);
        QTRY_VERIFY(focusIs(keys, "edit_loc_cli"));
        TypeToWindow(keys, "ana");
        // The first Return confirms the typed name and the second runs the search. A single row
        // must come back.
        KeyToWindow(keys, Qt::Key_Return);
        KeyToWindow(keys, Qt::Key_Return);
        Grid* clients = Find<Grid>(search, "grid_mostra");
        QCOMPARE(clients->rows()->rowCount(), 1);
        QCOMPARE(clients->rows()->value(0, "NOME").toString(), s.ana.name);
        ManualPicture("consulta-cliente", keys);
        // The debt window opens on the first page that has rows. 1002 is still to deposit at
        // 200,00, while returned cheques total 0,00 because 1001 has been paid.
        OnNextModal([&](QWidget* debt) {
            QCOMPARE(Text(debt, "lb_nome"), s.ana.name);
            auto* pages = Find<QTabWidget>(debt, "pg_debitos");
            QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("A Depositar"));  // the first with rows
            QCOMPARE(Numbers(Find<Grid>(debt, "grid_adep")), QList<int>{1002});
            QCOMPARE(Text(debt, "lb_adep"), QStringLiteral("R$ 200,00"));
            QCOMPARE(Text(debt, "lb_total_adep"), QStringLiteral("R$ 200,00"));
            QCOMPARE(Text(debt, "lb_total_devol"), QStringLiteral("R$ 0,00"));
            ManualPicture("debitos", debt);
            KeyToWindow(debt, Qt::Key_Escape);
        });
        menu = RightClickRow(clients, 0);
        QVERIFY(menu);
        ClickMenuItem(menu, "mi_ver_debitos");
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        DAY_STEP("18:00 the backup");
        s.at(QDateTime(kDay, QTime(18, 0)));
        OnNextModal([](QWidget* backup) {
            QCOMPARE(backup->windowTitle(), QStringLiteral("Backup"));
            // The last backup shown is the one started when the cash was closed at 14:00.
            QCOMPARE(Text(backup, "lb_ultimo_backup"), QStringLiteral("10/12/26   14:00:00"));
            ManualPicture("backup", backup);
            // The backup button runs it, and Escape then closes the dialog, so the command returns
            // once both are done.
            Click(Find<QAbstractButton>(backup, "bt_backup"));
            KeyToWindow(backup, Qt::Key_Escape);
        });
        s.command("mi_backup");
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.messages.texts(), QStringList{"Copia De Segurança ExecuTada Com Sucesso!"});
        s.messages.clear();
        // A manual backup stamps DATA_BKP with the current time and adds a second start to the
        // recorded backups.
        QCOMPARE(s.control().value("DATA_BKP").toDateTime(), QDateTime(kDay, QTime(18, 0)));
        QTRY_COMPARE(s.backupStarts().size(), 2);

        DAY_STEP("18:30 the manager looks up the manual (F1)");
        s.activate();
        KeyToWindow(keys, Qt::Key_F1);
        // F1 opens the manual as a HelpWindow child of the main window. It is polled until visible
        // and closed before the last step.
        auto* help = s.main->findChild<HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        ManualPicture("ajuda", help);
        help->close();

        DAY_STEP("19:00 the manager leaves: the first exit of the day runs the maintenance");
        s.at(QDateTime(kDay, QTime(19, 0)));
        s.activate();
        // Leaving the program runs the day's maintenance once and records today in ULT_DATA.
        s.command("mi_sair");
        QTRY_VERIFY(!s.main->isVisible());
        QCOMPARE(s.messages.texts(), QStringList());
        QCOMPARE(s.control().value("ULT_DATA").toDate(), kDay);
        // Deposited today: nothing clears yet.
        QCOMPARE(s.scalar("select count(*) from CHEQUE where CD_SITUACAO = 2").toInt(), 2);
        // Destroys the main window, so each later day starts the program again from scratch on the
        // same database.
        s.main.reset();

        // The days after: the manager starts the program and leaves again.
        const auto anotherDay = [&](const QDate& day) {
            s.at(QDateTime(day, QTime(8, 0)));
            s.startAndLogIn("ger", "g1");
            QCOMPARE(s.main->session().userCode(), s.manager);
            s.command("mi_sair");
            QTRY_VERIFY(!s.main->isVisible());
            s.main.reset();
            QCOMPARE(s.messages.texts(), QStringList());
            QCOMPARE(s.control().value("ULT_DATA").toDate(), day);
        };

        DAY_STEP("Friday 11/12: a day after the deposit the cheques are still in clearing");
        anotherDay(kDay.addDays(1));
        // One day after the deposit, both cheques are still in clearing.
        QCOMPARE(s.scalar("select count(*) from CHEQUE where CD_SITUACAO = 2").toInt(), 2);

        DAY_STEP("Sunday 13/12: three days after the deposit the maintenance clears them");
        const QDate sunday = kDay.addDays(3);
        anotherDay(sunday);
        // Three days after the deposit the maintenance moves 2002 and 5005 to situation 3, dated
        // that day. The newest history row of each keeps the situation left (2), the event date
        // and the original deposit date.
        for (int number : {2002, 5005}) {
            c = s.chequeNumbered(number);
            QCOMPARE(c.value("CD_SITUACAO").toInt(), 3);
            QCOMPARE(c.value("D_SITUACAO").toDate(), sunday);
            const QVariantMap last = s.row("select first 1 * from HISTORICO_CHEQUE" + kWhereChequeKey
                                               + " order by CD_HISTORICO_CHEQUE desc",
                                           ChequeKeyParams(s.keyOf(number)));
            QCOMPARE(last.value("CD_SITUACAO").toInt(), 2);
            QCOMPARE(last.value("DT_ACONTECIMENTO").toDate(), sunday);
            QCOMPARE(last.value("DT_DEPOSITO").toDate(), kDay);
        }
        // What was not deposited, or was paid, stays as it was.
        QCOMPARE(s.chequeNumbered(3003).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(s.chequeNumbered(1002).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(s.chequeNumbered(1001).value("CD_SITUACAO").toInt(), 7);
    }
};

KESTRO_TEST(TestStationDay)
#include "TestStationDay.moc"
