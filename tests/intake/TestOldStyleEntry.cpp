/*
 * Drives the old-style cheque entry window (TFrmChqIncANTIGO) through simulated keys, pastes,
 * clicks and scripted modal dialogs, then checks both its widgets and the database rows it leaves.
 * OldDesk extends the Counter fixture with a logged-in manager and a second location, and opens
 * the window. The helpers below it find widgets by object name and type the usual value, due date,
 * grid cells and number. Each test slot builds its own OldDesk, so clients, cheques and the window
 * are fresh per case. Dialogs are scripted by queuing OnNextModal callbacks and message answers
 * before the triggering key or click; PendingModalActions() then proves every queued callback ran.
 */
#include "CounterFixture.h"

#include "support/ReaderLines.h"
#include "support/TestMain.h"

#include "clients/TFrmcadcli2.h"
#include "core/Documents.h"
#include "intake/ChequeGrid.h"
#include "intake/TFrmBcoCad2.h"
#include "intake/TFrmChqIncANTIGO.h"
#include "intake/TFrmChqPasse2.h"
#include "lifecycle/TFrmChqDespDados2.h"
#include "lifecycle/TFrmChqQuitDados2.h"
#include "operations/OldStyleEntry.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// A manager at the station, bringing in cheques taken long ago.
struct OldDesk : Counter {
    // A QPointer, so the destructor deletes only a window still alive: if the window was destroyed
    // already the pointer reads null and deleting null does nothing.
    QPointer<TFrmChqIncANTIGO> old;
    // Holds whatever code the insert in the constructor returns; tests compare against this field
    // rather than a literal, both when choosing the location and when reading CD_LOCAL back.
    int lawyer = 0;  // a second location

    // Logs the manager in before any window exists, so the window opened later works in a manager
    // session; the stored cheque's CD_USUARIO is then expected to equal manager.
    OldDesk()
    {
        session.logIn(manager, QStringLiteral("GERALDO"), AccessLevel::Manager);
        lawyer = scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL, DESCRICAO_LOCAL) values (1, 'ADVOGADO', 'Cobrança') "
                        "returning CD_LOCAL")
                     .toInt();
    }
    ~OldDesk() { delete old.data(); }

    // Builds a new window on each call, at a fixed size so the layout is the same in every run. A
    // window that does not become active only warns, so the test goes on and its later focus
    // checks show the failure.
    TFrmChqIncANTIGO& openOld()
    {
        old = new TFrmChqIncANTIGO(session);
        old->resize(1000, 760);
        if (!ShowActive(old))
            qWarning("the old-style entry did not become active");
        return *old;
    }
    // Joins the client's situation letter and pending mark into one string, so one comparison
    // covers both: a client added with "B" whose PENDENCIA is then set to 'S' reads "BS".
    QString clientSituation(int client)
    {
        return scalar("select SITUACAO_CLIENTE || PENDENCIA from CLIENTE where CD_CLIENTE = :c", {{"c", client}})
            .toString();
    }
};

// Widget lookups by object name, each cast to the expected Qt type; the names are Latin-1
// literals, converted before the search.
QWidget* Named(QWidget* root, const char* name) { return Find<QWidget>(root, QString::fromLatin1(name)); }
QLineEdit* Edit(QWidget* root, const char* name) { return Find<QLineEdit>(root, QString::fromLatin1(name)); }
QCheckBox* Box(QWidget* root, const char* name) { return Find<QCheckBox>(root, QString::fromLatin1(name)); }
QLabel* Label(QWidget* root, const char* name) { return Find<QLabel>(root, QString::fromLatin1(name)); }
QPushButton* Button(QWidget* root, const char* name) { return Find<QPushButton>(root, QString::fromLatin1(name)); }

// Return is what this window uses to move on from a field, so typing a field and pressing Return
// stands for filling it in at the keyboard.
void Type(QWidget* w, const QString& text)
{
    TypeToWindow(w, text);
    KeyToWindow(w, Qt::Key_Return);
}

// From the value on, by keys: value, due date, the cheque grid (bank 341);
// the grid left, the known bank sends the keyboard to "Data Recebimento".
void TypeCheque(QWidget* w, const QString& value, const QString& due, const QString& number)
{
    Type(w, value);
    Type(w, due);
    // Inside the grid Tab moves from cell to cell (bank, branch, account), so the number cell is
    // the one that gets Return and leaves the grid.
    for (const QString& cell : {QStringLiteral("341"), QStringLiteral("1234"), QStringLiteral("56789")}) {
        TypeToWindow(w, cell);
        KeyToWindow(w, Qt::Key_Tab);
    }
    Type(w, number);
}

// The properties typed straight into their controls: situation by its code,
// alínea, situation date, location.
void SetProperties(QWidget* w, int situation, const QString& alinea, const QString& situationDate, int location)
{
    // findData gives -1 for a code the list does not offer, and setCurrentIndex(-1) then leaves no
    // situation chosen, as on a freshly opened window.
    auto* list = Find<QComboBox>(w, "CBOX_SITUACAO");
    list->setCurrentIndex(list->findData(situation));
    ReplaceText(Edit(w, "edit_alinea"), alinea);
    ReplaceText(Find<DateEdit>(w, "edit_dtsituacao"), situationDate);
    auto* locations = Find<QComboBox>(w, "cbox_local");
    locations->setCurrentIndex(locations->findData(location));
}

// Stores a cheque of 200,00 in `situation` (alínea 12 where one is needed),
// with nobody to block; "&Despesas" and "&Quitação" then work on it.
void StoreCheque(OldDesk& d, TFrmChqIncANTIGO& w, int situation)
{
    // The drawer's document, then Return on the bearer field, which the drawer lookup has already
    // filled with the same digits; the drawer's box is unticked so saving blocks nobody.
    Type(&w, kCpfA);
    KeyToWindow(&w, Qt::Key_Return);
    Box(&w, "Cqbox_emi")->setChecked(false);
    TypeCheque(&w, "200,00", "01/10/2026", "31");
    // Only situation 4 gets an alínea, and 12 rather than 11, because the validation test shows 11
    // would also ask for a deposit date that is not typed here.
    SetProperties(&w, situation, situation == 4 ? QStringLiteral("12") : QString(), "01/12/2026", d.lawyer);
    Click(Button(&w, "bt_salvar"));
}

