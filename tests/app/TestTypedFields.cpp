/*
 * Checks the fields of the windows the main window opens, entered at the keyboard. For each stored
 * text, the full column size must go in whole and one character more must be refused. Details
 * pages must take Tab and Enter in layout order, and the company save must report itself and keep
 * the CEP's shape. Day sets up a station on a fixed clock and owns the main window. Form
 * describes, for each table, how to open its window, fill in what a save needs, save, and read the
 * saved column back in SQL. Forms() keys these by name; each data row picks one, sizes its text
 * from AllColumnSizes, and runs one type-overflow-save sequence on the opened window or inside a
 * modal callback.
 */
#include "support/LoginDialog.h"
#include "support/Station.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/TFrmPrincipal.h"
#include "custody/TFrmChqAlteracao.h"
#include "data/ColumnSizes.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace kestro;
using namespace kestro::test;

// What the operator types, as the windows opened from the main window take
// it at the keyboard: every stored text whole or not at all, the fields
// visited in the order they are laid out, a save that says so.

namespace {

// The one CPF and one CNPJ every client here is given, so the client row query can find the saved
// record by document.
const QString kCpf = QStringLiteral("52998224725");
const QString kCnpj = QStringLiteral("11222333000181");

// Station plus the main window; the window is built last, after the clock, the staff and the data
// module are in place.
struct Day : Station {
    std::unique_ptr<TFrmPrincipal> main;

