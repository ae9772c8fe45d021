/*
 * Drives the cheque-entry window TFrmChqInc through its widgets as a cashier would, then checks
 * both what the window shows and the rows written to the database. Each test slot builds a fresh
 * Counter, seeds it with clients and cheques, opens the window, and types, presses keys and clicks
 * through the helpers below. Modal windows are scripted in advance with OnNextModal, so each
 * script must be queued before the action that opens that window. PendingModalActions() returning
 * 0 afterwards proves the modal came up and ran its script. Message boxes go through c.messages,
 * which records their texts, kinds and buttons and takes an answer queued with answerNext.
 */
#include "CounterFixture.h"

#include "support/ReaderLines.h"
#include "support/TestMain.h"

#include "core/Clock.h"
#include "intake/ChequeGrid.h"
#include "intake/TFrmChqBusPla.h"
#include "intake/TFrmChqInc.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"
#include "ui/MaskedLineEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Looks up a line edit by object name under root, converting the name from Latin-1. The widget
// names used throughout are plain ASCII, so the conversion keeps them as written.
QLineEdit* Edit(QWidget* root, const char* name) { return Find<QLineEdit>(root, QString::fromLatin1(name)); }

// The reader window comes up: the reader types its line.
void PassChequeThroughReader(const QString& line = kReaderLine)
{
    // The lambda captures line by value because it runs later, when the reader window opens, after
    // this function has returned. Typing the whole line into Edit_passe is what completes a read.
    // The reader test below shows that a line one character short leaves the window open.
    OnNextModal([line](QWidget* dialog) { TypeText(Find<QLineEdit>(dialog, "Edit_passe"), line); });
}

// Names the page currently shown in the Notmostra tabs. The tests compare it with "Emitente" or
// "Portador" to tell whether the drawer's page or the bearer's page is up.
QString PageTitle(TFrmChqInc& w)
{
    auto* pages = Find<QTabWidget>(&w, "Notmostra");
    return pages->tabText(pages->currentIndex());
}

// Counts the rows in a named grid's row model. It is used for the history lists on the two pages,
// whose names pair a list with a page, such as grid_fil_emi_DE_emitente and
// grid_fil_por_DE_portador.
int RowCount(TFrmChqInc& w, const char* grid) { return Find<Grid>(&w, QString::fromLatin1(grid))->rows()->rowCount(); }

QPushButton* Button(QWidget* root, const char* name) { return Find<QPushButton>(root, QString::fromLatin1(name)); }

QString LabelText(QWidget* root, const char* name) { return Find<QLabel>(root, QString::fromLatin1(name))->text(); }

// Uses isHidden rather than isVisible. isHidden reflects only the widget's own hide and show
// state, while isVisible would also be false whenever the label's tab page is not the current one.
bool Shown(QWidget* root, const char* name) { return !Find<QWidget>(root, QString::fromLatin1(name))->isHidden(); }

// Value, then the due date left as it is: the reader window comes up and the
// reader passes `line`.
void EnterValueAndReadCheque(Counter& c, TFrmChqInc& w, const QString& value = QStringLiteral("100,00"),
                             const QString& line = kReaderLine)
{
    // ReplaceText first, so that any earlier value is overwritten rather than appended to. Enter
    // then moves the entry on toward the due date.
    ReplaceText(Edit(&w, "Edit_valor_che_inc"), value);
    PressEnter(Edit(&w, "Edit_valor_che_inc"));
    // The reader script has to be queued before the Enter on the due date. With no cheque number
    // yet, that Enter is the step that opens the reader window.
    PassChequeThroughReader(line);
    PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
    // Called after the modal has closed, as every test here does, before it relies on focus or
    // keyboard input reaching the entry window again.
    c.activate();
}

// Types into one cell of the cheque grid as an operator does: F2, the
// digits, and Tab to the next column.
void TypeInGrid(ChequeGrid* grid, int column, const QString& text)
{
    // Focus first, then the column, then F2. The editor opens on whichever cell is current when F2
    // arrives.
    grid->setFocus();
    grid->goToColumn(column);
    PressKey(grid, Qt::Key_F2);
    // Closed editors linger, hidden, until their deletion: take the open one.
    QLineEdit* editor = nullptr;
    // Keeps the last editor found that is not hidden. Stale editors from earlier cells are still
    // children of the viewport until their deferred deletion runs.
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>("edit_cell_che_inc"))
        if (!e->isHidden())
            editor = e;
    // A QVERIFY inside a helper returns only from the helper. The test is marked failed, but the
    // calling slot runs on to its next statement.
    QVERIFY(editor);
    ReplaceText(editor, text);
    // Tab commits the cell and moves to the next column. gridWarnsOfLongBankAndChequeNumbers
    // checks that the grid lands on the branch column after typing the bank.
    PressKey(editor, Qt::Key_Tab);
}

// The release window comes up: `login` and `password`, then "&Liberar".
void ReleaseWith(const QString& login, const QString& password)
{
    // The lambda captures by value ([=]) because the release window opens only when the caller
    // later clicks or presses "&Liberar", after this helper has returned.
    OnNextModal([=](QWidget* dialog) {
        TypeText(Find<QLineEdit>(dialog, "Edit_login_aut"), login);
        TypeText(Find<QLineEdit>(dialog, "Edit_senha_aut"), password);
        Click(Find<QPushButton>(dialog, "bt_lib_aut"));
    });
}

}  // namespace