// Walks a choice list with the arrow keys until it shows `text`.
bool WalkTo(QComboBox* list, const QString& text)
{
    // TabFocusReason focus first, so the arrow keys reach the list itself.
    list->setFocus(Qt::TabFocusReason);
    // At most count + 1 presses, so a text the list lacks ends the walk instead of looping; the
    // return value then says false.
    for (int i = 0; i <= list->count() && list->currentText() != text; ++i)
        KeyToWindow(list, Qt::Key_Down);
    return list->currentText() == text;
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that QtTest runs through
// the slot of the same name.
class TestOldStyleEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The state right after opening: keyboard in the drawer field, only Salvar and Cancelar
    // usable, and nothing chosen in either list.
    void opensEntering()
    {
        OldDesk d;
        TFrmChqIncANTIGO& w = d.openOld();
        QCOMPARE(w.windowTitle(), QStringLiteral("Iserção de Cheques"));
        QCOMPARE(Label(&w, "lb_titulo")->text(), QStringLiteral("Incluir Cheque Antigo"));
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpfemi_che_inc"));
        QVERIFY(!Button(&w, "Bt_inserir")->isEnabled());
        QVERIFY(Button(&w, "bt_salvar")->isEnabled());
        QVERIFY(Button(&w, "bt_cancelar")->isEnabled());
        QVERIFY(!Button(&w, "bt_despesas")->isEnabled());
        QVERIFY(!Button(&w, "bt_quitar")->isEnabled());
        auto* situations = Find<QComboBox>(&w, "CBOX_SITUACAO");
        QStringList offered;
        for (int i = 0; i < situations->count(); ++i)
            offered << situations->itemData(i).toString();
        // The codes are read in list order, so the comparison also fixes the order in which the
        // situations are offered.
        QCOMPARE(offered, (QStringList{"4", "5", "6", "9", "10", "13"}));
        QCOMPARE(situations->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>(&w, "cbox_local")->currentIndex(), -1);
        // The cheque grid has four columns: bank, branch, account and number.
        QCOMPARE(Find<ChequeGrid>(&w, "grid_che_inc")->model()->columnCount(), 4);
        // Neither block box can be used or is ticked before a client has been looked up.
        for (const char* box : {"Cqbox_emi", "Cqbox_por"})
            QVERIFY2(!Box(&w, box)->isEnabled() && !Box(&w, box)->isChecked(), box);
    }

    // A cheque that came back for lack of funds and went to the bank again,
    // typed by the keyboard: its drawer, not blocked yet, is offered ticked
    // and ends blocked, its pending mark untouched.
    void returnedWithAlinea11BlocksItsDrawer()
    {
        // Real message boxes are shown here; the empty message list after saving then shows no box
        // appeared at all.
        OldDesk d;
        d.messages.showRealBoxes();
        const int joao = d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();

        // The drawer is typed in its masked form; the field keeps the mask, while the bearer
        // field, checked next, gets plain digits.
        Type(&w, kCpfAMasked);
        QCOMPARE(w.drawerCode(), joao);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfAMasked);  // what was typed
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);
        QCOMPARE(w.bearerCode(), joao);
        QCOMPARE(Label(&w, "LB_sit_emi")->text(), QStringLiteral("»» Cliente Desbloqueado ««"));
        QVERIFY(Box(&w, "Cqbox_emi")->isEnabled());
        // Ticked because the drawer is not blocked yet; a blocked drawer is offered unticked, as
        // blockedDrawerAndANewBearer shows.
        QVERIFY(Box(&w, "Cqbox_emi")->isChecked());
        QCOMPARE(Box(&w, "Cqbox_emi")->text(), QStringLiteral(" JOAO"));
        QVERIFY(!Box(&w, "Cqbox_por")->isEnabled());
        // The bearer holds the digits: leaving it looks the client up again
        // as bearer and offers the bearer's box too.
        KeyToWindow(&w, Qt::Key_Return);
        QVERIFY(Box(&w, "Cqbox_por")->isEnabled());
        Box(&w, "Cqbox_por")->setChecked(false);

        // Value 150,00, due 20/11/2026 and number 123; the bank typed inside TypeCheque is 341,
        // which the stored row checks below.
        TypeCheque(&w, "150,00", "20/11/2026", "123");
        QCOMPARE(WindowFocus(&w), Find<DateEdit>(&w, "edit_Dtrecebimento")->lineEdit());
        // Receipt date 01/11/2026, then deposit date 28/11/2026; both come back as D_RECEBIMENTO
        // and D_DEPOSITO.
        Type(&w, "01/11/2026");
        TypeToWindow(&w, "28/11/2026");
        KeyToWindow(&w, Qt::Key_Tab);  // past "x", which Enter would press
        KeyToWindow(&w, Qt::Key_Tab);
        QCOMPARE(WindowFocus(&w), Named(&w, "CBOX_SITUACAO"));
        // A first letter chooses on the closed list; the next check shows "Devolvido1", and the
        // stored code is 4.
        Type(&w, "D");  // Devolvido1
        QCOMPARE(Find<QComboBox>(&w, "CBOX_SITUACAO")->currentText(), QStringLiteral("Devolvido1"));
        Find<QComboBox>(&w, "cbox_local")->setCurrentIndex(1);
        Type(&w, "11");
        QCOMPARE(Find<QComboBox>(&w, "cbox_local")->currentData().toInt(), 1);  // back with the station
        Type(&w, "05/12/2026");
        // 24,63 is stored in LITROS as 2463 cents.
        Type(&w, "24,63");
        KeyToWindow(&w, Qt::Key_Return);  // the location stays
        // The text "abc1234" is stored in PLACA as "ABC-1234", upper case with a hyphen after the
        // letters.
        TypeToWindow(&w, "abc1234");
        KeyToWindow(&w, Qt::Key_Return);
        // The two observation pieces typed on either side of Return come back as one OBS line,
        // "cheque antigo da bomba 2".
        TypeToWindow(&w, "cheque antigo");
        KeyToWindow(&w, Qt::Key_Return);
        TypeToWindow(&w, "da bomba 2");
        Click(Button(&w, "bt_salvar"));

        QCOMPARE(d.messages.texts(), QStringList());
        const QVariantMap row = d.row("select * from CHEQUE");
        QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), joao);
        QCOMPARE(row["CD_CLIENTE_PORTADOR"].toInt(), joao);
        QCOMPARE(row["NUM_CHEQUE"].toInt(), 123);
        QCOMPARE(row["NUM_BANCO"].toInt(), 341);
        QCOMPARE(row["CD_SITUACAO"].toInt(), 4);
        QCOMPARE(row["ALINEA"].toString(), QStringLiteral("11"));
        QCOMPARE(row["D_DEPOSITO"].toDate(), QDate(2026, 11, 28));
        QCOMPARE(row["D_SITUACAO"].toDate(), QDate(2026, 12, 5));
        QCOMPARE(row["D_RECEBIMENTO"].toDate(), QDate(2026, 11, 1));
        // D_CAIXA follows the receipt date, 01/11/2026, not the deposit or situation date.
        QCOMPARE(row["D_CAIXA"].toDate(), QDate(2026, 11, 1));
        QCOMPARE(row["D_VENCIMENTO"].toDate(), QDate(2026, 11, 20));
        QCOMPARE(row["CD_LOCAL"].toInt(), 1);
        QCOMPARE(row["LITROS"].value<Money>(), Money::fromCents(2463));
        // With receipt 01/11 before due 20/11 the type is "AP"; in the validation test, with no
        // receipt date the receipt falls on the due date and the type is "AV".
        QCOMPARE(row["TIPO"].toString(), QStringLiteral("AP"));
        QCOMPARE(row["CD_USUARIO"].toInt(), d.manager);
        QCOMPARE(row["PLACA"].toString(), QStringLiteral("ABC-1234"));
        QCOMPARE(row["OBS"].toString(), QStringLiteral("cheque antigo da bomba 2"));
        QCOMPARE(row["TROCADO"].toString(), QStringLiteral("N"));
        QVERIFY(!row["TOTAL_DESPESA"].isValid());
        // Saving an old-style cheque writes no cheque history, location history or report rows.
        QCOMPARE(d.count("HISTORICO_CHEQUE"), 0);
        QCOMPARE(d.count("HISTORICO_LOCAL"), 0);
        QCOMPARE(d.count("RELATORIO"), 0);
        QCOMPARE(d.clientSituation(joao), QStringLiteral("BN"));
        // The drawer label is refreshed after the save and now shows the block just applied.
        QCOMPARE(Label(&w, "LB_sit_emi")->text(), QStringLiteral("»» Cliente Bloqueado ««"));

        // The key is drawer, bearer, bank, number, as braced here: joao, joao, 341, 123.
        QCOMPARE(w.savedCheque(), std::optional<ChequeKey>(ChequeKey{joao, joao, 341, 123}));
        // After a save the window is idle: only Inserir can be used, it holds the keyboard, and
        // the data panel is disabled until a new cheque starts.
        QVERIFY(Button(&w, "Bt_inserir")->isEnabled());
        QVERIFY(!Button(&w, "bt_salvar")->isEnabled());
        QVERIFY(!Button(&w, "bt_cancelar")->isEnabled());
        QVERIFY(!Named(&w, "pnl_dados")->isEnabled());
        QCOMPARE(WindowFocus(&w), Named(&w, "Bt_inserir"));
        // Inserir clears the previous cheque (drawer text and the tick) and puts the keyboard back
        // in the drawer field.
        KeyToWindow(&w, Qt::Key_Return);  // "&Inserir": the next cheque
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpfemi_che_inc"));
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QVERIFY(!Box(&w, "Cqbox_emi")->isChecked());
        QVERIFY(Button(&w, "bt_salvar")->isEnabled());
    }

    // The cheque is already stored (or archived): the database refuses it,
    // and the clients ticked for blocking stay as they were.
    void chequeRefusedByTheDatabaseLeavesNoClientBlocked_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::newRow("in custody") << false;
        QTest::newRow("archived") << true;
    }
    void chequeRefusedByTheDatabaseLeavesNoClientBlocked()
    {
        // An archived cheque leaves no CHEQUE row at all; one in custody is a single existing row
        // with the same drawer, bearer, number 77 and bank 341.
        QFETCH(bool, archived);
        OldDesk d;
        const int joao = d.addClient("JOAO", kCpfA);
        const int pedro = d.addClient("PEDRO", kCpfB);
        if (archived)
            d.addArchivedCheque(joao, pedro, 77, 341);
        else
            d.addCheque(joao, pedro, 77, 341, 1, kToday.addDays(-100));
        TFrmChqIncANTIGO& w = d.openOld();
        Type(&w, kCpfA);
        // Ctrl+A selects the bearer text that the drawer lookup filled in, so typing replaces it
        // with the second client's document.
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        Type(&w, kCpfB);
        // Both clients are unblocked, so both boxes come ticked and a save would block both.
        QVERIFY(Box(&w, "Cqbox_emi")->isChecked());
        QVERIFY(Box(&w, "Cqbox_por")->isChecked());
        TypeCheque(&w, "90,00", "01/10/2026", "77");
        // Situation 6 needs no alínea, so the only thing that can refuse this save is the
        // duplicate cheque.
        SetProperties(&w, 6, {}, "01/12/2026", d.lawyer);
        Click(Button(&w, "bt_salvar"));

        // Exactly one error box, whose text begins with the duplicate message.
        QCOMPARE(d.messages.texts().size(), 1);
        QVERIFY(d.messages.lastText().startsWith(QStringLiteral("Cheque Já Cadastrado!")));
        QCOMPARE(d.messages.shown().last().kind, MessageKind::Error);
        // Neither ticked client was blocked, because the save failed; both still read "LN".
        QCOMPARE(d.clientSituation(joao), QStringLiteral("LN"));
        QCOMPARE(d.clientSituation(pedro), QStringLiteral("LN"));
        // The count is only the row stored before, in custody: the refused save added nothing.
        QCOMPARE(d.count("CHEQUE"), archived ? 0 : 1);
        // Everything typed is still there, ready to be corrected.
        QVERIFY(Button(&w, "bt_salvar")->isEnabled());
        QCOMPARE(Find<ChequeGrid>(&w, "grid_che_inc")->number().toInt(), 77);
        QCOMPARE(Label(&w, "LB_sit_emi")->text(), QStringLiteral("»» Cliente Desbloqueado ««"));
    }

    // What each situation needs besides the fields every cheque needs.
    void situationNeedsItsAlineaAndDeposit_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<QString>("deposit");
        // An empty message means the row expects the cheque to be saved and no box to be shown.
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::newRow("4, alínea 12, no deposit") << 4 << "12"
                                                  << "" << QString();
        // With alínea 11, situation 4 also needs a deposit date; with 12 it does not.
        QTest::newRow("4, alínea 11, no deposit") << 4 << "11"
                                                  << "" << kTypeTheDepositDate;
        QTest::newRow("4, no alínea") << 4 << ""
                                      << "" << kTypeTheAlinea;
        QTest::newRow("5, no alínea") << 5 << ""
                                      << "" << kTypeTheAlinea;
        // Situations 6, 9, 10 and 13 need neither an alínea nor a deposit date.
        QTest::newRow("6, no alínea") << 6 << ""
                                      << "" << QString();
        QTest::newRow("9") << 9 << ""
                           << "" << QString();
        QTest::newRow("10") << 10 << ""
                            << "" << QString();
        QTest::newRow("13") << 13 << ""
                            << "" << QString();
        // 30/02/2026 is no real date; the save then names the deposit date as invalid, even though
        // situation 6 needs no deposit.
        QTest::newRow("deposit date that is no date") << 6 << ""
                                                      << "30/02/2026" << "Data de Depósito Inválida!";
    }
    void situationNeedsItsAlineaAndDeposit()
    {
        QFETCH(int, situation);
        QFETCH(QString, alinea);
        QFETCH(QString, deposit);
        QFETCH(QString, message);
        OldDesk d;
        const int joao = d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        Type(&w, kCpfA);
        KeyToWindow(&w, Qt::Key_Return);  // the bearer: the drawer's own text
        // Unticked, so the saved rows can check that nobody was blocked.
        Box(&w, "Cqbox_emi")->setChecked(false);
        TypeCheque(&w, "50,00", "01/10/2026", "5");
        // Only the invalid-date row types a deposit; the rest leave it empty.
        if (!deposit.isEmpty())
            ReplaceText(Find<DateEdit>(&w, "edit_Dtdeposito"), deposit);
        SetProperties(&w, situation, alinea, "01/12/2026", d.lawyer);
        Click(Button(&w, "bt_salvar"));
        if (message.isEmpty()) {
            QCOMPARE(d.messages.texts(), QStringList());
            const QVariantMap row = d.row("select CD_SITUACAO, D_RECEBIMENTO, D_CAIXA, TIPO from CHEQUE");
            QCOMPARE(row["CD_SITUACAO"].toInt(), situation);
            // No receipt date typed: received on the due date, at sight.
            QCOMPARE(row["D_RECEBIMENTO"].toDate(), QDate(2026, 10, 1));
            QCOMPARE(row["D_CAIXA"].toDate(), QDate(2026, 10, 1));
            QCOMPARE(row["TIPO"].toString(), QStringLiteral("AV"));
            QCOMPARE(d.clientSituation(joao), QStringLiteral("LN"));  // unticked: not blocked
            return;
        }
        QCOMPARE(d.messages.texts(), QStringList{message});
        // A refused save stores nothing.
        QCOMPARE(d.count("CHEQUE"), 0);
        QWidget* focus = WindowFocus(&w);
        // The keyboard goes to the field that caused the refusal. The deposit check uses
        // isAncestorOf because DateEdit holds an inner line edit that takes the focus.
        if (message == kTypeTheAlinea)
            QCOMPARE(focus, Named(&w, "edit_alinea"));
        else
            QVERIFY(Find<DateEdit>(&w, "edit_Dtdeposito")->isAncestorOf(focus));
    }

    // A blocked drawer is offered unticked and left as it is; a bearer not
    // registered yet is registered on the spot (no references there),
    // offered ticked, and blocked.
    void blockedDrawerAndANewBearer()
    {
        OldDesk d;
        // Added with situation "B", then given PENDENCIA 'S', so the drawer reads "BS" before the
        // window opens.
        const int maria = d.addClient("MARIA", kCpfB, "B");
        d.scalar("update CLIENTE set PENDENCIA = 'S' where CD_CLIENTE = :c", {{"c", maria}});
        TFrmChqIncANTIGO& w = d.openOld();
        Type(&w, kCpfB);
        QCOMPARE(Label(&w, "LB_sit_emi")->text(), QStringLiteral("»» Cliente Bloqueado ««"));
        // Unticked because the drawer is blocked already; the save below must leave it as "BS".
        QVERIFY(!Box(&w, "Cqbox_emi")->isChecked());
        QCOMPARE(w.drawerCode(), maria);

        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        // The Yes answer and the dialog script are queued before the unknown bearer document is
        // typed, since the question and the registration dialog open while that Return is handled.
        d.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmcadcli2*>(dialog));
            // The registration dialog opens as a natural person, the kind that fits the document
            // typed.
            QVERIFY(Find<QRadioButton>(dialog, "rb_fisica_cli")->isChecked());
            // The name is typed in lower case; the bearer's box later shows it in upper case, "
            // PEDRO NOVO".
            TypeText(Find<QLineEdit>(dialog, "Edit_nome_cli"), "pedro novo");
            Click(Find<QPushButton>(dialog, "bt_maiscampos_cli"));
            // After "more fields", the references button stays hidden in this registration.
            QVERIFY(!Find<QPushButton>(dialog, "bt_referencia_pf")->isVisible());
            Click(Find<QPushButton>(dialog, "bt_salvar_pf"));
        });
        Type(&w, kCpfC);
        // Zero pending actions proves the registration dialog really opened and was saved.
        QCOMPARE(PendingModalActions(), 0);
        d.activate();
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("Cliente Não Cadastrado. Cadastrar Agora?")});
        // Asking about an unknown client gives a question box but no beep.
        QCOMPARE(d.messages.beeps(), 0);
        const int pedro = d.scalar("select CD_CLIENTE from CLIENTE where CPF_CNPJ = :d", {{"d", kCpfC}}).toInt();
        QCOMPARE(w.bearerCode(), pedro);
        QCOMPARE(w.drawerCode(), maria);
        QCOMPARE(Box(&w, "Cqbox_por")->text(), QStringLiteral(" PEDRO NOVO"));
        QVERIFY(Box(&w, "Cqbox_por")->isChecked());
        // With the bearer taken, the keyboard moves on to the cheque's value.
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_valor_che_inc"));

        TypeCheque(&w, "70,00", "01/09/2026", "8");
        SetProperties(&w, 13, {}, "01/12/2026", d.lawyer);
        Click(Button(&w, "bt_salvar"));
        QCOMPARE(d.messages.texts().size(), 1);
        // The blocked drawer is left as it was, and the new bearer, ticked, is now blocked with no
        // pending mark.
        QCOMPARE(d.clientSituation(maria), QStringLiteral("BS"));
        QCOMPARE(d.clientSituation(pedro), QStringLiteral("BN"));
        QCOMPARE(d.row("select CD_LOCAL from CHEQUE")["CD_LOCAL"].toInt(), d.lawyer);
    }

    // A document pasted with a blank in front is that document, as at the
    // counter; it passes the save's check as well.
    void pastedDocumentWithABlankIsFound()
    {
        OldDesk d;
        const int joao = d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        // The document is pasted in one piece, with a blank in front of the digits.
        PasteToWindow(&w, QStringLiteral(" 52998224725"));
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(d.messages.texts(), QStringList());
        QCOMPARE(w.drawerCode(), joao);
        QCOMPARE(w.bearerCode(), joao);
        // The bearer field gets the digits without the blank, the same text as kCpfA.
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);
        QCOMPARE(Box(&w, "Cqbox_emi")->text(), QStringLiteral(" JOAO"));
    }

    // A drawer whose document is refused, or who is not registered and is
    // not registered now: the field says so (refused: its text stays to be
    // mended; otherwise emptied), the block choice shown for the drawer
    // before goes, and the cheque keeps the drawer it had. No beep; after the
    // message box the keyboard is back in the drawer field, or, when the
    // registration was left, where Enter had taken it.
    void drawerNotTaken_data()
    {
        QTest::addColumn<QString>("typed");
        // -1 means no question is asked, so no answer is queued for that row.
        QTest::addColumn<int>("answer");  // to "Cadastrar Agora?"; -1 when not asked
        QTest::addColumn<bool>("registrationOpens");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("focusAfter");
        const QString unknown = QStringLiteral("Cliente Não Cadastrado. Cadastrar Agora?");
        const QString drawer = QStringLiteral("Edit_cpfemi_che_inc");
        QTest::newRow("wrong check digits")
            << "52998224726" << -1 << false << kWrongDocument << "52998224726" << drawer;
        QTest::newRow("not a document") << "5299822472A" << -1 << false << kWrongDocument << "5299822472A" << drawer;
        QTest::newRow("unknown, not registered")
            << kCpfB << int(MessageAnswer::Cancel) << false << unknown << "" << drawer;
        // Yes, then cancelling the registration dialog: the field is emptied and the keyboard
        // stays on the bearer field, where Enter had moved it.
        QTest::newRow("unknown, registration left") << kCpfB << int(MessageAnswer::Yes) << true << unknown << ""
                                                    << "Edit_cpfpor_che_inc";
    }
    void drawerNotTaken()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, registrationOpens);
        QFETCH(QString, message);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, focusAfter);
        OldDesk d;
        d.messages.showRealBoxes();
        const int joao = d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        Type(&w, kCpfA);
        QVERIFY(Box(&w, "Cqbox_emi")->isEnabled());

        // After the first lookup the keyboard is on the bearer field; Shift+Tab takes it back to
        // the drawer field.
        KeyToWindow(&w, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpfemi_che_inc"));
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        if (answer >= 0)
            d.messages.answerNext(MessageAnswer(answer));
        if (registrationOpens) {
            OnNextModal([](QWidget* dialog) {
                QVERIFY(qobject_cast<TFrmcadcli2*>(dialog));
                Click(Button(dialog, "bt_cancelar_cli"));
            });
        }
        Type(&w, typed);
        QCOMPARE(PendingModalActions(), 0);
        d.activate();

        QCOMPARE(d.messages.texts(), QStringList{message});
        QCOMPARE(d.messages.beeps(), 0);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), fieldAfter);
        // No row registers the second document, including the one whose registration dialog is
        // cancelled.
        QCOMPARE(d.scalar("select count(*) from CLIENTE where CPF_CNPJ = :d", {{"d", kCpfB}}).toInt(), 0);
        // The failed lookup does not clear the drawer: the cheque still has the client found
        // first.
        QCOMPARE(w.drawerCode(), joao);
        // The block choice and the situation label for the earlier drawer are cleared, so nobody
        // can be blocked by a stale tick.
        QVERIFY(!Box(&w, "Cqbox_emi")->isEnabled());
        QVERIFY(Box(&w, "Cqbox_emi")->text().isEmpty());
        QVERIFY(Label(&w, "LB_sit_emi")->text().isEmpty());
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);  // the bearer is left alone
        QCOMPARE(WindowFocus(&w), Find<QWidget>(&w, focusAfter));
        // Typed on, the drawer is the one typed now.
        if (WindowFocus(&w) != Named(&w, "Edit_cpfemi_che_inc"))
            KeyToWindow(&w, Qt::Key_Tab, Qt::ShiftModifier);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        Type(&w, kCpfA);
        QCOMPARE(w.drawerCode(), joao);
        QCOMPARE(Box(&w, "Cqbox_emi")->text(), QStringLiteral(" JOAO"));
    }

    // A company drawer, registered before or on the spot, keeps the document
    // as it was typed (the counter writes it as digits); the bearer gets its
    // digits, the drawer's box is offered ticked, and the keyboard goes on to
    // the bearer.
    void companyDrawerKeepsItsTypedDocument_data()
    {
        QTest::addColumn<bool>("registeredBefore");
        QTest::newRow("registered before") << true;
        QTest::newRow("registered on the spot") << false;
    }
    void companyDrawerKeepsItsTypedDocument()
    {
        QFETCH(bool, registeredBefore);
        OldDesk d;
        // Registered as the company already, for the row where no question must be asked.
        if (registeredBefore)
            d.addClient("POSTO CENTRAL", kCnpjA, "L", kToday.addDays(-10), "J");
        TFrmChqIncANTIGO& w = d.openOld();
        if (!registeredBefore) {
            d.messages.answerNext(MessageAnswer::Yes);
            OnNextModal([&](QWidget* dialog) {
                QVERIFY(qobject_cast<TFrmcadcli2*>(dialog));
                // The window records that the document typed is a company's, and the dialog opens
                // with the company option chosen and the plain digits filled in.
                QVERIFY(w.State().QuickRegistrationKind == PersonKind::Company);
                QVERIFY(Find<QRadioButton>(dialog, "rb_juridica_cli")->isChecked());
                QCOMPARE(Edit(dialog, "Edit_cpf_cli")->text(), kCnpjA);
                TypeToWindow(dialog, QStringLiteral("posto central"));
                Click(Button(dialog, "bt_salvar_cli"));
            });
        }
        // The masked company document is what the drawer field must keep afterwards.
        Type(&w, kCnpjAMasked);
        QCOMPARE(PendingModalActions(), 0);
        d.activate();

        const int posto = d.scalar("select CD_CLIENTE from CLIENTE where CPF_CNPJ = :d", {{"d", kCnpjA}}).toInt();
        QVERIFY(posto > 0);
        // The question appears only when the company was not registered before.
        QCOMPARE(d.messages.texts(),
                 registeredBefore ? QStringList()
                                  : QStringList{QStringLiteral("Cliente Não Cadastrado. Cadastrar Agora?")});
        QCOMPARE(d.messages.beeps(), 0);
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCnpjAMasked);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCnpjA);
        QCOMPARE(w.drawerCode(), posto);
        QCOMPARE(w.bearerCode(), posto);
        QVERIFY(Box(&w, "Cqbox_emi")->isEnabled());
        QVERIFY(Box(&w, "Cqbox_emi")->isChecked());
        QCOMPARE(Box(&w, "Cqbox_emi")->text(), QStringLiteral(" POSTO CENTRAL"));
        QCOMPARE(Label(&w, "LB_sit_emi")->text(), QStringLiteral("»» Cliente Desbloqueado ««"));
        QVERIFY(!Box(&w, "Cqbox_por")->isEnabled());
        // Unlike a person's document, here the keyboard goes on to the bearer field rather than
        // the value.
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpfpor_che_inc"));
    }

    // The bearer typed as the drawer was is the drawer's client, without a
    // lookup: the bearer's box stays as it was.
    void bearerTypedAsTheDrawerIsTheDrawer()
    {
        OldDesk d;
        const int joao = d.addClient("JOAO", kCpfA);
        const int pedro = d.addClient("PEDRO", kCpfB);
        TFrmChqIncANTIGO& w = d.openOld();
        // First the drawer is looked up, then the bearer is replaced with the second client, so
        // the bearer box holds " PEDRO".
        Type(&w, kCpfA);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        Type(&w, kCpfB);
        QCOMPARE(w.bearerCode(), pedro);
        QCOMPARE(Box(&w, "Cqbox_por")->text(), QStringLiteral(" PEDRO"));

        KeyToWindow(&w, Qt::Key_Tab, Qt::ShiftModifier);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        // The bearer field now gets the drawer's document: the bearer becomes the drawer's client
        // with no message, and the box keeps its earlier text and state.
        Type(&w, kCpfA);
        QCOMPARE(w.bearerCode(), joao);
        QCOMPARE(d.messages.texts(), QStringList());
        QVERIFY(Box(&w, "Cqbox_por")->isEnabled());
        QCOMPARE(Box(&w, "Cqbox_por")->text(), QStringLiteral(" PEDRO"));
        // Taking the bearer moves the keyboard on to the value.
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_valor_che_inc"));
    }

    // "x": the reader fills the cheque's bank, branch, account and number; a
    // known bank sends the keyboard to "Data Recebimento", an unknown one is
    // registered first (then the same); a cancelled reader leaves the grid
    // empty and the keyboard in it.
    void chequeReadWithTheReader_data()
    {
        // Bank 998 is not registered in the fixture, so its row also scripts the bank
        // registration.
        QTest::addColumn<int>("bank");  // 0: the reader is cancelled
        QTest::addColumn<bool>("unknownBank");
        QTest::newRow("known bank") << 341 << false;
        QTest::newRow("bank registered now") << 998 << true;
        QTest::newRow("reader cancelled") << 0 << false;
    }
    void chequeReadWithTheReader()
    {
        QFETCH(int, bank);
        QFETCH(bool, unknownBank);
        OldDesk d;
        d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        Type(&w, kCpfA);
        KeyToWindow(&w, Qt::Key_Return);
        Type(&w, "60,00");
        Type(&w, "01/10/2026");
        // The reader dialog gets a line built for the bank and cheque number 77, or is cancelled
        // when bank is 0.
        OnNextModal([bank](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmChqPasse2*>(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Passe  o Cheque"));
            if (bank == 0)
                Click(Button(dialog, "bt_can_passe"));
            else
                TypeText(Edit(dialog, "Edit_passe"), ReaderLineFor(bank, 77));
        });
        // Queued after the reader script, because the bank registration opens only once the reader
        // line has been taken.
        if (unknownBank) {
            OnNextModal([](QWidget* dialog) {
                QVERIFY(qobject_cast<TFrmBcoCad2*>(dialog));
                TypeText(Edit(dialog, "Edit_nome_bco"), "banco novo");
                Click(Button(dialog, "bt_salvar_bco"));
            });
        }
        Click(Button(&w, "bt_pega_che_inc"));
        QCOMPARE(PendingModalActions(), 0);
        d.activate();

        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(d.messages.texts(),
                 unknownBank ? QStringList{QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?")} : QStringList());
        if (bank == 0) {
            // A cancelled reader is flagged in the window's state, leaves the bank cell empty and
            // puts the keyboard in the grid.
            QVERIFY(w.State().ReaderCancelled);
            QVERIFY(!grid->bank().isValid());
            QCOMPARE(WindowFocus(&w), KeyTarget(grid));
            return;
        }
        QCOMPARE(grid->bank().toInt(), bank);
        QCOMPARE(grid->branch().toString(), QStringLiteral("1234"));
        // The account is compared as text, including its leading zeros.
        QCOMPARE(grid->account().toString(), QStringLiteral("0056789"));
        QCOMPARE(grid->number().toInt(), 77);
        // Exactly one BANCO row with the read number: the known bank, or the one registered now.
        QCOMPARE(d.scalar("select count(*) from BANCO where NUM_BANCO = :b", {{"b", bank}}).toInt(), 1);
        QVERIFY(Find<DateEdit>(&w, "edit_Dtrecebimento")->isAncestorOf(WindowFocus(&w)));
        // Typed on from there, the cheque is stored with the bank read.
        SetProperties(&w, 6, {}, "01/12/2026", d.lawyer);
        // Unticked so the save depends only on the cheque data just read.
        Box(&w, "Cqbox_emi")->setChecked(false);
        Click(Button(&w, "bt_salvar"));
        QCOMPARE(d.row("select NUM_BANCO, NUM_CHEQUE from CHEQUE")["NUM_BANCO"].toInt(), bank);
    }

    // Letters typed on the closed "Local" list choose by the location's
    // name, as on "Situação": the first letter, then a longer prefix.
    void locationChosenByTheLettersOfItsName()
    {
        OldDesk d;
        const int agency = d.scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL, DESCRICAO_LOCAL) "
                                    "values (1, 'AGENCIA CENTRO', 'Banco') returning CD_LOCAL")
                               .toInt();
        TFrmChqIncANTIGO& w = d.openOld();
        auto* locations = Find<QComboBox>(&w, "cbox_local");
        locations->setFocus();
        // "c" picks the first name starting with C; the list shows "COFRE DO POSTO" with data 1.
        TypeToWindow(&w, "c");
        QCOMPARE(locations->currentText(), QStringLiteral("COFRE DO POSTO"));
        QCOMPARE(locations->currentData().toInt(), 1);
        // A pause ends a search; the next letter starts another.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        TypeToWindow(&w, "a");
        QCOMPARE(locations->currentData().toInt(), d.lawyer);
        // Typed within the interval, "g" extends the search to "ag" and moves from ADVOGADO to
        // AGENCIA CENTRO.
        TypeToWindow(&w, "g");
        QCOMPARE(locations->currentText(), QStringLiteral("AGENCIA CENTRO"));
        QCOMPARE(locations->currentData().toInt(), agency);
        // "Situação" the same way.
        Find<QComboBox>(&w, "CBOX_SITUACAO")->setFocus();
        TypeToWindow(&w, "p");
        QCOMPARE(Find<QComboBox>(&w, "CBOX_SITUACAO")->currentText(), QStringLiteral("Protestado"));
    }

    // "&Cancelar" drops the cheque and leaves the window idle; a bank whose
    // registration is left keeps the cheque, the keyboard back on its number.
    void cancelAndAbandonedBank()
    {
        OldDesk d;
        d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        Type(&w, kCpfA);
        // Return alone on the bearer field accepts the document the drawer lookup filled in.
        Type(&w, "");
        Type(&w, "10,00");
        Type(&w, "01/10/2026");
        // The bank registration is left without saving, through its cancel button.
        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmBcoCad2*>(dialog));
            Click(Find<QPushButton>(dialog, "bt_can_bco"));
        });
        // Bank 998 with empty branch and account; three Returns reach the number cell, and the
        // Return after "9" leaves the grid, which triggers the unknown-bank question.
        TypeToWindow(&w, "998");
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);
        KeyToWindow(&w, Qt::Key_Return);
        TypeToWindow(&w, "9");
        KeyToWindow(&w, Qt::Key_Return);  // past the number: the grid is left
        QCOMPARE(PendingModalActions(), 0);
        d.activate();
        QCOMPARE(d.messages.lastText(), QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?"));
        // Nothing typed before is lost; the grid still holds bank 998 and number 9.
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("10,00"));
        QCOMPARE(Find<DateEdit>(&w, "Edit_DtVencimento")->date(), QDate(2026, 10, 1));
        QVERIFY(Box(&w, "Cqbox_emi")->isEnabled());
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(grid->bank().toInt(), 998);
        QCOMPARE(grid->number().toInt(), 9);
        QCOMPARE(WindowFocus(&w), KeyTarget(grid));
        // The keyboard returns to the grid, on the bank cell, so the bank can be corrected.
        QCOMPARE(grid->currentColumn(), ChequeGrid::kBankColumn);
        QVERIFY(Button(&w, "bt_salvar")->isEnabled());
        QCOMPARE(d.scalar("select count(*) from BANCO where NUM_BANCO = 998").toInt(), 0);

        // Cancelar clears the cheque and returns the window to its idle state with nothing stored.
        Click(Button(&w, "bt_cancelar"));
        QVERIFY(Edit(&w, "Edit_cpfemi_che_inc")->text().isEmpty());
        QVERIFY(!Named(&w, "pnl_dados")->isEnabled());
        QVERIFY(Button(&w, "Bt_inserir")->isEnabled());
        QVERIFY(!Button(&w, "bt_salvar")->isEnabled());
        QVERIFY(!Button(&w, "bt_despesas")->isEnabled());
        QCOMPARE(WindowFocus(&w), Named(&w, "Bt_inserir"));
        QCOMPARE(d.count("CHEQUE"), 0);
    }

    // The cheque just stored gets an expense and a first payment that
    // leaves a balance: in settlement (9), one history row, and no blocking
    // dialog after the settlement.
    void expensesAndAPartSettlementOfTheChequeStored()
    {
        OldDesk d;
        const int joao = d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        // Situation 4 for 200,00; Despesas and Quitação become usable after the save.
        StoreCheque(d, w, 4);
        QCOMPARE(d.count("CHEQUE"), 1);
        QVERIFY(Button(&w, "bt_despesas")->isEnabled());

        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmChqDespDados2*>(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Cadastro de Despesas de Cheques Antigos"));
            QCOMPARE(Label(dialog, "lb_titulo")->text(), QStringLiteral("Cadastrar Despesas"));
            Click(Button(dialog, "bt_inserir"));
            // 15,00 on 02/12/2026, the date typed as digits without separators.
            TypeToWindow(dialog, "15,00");
            KeyToWindow(dialog, Qt::Key_Return);
            TypeToWindow(dialog, "02122026");
            KeyToWindow(dialog, Qt::Key_Return);
            TypeToWindow(dialog, "tarifa");
            Click(Button(dialog, "bt_salvar"));
            // Edited outside a settlement, the expense raises what is owed too.
            Find<QTabWidget>(dialog, "pgc_despesas")->setCurrentIndex(1);
            Find<Grid>(dialog, "grid_despesas")->selectRow(0);
            // EditExpense is called directly on the selected row in the second tab; the new value
            // 20,00 is then saved.
            qobject_cast<TFrmChqDespDados2*>(dialog)->EditExpense();
            ReplaceText(Edit(dialog, "Edit_valor_despesa"), "20,00");
            Click(Button(dialog, "bt_salvar"));
            Click(Button(dialog, "bt_ok"));
        });
        Click(Button(&w, "bt_despesas"));
        QCOMPARE(PendingModalActions(), 0);
        const QVariantMap amounts = d.row("select TOTAL_DESPESA, FALTA from CHEQUE");
        // The total reflects the edited value, 20,00, not the first 15,00; FALTA shows the 5,00
        // difference the edit added.
        QCOMPARE(amounts["TOTAL_DESPESA"].value<Money>(), Money::fromCents(2000));
        QCOMPARE(amounts["FALTA"].value<Money>(), Money::fromCents(500));

        // Yes answers the warning about registering all expenses first, which the settlement
        // button shows before its dialog.
        d.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmChqQuitDados2*>(dialog));
            QVERIFY(WalkTo(Find<QComboBox>(dialog, "cmb_tipo_quitacao"), "PG PELO CLIENTE"));
            // The first payment is 50 on 09/12/2026, typed as digits.
            Click(Box(dialog, "cb_valor"));
            TypeText(Find<DateEdit>(dialog, "Edit_data_primeiro"), "09122026");
            ReplaceText(Edit(dialog, "Edit_total_primeiro"), "50");
            Click(Button(dialog, "bt_salvar"));
        });
        Click(Button(&w, "bt_quitar"));
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(d.messages.texts(),
                 QStringList{QStringLiteral(
                     "Cadastre Todas as Despesas do Cheque Antes de Quitá-lo!\r\r Deseja Quitar o Cheque Agora ? ")});
        const QVariantMap cheque = d.row("select CD_SITUACAO, D_SITUACAO, FALTA from CHEQUE");
        // A part payment moves the cheque to situation 9, dated by the first payment.
        QCOMPARE(cheque["CD_SITUACAO"].toInt(), 9);
        QCOMPARE(cheque["D_SITUACAO"].toDate(), QDate(2026, 12, 9));
        // FALTA ends at 150,00, which is 200,00 minus the 50,00 paid.
        QCOMPARE(cheque["FALTA"].value<Money>(), Money::fromCents(15000));
        QCOMPARE(d.count("HISTORICO_CHEQUE"), 1);
        // The single history row keeps the situation the cheque had before the settlement, 4.
        QCOMPARE(d.row("select CD_SITUACAO from HISTORICO_CHEQUE")["CD_SITUACAO"].toInt(), 4);
        // The client stays "LN": StoreCheque left the drawer unticked and the settlement blocked
        // nobody.
        QCOMPARE(d.clientSituation(joao), QStringLiteral("LN"));
    }

    // A cheque stored as paid by an employee takes neither expenses nor a
    // settlement, each refusal in the old-style words.
    void paidChequeRefusesExpensesAndSettlement()
    {
        OldDesk d;
        d.addClient("JOAO", kCpfA);
        TFrmChqIncANTIGO& w = d.openOld();
        // Situation 10 is stored; the refusal messages below name it as paid by the employee.
        StoreCheque(d, w, 10);
        // The saved key is used to insert an expense straight into DESPESA, so the expenses dialog
        // has a row to select for editing.
        const ChequeKey key = *w.savedCheque();
        d.scalar("insert into DESPESA (CD_DESPESA, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                 "DESCRICAO, VALOR, D_DESPESA) values (1, :e, :p, :n, :b, 'CARTORIO', 10, :d)",
                 {{"e", key.drawer}, {"p", key.bearer}, {"n", key.number}, {"b", key.bank}, {"d", kToday}});

        OnNextModal([&](QWidget* dialog) {
            // Inserir is refused, naming the cheque's current situation, and the keyboard goes to
            // OK.
            Click(Button(dialog, "bt_inserir"));
            QCOMPARE(d.messages.lastText(), QStringLiteral("Não é Possível Cadastrar mais Despesas!\r\r Pois a "
                                                           "Situação Atual do Cheque é ( Pg pelo Funcionário )"));
            QVERIFY(Button(dialog, "bt_ok")->hasFocus());
            auto* expenses = qobject_cast<TFrmChqDespDados2*>(dialog);
            QVERIFY(expenses);
            Find<Grid>(dialog, "grid_despesas")->selectRow(0);
            // Editing the existing expense is refused with a second message, that the cheque was
            // paid already.
            expenses->EditExpense();
            QCOMPARE(d.messages.lastText(),
                     QStringLiteral("Não é Possível Cadastrar mais Despesas!\r\r Pois o Cheque Já Foi Pago!"));
            Click(Button(dialog, "bt_ok"));
        });
        Click(Button(&w, "bt_despesas"));
        QCOMPARE(PendingModalActions(), 0);
        // Two messages in all, one for each refusal.
        QCOMPARE(d.messages.texts().size(), 2);

        d.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([&](QWidget* dialog) {
            auto* types = Find<QComboBox>(dialog, "cmb_tipo_quitacao");
            // Choosing a settlement type and focusing the list is enough to bring up the refusal.
            types->setCurrentIndex(0);
            types->setFocus(Qt::TabFocusReason);
            QCOMPARE(d.messages.lastText(), QStringLiteral("Não é Possível Quitar Este Cheque!\r\rPois Este Já Foi "
                                                           "Quitado!"));
            QCOMPARE(types->currentIndex(), 0);  // the list keeps its choice
            QVERIFY(Button(dialog, "bt_cancelar")->hasFocus());
            Click(Button(dialog, "bt_cancelar"));
        });
        Click(Button(&w, "bt_quitar"));
        QCOMPARE(PendingModalActions(), 0);
        // The cheque keeps situation 10 and no settlement row is written.
        QCOMPARE(d.row("select CD_SITUACAO from CHEQUE")["CD_SITUACAO"].toInt(), 10);
        QCOMPARE(d.count("QUITACAO"), 0);
    }
};

// Hands the test class to KESTRO_TEST; the generated moc file included after it is needed because
// a Q_OBJECT class is declared in this .cpp file.
KESTRO_TEST(TestOldStyleEntry)
#include "TestOldStyleEntry.moc"