    // A station without staff is one met for the first time.
    explicit Day(bool staffed = true)
    {
        // The clock is fixed at 10/12/2026 09:30 before anything else, so the dates the windows
        // offer and store are the same on every run.
        at(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
        if (staffed) {
            withStaff();
            // A support user beside the staff; the situation form logs this user in through its
            // support window.
            addUser(QStringLiteral("SUPORTE"), QStringLiteral("ZELADOR"), QStringLiteral("GR"), QStringLiteral("Z1"));
        }
        withDataModule();
        main = std::make_unique<TFrmPrincipal>();
        main->resize(1366, 768);
    }

    // The main window comes up and asks for the login, as at the start. The
    // cashier finds the cash open.
    bool logIn(const QString& login = QStringLiteral("GER"))
    {
        // CX1 is the cashier and gets password C1 with the cash opened for the day; any other
        // login is given password G1.
        const bool cashier = login == QLatin1String("CX1");
        if (cashier)
            withCashOpen(this->cashier, QDate(2026, 12, 10));
        const QString password = cashier ? QStringLiteral("C1") : QStringLiteral("G1");
        // The login dialog comes up modally during show(); this callback types login and password
        // into it, and the values are captured by copy.
        OnNextModal([=](QWidget* dialog) { LogInAtTheKeyboard(dialog, login, password); });
        main->show();
        // True only when the session is logged in, the login callback has been used, and the main
        // window is then active; false if any wait times out.
        return QTest::qWaitFor([&] { return main->session().isLoggedIn() && PendingModalActions() == 0; })
            && ShowActive(main.get());
    }

    // The child window the command opens.
    QWidget* open(const char* command)
    {
        // The action is looked up by its object name and triggered at once.
        main->commandAction(QString::fromLatin1(command))->trigger();
        // The active subwindow after the trigger. A command that shows a modal dialog, or opens
        // nothing, gives null or whatever subwindow was active before.
        QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
        return frame ? frame->widget() : nullptr;
    }

    // Reads one value of the saved row through the station's scalar query.
    QVariant stored(const QString& sql) { return scalar(sql); }
};

// A QPlainTextEdit is read as plain text; any other widget is read as a QLineEdit.
QString TextOf(QWidget* field)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    return static_cast<QLineEdit*>(field)->text();
}

// Into the field as a click would put the operator, everything selected.
void SelectAllIn(QWidget* window, QWidget* field)
{
    // KeyTarget gives the widget inside the field that takes the keys. Focus is given for a mouse
    // reason, and then Ctrl+A selects everything, so the next typing replaces it.
    KeyTarget(field)->setFocus(Qt::MouseFocusReason);
    KeyToWindow(window, Qt::Key_A, Qt::ControlModifier);
}

void ToTheEnd(QWidget* window, QWidget* field)
{
    KeyTarget(field)->setFocus(Qt::MouseFocusReason);
    // End reaches the end of a line edit; a plain text edit needs Ctrl+End to reach the end of the
    // whole text rather than the current line.
    KeyToWindow(window, Qt::Key_End, qobject_cast<QPlainTextEdit*>(field) ? Qt::ControlModifier : Qt::NoModifier);
}

// Replaces the named field's whole text with `text`, typed key by key through the window.
void Type(QWidget* window, const char* name, const QString& text)
{
    QWidget* field = Find<QWidget>(window, QString::fromLatin1(name));
    SelectAllIn(window, field);
    TypeToWindow(window, text);
}

// Clicks the named push button of the window.
void Press(QWidget* window, const char* button) { Click(Find<QPushButton>(window, QString::fromLatin1(button))); }

// A window as the table uses it: opened ready for typing, the other fields
// a save needs filled in, saved; `stored` reads the saved row's column
// ("%1": TABLE.COLUMN). A modal dialog is met inside `open`'s command, the
// moment it comes up: `open` then returns nothing and `dialog` is the
// command that brings it.
struct Form {
    // Empty when the window comes up as a modal dialog; `dialog` then holds the command that
    // brings it.
    std::function<QWidget*(Day&)> open;
    std::function<void(Day&, QWidget*)> fill;
    std::function<void(Day&, QWidget*)> save;
    // SQL with %1 for TABLE.COLUMN, selecting the single row the save wrote.
    QString stored;
    QStringList savedSays = {};  // what a save tells, when it tells
    std::function<void(Day&)> dialog = {};
    // Who is logged in first; nobody on a station without staff.
    QString login = QStringLiteral("GER");
};

// %1 is the column and %2 the document. The left joins let a column of either detail table be read
// for the client, with null where the client has no row there.
const QString kClientRow = QStringLiteral(
    "select %1 from CLIENTE left join P_FISICA on P_FISICA.CD_CLIENTE = CLIENTE.CD_CLIENTE "
    "left join P_JURIDICA on P_JURIDICA.CD_CLIENTE = CLIENTE.CD_CLIENTE where CLIENTE.CPF_CNPJ = '%2'");

// `page` is empty for the main page, or pf or pj for the details page that bt_maiscampos_cli
// opens. Name, document and kind are filled when the window opens, so `fill` does nothing, and
// `save` presses bt_salvar_cli or bt_salvar_<page>.
Form RegistrationForm(const QString& page)
{
    return {[page](Day& d) -> QWidget* {
                QWidget* w = d.open("mi_cli_cadastrar");
                const bool company = page == "pj";
                Type(w, "Edit_nome_cli", QStringLiteral("fulano"));
                Type(w, "Edit_cpf_cli", company ? kCnpj : kCpf);
                // The person or company choice is pressed after the document, matching a CNPJ with
                // the company kind and a CPF with the person kind.
                Press(w, company ? "rb_juridica_cli" : "rb_fisica_cli");
                if (!page.isEmpty())
                    Press(w, "bt_maiscampos_cli");
                return w;
            },
            [](Day&, QWidget*) {},
            [page](Day&, QWidget* w) {
                // qPrintable's buffer lives until the end of the full expression, so it holds
                // through the Press call.
                Press(w, page.isEmpty() ? "bt_salvar_cli" : qPrintable(QStringLiteral("bt_salvar_") + page));
            },
            kClientRow.arg(QStringLiteral("%1"), page == "pj" ? kCnpj : kCpf)};
}

// Adds the client before opening the alteration window: POSTO with the CNPJ and a J argument for
// the company case, FULANO with the CPF otherwise. The document is then typed and followed by two
// Returns before the window is handed back.
Form AlterationForm(bool company)
{
    return {[company](Day& d) -> QWidget* {
                if (company)
                    d.addClient(QStringLiteral("POSTO"), kCnpj, QStringLiteral("L"), {}, QStringLiteral("J"));
                else
                    d.addClient(QStringLiteral("FULANO"), kCpf);
                QWidget* w = d.open("mi_cli_alterar");
                TypeToWindow(w, company ? kCnpj : kCpf);
                KeyToWindow(w, Qt::Key_Return);
                KeyToWindow(w, Qt::Key_Return);
                return w;
            },
            [](Day&, QWidget*) {}, [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
            kClientRow.arg(QStringLiteral("%1"), company ? kCnpj : kCpf)};
}


// The cheque the reader passes at the counter: bank 341, branch 1234,
// cheque 123, account 0056789.
const QString kReaderLine = QStringLiteral("341123410010001230200000567891");

// A client of the station's for a while, with no cheque in custody.
int AddAna(Day& d) { return d.addClient(QStringLiteral("ANA"), kCpf, QStringLiteral("L"), QDate(2026, 11, 30)); }

// The cashier's counter opened from the main window, the client known.
QWidget* OpenCounter(Day& d)
{
    AddAna(d);
    return d.open("mi_chq_incluir");
}

// A cheque of the client's in custody, number 5; the properties window
// opened on it from the main window, the client searched and the command
// under its list pressed by its Alt key.
std::function<void(Day&)> FromProperties(Qt::Key altKey, ChequeSpec cheque = {})
{
    // mutable so that the copied spec can take the drawer and number 5 before addCheque. Each run
    // adds ANA and a cheque, opens properties, and presses the Alt command.
    return [=](Day& d) mutable {
        cheque.drawer = AddAna(d);
        cheque.number = 5;
        d.addCheque(cheque);
        QWidget* w = d.open("mi_chq_propriedades");
        // A QVERIFY failure here returns only from this lambda; the caller sees it through the
        // test's `done` flag.
        QVERIFY(w);
        // The client picked from the type-ahead; Enter on to "&Buscar".
        TypeToWindow(w, QStringLiteral("ana"));
        // QTRY because the type-ahead offers its choices a moment after the typing.
        QTRY_COMPARE(Find<ClientLookupEdit>(w, "Edit_busca_cliente")->choiceCount(), 1);
        // Down picks the single offered client before the Returns.
        KeyToWindow(w, Qt::Key_Down);
        for (int i = 0; i < 3; ++i)  // the client, the date, "&Buscar"
            KeyToWindow(w, Qt::Key_Return);
        // The command's Alt key presses its button a moment later.
        KeyToWindow(w, altKey, Qt::AltModifier);
        // The Alt command opens a modal window; waiting for no pending modal action lets the
        // test's callback run on it before this returns.
        QVERIFY(QTest::qWaitFor([] { return PendingModalActions() == 0; }));
    };
}

const QString kChequeFive = QStringLiteral("select %1 from CHEQUE where NUM_CHEQUE = 5");

const QHash<QString, Form>& Forms()
{
    // Built on the first call and kept for the rest of the run; the keys are the form names used
    // in the data rows.
    static const QHash<QString, Form> forms = {
        {"empresa",
         {[](Day& d) {
              QWidget* w = d.open("mi_cad_empresa");
              // F4 puts the company window ready for typing; F7, in `save`, saves it.
              KeyToWindow(w, Qt::Key_F4);
              return w;
          },
          [](Day&, QWidget* w) {
              // Each required text gets one character, and a state is chosen, so that a save is
              // not refused for a field other than the one under test.
              for (const char* name : {"Edit_nome_emp", "Edit_logradouro_emp", "Edit_bairro_emp", "Edit_cidade_emp"})
                  Type(w, name, QStringLiteral("x"));
              QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_uf_emp"), QStringLiteral("SP")));
          },
          [](Day&, QWidget* w) { KeyToWindow(w, Qt::Key_F7); },
          QStringLiteral("select %1 from EMPRESA where CDEMPRESA = (select max(CDEMPRESA) from EMPRESA)")}},
        {"local",
         {[](Day& d) {
              QWidget* w = d.open("mi_cad_local");
              Press(w, "bt_inserir");
              return w;
          },
          [](Day&, QWidget* w) { Type(w, "Edit_nome_loc", QStringLiteral("cofre")); },
          [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
          QStringLiteral("select %1 from LOCAL where CD_LOCAL = (select max(CD_LOCAL) from LOCAL)")}},
        {"situacao",
         {[](Day& d) -> QWidget* {
              // The situation command first asks for the support login; this callback logs the
              // support user in with password z1 before the window opens.
              OnNextModal([](QWidget* support) {
                  Type(support, "Edit_login_sup", QStringLiteral("zelador"));
                  Type(support, "Edit_senha_sup", QStringLiteral("z1"));
                  Press(support, "bt_entrar_sup");
              });
              d.main->commandAction(QStringLiteral("mi_cad_situacao"))->trigger();
              // The support window goes; the main window gets the keyboard back.
              ShowActive(d.main.get());
              // Read from the MDI area directly, once the support window is gone.
              QWidget* w = d.main->mdiArea()->activeSubWindow()->widget();
              // bt_inserir starts a new record, which `fill` gives code 20 and a name.
              Press(w, "bt_inserir");
              return w;
          },
          [](Day&, QWidget* w) {
              Type(w, "Edit_codigo_sit", QStringLiteral("20"));
              Type(w, "Edit_nome_sit", QStringLiteral("nova"));
              QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_resulta_sit"), QStringLiteral("SEM AÇÃO")));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
          QStringLiteral("select %1 from SITUACAO where CD_SITUACAO = 20")}},
        {"usuario",
         {[](Day& d) { return d.open("mi_usr_cadastrar"); },
          [](Day&, QWidget* w) {
              Type(w, "Edit_nome_usr_cad", QStringLiteral("maria"));
              Type(w, "Edit_login_usr_cad", QStringLiteral("maria"));
              Type(w, "Edit_senha_usr_cad", QStringLiteral("m1"));
              QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_nivel_usr_cad"), QStringLiteral("CX")));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar_usr_cad"); },
          QStringLiteral("select %1 from USUARIO where CD_USUARIO = (select max(CD_USUARIO) from USUARIO)"),
          {"Usuário Salvo com Sucesso!"}}},
        {"usuario alterado",
         {[](Day& d) {
              QWidget* w = d.open("mi_usr_alterar");
              // Finds the user CARLA. The stored query matches by login CX1 or by name, because
              // the row under test may change either of them.
              Type(w, "Edit_busca_usr_alt", QStringLiteral("carla"));
              Press(w, "bt_buscar_usr_alt");
              return w;
          },
          [](Day&, QWidget*) {},
          [](Day&, QWidget* w) { Press(w, "bt_salvar_usr_alt"); },
          QStringLiteral("select %1 from USUARIO where LOGIN = 'CX1' or NOME_USUARIO = 'CARLA'"),
          {"Usuario Alterado com Sucesso!"}}},
        {"banco",
         {{},
          [](Day&, QWidget* w) { Type(w, "Edit_num_bco", QStringLiteral("999")); },
          [](Day&, QWidget* w) { Press(w, "bt_salvar_bco"); },
          QStringLiteral("select %1 from BANCO where NUM_BANCO = 999"),
          {"Banco Inserido Com Sucesso!"},
          [](Day& d) { d.main->commandAction(QStringLiteral("mi_bco_incluir"))->trigger(); }}},
        {"referência",
         {{},
          [](Day&, QWidget* w) {
              Type(w, "Edit_referencia_ref", QStringLiteral("loja"));
              Type(w, "Edit_contato_ref", QStringLiteral("ana"));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar_ref"); },
          QStringLiteral("select %1 from REFERENCIA where CD_REFERENCIA = (select max(CD_REFERENCIA) from REFERENCIA)"),
          {},
          [](Day& d) { Press(RegistrationForm(QStringLiteral("pf")).open(d), "bt_referencia_pf"); }}},
        {"cheque corrigido",
         {{},
          [](Day&, QWidget*) {},
          [](Day&, QWidget* w) { Press(w, "bt_salvar_alt"); },
          QStringLiteral("select %1 from CHEQUE where NUM_CHEQUE = 5"),
          {},
          [](Day& d) {
              // Cheque number 5 of a new client ANA, with litres given as 2550 cents.
              d.addCheque(
                  {.drawer = d.addClient(QStringLiteral("ANA"), kCpf), .number = 5, .litres = Money::fromCents(2550)});
              QWidget* w = d.open("mi_chq_alterar");
              Type(w, "Edit_cpf_alt_chq", kCpf);
              Press(w, "bt_buscar_alt_chq");
              // The list's pop-up menu on the cheque, then its one item.
              auto* grid = Find<QAbstractItemView>(w, "grid_alt_chq");
              // The grid's current index is the found cheque. The context-menu event is sent to
              // the viewport with the cell centre both local and global, as a right click would
              // be.
              const QRect cell = grid->visualRect(grid->currentIndex());
              QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                                      grid->viewport()->mapToGlobal(cell.center()));
              QApplication::sendEvent(grid->viewport(), &click);
              QMenu* menu = qobject_cast<TFrmChqAlteracao*>(w)->popupMenu();
              // The window's pop-up menu must be up before its item can be clicked.
              QVERIFY(menu && QTest::qWaitForWindowExposed(menu));
              QAction* item = menu->findChild<QAction*>("mi_alterar_dados_chq");
              // A real mouse click on the item's rectangle inside the shown menu.
              QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
          }}},
        {"referência da alteração",
         {{},
          [](Day&, QWidget* w) {
              Type(w, "Edit_referencia_ref", QStringLiteral("loja"));
              Type(w, "Edit_contato_ref", QStringLiteral("ana"));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar_ref"); },
          QStringLiteral("select %1 from REFERENCIA where CD_REFERENCIA = (select max(CD_REFERENCIA) from REFERENCIA)"),
          {},
          [](Day& d) { Press(AlterationForm(false).open(d), "bt_referencia"); }}},
        {"balcão",
         {OpenCounter,
          [](Day& d, QWidget* w) {
              // The drawer (the bearer too), the value, the due date as
              // offered: the reader passes the cheque.
              TypeToWindow(w, kCpf);
              KeyToWindow(w, Qt::Key_Return);
              TypeToWindow(w, QStringLiteral("100,00"));
              KeyToWindow(w, Qt::Key_Return);
              // Registered before the third Return, which brings up the reader window; its field
              // takes the whole reader line.
              OnNextModal([](QWidget* reader) { TypeText(Find<QLineEdit>(reader, "Edit_passe"), kReaderLine); });
              KeyToWindow(w, Qt::Key_Return);
              // The main window must be active again, with the reader gone, before the field under
              // test is typed.
              QVERIFY(ShowActive(d.main.get()));
          },
          [](Day&, QWidget* w) { Press(w, "bt_OK_che_inc"); },
          QStringLiteral("select %1 from CHEQUE where NUM_CHEQUE = 123"),
          {},
          {},
          QStringLiteral("CX1")}},
        {"limite",
         {{},
          [](Day&, QWidget*) {},
          [](Day&, QWidget* w) { Press(w, "bt_consultou_max"); },
          QStringLiteral("select %1 from RELATORIO_CHQ_MAX"),
          {},
          [](Day& d) {
              // Every client is over a limit of none.
              d.scalar(QStringLiteral("update DIAS set DIAS_MAXADEP = 0"));
              // With the limit set to zero, typing the CPF at the counter brings up the limit
              // dialog, which the test's modal callback handles.
              QWidget* w = OpenCounter(d);
              TypeToWindow(w, kCpf);
              KeyToWindow(w, Qt::Key_Return);
          },
          QStringLiteral("CX1")}},
        {"antigo",
         {[](Day& d) {
              AddAna(d);
              return d.open("mi_chq_antigo");
          },
          [](Day&, QWidget* w) {
              // The drawer, the bearer the same, nobody to block; the cheque
              // typed by hand; returned with alínea 12.
              TypeToWindow(w, kCpf);
              KeyToWindow(w, Qt::Key_Return);
              KeyToWindow(w, Qt::Key_Return);
              // Unchecking Cqbox_emi is done directly rather than by key.
              Find<QCheckBox>(w, "Cqbox_emi")->setChecked(false);
              for (const char* typed : {"200,00", "01/10/2026"}) {
                  TypeToWindow(w, QString::fromLatin1(typed));
                  KeyToWindow(w, Qt::Key_Return);
              }
              for (const char* cell : {"341", "1234", "56789"}) {
                  TypeToWindow(w, QString::fromLatin1(cell));
                  KeyToWindow(w, Qt::Key_Tab);
              }
              TypeToWindow(w, QStringLiteral("31"));
              KeyToWindow(w, Qt::Key_Return);
              auto* situation = Find<QComboBox>(w, "CBOX_SITUACAO");
              // findData matches the items' data, situation code 4 and location code 1, not their
              // visible text.
              situation->setCurrentIndex(situation->findData(4));
              Type(w, "edit_alinea", QStringLiteral("12"));
              Type(w, "edit_dtsituacao", QStringLiteral("01122026"));
              auto* location = Find<QComboBox>(w, "cbox_local");
              location->setCurrentIndex(location->findData(1));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
          QStringLiteral("select %1 from CHEQUE where NUM_CHEQUE = 31")}},
        {"despesa",
         {{},
          [](Day&, QWidget* w) {
              Press(w, "bt_inserir");
              Type(w, "Edit_valor_despesa", QStringLiteral("15,00"));
              Type(w, "Edit_data_despesa", QStringLiteral("08122026"));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
          QStringLiteral("select %1 from DESPESA"),
          {},
          FromProperties(Qt::Key_D, {.situation = 4, .alinea = QStringLiteral("12")})}},
        {"local do cheque",
         {{},
          [](Day&, QWidget* w) { QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_local"), QStringLiteral("ADVOGADO"))); },
          [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
          kChequeFive,
          {},
          [](Day& d) {
              // The location must exist before the properties window lists it; the insert goes
              // through scalar, and its returning clause gives scalar a value to read.
              d.scalar(QStringLiteral("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (1, 'ADVOGADO') returning CD_LOCAL"));
              FromProperties(Qt::Key_L)(d);
          }}},
        {"situação do cheque",
         {{},
          [](Day&, QWidget* w) {
              QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_nova_situacao"), QStringLiteral("Em Compensação")));
          },
          [](Day&, QWidget* w) { Press(w, "bt_salvar"); },
          kChequeFive,
          {},
          FromProperties(Qt::Key_S)}},
        {"devolução",
         {{},
          [](Day&, QWidget* w) {
              QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_nova_situacao"), QStringLiteral("Devolvido1")));
              Type(w, "Edit_data_devolvido1", QStringLiteral("08122026"));
              Type(w, "Edit_novo_deposito", QStringLiteral("20122026"));
              Type(w, "Edit_alinea_devolvido1", QStringLiteral("11"));
          },
          [](Day&, QWidget* w) {
              // The drawer is blocked, as the window offers.
              OnNextModal([](QWidget* blocking) { KeyToWindow(blocking, Qt::Key_Return); });
              Press(w, "bt_salvar");
          },
          kChequeFive,
          {},
          FromProperties(Qt::Key_S, {.situation = 2, .deposit = QDate(2026, 12, 5)})}},
        {"primeiro gerente",
         {{},
          [](Day&, QWidget* w) {
              Type(w, "Edit_nome", QStringLiteral("a"));
              Type(w, "Edit_login", QStringLiteral("a"));
              Type(w, "Edit_senha", QStringLiteral("x"));
              Type(w, "Edit_confirma", QStringLiteral("x"));
          },
          [](Day&, QWidget* w) { Press(w, "bt_cadastrar"); },
          QStringLiteral("select %1 from USUARIO"),
          {},
          [](Day& d) {
              // The main window's first start; the login that follows is
              // left.
              OnNextModal([](QWidget*) { CloseActiveModal(); });
              // With no users, showing the main window brings up the first-manager window as a
              // modal dialog, which the test's callback handles.
              d.main->show();
              QVERIFY(QTest::qWaitFor([] { return PendingModalActions() == 0; }));
          },
          {}}},
        {"cliente", RegistrationForm({})},
        {"cliente PF", RegistrationForm(QStringLiteral("pf"))},
        {"cliente PJ", RegistrationForm(QStringLiteral("pj"))},
        {"alteração PF", AlterationForm(false)},
        {"alteração PJ", AlterationForm(true)},
    };
    return forms;
}

// Looks TABLE.COLUMN up among AllColumnSizes, e.g. CLIENTE.NOME; 0 when no entry matches, which
// the test refuses.
int SizeOf(const QString& column)
{
    for (const ColumnSize& c : AllColumnSizes())
        if (column == QLatin1String(c.table) + u'.' + QLatin1String(c.column))
            return c.size;
    return 0;
}

}  // namespace

class TestTypedFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every text a window stores goes in whole or not at all: the longest
    // text its column holds is stored as typed; one character more either
    // cannot be typed or is refused when saving, a warning naming the field
    // either way; it is never stored cut.
    void everyTextGoesInWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        // One character repeated to the column's size, or a whole text of
        // its own where the field has a shape (CEP, telephone).
        QTest::addColumn<QString>("sample");

        // Each row is named by its form and control. Form and caption may hold accents, so they
        // are read as UTF-8; control and column are Latin-1.
        const auto row = [](const char* form, const char* control, const char* column, const char* caption,
                            const QString& sample) {
            QTest::addRow("%s %s", form, control)
                << QString::fromUtf8(form) << QString::fromLatin1(control) << QString::fromLatin1(column)
                << QString::fromUtf8(caption) << sample;
        };
        const QString phone = QStringLiteral("(19)99876-5432");
        const QString cep = QStringLiteral("14025-700");
        // A non-ASCII sample, repeated to full size like any one-character sample, so the size is
        // tested in characters.
        const QString cedilla = QStringLiteral("ç");

        row("empresa", "Edit_nome_emp", "EMPRESA.NOMEFANTASIA", "NOME", cedilla);
        row("empresa", "Edit_cnpj_emp", "EMPRESA.CNPJ", "CNPJ", QStringLiteral("11.222.333/0001-81"));
        row("empresa", "Edit_logradouro_emp", "EMPRESA.ENDERECO", "LOGRADOURO", "r");
        row("empresa", "Edit_complemento_emp", "EMPRESA.COMPLEMENTO", "COMPLEMENTO", "c");
        row("empresa", "Edit_bairro_emp", "EMPRESA.BAIRRO", "BAIRRO", "b");
        row("empresa", "Edit_cidade_emp", "EMPRESA.CIDADE", "CIDADE", "ã");
        row("empresa", "Edit_cep_emp", "EMPRESA.CEP", "CEP", cep);
        row("empresa", "Edit_telefone_emp", "EMPRESA.TELEFONE", "TELEFONE", phone);
        row("empresa", "Edit_fax_emp", "EMPRESA.FAX", "FAX", phone);
        row("empresa", "Edit_celular_emp", "EMPRESA.CELULAR", "CELULAR", phone);
        row("empresa", "Edit_email_emp", "EMPRESA.EMAIL", "EMAIL", "e");
        row("empresa", "Edit_contato_emp", "EMPRESA.CONTATO", "CONTATO", "k");

        row("banco", "Edit_nome_bco", "BANCO.NOME_BANCO", "Nome", cedilla);

        row("cheque corrigido", "Edit_conta_alt", "CHEQUE.NUM_CONTA", "Nº Conta", "1");
        row("cheque corrigido", "Edit_agencia_alt", "CHEQUE.NUM_AGENCIA", "Nº Agencia", "2");
        row("cheque corrigido", "Edit_obs_alt", "CHEQUE.OBS", "Obs", cedilla);
        row("cheque corrigido", "Edit_placa_alt", "CHEQUE.PLACA", "Placa", QStringLiteral("ABC-1234"));

        row("balcão", "Edit_pla_che_inc", "CHEQUE.PLACA", "Placa", QStringLiteral("ABC-1234"));
        row("balcão", "Edit_obs_che_inc", "CHEQUE.OBS", "Obs", cedilla);
        row("limite", "Edit_gerente_max", "RELATORIO_CHQ_MAX.NOME_CONSULTA", "Nome do Gerente Consultado", "g");
        row("antigo", "edit_alinea", "CHEQUE.ALINEA", "Alínea", QStringLiteral("12"));
        row("antigo", "Edit_pla_che_inc", "CHEQUE.PLACA", "Placa", QStringLiteral("ABC-1234"));
        row("antigo", "Edit_obs_che_inc", "CHEQUE.OBS", "Obs", "X");  // kept as typed
        row("despesa", "Edit_descricao", "DESPESA.DESCRICAO", "Descrição", cedilla);
        row("local do cheque", "Edit_obs_local", "CHEQUE.OBS", "Obs", "o");
        row("situação do cheque", "Edit_obs_deposito", "CHEQUE.OBS", "Obs", cedilla);
        row("devolução", "Edit_alinea_devolvido1", "CHEQUE.ALINEA", "Alínea", QStringLiteral("11"));
        row("devolução", "Edit_obs_devolvido1", "CHEQUE.OBS", "Obs", "d");

        row("primeiro gerente", "Edit_nome", "USUARIO.NOME_USUARIO", "Nome", "n");
        row("primeiro gerente", "Edit_login", "USUARIO.LOGIN", "Login", "l");

        row("local", "Edit_nome_loc", "LOCAL.NOME_LOCAL", "Nome do Local", "n");
        row("local", "Edit_descricao_loc", "LOCAL.DESCRICAO_LOCAL", "Descrição", cedilla);

        row("situacao", "Edit_nome_sit", "SITUACAO.NOME", "Nome da Situação", "s");
        row("situacao", "Memo_descricao_sit", "SITUACAO.DESCRICAO", "Descrição", cedilla);

        row("usuario", "Edit_nome_usr_cad", "USUARIO.NOME_USUARIO", "Nome do Usuário", "u");
        row("usuario", "Edit_login_usr_cad", "USUARIO.LOGIN", "Login", "l");
        row("usuario alterado", "Edit_nome_usr_alt", "USUARIO.NOME_USUARIO", "Nome do Usuário", "c");
        row("usuario alterado", "Edit_login_usr_alt", "USUARIO.LOGIN", "Login", "x");

        row("cliente", "Edit_nome_cli", "CLIENTE.NOME", "Nome", cedilla);
        row("cliente", "Edit_fone_cli", "CLIENTE.FONE1", "Fone", phone);
        row("cliente PF", "Edit_endereco_pf", "CLIENTE.ENDERECO", "Endereço", "e");
        row("cliente PF", "Edit_bairro_pf", "CLIENTE.BAIRRO", "Bairro", "b");
        row("cliente PF", "Edit_cidade_pf", "CLIENTE.CIDADE", "Cidade", "c");
        row("cliente PF", "Edit_cep_pf", "CLIENTE.CEP", "CEP", cep);
        row("cliente PF", "Edit_fone2_pf", "CLIENTE.FONE2", "Fone", phone);
        row("cliente PF", "Edit_ci_pf", "P_FISICA.CI", "CI", QStringLiteral("MG-28.456.789-3"));
        row("cliente PF", "Edit_naturalidade_pf", "P_FISICA.NATURALIDADE", "Naturalidade", "n");
        row("cliente PF", "Edit_pai_pf", "P_FISICA.NOME_PAI", "Nome Pai", "p");
        row("cliente PF", "Edit_mae_pf", "P_FISICA.NOME_MAE", "Nome Mãe", "m");
        row("cliente PF", "Edit_endtrabalho_pf", "P_FISICA.END_TRABALHO", "Endereço Trabalho", "t");
        row("cliente PF", "Edit_fonetrabalho_pf", "P_FISICA.FONE_TRABALHO", "Fone Trabalho", phone);
        row("cliente PF", "Edit_obs_pf", "CLIENTE.OBS", "Obs", cedilla);
        row("cliente PJ", "Edit_inscestadual_pj", "P_JURIDICA.INSC_ESTADUAL", "Inscrição Estadual", "1");
        row("cliente PJ", "Edit_autorizacao_pj", "P_JURIDICA.AUTORIZACAO", "Autorização", "a");
        row("cliente PJ", "Edit_obs_pj", "CLIENTE.OBS", "Obs", "o");

        row("referência", "Edit_referencia_ref", "REFERENCIA.NOME", "Referência", "r");
        row("referência", "Edit_contato_ref", "REFERENCIA.NOME_CONTATO", "Nome de Contato", cedilla);
        row("referência", "Edit_fone_ref", "REFERENCIA.FONE", "Fone", phone);

        row("referência da alteração", "Edit_referencia_ref", "REFERENCIA.NOME", "Referência", cedilla);
        row("referência da alteração", "Edit_contato_ref", "REFERENCIA.NOME_CONTATO", "Nome de Contato", "c");
        row("referência da alteração", "Edit_fone_ref", "REFERENCIA.FONE", "Fone", phone);

        row("alteração PF", "Edit_nome", "CLIENTE.NOME", "Nome", "n");
        row("alteração PF", "Edit_fone2", "CLIENTE.FONE2", "Fone", phone);
        row("alteração PF", "Edit_endereco_pf", "CLIENTE.ENDERECO", "Endereço", cedilla);
        row("alteração PF", "Edit_bairro_pf", "CLIENTE.BAIRRO", "Bairro", "b");
        row("alteração PF", "Edit_cidade_pf", "CLIENTE.CIDADE", "Cidade", "c");
        row("alteração PF", "Edit_fone1_pf", "CLIENTE.FONE1", "Fone", phone);
        row("alteração PF", "Edit_ci_pf", "P_FISICA.CI", "CI", "9");
        row("alteração PF", "Edit_naturalidade_pf", "P_FISICA.NATURALIDADE", "Naturalidade", "n");
        row("alteração PF", "Edit_pai_pf", "P_FISICA.NOME_PAI", "Nome Pai", "p");
        row("alteração PF", "Edit_mae_pf", "P_FISICA.NOME_MAE", "Nome Mãe", "m");
        row("alteração PF", "Edit_endtrabalho_pf", "P_FISICA.END_TRABALHO", "Endereço Trabalho", "t");
        row("alteração PF", "Edit_fonetrabalho_pf", "P_FISICA.FONE_TRABALHO", "Fone Trabalho", phone);
        row("alteração PJ", "Edit_inscestadual_pj", "P_JURIDICA.INSC_ESTADUAL", "Inscrição Estadual", "1");
        row("alteração PJ", "Edit_autorizacao_pj", "P_JURIDICA.AUTORIZACAO", "Autorização", "a");
        row("alteração PJ", "Edit_obs_pj", "CLIENTE.OBS", "Obs", "o");
    }

    void everyTextGoesInWholeOrNotAtAll()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(QString, sample);
        // operator[] on the const table returns a copy, which this reference keeps alive for the
        // rest of the test.
        const Form& f = Forms()[form];
        const int size = SizeOf(column);
        QVERIFY2(size > 0, qPrintable(column));
        // A one-character sample is repeated to the size, e.g. a column of 60 with sample n gives
        // 60 n's, and one more n is the extra. A shaped sample such as the phone is typed as it
        // is, and 1 is the extra.
        const QString whole = sample.size() == 1 ? QString(size, sample.at(0)) : sample;
        const QString more = sample.size() == 1 ? sample : QStringLiteral("1");
        const QString sql = f.stored.arg(column);

        // A form with an empty login runs on a station without staff, with nobody logged in.
        Day d(!f.login.isEmpty());
        if (!f.login.isEmpty())
            QVERIFY(d.logIn(f.login));
        bool done = false;
        // The whole sequence: fill the window, type full size, try one more, save. It runs on the
        // opened window or inside the dialog's modal callback.
        const auto work = [&](QWidget* w) {
            QVERIFY(w);
            f.fill(d, w);
            // Filling must raise no warning of its own, so any later message belongs to the field
            // under test.
            QVERIFY2(d.messages.texts().isEmpty(), qPrintable(d.messages.texts().join(" | ")));
            KESTRO_FIND(field, QWidget, w, control);

            SelectAllIn(w, field);
            TypeToWindow(w, whole);
            // The field turns what it takes to upper case, and full size raises no warning.
            QCOMPARE(TextOf(field), whole.toUpper());
            QCOMPARE(d.messages.texts(), QStringList());

            // One more.
            const QVariant before = d.stored(sql);
            ToTheEnd(w, field);
            TypeToWindow(w, more);
            QCoreApplication::processEvents();
            const QString quoted = u'"' + caption + u'"';
            // Unchanged text means the field refused the extra key itself, with a warning naming
            // caption and size, e.g. O campo "Obs" aceita no máximo 200 caracteres. for a column
            // of 200.
            if (TextOf(field) == whole.toUpper()) {
                QCOMPARE(d.messages.texts(),
                         QStringList{
                             QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(quoted).arg(size)});
            } else {
                // A shape with room to type: the save refuses it.
                QCOMPARE(TextOf(field), (whole + more).toUpper());
                // The field took the extra; the save must give exactly one message naming the
                // field and leave the stored value as before.
                f.save(d, w);
                QCOMPARE(d.messages.texts().size(), 1);
                QVERIFY2(d.messages.lastText().contains(quoted), qPrintable(d.messages.lastText()));
                QCOMPARE(d.stored(sql), before);
                ToTheEnd(w, field);
                // The extra character is removed so the final save has exactly the whole text.
                KeyToWindow(w, Qt::Key_Backspace);
            }
            // Messages are cleared so the final save is judged on its own.
            d.messages.clear();

            f.save(d, w);
            // The save's messages must equal savedSays exactly; the list is empty for windows that
            // save silently.
            QVERIFY2(d.messages.texts() == f.savedSays, qPrintable(d.messages.texts().join(" | ")));
            // Stored whole and upper case, never cut.
            QCOMPARE(d.stored(sql).toString(), whole.toUpper());
            done = true;
        };
        if (f.dialog) {
            OnNextModal([&](QWidget* dialog) {
                work(dialog);
                // A dialog still open after the work is closed so that the command which showed it
                // can return.
                if (dialog->isVisible())
                    CloseActiveModal();
            });
            // Triggered after the callback is registered; the callback runs while the command's
            // dialog is up.
            f.dialog(d);
        } else {
            work(f.open(d));
        }
        // Fails when the work did not finish: the dialog never came, or a QVERIFY inside the
        // lambda returned from it early.
        QVERIFY(done);
    }

    // Tab, and Enter as well, go through a details page as it reads: row by
    // row, left to right ("Endereço Trabalho", then "Fone Trabalho" beside
    // it, then "Obs"), then its buttons.
    void detailsPagesAreVisitedInTheOrderTheyAreLaidOut_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("person, Tab") << "pf" << int(Qt::Key_Tab);
        QTest::newRow("person, Enter") << "pf" << int(Qt::Key_Return);
        QTest::newRow("company, Tab") << "pj" << int(Qt::Key_Tab);
    }
    void detailsPagesAreVisitedInTheOrderTheyAreLaidOut()
    {
        QFETCH(QString, page);
        QFETCH(int, key);
        Day d;
        QVERIFY(d.logIn());
        QWidget* w = RegistrationForm(page).open(d);
        QVERIFY(w);
        // The details page is pg_PF or pg_PJ, and focus starts on its address field.
        KESTRO_FIND(details, QWidget, w, "pg_" + page.toUpper());
        QCOMPARE(WindowFocus(w), Find<QWidget>(details, "Edit_endereco_" + page));

        // The page's controls as they read: by row, then from the left.
        QList<QWidget*> laidOut;
        // Only direct children that are shown, are not labels, and take focus themselves or pass
        // it to a focus proxy.
        for (QWidget* c : details->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && !qobject_cast<QLabel*>(c) && (c->focusPolicy() != Qt::NoFocus || c->focusProxy()))
                laidOut << c;
        const auto middle = [](const QWidget* c) { return c->geometry().center().y(); };
        // Centres within 6 pixels vertically count as one row and are ordered by x; otherwise the
        // higher centre comes first. E.g. centres at y=100 and y=104 share a row.
        std::sort(laidOut.begin(), laidOut.end(), [&](QWidget* a, QWidget* b) {
            if (qAbs(middle(a) - middle(b)) > 6)
                return middle(a) < middle(b);
            return a->x() < b->x();
        });
        // Climbs from the focused widget to its ancestor that is a direct child of the page; null
        // when focus has left the page.
        const auto controlOf = [&](QWidget* focus) {
            while (focus && focus->parentWidget() != details)
                focus = focus->parentWidget();
            return focus;
        };
        QList<QWidget*> visited{controlOf(WindowFocus(w))};
        // Enter on the page's first button would press it.
        const qsizetype stop = laidOut.size() - (key == Qt::Key_Return ? 3 : 1);
        // Keys are capped at three times the control count so a focus cycle cannot loop forever;
        // repeated focus on one control counts once.
        for (int keys = 0; visited.size() < stop + 1 && keys < 3 * laidOut.size(); ++keys) {
            KeyToWindow(w, Qt::Key(key));
            QWidget* next = controlOf(WindowFocus(w));
            if (next != visited.last())
                visited << next;
        }
        QCOMPARE(d.messages.texts(), QStringList());
        QStringList expected, actual;
        for (qsizetype i = 0; i <= stop && i < laidOut.size(); ++i)
            expected << laidOut.at(i)->objectName();
        for (QWidget* v : visited)
            actual << (v ? v->objectName() : QStringLiteral("(fora da página)"));
        QCOMPARE(actual, expected);
    }

    // The company's data say when they were saved, in the window's status,
    // and come back as typed: the CEP with its hyphen.
    void theCompanySaveSaysSoAndKeepsTheCep()
    {
        Day d;
        QVERIFY(d.logIn());
        QWidget* w = d.open("mi_cad_empresa");
        QVERIFY(w);
        KESTRO_FIND(saved, QLabel, w, "lb_salvo_emp");
        KESTRO_FIND(status, QStatusBar, w, "StatusBar1");
        // The saved line sits inside the window's status bar.
        QVERIFY(status->isAncestorOf(saved));
        // Empty before any save.
        QCOMPARE(saved->text(), QString());
        KeyToWindow(w, Qt::Key_F4);
        Forms()["empresa"].fill(d, w);
        Type(w, "Edit_nome_emp", QStringLiteral("posto central"));
        // The CEP is typed as bare digits; the stored value carries the hyphen.
        Type(w, "Edit_cep_emp", QStringLiteral("14025700"));
        KeyToWindow(w, Qt::Key_F7);
        QCOMPARE(d.messages.texts(), QStringList());
        QVERIFY2(saved->text().startsWith(QStringLiteral("Empresa POSTO CENTRAL salva às ")),
                 qPrintable(saved->text()));
        QVERIFY(saved->isVisible());
        QCOMPARE(d.scalar("select CEP from EMPRESA").toString(), QStringLiteral("14025-700"));

        // Changing them again: the line waits for the next save.
        KeyToWindow(w, Qt::Key_F5);
        QCOMPARE(saved->text(), QString());
        // F8, and then the window is closed and opened again from the command.
        KeyToWindow(w, Qt::Key_F8);
        w->close();
        w = d.open("mi_cad_empresa");
        QVERIFY(w);
        // Reopened, the field shows the stored CEP with its hyphen.
        QCOMPARE(Find<QLineEdit>(w, "Edit_cep_emp")->text(), QStringLiteral("14025-700"));
    }
};

KESTRO_TEST(TestTypedFields)
#include "TestTypedFields.moc"