// Each private slot is one QtTest case. A slot with a _data partner runs once per row added there,
// and reads that row's columns with QFETCH.
class TestChequeEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensReadyForTheFirstCheque()
    {
        Counter c;
        TFrmChqInc& w = c.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("Iserção de Cheques"));
        // The window opens with the keyboard in the drawer's CPF/CNPJ field, ready for the first
        // document.
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        QCOMPARE(Find<DateEdit>(&w, "d_venc_che_inc")->date(), kToday);
        // The release button stays hidden until a blocked client is identified. The blocked-client
        // tests show it appearing and taking the focus.
        QVERIFY(Find<QPushButton>(&w, "bt_lib_che_inc")->isHidden());
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        // The new cheque's situation cell is already filled before any cheque is read.
        QCOMPARE(grid->cellText(ChequeGrid::kSituationColumn), QStringLiteral("A Depositar"));
        // The header texts are compared with their exact padding, so changing the spacing in the
        // grid's headers breaks this check.
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("   Número Banco  "));
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("   Número Ch"));
    }

    void fullChequeWithTheReader()
    {
        Counter c;
        const int client = c.addClient("JOAO DA SILVA", kCpfA);
        TFrmChqInc& w = c.open();

        // Identifying the drawer also copies the document into the bearer field and sets both
        // client codes. Here the same client therefore holds both roles.
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);  // the drawer is also the bearer
        QCOMPARE(w.drawerCode(), client);
        QCOMPARE(w.bearerCode(), client);
        // The bearer was filled from the drawer: the cashier goes on with the value.
        QVERIFY(Edit(&w, "Edit_valor_che_inc")->hasFocus());
        QCOMPARE(PageTitle(w), QStringLiteral("Emitente"));  // same text: no second lookup
        TypeAndEnter(&w, "Edit_valor_che_inc", "150,00");
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("150,00"));

        auto* due = Find<DateEdit>(&w, "d_venc_che_inc");
        // The due date is typed in the day/month/year form the DateEdit shows. It reaches
        // D_VENCIMENTO unchanged further down.
        ReplaceText(due, "20/12/2026");
        PassChequeThroughReader();
        PressEnter(due);  // no cheque number yet: the reader window
        // Zero pending actions proves the reader window opened on this Enter and consumed the
        // script queued just before it.
        QCOMPARE(PendingModalActions(), 0);
        c.activate();

        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        // These four values come from the reader line alone, since nothing was typed into the
        // grid. The grid exposes them through bank(), branch(), number() and account().
        QCOMPARE(grid->bank().toInt(), 341);
        QCOMPARE(grid->branch().toString(), QStringLiteral("1234"));
        QCOMPARE(grid->number().toInt(), 123);
        QCOMPARE(grid->account().toString(), QStringLiteral("0056789"));
        auto* plate = Find<MaskedLineEdit>(&w, "Edit_pla_che_inc");
        QVERIFY(plate->hasFocus());  // bank 341 is known

        // The plate is typed in lower case without a dash. The masked field shows it upper-cased
        // with the dash, and that form is what PLACA stores.
        TypeAndEnter(&w, "Edit_pla_che_inc", "abc1234");
        QCOMPARE(plate->displayText(), QStringLiteral("ABC-1234"));
        TypeAndEnter(&w, "Edit_obs_che_inc", "pago na bomba 3");
        // Enter on the observation moves the focus to "OK", so a second Enter on the button saves.
        QVERIFY(Find<QPushButton>(&w, "bt_OK_che_inc")->hasFocus());
        PressEnter(Find<QPushButton>(&w, "bt_OK_che_inc"));

        // An empty list means the save raised no message box of any kind, neither a warning nor a
        // question.
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(c.count("CHEQUE"), 1);
        // With exactly one CHEQUE row in the database, "select *" returns the row just saved.
        const QVariantMap row = c.row("select * from CHEQUE");
        QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), client);
        QCOMPARE(row["CD_CLIENTE_PORTADOR"].toInt(), client);
        QCOMPARE(row["NUM_CHEQUE"].toInt(), 123);
        QCOMPARE(row["NUM_BANCO"].toInt(), 341);
        QCOMPARE(row["CD_SITUACAO"].toInt(), 1);
        QCOMPARE(row["CD_LOCAL"].toInt(), 1);
        QCOMPARE(row["CD_USUARIO"].toInt(), c.cashier);
        // The account and branch are stored as text, which keeps their leading zeros exactly as
        // the reader produced them.
        QCOMPARE(row["NUM_CONTA"].toString(), QStringLiteral("0056789"));
        QCOMPARE(row["NUM_AGENCIA"].toString(), QStringLiteral("1234"));
        QCOMPARE(row["VALOR"].value<Money>(), Money::fromCents(15000));
        QCOMPARE(row["D_RECEBIMENTO"].toDate(), kToday);
        QCOMPARE(row["D_VENCIMENTO"].toDate(), QDate(2026, 12, 20));
        QVERIFY(!row["D_DEPOSITO"].isValid());
        // OBS is stored upper-cased from the "pago na bomba 3" typed above.
        QCOMPARE(row["OBS"].toString(), QStringLiteral("PAGO NA BOMBA 3"));
        // TIPO is AP for this cheque, whose due date lies after today.
        // litresAreNullWithoutADieselPrice shows AV for a cheque left due today.
        QCOMPARE(row["TIPO"].toString(), QStringLiteral("AP"));
        QCOMPARE(row["PLACA"].toString(), QStringLiteral("ABC-1234"));
        // These columns are not set by the entry, so they are read back as NULL, an invalid
        // QVariant.
        QVERIFY(!row["TOTAL_DESPESA"].isValid());
        QVERIFY(!row["VALOR_ATUAL"].isValid());
        QVERIFY(!row["FALTA"].isValid());
        QCOMPARE(row["LITROS"].value<Money>(), Money::fromCents(2463));  // 150 / 6.09 = 24.6305...
        QVERIFY(!row["ALINEA"].isValid());
        QCOMPARE(row["D_SITUACAO"].toDate(), kToday);
        QCOMPARE(row["TROCADO"].toString(), QStringLiteral("N"));
        // The receipt date and the situation date are kToday, while the cash date comes from the
        // separate kCashDate. The two are asserted apart.
        QCOMPARE(row["D_CAIXA"].toDate(), kCashDate);

        // The next cheque starts at once.
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QVERIFY(Edit(&w, "Edit_cpfpor_che_inc")->text().isEmpty());
        QVERIFY(Edit(&w, "Edit_valor_che_inc")->text().isEmpty());
        QVERIFY(!grid->bank().isValid());
        QVERIFY(plate->isBlank());
        QVERIFY(Edit(&w, "Edit_obs_che_inc")->text().isEmpty());
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 0);
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
    }
    void cpfWithPunctuationIsLookedUpByItsDigits()
    {
        Counter c;
        const int client = c.addClient("JOAO DA SILVA", kCpfA);
        TFrmChqInc& w = c.open();
        // kCpfAMasked is the punctuated form of kCpfA. The lookup uses its digits, so it finds the
        // same client.
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfAMasked);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfAMasked);  // a CPF keeps what was typed
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);
        QCOMPARE(w.drawerCode(), client);
        // CurrentDocument holds the digits-only document. The bearer field was filled from those
        // digits, not from the masked text.
        QCOMPARE(w.State().CurrentDocument, kCpfA);
        // The texts differ: the bearer is looked up once more, and its page shown.
        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));
        QVERIFY(w.State().CurrentRole == EntryRole::Bearer);
        QCOMPARE(w.bearerCode(), client);
        // The bearer lookup switches the tab to the bearer's page even though it finds the same
        // client as the drawer.
        QCOMPARE(PageTitle(w), QStringLiteral("Portador"));
        EnterValueAndReadCheque(c, w);
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList());
        const QVariantMap row = c.row("select CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR from CHEQUE");
        QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), client);
        QCOMPARE(row["CD_CLIENTE_PORTADOR"].toInt(), client);
    }

    // A document pasted with blanks around it is that document, at the
    // counter as in every other window.
    void pastedDocumentWithBlanksIsFound_data()
    {
        // Each row pairs the text pasted into the drawer field with the digits-only document it
        // must resolve to.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("digits");
        QTest::newRow("blank in front") << " 52998224725" << kCpfA;
        QTest::newRow("blank after") << "52998224725 " << kCpfA;
        QTest::newRow("masked, between blanks") << "  529.982.247-25 " << kCpfA;
        // Only the company row uses a CNPJ. The slot tells the expected client apart by comparing
        // digits with kCpfA.
        QTest::newRow("company masked, blank in front") << " 11.222.333/0001-81" << kCnpjA;
    }
    void pastedDocumentWithBlanksIsFound()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, digits);
        Counter c;
        const int joao = c.addClient("JOAO", kCpfA);
        const int firm = c.addClient("POSTO AMIGO LTDA", kCnpjA, "L", kToday.addDays(-10), "J");
        TFrmChqInc& w = c.open();
        // The paste goes to whichever widget has the focus, so the test first checks that the
        // drawer field has it.
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        PasteToWindow(&w, pasted);
        // The pasted text, blanks included, stays in the field until Enter. The trimming shows
        // only in the lookup and in the bearer field.
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), pasted);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(c.messages.texts(), QStringList());
        // A client was seeded for each document, so the expected code is picked by which document
        // the row carries.
        QCOMPARE(w.drawerCode(), digits == kCpfA ? joao : firm);
        QCOMPARE(w.bearerCode(), w.drawerCode());
        QCOMPARE(w.State().CurrentDocument, digits);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), digits);
    }

    void companyDrawerIsRewrittenAsDigits()
    {
        Counter c;
        const int company = c.addClient("POSTO AMIGO LTDA", kCnpjA, "L", kToday.addDays(-10), "J");
        TFrmChqInc& w = c.open();
        // Unlike a CPF, which keeps its punctuation in the drawer field (see
        // cpfWithPunctuationIsLookedUpByItsDigits), a masked CNPJ is replaced by its digits in the
        // field itself.
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCnpjAMasked);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCnpjA);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCnpjA);
        QCOMPARE(w.drawerCode(), company);
        QCOMPARE(w.bearerCode(), company);
    }

    void differentBearerIsIdentifiedOnItsOwnPage()
    {
        Counter c;
        const int drawer = c.addClient("JOAO", kCpfA);
        const int bearer = c.addClient("PEDRO", kCpfB);
        // The fifth argument of addCheque is the cheque's situation code. In
        // limitWindowAtMaxToDepositZero, situation 1 is counted as "A Depositar" and situation 2
        // as "Em Compensação". Cheque 11, with situation 4, is the one shown red below.
        c.addCheque(drawer, drawer, 10, 341, 1, kToday.addDays(-2));
        c.addCheque(drawer, bearer, 11, 341, 4, kToday.addDays(-3));
        TFrmChqInc& w = c.open();
        // Typing the bearer first means the drawer lookup that follows finds the bearer field
        // already filled.
        TypeAndEnter(&w, "Edit_cpfpor_che_inc", kCpfB);  // the bearer typed first
        QCOMPARE(w.bearerCode(), bearer);
        QCOMPARE(PageTitle(w), QStringLiteral("Portador"));
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfB);  // not overwritten
        QCOMPARE(w.drawerCode(), drawer);
        QCOMPARE(w.bearerCode(), bearer);
        // The drawer's page lists both seeded cheques JOAO drew, 10 and 11.
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 2);
        QCOMPARE(RowCount(w, "grid_fil_por_DE_emitente"), 0);
        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));
        QCOMPARE(w.bearerCode(), bearer);
        QCOMPARE(PageTitle(w), QStringLiteral("Portador"));
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_portador"), 0);
        // Only cheque 11 was brought by PEDRO, and PEDRO drew nothing, so the lower list holds one
        // row and the upper list none.
        QCOMPARE(RowCount(w, "grid_fil_por_DE_portador"), 1);  // brought cheque 11, drawn by JOAO
        auto* lower = Find<Grid>(&w, "grid_fil_por_DE_portador");
        QVERIFY(lower->rows()->isRed(0));  // returned: its situation blocks
        // The bearer's list names each cheque's drawer, which is why the row shows JOAO rather
        // than PEDRO.
        QCOMPARE(lower->rows()->value(0, "NOME").toString(), QStringLiteral("JOAO"));
        // The drawer's page kept its lists.
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 2);
        // Entering the drawer field shows its page again.
        Edit(&w, "Edit_cpfemi_che_inc")->setFocus();
        QCOMPARE(PageTitle(w), QStringLiteral("Emitente"));
    }

    // However the cheque ends, the window puts the focus in the drawer field
    // for the next one, and the drawer's page comes with it.
    void drawerPageComesBackWithTheDrawerField_data()
    {
        // Each row names a different way the cheque ends, and the same final checks run after
        // each.
        QTest::addColumn<QString>("end");
        QTest::newRow("saved") << "saved";
        QTest::newRow("cancelled") << "cancelled";
        QTest::newRow("cancelled after an abandoned bank") << "abandoned";
    }
    void drawerPageComesBackWithTheDrawerField()
    {
        QFETCH(QString, end);
        Counter c;
        c.addClient("JOAO", kCpfA);
        c.addClient("PEDRO", kCpfB);
        TFrmChqInc& w = c.open();
        // Every step here goes through window-level key events, as at the counter. Return
        // identifies the drawer and fills the bearer, Shift+Tab steps back into the bearer field,
        // and Ctrl+A selects its text so that kCpfB replaces it.
        TypeToWindow(&w, kCpfA);
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Tab, Qt::ShiftModifier);  // back to the bearer, filled from the drawer
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        TypeToWindow(&w, kCpfB);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(PageTitle(w), QStringLiteral("Portador"));
        // After the bearer lookup the focus has moved on to the value field, even though the
        // bearer's page is still shown.
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_valor_che_inc"));

        if (end == "saved") {
            EnterValueAndReadCheque(c, w);
            Click(Button(&w, "bt_OK_che_inc"));
            QCOMPARE(c.count("CHEQUE"), 1);
        } else if (end == "cancelled") {
            Click(Button(&w, "bt_can_che_inc"));
        } else {
            TypeAndEnter(&w, "Edit_valor_che_inc", "100,00");
            // ReaderLineFor builds a reader line for bank 998 and cheque 77. Bank 998 is not
            // registered in the seeded database (unknownBankAbandonedKeepsTheChequeAtItsBank
            // counts it in BANCO), so the read leads to the bank registration.
            PassChequeThroughReader(ReaderLineFor(998, 77));
            // The registration window's "Cancelar" abandons the bank. It is queued before the
            // due-date Enter that reads the cheque and then offers the registration.
            OnNextModal([](QWidget* dialog) { Click(Find<QPushButton>(dialog, "bt_can_bco")); });
            PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
            QVERIFY(w.State().BankRegistrationAbandoned);
            // After the abandoned registration the focus sits in the cheque grid, so that the bank
            // number can be corrected.
            QCOMPARE(WindowFocus(&w), Find<QWidget>(&w, "grid_che_inc"));
            // Leaving the unknown bank for "&Cancelar" does not offer its
            // registration again.
            Click(Button(&w, "bt_can_che_inc"));
            QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        }
        // No script is left queued on any path, and none was consumed beyond those queued
        // explicitly.
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_cpfemi_che_inc"));
        QCOMPARE(PageTitle(w), QStringLiteral("Emitente"));
    }

    void leavingAnEmptiedBearerShowsTheBearersPage()
    {
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeToWindow(&w, kCpfA);
        KeyToWindow(&w, Qt::Key_Return);
        // Shift+Tab from the value field, where the drawer lookup left the focus, goes back into
        // the bearer field.
        KeyToWindow(&w, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(PageTitle(w), QStringLiteral("Emitente"));  // the bearer is the drawer
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A followed by Backspace empties the bearer field completely before it is left.
        KeyToWindow(&w, Qt::Key_Backspace);
        // A mouse click, rather than Tab, leaves the emptied field. This checks that any focus
        // change shows the bearer's page.
        QTest::mouseClick(Edit(&w, "Edit_obs_che_inc"), Qt::LeftButton);
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_obs_che_inc"));
        QCOMPARE(PageTitle(w), QStringLiteral("Portador"));
        QCOMPARE(w.bearerCode(), w.drawerCode());  // an empty field changes no client
    }

    void wrongDocumentsAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row is rejected by the same warning. The rows cover a letter, a bad check digit,
        // punctuation in the wrong places and a short document.
        QTest::newRow("letter in a CPF") << QStringLiteral("5299822472A");
        QTest::newRow("wrong check digit") << QStringLiteral("52998224726");
        QTest::newRow("punctuation in other places") << QStringLiteral("529.98.2247-25");
        QTest::newRow("too short") << QStringLiteral("1234");
    }
    void wrongDocumentsAreRefused()
    {
        QFETCH(QString, typed);
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", typed);
        // The refusal is a single warning with this exact text, and the shown kind is asserted as
        // Warning.
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("CPF/CNPJ INCORRETO!")});
        QCOMPARE(c.messages.shown().first().kind, MessageKind::Warning);
        // The refused text stays in the field with the focus, so the cashier can correct it
        // instead of retyping it.
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), typed);
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        QCOMPARE(w.drawerCode(), 0);
        // A refused drawer document copies nothing into the bearer field.
        QVERIFY(Edit(&w, "Edit_cpfpor_che_inc")->text().isEmpty());
    }

    // Typed at the keyboard, as the cashier does. With real boxes the
    // warning takes the keyboard from the entry, as a box does; without a
    // window manager nobody gives it back unless the entry takes it.
    void mistypedCpfCorrectedToABlockedClientsLocksTheEntry_data()
    {
        // realBoxes switches c.messages between answering boxes from the script and showing real
        // boxes that take the keyboard.
        QTest::addColumn<bool>("realBoxes");
        QTest::newRow("boxes answered by the script") << false;
        QTest::newRow("a box that takes the keyboard") << true;
    }
    void mistypedCpfCorrectedToABlockedClientsLocksTheEntry()
    {
        QFETCH(bool, realBoxes);
        Counter c;
        // Set before open(), so that the first warning already follows the chosen mode.
        c.messages.showRealBoxes(realBoxes);
        const int blocked = c.addClient("MARIA", kCpfB, "B");
        TFrmChqInc& w = c.open();
        QLineEdit* drawer = Edit(&w, "Edit_cpfemi_che_inc");
        // The first ten characters of kCpfB plus a different last digit give a document that is
        // rejected like the wrong-check-digit row above.
        TypeToWindow(&w, kCpfB.left(10) + "6");  // the last digit mistyped
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("CPF/CNPJ INCORRETO!")});
        // This holds in both modes. With real boxes, it is the entry itself that takes the
        // keyboard back after the warning.
        QCOMPARE(WindowFocus(&w), drawer);

        // Backspace removes only the wrong last digit. Typing the right one must rebuild kCpfB
        // exactly, as the next comparison checks.
        KeyToWindow(&w, Qt::Key_Backspace);
        TypeToWindow(&w, "5");
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(drawer->text(), kCpfB);
        // Identifying the blocked client writes one RELATORIO row at once, before any release is
        // asked for.
        QCOMPARE(c.count("RELATORIO"), 1);
        QCOMPARE(c.row("select CD_CLIENTE from RELATORIO")["CD_CLIENTE"].toInt(), blocked);
        QVERIFY(!drawer->isEnabled());
        QVERIFY(!Button(&w, "bt_OK_che_inc")->isEnabled());
        // The locked entry disables the drawer field and "OK" and hands the keyboard to
        // "&Liberar", while the window stays active.
        QCOMPARE(WindowFocus(&w), Button(&w, "bt_lib_che_inc"));
        QVERIFY(w.isActiveWindow());

        // Enter on "&Liberar" opens the release; the bearer then has the keyboard.
        ReleaseWith("GER", "G1");
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(w.drawerCode(), blocked);
        // After the release the drawer is identified, and the keyboard moves to the bearer field
        // with the window still active.
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_cpfpor_che_inc"));
        QVERIFY(w.isActiveWindow());
    }

    // Its check digits fit, but no such CPF is issued: a client stored with
    // it before gives no new cheque.
    void cpfOfElevenOnesIsRefusedForACheque()
    {
        Counter c;
        // A client already stored with this document exists, yet the entry still refuses it with
        // the same warning and identifies no one.
        c.addClient("UM", kCpfOnes);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfOnes);
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("CPF/CNPJ INCORRETO!")});
        QCOMPARE(w.drawerCode(), 0);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfOnes);
    }

    void missingFieldsAreNamedAndNothingIsSaved()
    {
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        // The value is set without Enter, so nothing reads the cheque and the grid keeps no cheque
        // data.
        ReplaceText(Edit(&w, "Edit_valor_che_inc"), "100,00");
        Click(Button(&w, "bt_OK_che_inc"));  // no cheque data yet
        // The expected text ends with a space. The comparison is exact, so that trailing space is
        // part of it.
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("Preencha os Campos! ")});
        // After the refusal the focus goes back to the drawer field, while the typed value stays.
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        QCOMPARE(c.count("CHEQUE"), 0);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
    }

    void valueThatIsNoNumberIsRefused()
    {
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        // "12O,00" holds a capital letter O in place of a zero.
        EnterValueAndReadCheque(c, w, "12O,00");
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts().size(), 1);
        // Only the start of the message is fixed. Whatever follows the first words is not checked.
        QVERIFY(c.messages.lastText().startsWith(QStringLiteral("Valor Inválido!")));
        QCOMPARE(c.count("CHEQUE"), 0);
        QVERIFY(Edit(&w, "Edit_valor_che_inc")->hasFocus());
        // The refused value leaves the read cheque in place, so only the value needs correcting.
        QCOMPARE(Find<ChequeGrid>(&w, "grid_che_inc")->number().toInt(), 123);  // the cheque stays
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
    }

    // The value as cashiers here type it: thousands with dots, one decimal,
    // and never zero or less.
    void valueAsTheCashierTypesIt_data()
    {
        QTest::addColumn<QString>("typed");
        // shown is the field's text after EnterValueAndReadCheque has left it. The tests read it
        // back both after a save and after a refusal.
        QTest::addColumn<QString>("shown");  // once the cashier leaves the field
        QTest::addColumn<bool>("saved");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("thousands") << "1.500"
                                   << "1.500,00" << true << qint64(150000);
        QTest::newRow("thousands and cents") << "1.500,00"
                                             << "1.500,00" << true << qint64(150000);
        // Worked example: "1500,5" is shown as "1.500,50" and stored as 150050 cents, which is
        // 1500.50.
        QTest::newRow("one decimal") << "1500,5"
                                     << "1.500,50" << true << qint64(150050);
        QTest::newRow("whole reais") << "150"
                                     << "150,00" << true << qint64(15000);
        // Zero and negative values keep their shown text but are refused on save. The cents column
        // is unused for these rows.
        QTest::newRow("zero") << "0,00"
                              << "0,00" << false << qint64(0);
        QTest::newRow("negative") << "-10,00"
                                  << "-10,00" << false << qint64(0);
        QTest::newRow("negative thousands") << "-1.500"
                                            << "-1.500,00" << false << qint64(0);
    }
    void valueAsTheCashierTypesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        QFETCH(qint64, cents);
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w, typed);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), shown);
        Click(Button(&w, "bt_OK_che_inc"));
        if (saved) {
            QCOMPARE(c.messages.texts(), QStringList());
            // Money::fromCents(cents) is compared with the stored VALOR, so the thousands dots and
            // decimal comma must have been read correctly.
            QCOMPARE(c.row("select VALOR from CHEQUE")["VALOR"].value<Money>(), Money::fromCents(cents));
            return;
        }
        QCOMPARE(c.messages.texts().size(), 1);
        QVERIFY(c.messages.lastText().startsWith(QStringLiteral("Valor Inválido!")));
        QCOMPARE(c.count("CHEQUE"), 0);
        QVERIFY(Edit(&w, "Edit_valor_che_inc")->hasFocus());
        // The refused text stays in the field and the focus stays there, so the cashier corrects
        // it in place.
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), shown);  // nothing typed is lost
    }

    void litresAreNullWithoutADieselPrice()
    {
        Counter c;
        // A zero diesel price is set on the session before the window opens.
        c.session.setDieselPrice(0);
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w, "250,00");
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList());
        const QVariantMap row = c.row("select LITROS, TIPO, VALOR from CHEQUE");
        // contains() first, so that the invalid value below means the column came back NULL rather
        // than missing from the row.
        QVERIFY(row.contains("LITROS"));
        QVERIFY(!row["LITROS"].isValid());
        // Here the due date was left at today, so TIPO is AV, while a later due date gives AP in
        // fullChequeWithTheReader.
        QCOMPARE(row["TIPO"].toString(), QStringLiteral("AV"));  // due today
        QCOMPARE(row["VALOR"].value<Money>(), Money::fromCents(25000));
    }

    void blockedDrawerReleasedByAManager()
    {
        Counter c;
        const int blocked = c.addClient("MARIA", kCpfB, "B");
        // Two cheques of the blocked client, in situations 4 and 1. Only the situation-4 one is
        // listed while the client is locked.
        c.addCheque(blocked, blocked, 900, 341, 4, kToday.addDays(-30));
        c.addCheque(blocked, blocked, 901, 341, 1, kToday.addDays(-5));
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfB);

        // The consultation is logged as soon as the blocked drawer is identified. It starts
        // unreceived, with no releasing user, and with a time of 09:30 on kToday from the fixed
        // clock.
        const QVariantMap log = c.row("select * from RELATORIO");
        QCOMPARE(log["CD_CLIENTE"].toInt(), blocked);
        QCOMPARE(log["CD_USUARIO_CX"].toInt(), c.cashier);
        QCOMPARE(log["RECEBEU"].toString(), QStringLiteral("N"));
        QVERIFY(!log["CD_USUARIO_GR"].isValid());
        QCOMPARE(log["H_CONSULTA"].toDateTime(), QDateTime(kToday, QTime(9, 30)));
        QVERIFY(!Button(&w, "bt_lib_che_inc")->isHidden());
        QVERIFY(Button(&w, "bt_lib_che_inc")->hasFocus());
        // Every input of the entry is disabled, the grid and the reader, plate and OK buttons
        // included. QVERIFY2 names the widget that is still enabled.
        for (const char* name :
             {"Edit_cpfemi_che_inc", "Edit_cpfpor_che_inc", "Edit_valor_che_inc", "d_venc_che_inc", "grid_che_inc",
              "Edit_pla_che_inc", "Edit_obs_che_inc", "bt_OK_che_inc", "bt_pega_che_inc", "bt_placa"})
            QVERIFY2(!Find<QWidget>(&w, name)->isEnabled(), name);
        // Only "&Cancelar" stays usable besides "&Liberar", so the cheque can still be abandoned.
        QVERIFY(Button(&w, "bt_can_che_inc")->isEnabled());
        QVERIFY(!Find<QLabel>(&w, "lb_bloqueado_emitente")->isHidden());
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 1);  // only what blocks
        QVERIFY(Find<Grid>(&w, "grid_fil_emi_DE_emitente")->rows()->isRed(0));
        // While locked, no drawer code is set and nothing is copied into the bearer field.
        QCOMPARE(w.drawerCode(), 0);
        QVERIFY(Edit(&w, "Edit_cpfpor_che_inc")->text().isEmpty());

        // A cashier cannot release; the window stays for another try.
        OnNextModal([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("CLIENTE BLOQUEADO !"));
            TypeText(Find<QLineEdit>(dialog, "Edit_login_aut"), "cx1");
            TypeText(Find<QLineEdit>(dialog, "Edit_senha_aut"), "c1");
            Click(Find<QPushButton>(dialog, "bt_lib_aut"));
            // The refusal is an error box. The release window stays open with the login cleared,
            // ready for the second attempt in the same script.
            QCOMPARE(c.messages.lastText(), QStringLiteral("Login ou Senha Inválidos!"));
            QCOMPARE(c.messages.shown().last().kind, MessageKind::Error);
            QVERIFY(dialog->isVisible());
            QVERIFY(Find<QLineEdit>(dialog, "Edit_login_aut")->text().isEmpty());
            // Lower-case "ger"/"g1" here and "GER"/"G1" in ReleaseWith are both accepted as the
            // manager's release.
            TypeText(Find<QLineEdit>(dialog, "Edit_login_aut"), "ger");
            TypeText(Find<QLineEdit>(dialog, "Edit_senha_aut"), "g1");
            Click(Find<QPushButton>(dialog, "bt_lib_aut"));
        });
        Click(Button(&w, "bt_lib_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();

        QVERIFY(Button(&w, "bt_lib_che_inc")->isHidden());
        QVERIFY(Find<QLabel>(&w, "lb_bloqueado_emitente")->isHidden());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->isEnabled());
        QCOMPARE(w.drawerCode(), blocked);
        QCOMPARE(w.bearerCode(), blocked);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfB);
        QVERIFY(Edit(&w, "Edit_cpfpor_che_inc")->hasFocus());
        // The release leaves the drawer's page in front, with the focus in the bearer field.
        QCOMPARE(PageTitle(w), QStringLiteral("Emitente"));
        // Once released, the drawer's list shows cheques in every situation, not only the blocking
        // one.
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 2);  // now every situation
        // AuthorizerCode records the manager who released, and the saved log takes it as
        // CD_USUARIO_GR.
        QCOMPARE(w.State().AuthorizerCode, c.manager);

        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));
        EnterValueAndReadCheque(c, w);
        Click(Button(&w, "bt_OK_che_inc"));
        // Three rows: the two seeded cheques plus the one just saved.
        QCOMPARE(c.count("CHEQUE"), 3);
        const QVariantMap received = c.row("select * from RELATORIO");
        QCOMPARE(received["RECEBEU"].toString(), QStringLiteral("S"));
        QCOMPARE(received["CD_USUARIO_GR"].toInt(), c.manager);
        // The save updates the existing consultation row rather than adding another.
        QCOMPARE(c.count("RELATORIO"), 1);
    }

    void blockedDrawerRefused()
    {
        Counter c;
        c.addClient("MARIA", kCpfB, "B");
        const int other = c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfB);
        OnNextModal([](QWidget* dialog) {
            TypeText(Find<QLineEdit>(dialog, "Edit_login_aut"), "GER");
            // A login is typed, but "Cancelar" is clicked, so no release happens.
            Click(Find<QPushButton>(dialog, "bt_can_aut"));
        });
        Click(Button(&w, "bt_lib_che_inc"));
        c.activate();
        QVERIFY(Button(&w, "bt_lib_che_inc")->isHidden());
        QVERIFY(Find<QLabel>(&w, "lb_bloqueado_emitente")->isHidden());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->isEnabled());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        // Refusing the release clears the entry and forgets the consultation, while the logged row
        // stays.
        QVERIFY(w.State().Consultations.isEmpty());

        // The next cheque saved leaves the refused consultation unreceived.
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w);
        Click(Button(&w, "bt_OK_che_inc"));
        // The saved cheque belongs to the other client. Refused consultations do not attach to it.
        QCOMPARE(c.row("select CD_CLIENTE_EMITENTE from CHEQUE")["CD_CLIENTE_EMITENTE"].toInt(), other);
        const QVariantMap log = c.row("select * from RELATORIO");
        QCOMPARE(log["RECEBEU"].toString(), QStringLiteral("N"));
        QVERIFY(!log["CD_USUARIO_GR"].isValid());
    }

    void blockedDrawerCancelled()
    {
        Counter c;
        c.addClient("MARIA", kCpfB, "B");
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfB);
        // Closing the release window by its title bar leaves the entry locked.
        OnNextModal([](QWidget*) { CloseActiveModal(); });
        Click(Button(&w, "bt_lib_che_inc"));
        c.activate();
        QVERIFY(!Button(&w, "bt_lib_che_inc")->isHidden());
        QVERIFY(!Edit(&w, "Edit_cpfemi_che_inc")->isEnabled());

        // "&Cancelar" is the way out of the locked entry. It unlocks the entry and clears it, and
        // the consultation stays unreceived.
        Click(Button(&w, "bt_can_che_inc"));
        QVERIFY(Button(&w, "bt_lib_che_inc")->isHidden());
        QVERIFY(Find<QLabel>(&w, "lb_bloqueado_emitente")->isHidden());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->isEnabled());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 0);
        QVERIFY(w.State().Consultations.isEmpty());
        QCOMPARE(c.row("select RECEBEU from RELATORIO")["RECEBEU"].toString(), QStringLiteral("N"));
        QCOMPARE(c.count("CHEQUE"), 0);
    }

    void limitWindowAtMaxToDepositZero()
    {
        Counter c;
        // A limit of zero makes the limit window come up for any identified client, ANA included,
        // who has no cheques.
        c.setLimit(0);
        const int client = c.addClient("JOAO", kCpfA);
        c.addCheque(client, client, 1, 341, 1, kToday.addDays(-2));
        c.addCheque(client, client, 2, 341, 1, kToday.addDays(-2));
        c.addCheque(client, client, 3, 341, 2, kToday.addDays(-9));
        // Cheques 1 and 2 are in situation 1, cheque 3 in situation 2 and cheque 4 in situation 4.
        // That gives the counts 2 "A Depositar" and 1 "Em Compensação" that the labels show;
        // cheque 4 is in neither.
        c.addCheque(client, client, 4, 341, 4, kToday.addDays(-9));
        TFrmChqInc& w = c.open();
        // Queued before the drawer lookup, because identifying the client is what opens the limit
        // window.
        OnNextModal([](QWidget* dialog) {
            QCOMPARE(Find<QLabel>(dialog, "lb_adep_max")->text(),
                     QStringLiteral("»» Cliente Possui ( 2 ) Cheques A Depositar"));
            QCOMPARE(Find<QLabel>(dialog, "lb_emcomp_max")->text(),
                     QStringLiteral("»» Cliente Possui ( 1 ) Cheques Em Compensação"));
            TypeText(Find<QLineEdit>(dialog, "Edit_gerente_max"), "jose");
            Click(Find<QPushButton>(dialog, "bt_consultou_max"));
        });
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QVariantMap log = c.row("select * from RELATORIO_CHQ_MAX");
        QCOMPARE(log["CD_CLIENTE"].toInt(), client);
        QCOMPARE(log["CD_USUARIO_CX"].toInt(), c.cashier);
        QCOMPARE(log["CONSULTOU"].toString(), QStringLiteral("S"));
        // The manager's name typed as "jose" is stored upper-cased.
        QCOMPARE(log["NOME_CONSULTA"].toString(), QStringLiteral("JOSE"));
        QCOMPARE(log["QUANT_ADEP"].toInt(), 2);
        QCOMPARE(log["QUANT_EMCOMP"].toInt(), 1);
        QCOMPARE(log["RECEBEU"].toString(), QStringLiteral("N"));
        QCOMPARE(log["H_CONSULTA"].toDateTime(), QDateTime(kToday, QTime(9, 30)));
        // The entry goes on: the drawer is also the bearer.
        QCOMPARE(w.drawerCode(), client);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);

        // The bearer field holds the same text as the drawer field, so Enter does not look it up
        // again, and no second limit window opens without a queued script.
        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));  // the same text: no second window
        EnterValueAndReadCheque(c, w);
        Click(Button(&w, "bt_OK_che_inc"));
        // Saving the cheque marks the consultation as received.
        QCOMPARE(c.row("select RECEBEU from RELATORIO_CHQ_MAX")["RECEBEU"].toString(), QStringLiteral("S"));

        // A client without cheques opens it too; the title bar records "N".
        c.addClient("ANA", kCpfC);
        OnNextModal([](QWidget* dialog) {
            TypeText(Find<QLineEdit>(dialog, "Edit_gerente_max"), "ana paula");
            // The name is typed, and then the window is closed from its title bar instead of
            // "bt_consultou_max".
            CloseActiveModal();
        });
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfC);
        c.activate();
        // Ordering by CD_CHQ_MAX descending picks the row logged for ANA, the newer of the two.
        log = c.row("select * from RELATORIO_CHQ_MAX order by CD_CHQ_MAX desc");
        QCOMPARE(log["CONSULTOU"].toString(), QStringLiteral("N"));
        QCOMPARE(log["NOME_CONSULTA"].toString(), QStringLiteral("ANA PAULA"));
        QCOMPARE(log["QUANT_ADEP"].toInt(), 0);
        QCOMPARE(log["QUANT_EMCOMP"].toInt(), 0);
    }

    void historyQuestionFromSixtyDays()
    {
        Counter c;
        // The fourth argument of addClient sets a date 59 days back for this client and 60 days
        // back for the next. The 60-day client is the one asked about the history.
        c.addClient("RECENTE", kCpfA, "L", kToday.addDays(-59));
        const int old = c.addClient("ANTIGO", kCpfB, "L", kToday.addDays(-60));
        c.addArchivedCheque(old, old, 555, 341);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        QCOMPARE(c.messages.texts(), QStringList());
        // Cancel between the two lookups, so the second starts from an empty entry.
        Click(Button(&w, "bt_can_che_inc"));

        // Yes is queued before the lookup that raises the question, so the history search runs.
        c.messages.answerNext(MessageAnswer::Yes);
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfB);
        QCOMPARE(c.messages.texts(),
                 QStringList{
                     QStringLiteral("Cliente Não Emitiu Cheques Atualmente.\r\r          Fazer Busca no Histórico?")});
        QCOMPARE(c.messages.shown().first().buttons, MessageButtons::YesNo);
        // The question comes with at least one beep.
        QVERIFY(c.messages.beeps() > 0);
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 1);  // from the archive
        // The single row is the archived cheque 555, found only through the history search.
        QCOMPARE(Find<Grid>(&w, "grid_fil_emi_DE_emitente")->rows()->value(0, "NUM_CHEQUE").toInt(), 555);
    }

    void historyQuestionForACompany()
    {
        Counter c;
        c.addClient("EMPRESA ANTIGA", kCnpjA, "L", kToday.addDays(-400), "J");
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCnpjA);
        // The company's question writes "busca" in lower case, unlike the CPF case above. Each
        // test fixes its own exact text.
        QCOMPARE(c.messages.texts(),
                 QStringList{
                     QStringLiteral("Cliente Não Emitiu Cheques Atualmente.\r\r          Fazer busca no Histórico?")});
        QCOMPARE(RowCount(w, "grid_fil_emi_DE_emitente"), 0);  // answered No
    }

    void gridWarnsOfLongBankAndChequeNumbers()
    {
        Counter c;
        TFrmChqInc& w = c.open();
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        // A four-digit bank is kept as typed and warned about, and the grid still moves on to the
        // branch column.
        TypeInGrid(grid, ChequeGrid::kBankColumn, "1234");
        QCOMPARE(grid->bank().toInt(), 1234);
        QCOMPARE(grid->currentColumn(), ChequeGrid::kBranchColumn);
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("Número do Banco Maior do Que o Permitido!")});
        c.messages.clear();
        TypeInGrid(grid, ChequeGrid::kNumberColumn, "1234567");
        // Both warnings appear on this move, because the bank column still holds 1234 from the
        // step above.
        QCOMPARE(grid->number().toInt(), 1234567);
        QCOMPARE(c.messages.texts(),
                 (QStringList{QStringLiteral("Número do Banco Maior do Que o Permitido!"),
                              QStringLiteral("Número do Cheque Maior do Que o Permitido!")}));
        // Up acts as Left, Down as Right; the row never changes.
        c.messages.clear();
        // Resetting the bank to 341, then clearing the messages, leaves only the long cheque
        // number to be warned about in the moves that follow.
        TypeInGrid(grid, ChequeGrid::kBankColumn, "341");
        c.messages.clear();
        grid->goToColumn(ChequeGrid::kAccountColumn);
        // Up from the account column goes to the branch column, one column left. Down then returns
        // to the account column, and Tab goes on to the number.
        PressKey(grid, Qt::Key_Up);
        QCOMPARE(grid->currentColumn(), ChequeGrid::kBranchColumn);
        PressKey(grid, Qt::Key_Down);
        PressKey(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentColumn(), ChequeGrid::kNumberColumn);
        QCOMPARE(grid->currentIndex().row(), 0);
        // With 1234567 still in the number column, the moves after the clear raise its warning
        // three times.
        QCOMPARE(c.messages.texts(),
                 (QStringList{QStringLiteral("Número do Cheque Maior do Que o Permitido!"),
                              QStringLiteral("Número do Cheque Maior do Que o Permitido!"),
                              QStringLiteral("Número do Cheque Maior do Que o Permitido!")}));
    }

    void typedByHandAfterTheReaderIsCancelled()
    {
        Counter c;
        const int client = c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));
        // "80" is a whole value. It is saved as 8000 cents below.
        TypeAndEnter(&w, "Edit_valor_che_inc", "80");
        OnNextModal([](QWidget* dialog) {
            // The reader window's title has two spaces between "Passe" and "o", and the comparison
            // is exact.
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Passe  o Cheque"));
            Click(Find<QPushButton>(dialog, "bt_can_passe"));
        });
        PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
        c.activate();
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QVERIFY(grid->hasFocus());
        // Cancelling the reader sets ReaderCancelled, leaves the grid empty, and puts the focus in
        // the grid for typing by hand.
        QVERIFY(w.State().ReaderCancelled);
        QVERIFY(!grid->bank().isValid());
        TypeInGrid(grid, ChequeGrid::kBankColumn, "237");
        TypeInGrid(grid, ChequeGrid::kBranchColumn, "0456");
        TypeInGrid(grid, ChequeGrid::kAccountColumn, "98765");
        TypeInGrid(grid, ChequeGrid::kNumberColumn, "4321");
        PressEnter(grid);  // on the situation's name: on to the next control, checking the bank
        QVERIFY(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc")->hasFocus());
        // Leaving the grid from its last column also puts the current column back on the bank
        // column.
        QCOMPARE(grid->currentColumn(), ChequeGrid::kBankColumn);
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList());
        const QVariantMap row = c.row("select * from CHEQUE");
        QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), client);
        QCOMPARE(row["NUM_BANCO"].toInt(), 237);
        QCOMPARE(row["NUM_AGENCIA"].toString(), QStringLiteral("0456"));
        QCOMPARE(row["NUM_CONTA"].toString(), QStringLiteral("98765"));
        QCOMPARE(row["NUM_CHEQUE"].toInt(), 4321);
        QCOMPARE(row["VALOR"].value<Money>(), Money::fromCents(8000));
        // The due date was left at today, so the hand-typed cheque is AV.
        QCOMPARE(row["TIPO"].toString(), QStringLiteral("AV"));
        // Left empty, the plate and the observation are stored as NULL rather than as empty text.
        QVERIFY(!row["PLACA"].isValid());
        QVERIFY(!row["OBS"].isValid());
    }

    void readerLineWithLettersIsReportedAndTheReaderWaits()
    {
        Counter c;
        TFrmChqInc& w = c.open();
        OnNextModal([&](QWidget* dialog) {
            auto* line = Find<QLineEdit>(dialog, "Edit_passe");
            // This line holds a letter where digits belong. It is refused at once, the field is
            // emptied and the window stays open.
            TypeText(line, QStringLiteral("34X123410010001230200000567891"));
            QCOMPARE(c.messages.texts(),
                     QStringList{QStringLiteral("Leitura inválida do cheque. Passe o cheque novamente.")});
            QVERIFY(dialog->isVisible());
            QVERIFY(line->text().isEmpty());
            // kReaderLine split into its first 29 characters and its last one. The read completes
            // only when the last character arrives.
            TypeText(line, kReaderLine.left(29));
            QVERIFY(dialog->isVisible());  // 29 characters fill nothing
            TypeText(line, kReaderLine.right(1));
        });
        // The "bt_pega_che_inc" button opens the reader directly, with no drawer or value entered
        // first.
        Click(Button(&w, "bt_pega_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QCOMPARE(Find<ChequeGrid>(&w, "grid_che_inc")->number().toInt(), 123);
        // A successful read leaves ReaderCancelled false.
        QVERIFY(!w.State().ReaderCancelled);
    }

    // One misread digit: the line's check digit gives it away. Nothing of it
    // reaches the cheque, what the operator typed stays, and the reader
    // waits; given up, the cheque is typed by hand.
    void readerLineWithAWrongCheckDigitFillsNothing_data()
    {
        QTest::addColumn<int>("position");
        // position is 1-based, and each row's tag names what the changed character belongs to.
        QTest::newRow("number misread") << 16;
        QTest::newRow("bank misread") << 3;
        QTest::newRow("account misread") << 27;
        QTest::newRow("check digit misread") << 30;
    }

    void readerLineWithAWrongCheckDigitFillsNothing()
    {
        QFETCH(int, position);
        Counter c;
        const int drawer = c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        QString misread = kReaderLine;
        // Changes one character: a '0' becomes '8', anything else becomes '0'. For example,
        // position 3 changes the character at index 2.
        misread[position - 1] = misread.at(position - 1) == u'0' ? u'8' : u'0';
        // Captured by reference. The lambda runs inside the due-date PressEnter below, while this
        // local still exists.
        bool stayedOpen = false;
        OnNextModal([&](QWidget* dialog) {
            auto* line = Find<QLineEdit>(dialog, "Edit_passe");
            TypeText(line, misread);
            // Read before the cancel click: the window must still be open with its line emptied
            // after the bad read.
            stayedOpen = dialog->isVisible() && line->text().isEmpty();
            Click(Find<QPushButton>(dialog, "bt_can_passe"));
        });
        ReplaceText(Edit(&w, "Edit_valor_che_inc"), QStringLiteral("100,00"));
        PressEnter(Edit(&w, "Edit_valor_che_inc"));
        // The reader opens on this due-date Enter, not on the value's Enter just before it.
        PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QVERIFY(stayedOpen);
        QCOMPARE(c.messages.texts(),
                 QStringList{QStringLiteral("Leitura inválida do cheque. Passe o cheque novamente.")});
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QVERIFY(!grid->bank().isValid());
        QVERIFY(!grid->branch().isValid());
        QVERIFY(!grid->number().isValid());
        QVERIFY(!grid->account().isValid());
        // Giving up on the reader leaves all four grid fields invalid, while the drawer and the
        // value survive.
        QVERIFY(w.State().ReaderCancelled);
        QCOMPARE(w.drawerCode(), drawer);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
    }

    void unknownBankRegistered()
    {
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        TypeAndEnter(&w, "Edit_valor_che_inc", "100,00");
        PassChequeThroughReader(ReaderLineFor(999, 77));
        OnNextModal([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("CADASTRAMENTO DE BANCOS"));
            // The registration window opens with the unknown bank's number already filled in, and
            // the keyboard in the name field.
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_num_bco")->text(), QStringLiteral("999"));
            QVERIFY(Find<QLineEdit>(dialog, "Edit_nome_bco")->hasFocus());
            Click(Find<QPushButton>(dialog, "bt_salvar_bco"));
            // Saving with no name is refused with the same "Preencha os Campos! " text, and the
            // window stays open.
            QCOMPARE(c.messages.lastText(), QStringLiteral("Preencha os Campos! "));
            QVERIFY(dialog->isVisible());
            TypeText(Find<QLineEdit>(dialog, "Edit_nome_bco"), "banco do cerrado");
            Click(Find<QPushButton>(dialog, "bt_salvar_bco"));
        });
        PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QCOMPARE(c.messages.texts().first(), QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?"));
        // The registration offer shows only a Yes button.
        QCOMPARE(c.messages.shown().first().buttons, MessageButtons::Yes);
        QCOMPARE(c.scalar("select NOME_BANCO from BANCO where NUM_BANCO = 999").toString(),
                 QStringLiteral("BANCO DO CERRADO"));
        QVERIFY(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc")->hasFocus());
        QCOMPARE(LabelText(&w, "lb_nome_banco_che_inc"), QStringLiteral("BANCO DO CERRADO"));
        // After the registration the read cheque, the drawer and the value are all still there.
        QCOMPARE(Find<ChequeGrid>(&w, "grid_che_inc")->number().toInt(), 77);  // the cheque keeps everything
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.scalar("select NUM_BANCO from CHEQUE").toInt(), 999);
    }

    // The number may just be mistyped: leaving the bank's registration
    // keeps everything typed, names the bank as unknown and goes back to the
    // number; corrected there, the cheque is saved with it.
    void unknownBankAbandonedKeepsTheChequeAtItsBank()
    {
        Counter c;
        const int client = c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        TypeAndEnter(&w, "Edit_valor_che_inc", "100,00");
        PassChequeThroughReader(ReaderLineFor(998, 77));
        OnNextModal([](QWidget* dialog) {
            TypeText(Find<QLineEdit>(dialog, "Edit_nome_bco"), "talvez");
            Click(Find<QPushButton>(dialog, "bt_can_bco"));
        });
        PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?")});
        // Cancelling the registration adds no BANCO row for 998.
        QCOMPARE(c.scalar("select count(*) from BANCO where NUM_BANCO = 998").toInt(), 0);
        QVERIFY(w.State().BankRegistrationAbandoned);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
        QCOMPARE(w.drawerCode(), client);
        QCOMPARE(w.bearerCode(), client);
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(grid->bank().toInt(), 998);
        QCOMPARE(grid->branch().toString(), QStringLiteral("1234"));
        QCOMPARE(grid->account().toString(), QStringLiteral("0056789"));
        QCOMPARE(grid->number().toInt(), 77);
        // The bank label names the bank as not registered, while the grid keeps 998 and the rest
        // of the read.
        QCOMPARE(LabelText(&w, "lb_nome_banco_che_inc"), QStringLiteral("Banco Não Cadastrado"));
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentColumn(), ChequeGrid::kBankColumn);

        TypeInGrid(grid, ChequeGrid::kBankColumn, "341");
        // One Enter for each column from branch through situation. The last Enter leaves the grid,
        // and by then the bank has been corrected to 341.
        for (int column = ChequeGrid::kBranchColumn; column <= ChequeGrid::kSituationColumn; ++column)
            PressEnter(grid);  // past the situation's name the grid is left, the bank known now
        QVERIFY(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc")->hasFocus());
        QCOMPARE(LabelText(&w, "lb_nome_banco_che_inc").isEmpty(), false);
        Click(Button(&w, "bt_OK_che_inc"));
        // The only message in the whole run is the first registration offer. Saving at bank 341
        // asks nothing.
        QCOMPARE(c.messages.texts().size(), 1);
        const QVariantMap row = c.row("select * from CHEQUE");
        QCOMPARE(row["NUM_BANCO"].toInt(), 341);
        QCOMPARE(row["NUM_CHEQUE"].toInt(), 77);
        QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), client);
        QCOMPARE(row["VALOR"].value<Money>(), Money::fromCents(10000));
    }

    // Saved with its bank still unknown, the cheque is not refused by the
    // database: the registration is offered again, and once the bank is
    // registered the save goes on.
    void savingWithAnUnknownBankOffersItsRegistrationAgain()
    {
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        TypeAndEnter(&w, "Edit_valor_che_inc", "100,00");
        PassChequeThroughReader(ReaderLineFor(998, 77));
        // The registration is abandoned first, so the cheque reaches "OK" with bank 998 still
        // unknown.
        OnNextModal([](QWidget* dialog) { Click(Find<QPushButton>(dialog, "bt_can_bco")); });
        PressEnter(Find<DateEdit>(&w, "d_venc_che_inc"));
        c.activate();
        c.messages.clear();
        // This second script answers the offer that "OK" raises, registering the bank so that the
        // save can complete.
        OnNextModal([](QWidget* dialog) {
            TypeText(Find<QLineEdit>(dialog, "Edit_nome_bco"), "banco novo");
            Click(Find<QPushButton>(dialog, "bt_salvar_bco"));
        });
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        // Exactly one offer after the clear, raised by "OK", and the cheque is then saved with
        // NUM_BANCO 998.
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?")});
        QCOMPARE(c.scalar("select NOME_BANCO from BANCO where NUM_BANCO = 998").toString(), QStringLiteral("BANCO NOVO"));
        QCOMPARE(c.scalar("select NUM_BANCO from CHEQUE").toInt(), 998);
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());  // the next cheque
        // The entry has moved on to the next cheque, and the status line confirms cheque 77 of
        // JOAO.
        QVERIFY(LabelText(&w, "lb_status_che_inc").startsWith(QStringLiteral("Cheque 77 de JOAO")));
    }

    void duplicateChequeIsRefusedAndLeavesNoMark()
    {
        Counter c;
        c.setLimit(0);
        const int drawer = c.addClient("JOAO", kCpfA);
        const int bearer = c.addClient("MARIA", kCpfB, "B");
        // The seeded cheque shares the drawer, bearer, number 123 and bank 341 that the reader
        // line produces below.
        c.addCheque(drawer, bearer, 123, 341, 1, kToday.addDays(-1));  // already here
        TFrmChqInc& w = c.open();
        // The limit of zero opens the limit window for JOAO. It is answered "não consultou" and
        // logged as one RELATORIO_CHQ_MAX row.
        OnNextModal([](QWidget* dialog) { Click(Find<QPushButton>(dialog, "bt_nao_consultou_max")); });
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QCOMPARE(c.count("RELATORIO_CHQ_MAX"), 1);
        ReplaceText(Edit(&w, "Edit_cpfpor_che_inc"), kCpfB);
        // MARIA is blocked, so this bearer lookup logs a RELATORIO row and locks the entry.
        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));  // a blocked bearer
        QCOMPARE(c.count("RELATORIO"), 1);
        // Released by the user "USU". The releasing code stored later is c.user, not c.manager.
        ReleaseWith("USU", "U1");
        Click(Button(&w, "bt_lib_che_inc"));
        c.activate();
        QCOMPARE(w.bearerCode(), bearer);
        QCOMPARE(w.drawerCode(), drawer);
        QVERIFY(Edit(&w, "Edit_valor_che_inc")->hasFocus());
        QCOMPARE(PageTitle(w), QStringLiteral("Portador"));

        EnterValueAndReadCheque(c, w, "300,00");
        c.messages.clear();
        Click(Button(&w, "bt_OK_che_inc"));
        // One message, starting with the duplicate warning. Both logs stay unreceived and no row
        // is added.
        QCOMPARE(c.messages.texts().size(), 1);
        QVERIFY(c.messages.lastText().startsWith(QStringLiteral("Cheque Já Cadastrado!")));
        QCOMPARE(c.count("CHEQUE"), 1);
        QCOMPARE(c.row("select RECEBEU from RELATORIO")["RECEBEU"].toString(), QStringLiteral("N"));
        QVERIFY(!c.row("select CD_USUARIO_GR from RELATORIO")["CD_USUARIO_GR"].isValid());
        QCOMPARE(c.row("select RECEBEU from RELATORIO_CHQ_MAX")["RECEBEU"].toString(), QStringLiteral("N"));
        // Everything stays in the window...
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfB);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("300,00"));
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(grid->number().toInt(), 123);

        // ... so that the right number can be typed and the cheque saved.
        TypeInGrid(grid, ChequeGrid::kNumberColumn, "124");
        c.messages.clear();
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(c.count("CHEQUE"), 2);
        // The successful save marks both logs received, and RELATORIO takes the releasing user.
        QCOMPARE(c.row("select RECEBEU from RELATORIO")["RECEBEU"].toString(), QStringLiteral("S"));
        QCOMPARE(c.row("select CD_USUARIO_GR from RELATORIO")["CD_USUARIO_GR"].toInt(), c.user);
        QCOMPARE(c.row("select RECEBEU from RELATORIO_CHQ_MAX")["RECEBEU"].toString(), QStringLiteral("S"));
    }

    // The drawer's other account at the same bank repeats the number of a
    // cheque archived long ago: same key, refused at the counter, and kept
    // in the window so that the number can be checked.
    void archivedChequeIsRefusedAtTheCounter()
    {
        Counter c;
        const int drawer = c.addClient("JOAO", kCpfA);
        c.addArchivedCheque(drawer, drawer, 123, 341);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w, "300,00");
        c.messages.clear();
        Click(Button(&w, "bt_OK_che_inc"));

        QCOMPARE(c.messages.texts().size(), 1);
        // The message is split on '\r'. lines.value() returns an empty string for a missing line,
        // so a short message fails the comparison instead of indexing out of range.
        const QStringList lines = c.messages.lastText().split(QLatin1Char('\r'));
        QCOMPARE(lines.value(0), QStringLiteral("Cheque Já Cadastrado!"));
        QCOMPARE(lines.value(1),
                 QStringLiteral("Este cheque (mesmo emitente, portador, número e banco) está entre os "
                                "cheques arquivados. Nada foi gravado."));
        QCOMPARE(c.count("CHEQUE"), 0);
        // The archived cheque sits in CHEQUE_PAGO. It is found there even though CHEQUE itself is
        // empty.
        QCOMPARE(c.count("CHEQUE_PAGO"), 1);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("300,00"));
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(grid->number().toInt(), 123);

        TypeInGrid(grid, ChequeGrid::kNumberColumn, "124");
        c.messages.clear();
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(c.scalar("select NUM_CHEQUE from CHEQUE").toInt(), 124);
    }

    void plateSearchFromTheEntry()
    {
        Counter c;
        const int client = c.addClient("JOAO", kCpfA);
        // The last argument of addCheque is the plate. Two cheques share XYZ-9876 and a third has
        // another plate.
        c.addCheque(client, client, 1, 341, 1, kToday.addDays(-3), "XYZ-9876");
        c.addCheque(client, client, 2, 237, 4, kToday.addDays(-2), "XYZ-9876");
        c.addCheque(client, client, 3, 341, 1, kToday.addDays(-1), "AAA-1111");
        TFrmChqInc& w = c.open();
        // The plate is typed without a dash. The search window receives it formatted with the
        // dash.
        TypeText(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc"), "xyz9876");
        OnNextModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Busca de Placas"));
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_placa_bus")->displayText(), QStringLiteral("XYZ-9876"));
            auto* list = Find<Grid>(dialog, "grid_placa_bus");
            QCOMPARE(list->rows()->rowCount(), 2);
            // The situation-4 cheque is listed first and in red. The situation-1 cheque follows,
            // not red.
            QCOMPARE(list->rows()->value(0, "NUM_CHEQUE").toInt(), 2);  // situation 4 first
            QVERIFY(list->rows()->isRed(0));
            QVERIFY(!list->rows()->isRed(1));
            QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nº Cheque"));
            ReplaceText(Find<QLineEdit>(dialog, "Edit_placa_bus"), "aaa1111");
            // Enter in the plate field moves the focus to the search button, and a second Enter
            // there runs the search.
            PressEnter(Find<QLineEdit>(dialog, "Edit_placa_bus"));
            QVERIFY(Find<QPushButton>(dialog, "bt_busca_bus")->hasFocus());
            PressEnter(Find<QPushButton>(dialog, "bt_busca_bus"));
            QCOMPARE(list->rows()->rowCount(), 1);
            // Closed from the title bar, the search still hands the last plate searched back to
            // the entry.
            CloseActiveModal();
        });
        Click(Button(&w, "bt_placa"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        QCOMPARE(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc")->displayText(), QStringLiteral("AAA-1111"));
        // After the search the focus moves on to the observation field.
        QVERIFY(Edit(&w, "Edit_obs_che_inc")->hasFocus());
    }

    // Old plates keep their dash, Mercosul plates are stored as written; a
    // text that is neither is refused and stays in the field to be put right.
    void plateInEitherForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // once the field is left
        // stored holds the expected PLACA. An invalid QVariant stands for NULL, as in the no-plate
        // row.
        QTest::addColumn<QVariant>("stored");  // PLACA; invalid: NULL
        QTest::addColumn<bool>("saved");
        QTest::newRow("old") << "abc1234"
                             << "ABC-1234" << QVariant("ABC-1234") << true;
        QTest::newRow("Mercosul") << "abc1d23"
                                  << "ABC1D23" << QVariant("ABC1D23") << true;
        // A dash typed into a Mercosul plate is dropped. The field shows ABC1D23 either way.
        QTest::newRow("Mercosul typed with a dash") << "ABC-1D23"
                                                    << "ABC1D23" << QVariant("ABC1D23") << true;
        QTest::newRow("no plate") << ""
                                  << "" << QVariant() << true;
        // A plate with three digits fits neither form. It is refused when "OK" is pressed, not
        // when the field is left.
        QTest::newRow("three digits") << "abc123"
                                      << "ABC123" << QVariant() << false;
    }
    void plateInEitherForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        QFETCH(bool, saved);
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w);
        auto* plate = Find<MaskedLineEdit>(&w, "Edit_pla_che_inc");
        QVERIFY(plate->hasFocus());
        TypeAndEnter(&w, "Edit_pla_che_inc", typed);
        QVERIFY(Edit(&w, "Edit_obs_che_inc")->hasFocus());
        QCOMPARE(plate->text(), shown);
        Click(Button(&w, "bt_OK_che_inc"));
        if (saved) {
            QCOMPARE(c.messages.texts(), QStringList());
            const QVariantMap row = c.row("select PLACA from CHEQUE");
            // contains() makes sure that an invalid PLACA means NULL, not a missing column.
            QVERIFY(row.contains("PLACA"));
            QCOMPARE(row["PLACA"], stored);
            return;
        }
        QCOMPARE(c.messages.texts(),
                 QStringList{
                     QStringLiteral("Placa Inválida! Digite a placa como ABC-1234 ou, se Mercosul, como ABC1D23.")});
        QCOMPARE(c.count("CHEQUE"), 0);
        QVERIFY(plate->hasFocus());
        // The refused plate stays in the field, with the focus, so the cashier can correct it.
        QCOMPARE(plate->text(), shown);
    }

    void mercosulPlateSearch()
    {
        Counter c;
        const int client = c.addClient("JOAO", kCpfA);
        c.addCheque(client, client, 1, 341, 1, kToday.addDays(-3), "ABC1D23");
        // This cheque's plate is the dashed old form with three digits. A Mercosul search for
        // ABC1D23 does not find it.
        c.addCheque(client, client, 2, 341, 1, kToday.addDays(-2), "ABC-123");  // what the mask made of it
        c.addCheque(client, client, 3, 341, 1, kToday.addDays(-1), "BRA2E19");
        TFrmChqInc& w = c.open();
        TypeText(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc"), "abc1d23");
        OnNextModal([](QWidget* dialog) {
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_placa_bus")->text(), QStringLiteral("ABC1D23"));
            auto* list = Find<Grid>(dialog, "grid_placa_bus");
            QCOMPARE(list->rows()->rowCount(), 1);
            QCOMPARE(list->rows()->value(0, "NUM_CHEQUE").toInt(), 1);
            ReplaceText(Find<QLineEdit>(dialog, "Edit_placa_bus"), "bra-2e19");
            PressEnter(Find<QLineEdit>(dialog, "Edit_placa_bus"));
            // Enter in the search field rewrites "bra-2e19" as BRA2E19 before the search runs.
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_placa_bus")->text(), QStringLiteral("BRA2E19"));
            PressEnter(Find<QPushButton>(dialog, "bt_busca_bus"));
            QCOMPARE(list->rows()->rowCount(), 1);
            QCOMPARE(list->rows()->value(0, "NUM_CHEQUE").toInt(), 3);
            CloseActiveModal();
        });
        Click(Button(&w, "bt_placa"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        // The closed search hands its last plate back to the entry, in the Mercosul form without a
        // dash.
        QCOMPARE(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc")->text(), QStringLiteral("BRA2E19"));
    }

    void plateSearchFromTheMainWindow()
    {
        Counter c;
        const int client = c.addClient("JOAO", kCpfA);
        c.addCheque(client, client, 1, 341, 1, kToday.addDays(-3), "XYZ-9876");
        TFrmChqInc& w = c.open();
        OnNextModal([](QWidget* dialog) {
            QVERIFY(Find<QLineEdit>(dialog, "Edit_placa_bus")->hasFocus());
            TypeText(Find<QLineEdit>(dialog, "Edit_placa_bus"), "xyz9876");
            Click(Find<QPushButton>(dialog, "bt_busca_bus"));
            QCOMPARE(Find<Grid>(dialog, "grid_placa_bus")->rows()->rowCount(), 1);
            CloseActiveModal();
        });
        // Built with no parent and run with exec(). With the entry window open, the plate found is
        // filled into that window.
        TFrmChqBusPla search(nullptr);  // as the main window's tool button opens it
        search.exec();
        c.activate();
        QCOMPARE(Find<MaskedLineEdit>(&w, "Edit_pla_che_inc")->displayText(), QStringLiteral("XYZ-9876"));

        // With no entry window open it only searches.
        delete c.window.data();
        // The second search window only has to open and close. Zero pending actions proves that it
        // opened.
        OnNextModal([](QWidget* dialog) { CloseActiveModal(); });
        TFrmChqBusPla alone(nullptr);
        alone.exec();
        QCOMPARE(PendingModalActions(), 0);
    }

    void unknownClientNotRegistered()
    {
        Counter c;
        TFrmChqInc& w = c.open();
        // No answer is queued, so the registration question takes the non-Yes answer, and the
        // field is emptied.
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfC);  // answered Cancel
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("Cliente Não Cadastrado. Cadastrar Agora?")});
        // The unknown client's question offers Yes and Cancel, and it beeps.
        QCOMPARE(c.messages.shown().first().buttons, MessageButtons::YesCancel);
        QVERIFY(c.messages.beeps() > 0);
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->hasFocus());
        QCOMPARE(w.drawerCode(), 0);
    }

    void unknownClientRegisteredOnTheSpot()
    {
        Counter c;
        const int other = c.addClient("OUTRO", kCpfA);
        TFrmChqInc& w = c.open();
        // A different bearer is identified first, so that the registration has one to overwrite.
        TypeAndEnter(&w, "Edit_cpfpor_che_inc", kCpfA);  // another bearer first
        QCOMPARE(w.bearerCode(), other);
        // Yes is queued for the registration question, and the next script fills in the client
        // window that follows.
        c.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Cadastro de Cliente"));
            TypeText(Find<QLineEdit>(dialog, "Edit_nome_cli"), "cliente novo");
            Click(Find<QPushButton>(dialog, "bt_salvar_cli"));
        });
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfC);
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        // The new client is read back by its document, bound as the named parameter :d.
        const int created = c.scalar("select CD_CLIENTE from CLIENTE where CPF_CNPJ = :d", {{"d", kCpfC}}).toInt();
        QVERIFY(created > 0);
        QVERIFY(w.State().QuickRegistrationKind == PersonKind::Natural);
        QCOMPARE(w.drawerCode(), created);
        QCOMPARE(w.bearerCode(), created);
        // A client registered on the spot overwrites a bearer typed earlier, unlike the existing
        // drawer in differentBearerIsIdentifiedOnItsOwnPage, which leaves it alone.
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfC);  // even over the other bearer
        QVERIFY(Edit(&w, "Edit_cpfpor_che_inc")->hasFocus());
        QCOMPARE(LabelText(&w, "lb_nome_emi_che_inc"), QStringLiteral("CLIENTE NOVO"));
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QStringLiteral("CLIENTE NOVO"));
    }

    void companyRegistrationAbandoned()
    {
        Counter c;
        TFrmChqInc& w = c.open();
        c.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([&](QWidget* dialog) {
            // A CNPJ sets the quick registration to Company. CurrentDocument already holds the
            // digits while the window is open.
            QVERIFY(w.State().QuickRegistrationKind == PersonKind::Company);
            QCOMPARE(w.State().CurrentDocument, kCnpjA);
            Click(Find<QPushButton>(dialog, "bt_cancelar_cli"));
        });
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCnpjAMasked);
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        // Abandoning the registration stores no client. The test starts with no clients at all.
        QCOMPARE(c.count("CLIENTE"), 0);
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QCOMPARE(w.drawerCode(), 0);
        QCOMPARE(w.bearerCode(), 0);
    }

    void identifiedClientsAreNamedBesideTheirDocuments()
    {
        Counter c;
        c.addClient("ANA SOUZA", kCpfA);
        c.addClient("MARIA", kCpfB, "B");
        TFrmChqInc& w = c.open();
        TypeToWindow(&w, kCpfA);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(LabelText(&w, "lb_nome_emi_che_inc"), QStringLiteral("ANA SOUZA"));
        QVERIFY(!Shown(&w, "lb_bloq_emi_che_inc"));
        // The bearer filled from the drawer is the same client.
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QStringLiteral("ANA SOUZA"));
        QVERIFY(!Shown(&w, "lb_bloq_por_che_inc"));
        // Filling the name labels does not move the focus off the value field.
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_valor_che_inc"));  // the names took no focus

        // Another bearer, blocked: named, and "BLOQUEADO" beside it.
        KeyToWindow(&w, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_cpfpor_che_inc"));
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        TypeToWindow(&w, kCpfB);
        // The label is cleared as soon as the document text changes, before Enter identifies
        // anyone.
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QString());  // a changed document is nobody yet
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QStringLiteral("MARIA"));
        QVERIFY(Shown(&w, "lb_bloq_por_che_inc"));
        QCOMPARE(LabelText(&w, "lb_bloq_por_che_inc"), QStringLiteral("BLOQUEADO"));
        QCOMPARE(LabelText(&w, "lb_nome_emi_che_inc"), QStringLiteral("ANA SOUZA"));
        QVERIFY(!Shown(&w, "lb_bloq_emi_che_inc"));
        // Identifying a blocked bearer locks the entry and sends the keyboard to "&Liberar", as it
        // does for a drawer.
        QCOMPARE(WindowFocus(&w), Button(&w, "bt_lib_che_inc"));

        // Cancelled: the next cheque names nobody.
        Click(Button(&w, "bt_can_che_inc"));
        QCOMPARE(LabelText(&w, "lb_nome_emi_che_inc"), QString());
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QString());
        QVERIFY(!Shown(&w, "lb_bloq_por_che_inc"));
    }

    void blockedDrawerIsNamedForBothRolesOnceReleased()
    {
        Counter c;
        c.addClient("MARIA", kCpfB, "B");
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfB);
        QCOMPARE(LabelText(&w, "lb_nome_emi_che_inc"), QStringLiteral("MARIA"));
        QVERIFY(Shown(&w, "lb_bloq_emi_che_inc"));
        ReleaseWith("GER", "G1");
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        // Released for this cheque; the client stays blocked.
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QStringLiteral("MARIA"));
        // The blocked mark stays beside both roles after the release, because the release is for
        // this cheque only.
        QVERIFY(Shown(&w, "lb_bloq_por_che_inc"));
        QVERIFY(Shown(&w, "lb_bloq_emi_che_inc"));
    }

    // Released for this cheque, a client is not asked for again: neither in
    // its other role nor when its field is left once more. One release, one
    // log row, marked received with who released it.
    void aClientReleasedIsNotAskedForAgainInTheSameCheque_data()
    {
        QTest::addColumn<bool>("bearerFirst");
        QTest::newRow("drawer, then bearer") << false;
        QTest::newRow("bearer, then drawer") << true;
    }
    void aClientReleasedIsNotAskedForAgainInTheSameCheque()
    {
        QFETCH(bool, bearerFirst);
        Counter c;
        const int maria = c.addClient("MARIA", kCpfB, "B");
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        QLineEdit* drawer = Edit(&w, "Edit_cpfemi_che_inc");
        QLineEdit* bearer = Edit(&w, "Edit_cpfpor_che_inc");
        // kCpfB written with punctuation. The digits-only text then differs from it, which forces
        // the later lookups to run again.
        const QString mariaMasked = QStringLiteral("111.444.777-35");
        if (bearerFirst) {
            TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
            ReplaceText(bearer, mariaMasked);
            PressEnter(bearer);
        } else {
            TypeAndEnter(&w, "Edit_cpfemi_che_inc", mariaMasked);
        }
        ReleaseWith("GER", "G1");
        Click(Button(&w, "bt_lib_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        c.activate();
        // One release so far, one log row.
        QCOMPARE(c.count("RELATORIO"), 1);

        // The other role, then the first one left again, typed differently.
        if (bearerFirst) {
            // The other role is typed digits-only, different from the masked text, and then the
            // first field is left again. Each of these lookups could ask for a release.
            ReplaceText(drawer, kCpfB);
            PressEnter(drawer);
            PressEnter(bearer);
        } else {
            QCOMPARE(bearer->text(), kCpfB);  // differs from the drawer's text: looked up again
            PressEnter(bearer);
            PressEnter(drawer);
        }
        QVERIFY(Button(&w, "bt_lib_che_inc")->isHidden());
        QVERIFY(drawer->isEnabled());
        QVERIFY(bearer->isEnabled());
        QCOMPARE(w.drawerCode(), maria);
        QCOMPARE(w.bearerCode(), maria);
        // None of the repeated lookups locked the entry or logged another row.
        QCOMPARE(c.count("RELATORIO"), 1);

        EnterValueAndReadCheque(c, w);
        Click(Button(&w, "bt_OK_che_inc"));
        const QVariantMap cheque = c.row("select CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR from CHEQUE");
        QCOMPARE(cheque["CD_CLIENTE_EMITENTE"].toInt(), maria);
        QCOMPARE(cheque["CD_CLIENTE_PORTADOR"].toInt(), maria);
        QCOMPARE(c.count("RELATORIO"), 1);
        const QVariantMap log = c.row("select RECEBEU, CD_USUARIO_GR from RELATORIO");
        QCOMPARE(log["RECEBEU"].toString(), QStringLiteral("S"));
        // Saving marks the single row received, with the manager who released it.
        QCOMPARE(log["CD_USUARIO_GR"].toInt(), c.manager);

        // The next cheque asks again.
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfB);
        QVERIFY(!Button(&w, "bt_lib_che_inc")->isHidden());
        // A new cheque starts with no release, so the same blocked client locks the entry again
        // and a second row is logged.
        QCOMPARE(c.count("RELATORIO"), 2);
    }

    void aChangedOrWrongDocumentForgetsTheClient()
    {
        Counter c;
        c.addClient("ANA SOUZA", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfpor_che_inc", kCpfA);
        QVERIFY(w.bearerCode() > 0);
        // Only the last digit is changed, which makes the text a wrong document.
        ReplaceText(Edit(&w, "Edit_cpfpor_che_inc"), kCpfA.left(10) + "6");
        // Until it is identified anew the field names nobody, and a save
        // cannot take the client of the text before.
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QString());
        // The code is dropped as soon as the text changes, so a save cannot use the client
        // identified before.
        QCOMPARE(w.bearerCode(), 0);
        PressEnter(Edit(&w, "Edit_cpfpor_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("CPF/CNPJ INCORRETO!")});
        QCOMPARE(LabelText(&w, "lb_nome_por_che_inc"), QString());
        QCOMPARE(w.bearerCode(), 0);
    }

    void bankIsNamedAndTheSavedChequeConfirmed()
    {
        Counter c;
        c.addClient("ANA SOUZA", kCpfA);
        // The bank's name is read from the seeded BANCO table, so the label is checked against the
        // database rather than against a fixed text.
        const QString bank = c.scalar("select NOME_BANCO from BANCO where NUM_BANCO = 341").toString();
        QVERIFY(!bank.isEmpty());
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w, "150");
        QCOMPARE(LabelText(&w, "lb_nome_banco_che_inc"), bank);
        QCOMPARE(LabelText(&w, "lb_status_che_inc"), QString());
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.count("CHEQUE"), 1);
        QCOMPARE(LabelText(&w, "lb_status_che_inc"),
                 QStringLiteral("Cheque 123 de ANA SOUZA — R$ 150,00 salvo às 09:30"));
        // After the save the client and bank labels are emptied, while the status line stays.
        for (const char* name : {"lb_nome_emi_che_inc", "lb_nome_por_che_inc", "lb_nome_banco_che_inc"})
            QVERIFY2(LabelText(&w, name).isEmpty(), name);
        // It stays until the cashier starts the next cheque.
        QCOMPARE(WindowFocus(&w), Edit(&w, "Edit_cpfemi_che_inc"));
        // The first key typed for the next cheque clears the status line.
        TypeToWindow(&w, "5");
        QCOMPARE(LabelText(&w, "lb_status_che_inc"), QString());
    }

    void closingWithACompleteUnsavedChequeAsks_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::newRow("No keeps the window and the cheque") << false;
        QTest::newRow("Yes discards it") << true;
    }
    void closingWithACompleteUnsavedChequeAsks()
    {
        QFETCH(bool, discard);
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        EnterValueAndReadCheque(c, w);
        // The answer is queued before close(), because the question is asked during the close.
        c.messages.answerNext(discard ? MessageAnswer::Yes : MessageAnswer::No);
        w.close();
        QCOMPARE(c.messages.texts(), QStringList{QStringLiteral("Descartar o cheque não salvo?")});
        QCOMPARE(c.messages.shown().first().buttons, MessageButtons::YesNo);
        if (discard) {
            // QTRY_VERIFY waits, since the window's deletion happens later. The discarded cheque
            // writes nothing.
            QTRY_VERIFY(c.window.isNull());
            QVERIFY(TFrmChqInc::OpenInstance() == nullptr);
            QCOMPARE(c.count("CHEQUE"), 0);
            return;
        }
        // No keeps the window open with the cheque as it was.
        QVERIFY(w.isVisible());
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
        // The cashier goes on from where the question left the window.
        c.activate();
        Click(Button(&w, "bt_OK_che_inc"));
        QCOMPARE(c.count("CHEQUE"), 1);
        w.close();  // nothing left unsaved: no question
        QTRY_VERIFY(c.window.isNull());
        // The only message seen is the first discard question. The second close asks nothing.
        QCOMPARE(c.messages.texts().size(), 1);
    }

    void closingWithAHalfTypedChequeAsksNothing()
    {
        Counter c;
        c.addClient("JOAO", kCpfA);
        TFrmChqInc& w = c.open();
        TypeAndEnter(&w, "Edit_cpfemi_che_inc", kCpfA);
        // The cheque was never read, so it is not complete and closing asks nothing.
        TypeAndEnter(&w, "Edit_valor_che_inc", "100,00");
        w.close();
        QTRY_VERIFY(c.window.isNull());
        QCOMPARE(c.messages.texts(), QStringList());
    }

    void worksInsideTheMainWindowsMdiArea()
    {
        Counter c;
        const int client = c.addClient("JOAO", kCpfA);
        QMainWindow main;
        auto* mdi = new QMdiArea(&main);
        main.setCentralWidget(mdi);
        main.resize(1100, 800);
        // The entry window is built directly with the session and placed in a subwindow, not
        // opened through c.open().
        auto* entry = new TFrmChqInc(c.session);
        QMdiSubWindow* sub = mdi->addSubWindow(entry);
        entry->show();
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Inside the MDI area the entry's subwindow becomes maximized. QTRY_VERIFY waits for that.
        QTRY_VERIFY(sub->isMaximized());
        TypeAndEnter(entry, "Edit_cpfemi_che_inc", kCpfA);
        QCOMPARE(entry->drawerCode(), client);
        QCOMPARE(Edit(entry, "Edit_cpfpor_che_inc")->text(), kCpfA);
        // Queued before the value. The reader opens only on the due-date Enter two steps later.
        PassChequeThroughReader();
        TypeAndEnter(entry, "Edit_valor_che_inc", "42,10");
        PressEnter(Find<DateEdit>(entry, "d_venc_che_inc"));
        // The main window is activated again after the reader modal, so the focus check reads the
        // entry inside it.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QVERIFY(Find<MaskedLineEdit>(entry, "Edit_pla_che_inc")->hasFocus());
        Click(Button(entry, "bt_OK_che_inc"));
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(c.count("CHEQUE"), 1);
        sub->close();
        // Closing the subwindow clears OpenInstance once the window is gone. QTRY_VERIFY waits for
        // that.
        QTRY_VERIFY(TFrmChqInc::OpenInstance() == nullptr);
    }
};

KESTRO_TEST(TestChequeEntry)
#include "TestChequeEntry.moc"
