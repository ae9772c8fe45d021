/*
 * Drives the cheque situation-change windows, ordinary and advanced, from the custody properties
 * screen, along with the blocking and release dialogs they lead to. Each test seeds cheques in a
 * Custody fixture, opens the properties window, searches by a CPF and runs a row command; the
 * window it opens is handled inside a callback that picks a new situation, types dates and codes,
 * and presses save or cancel. Dialogs that open from a click inside that window are scripted
 * beforehand with OnNextModal. After each command the test checks that no scripted modal action
 * was left unused, then reads the cheque, client and history rows back from the database. Message
 * boxes are recorded by s.messages, which can also be given the answer to return next.
 */
#include "CustodyDriver.h"
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "lifecycle/TFrmChqneg.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <optional>

using namespace kestro;
using namespace kestro::test;

namespace {

// Copies the combo's entries in display order so a whole list can be compared in one QCOMPARE; an
// empty combo gives an empty list.
QStringList Items(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Reports which of the four situation groups are visible, always in the order of this array, so
// expected lists must use that order. isVisibleTo asks relative to the window, so the answer holds
// even if the window itself is not on screen.
QStringList VisibleGroups(QWidget* window)
{
    QStringList shown;
    for (const char* name : {"grp_deposito", "grp_devolvido1", "grp_devolvido2", "grp_outra"})
        if (Find<QGroupBox>(window, name)->isVisibleTo(window))
            shown << QString::fromLatin1(name);
    return shown;
}

// Short lookups by object name; the plain char names are converted with fromLatin1.
DateEdit* Date(QWidget* w, const char* name) { return Find<DateEdit>(w, QString::fromLatin1(name)); }
QPushButton* Button(QWidget* w, const char* name) { return Find<QPushButton>(w, QString::fromLatin1(name)); }
QComboBox* List(QWidget* w, const char* name) { return Find<QComboBox>(w, QString::fromLatin1(name)); }

}  // namespace

// The situation windows, ordinary and advanced, and the blocking and
// release dialogs that follow them.
class TestSituationWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One cheque in situation 1 with a deposit date and a remark, plus one location-history row,
    // checked first as the window opens and then as the chosen new situation swaps the visible
    // group.
    void theGroupShownFollowsTheSituationChosen()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 1, .deposit = QDate(2026, 12, 1), .remark = "NA GAVETA"});
        // The same client code :e is bound to both drawer and bearer, and the number comes from
        // the key, so the row belongs to the seeded cheque and fills the location grid.
        s.scalar("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                 "NUM_CHEQUE, NUM_BANCO, CD_LOCAL, D_LOCALIDADE) values (1, :e, :e, :n, 1, 1, '2026-11-30')",
                 {{"e", key.drawer}, {"n", key.number}});
        s.openProperties();
        s.search(kCpfAna);
        bool ran = false;
        // QCOMPARE and QVERIFY return on failure, which here leaves only the lambda. The ran flag
        // proves the callback executed at all; the other checks stop the test later.
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            ran = true;
            QCOMPARE(w->windowTitle(), QStringLiteral("Alteração de Situação de Cheques"));
            QCOMPARE(Find<QLabel>(w, "lb_titulo")->text(), QStringLiteral("Alteração de Situação"));
            QCOMPARE(Find<QLabel>(w, "lb_situacao_atual")->text(), QStringLiteral("A Depositar"));
            QCOMPARE(Find<QLineEdit>(w, "Edit_num_cheque")->text(), QString::number(key.number));
            // From situation 1 only these three targets are offered, and none is preselected, so
            // no group is visible yet (next check).
            QCOMPARE(Items(List(w, "cmb_nova_situacao")), (QStringList{"Em Compensação", "Devolvido1", "Sem Solução"}));
            QCOMPARE(List(w, "cmb_nova_situacao")->currentIndex(), -1);
            QCOMPARE(VisibleGroups(w), QStringList());
            QCOMPARE(Find<Grid>(w, "grid_hist_local")->rows()->rowCount(), 1);
            // Column 1 shows D_LOCALIDADE '2026-11-30' as 30/11/2026.
            QCOMPARE(Find<Grid>(w, "grid_hist_local")->model()->index(0, 1).data().toString(),
                     QStringLiteral("30/11/2026"));

            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Em Compensação"));
            QCOMPARE(VisibleGroups(w), QStringList{"grp_deposito"});
            // The deposit group is filled from the cheque: its stored deposit 2026-12-01, its
            // remark and a location.
            QCOMPARE(Date(w, "Edit_data_deposito")->date(), QDate(2026, 12, 1));
            QCOMPARE(Find<QPlainTextEdit>(w, "Edit_obs_deposito")->toPlainText(), QStringLiteral("NA GAVETA"));
            QCOMPARE(List(w, "cmb_local_deposito")->currentText(), QStringLiteral("COFRE DO POSTO"));
            // A return has no deposit until its new one is typed.
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Devolvido1"));
            QCOMPARE(VisibleGroups(w), QStringList{"grp_devolvido1"});
            // The new-deposit date starts empty even though the cheque has a deposit; only the
            // remark carries over.
            QVERIFY(Date(w, "Edit_novo_deposito")->isEmpty());
            QCOMPARE(Find<QPlainTextEdit>(w, "Edit_obs_devolvido1")->toPlainText(), QStringLiteral("NA GAVETA"));

            // The date typed for another situation is no date of this one:
            // a cheque without a deposit is offered today's.
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Sem Solução"));
            // The digits are read as ddMMyyyy, so this is 9 Dec 2026, typed into the "Sem Solução"
            // group only.
            TypeText(Date(w, "Edit_data_outra"), "09122026");
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Em Compensação"));
            // Back in "Em Compensação", the deposit date shows kToday rather than 2026-12-01 or
            // the 9 Dec typed for the other situation.
            QCOMPARE(Date(w, "Edit_data_deposito")->date(), kToday);
            ReplaceText(Date(w, "Edit_data_deposito"), QString());
            Click(Button(w, "bt_salvar"));
            // With the deposit date emptied, save is refused with this message and the window
            // stays open.
            QCOMPARE(s.messages.lastText(), QStringLiteral("Preencha os Campos! (Data e Nova Alinea)"));
            QVERIFY(w->isVisible());
            // Still one row: the refused save wrote nothing dependent on the cheque.
            QCOMPARE(s.dependentRows(key), 1);  // the location row put here by the test
            Click(Button(w, "bt_cancelar"));
        });
        QVERIFY(ran);
        QCOMPARE(PendingModalActions(), 0);
        // Cancel keeps situation 1 in the database.
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 1);
    }

    // The return of a deposited cheque, typed as an operator types it, with
    // a message box on the way; then the drawer is blocked.
    void aReturnWithAlinea11NeedsItsNewDeposit()
    {
        // A deposited cheque in situation 2, deposit 2026-12-05. showRealBoxes puts up real
        // message boxes, so focus moves the way an operator sees it.
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 2, .deposit = QDate(2026, 12, 5)});
        s.openProperties();
        s.search(kCpfAna);
        s.messages.showRealBoxes();
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Devolvido1"));
            // Return steps from field to field; this path types the return date, skips the new
            // deposit and types alinea 11.
            KeyToWindow(w, Qt::Key_Return);  // on to "Data"
            TypeToWindow(w, "08122026");
            KeyToWindow(w, Qt::Key_Return);  // "Dt. Novo Depósito", left empty
            KeyToWindow(w, Qt::Key_Return);
            TypeToWindow(w, "11");
            Click(Button(w, "bt_salvar"));
            // Alinea 11 without a new deposit date is refused; nothing is written, and the typed
            // date and alinea stay in place (next checks).
            QCOMPARE(s.messages.lastText(), QStringLiteral("Preencha os Campos! (Nova Data de Depósito)"));
            QCOMPARE(s.dependentRows(key), 0);
            QCOMPARE(Find<QLineEdit>(w, "Edit_alinea_devolvido1")->text(), QStringLiteral("11"));
            QCOMPARE(Date(w, "Edit_data_devolvido1")->date(), QDate(2026, 12, 8));

            // Back from the "&Salvar" the box left focused to the new deposit date.
            for (int i = 0; i < 4; ++i)
                KeyToWindow(w, Qt::Key_Backtab);
            QVERIFY(Date(w, "Edit_novo_deposito")->lineEdit()->hasFocus());
            TypeToWindow(w, "20122026");
            // Registered before the click so the action is in place when the blocking dialog
            // appears during the save.
            OnNextModal([&](QWidget* blocking) {
                QCOMPARE(blocking->windowTitle(), QStringLiteral("Bloqueio de Clientes"));
                QCOMPARE(Find<QLabel>(blocking, "lb_titulo")->text(), QStringLiteral("Escolha o Cliente para Bloqueio"));
                // Only the drawer part of the blocking dialog is shown for this cheque.
                QVERIFY(!Find<QGroupBox>(blocking, "grp_portador")->isVisibleTo(blocking));
                KeyToWindow(blocking, Qt::Key_Return);  // "&Bloquear Cliente Escolhido" is the default
            });
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        const QVariantMap c = s.cheque(key);
        // "Devolvido1" is stored as situation 4. D_DEPOSITO takes the new deposit (2026-12-20),
        // and D_SITUACAO takes the return date (2026-12-08).
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 4);
        QCOMPARE(c.value("ALINEA").toString(), QStringLiteral("11"));
        QCOMPARE(c.value("D_DEPOSITO").toDate(), QDate(2026, 12, 20));
        QCOMPARE(c.value("D_SITUACAO").toDate(), QDate(2026, 12, 8));
        // The single history row keeps the state before the change: situation 2 and the old
        // deposit 2026-12-05.
        const QList<QVariantMap> history = s.rowsOf("HISTORICO_CHEQUE", key);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].value("CD_SITUACAO").toInt(), 2);
        QCOMPARE(history[0].value("DT_DEPOSITO").toDate(), QDate(2026, 12, 5));
        // Blocking the drawer sets SITUACAO_CLIENTE to 'B' and PENDENCIA to 'S'.
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        QCOMPARE(s.client(s.ana).value("PENDENCIA").toString(), QStringLiteral("S"));
        // The row shows the cheque as it now is, red.
        Grid* list = Find<Grid>(s.properties, "grid_cheques");
        // The grid row is refreshed: column 5 holds the situation name, and the row is drawn red.
        QCOMPARE(list->model()->index(0, 5).data().toString(), QStringLiteral("Devolvido1"));
        QVERIFY(list->rows()->isRed(0));
    }

    // Row 0 is expected to be the situation-13 cheque, which counts as settled ("Sem Solução").
    // Row 1 is in situation 9 and gets no targets at all.
    void closedChequesAndChequesInSettlement()
    {
        Custody s;
        s.addCheque({.situation = 13});
        s.addCheque({.situation = 9, .received = QDate(2026, 12, 2)});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            // Entering the new-situation combo shows the warning, beeps once and sends focus to
            // cancel. QTRY_VERIFY polls because that focus move need not happen at once.
            List(w, "cmb_nova_situacao")->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(Button(w, "bt_cancelar")->hasFocus());
            QCOMPARE(s.messages.lastText(),
                     QStringLiteral("Este Cheque Já foi Baixado como ( Sem Solução )\r\rNão é Possíval Mudar de Situação!"));
            QCOMPARE(s.messages.beeps(), 1);
            KeyToWindow(w, Qt::Key_Escape);
        });
        QCOMPARE(PendingModalActions(), 0);
        // Cleared so the empty-texts check below sees only the second window's messages.
        s.messages.clear();
        s.command(1, "mi_alterar_situacao", [&](QWidget* w) {
            // Situation 9 offers an empty list without any message, and saving with nothing chosen
            // gives the usual fill-in message.
            QVERIFY(!ChooseInList(List(w, "cmb_nova_situacao"), "Devolvido1"));
            QCOMPARE(List(w, "cmb_nova_situacao")->count(), 0);
            QCOMPARE(s.messages.texts(), QStringList());
            Click(Button(w, "bt_salvar"));
            QCOMPARE(s.messages.lastText(), QStringLiteral("Preencha os Campos! (Data e Nova Alinea)"));
            KeyToWindow(w, Qt::Key_Escape);
        });
        QCOMPARE(PendingModalActions(), 0);
    }

    // The advanced window on a situation-3 cheque, which the window reports as "Compensado".
    void theAdvancedWindow()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 3, .deposit = QDate(2026, 12, 1)});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_situacao_avancado", [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Alteração de Situação de Cheques (Avançado)"));
            // The warning appears as the window opens, with at least two beeps.
            QCOMPARE(s.messages.texts().value(0), QStringLiteral("Preencha os Campos com Atenção Para Evitar Erros no "
                                                                 "Sistema!\r\rOpção Avançada!"));
            QVERIFY(s.messages.beeps() >= 2);
            auto* list = List(w, "cmb_nova_situacao");
            QVERIFY(!Items(list).contains("Em Quitação"));
            QVERIFY(!Items(list).contains("Pg pelo Funcionário"));
            // The advanced list holds 11 situations, with "Em Quitação" and "Pg pelo Funcionário"
            // left out.
            QCOMPARE(Items(list).size(), 11);
            s.messages.clear();
            // In the advanced window, choosing a return from a cleared cheque only warns; the
            // choice stays, and the new deposit is prefilled with 2026-12-01.
            QVERIFY(ChooseInList(list, "Devolvido1"));  // warned, and still there
            QCOMPARE(s.messages.texts(), QStringList{"Este Cheque Já foi Baixado como ( Compensado )!"});
            QCOMPARE(Date(w, "Edit_novo_deposito")->date(), QDate(2026, 12, 1));
            QVERIFY(ChooseInList(list, "A Depositar"));
            QCOMPARE(VisibleGroups(w), QStringList{"grp_outra"});
            TypeText(Date(w, "Edit_data_outra"), "11122026");
            Click(Button(w, "bt_salvar"));
            // A situation date of 11/12/2026 is rejected as later than today. The 9/12/2026 typed
            // next is accepted.
            QVERIFY2(s.messages.lastText().startsWith("Data Inválida! A data 11/12/2026 é posterior a hoje"),
                     qPrintable(s.messages.lastText()));
            ReplaceText(Date(w, "Edit_data_outra"), "09122026");
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(s.cheque(key).value("D_SITUACAO").toDate(), QDate(2026, 12, 9));
        // Saved as situation 1 dated 2026-12-09; the history keeps the previous situation 3.
        QCOMPARE(s.rowsOf("HISTORICO_CHEQUE", key)[0].value("CD_SITUACAO").toInt(), 3);
    }

    // Another station changed the cheque while the window was open: nothing
    // of this change is kept, and the list shows the cheque as it now is.
    void aChangeOnAStaleChequeIsRefused()
    {
        // The update has no where clause, but only one cheque is seeded, so it rewrites just this
        // cheque between opening the window and saving.
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 1});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Sem Solução"));
            TypeText(Date(w, "Edit_data_outra"), "09122026");
            s.scalar("update CHEQUE set CD_SITUACAO = 4, ALINEA = '12'");
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        // The refusal is shown as an error. Nothing dependent is written, and the value from the
        // other station (4) stays.
        QCOMPARE(s.messages.shown().last().kind, MessageKind::Error);
        QVERIFY(s.messages.lastText().startsWith("Este cheque foi alterado em outra estação"));
        QCOMPARE(s.dependentRows(key), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 4);
        Grid* list = Find<Grid>(s.properties, "grid_cheques");
        // The grid is reloaded from the database, so it shows the other station's "Devolvido1" in
        // red.
        QCOMPARE(list->model()->index(0, 5).data().toString(), QStringLiteral("Devolvido1"));
        QVERIFY(list->rows()->isRed(0));
    }

    // Blocking the client after a return while another station holds its
    // row: the operator reads the Portuguese sentence alone (the engine's
    // own words go to the log), and blocks once the row is free.
    void aClientHeldElsewhereIsToldWithoutTheEnginesWords()
    {
        // The cheque's drawer is Ana, so the blocking dialog after the return targets her client
        // row.
        Custody s;
        const ChequeKey key = s.addCheque({.drawer = s.ana, .situation = 1});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Devolvido1"));
            TypeText(Date(w, "Edit_data_devolvido1"), "08122026");
            TypeText(Find<QLineEdit>(w, "Edit_alinea_devolvido1"), "12");
            OnNextModal([&](QWidget* d) {
                // A second transaction on the same attachment updates Ana's row and stays open,
                // holding the row. The optional lets the test end it midway with rollback and
                // reset.
                std::optional<fb::Transaction> otherStation(std::in_place, s.db.attachment());
                fb::Query(*otherStation, "update CLIENTE set OBS = 'OUTRA ESTACAO' where CD_CLIENTE = :c")
                    .bind("c", s.ana)
                    .execute();
                Click(Find<QPushButton>(d, "bt_bloquear"));
                const QString told = s.messages.lastText();
                // The operator sees only the Portuguese sentence followed by the support line.
                QVERIFY2(told.startsWith(QStringLiteral("Outro terminal está alterando este mesmo registro neste "
                                                        "momento. Nada foi gravado; aguarde um instante e tente "
                                                        "novamente.\r\r   Suporte técnico: ")),
                         qPrintable(told));
                // None of these engine terms may appear, in any letter case.
                for (const char* engine : {"deadlock", "update conflicts", "concurrent", "lock conflict"})
                    QVERIFY2(!told.contains(QLatin1String(engine), Qt::CaseInsensitive), qPrintable(told));
                // The failed block leaves the dialog open so the operator can retry; after the
                // rollback frees the row, the second click blocks.
                QVERIFY(d->isVisible());
                otherStation->rollback();
                otherStation.reset();
                Click(Find<QPushButton>(d, "bt_bloquear"));
            });
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 4);
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
    }

    // A return's alínea is offered by its reason, as the clearing rules word
    // it; the list and the typed code follow each other; a code the table
    // does not know is asked about first and kept once confirmed.
    void theAlineaIsOfferedByItsReason()
    {
        // A deposited cheque, used to show how the reason list and the typed alinea stay in step.
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 2, .deposit = QDate(2026, 12, 1)});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Devolvido1"));
            QComboBox* reasons = List(w, "cmb_alinea_devolvido1");
            auto* alinea = Find<QLineEdit>(w, "Edit_alinea_devolvido1");
            QVERIFY(reasons->isVisibleTo(w));
            const QStringList offered = Items(reasons);
            // Entries read "code - reason", and the first one offered is code 11.
            QCOMPARE(offered.first(), QStringLiteral("11 - Cheque sem fundos - 1ª apresentação"));
            QVERIFY(offered.contains(QStringLiteral("12 - Cheque sem fundos - 2ª apresentação")));
            QVERIFY(offered.contains(QStringLiteral("49 - Remessa nula, caracterizada pela reapresentação de folha de "
                                                    "cheque cancelada no sistema de compensação, ou de cheque objeto "
                                                    "de devolução pelos motivos 12, 13, 14, 20, 25, 28, 30, 35, 43, "
                                                    "44 e 45")));
            // Picking a reason writes its code into the edit, and typing a known code selects its
            // reason. An unknown code such as 99 leaves no selection (index -1).
            QVERIFY(ChooseInList(reasons, QStringLiteral("21 - Cheque sustado ou revogado")));
            QCOMPARE(alinea->text(), QStringLiteral("21"));
            ReplaceText(alinea, QStringLiteral("12"));
            QCOMPARE(reasons->currentText(), QStringLiteral("12 - Cheque sem fundos - 2ª apresentação"));
            ReplaceText(alinea, QStringLiteral("99"));
            QCOMPARE(reasons->currentIndex(), -1);

            TypeText(Date(w, "Edit_data_devolvido1"), "08122026");
            // The next Yes/No question is answered No: the window stays open, the alinea is kept,
            // and the cheque stays in situation 2.
            s.messages.answerNext(MessageAnswer::No);
            Click(Button(w, "bt_salvar"));
            QCOMPARE(s.messages.lastText(),
                     QStringLiteral("A alínea \"99\" não consta da tabela de motivos de devolução do Banco Central.\r\r"
                                    "Deseja mantê-la assim mesmo?"));
            QCOMPARE(s.messages.shown().last().buttons, MessageButtons::YesNo);
            QVERIFY(w->isVisible());
            QCOMPARE(alinea->text(), QStringLiteral("99"));
            QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 2);

            // Yes keeps the unknown code; the save then goes on to the blocking dialog, scripted
            // here to block.
            s.messages.answerNext(MessageAnswer::Yes);
            OnNextModal([](QWidget* blocking) { Click(Find<QPushButton>(blocking, "bt_bloquear")); });
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 4);
        // trimmed() keeps the check independent of any padding the column adds to the stored code.
        QCOMPARE(s.cheque(key).value("ALINEA").toString().trimmed(), QStringLiteral("99"));
    }

    void theBlockingDialogShowsEachClient()
    {
        Custody s;
        // Ana is drawer and Bia bearer of the cheque changed here. Bia also draws a situation-5
        // cheque with alinea 12 and is marked blocked directly, so the dialog shows two different
        // clients.
        const ChequeKey key = s.addCheque({.drawer = s.ana, .bearer = s.bia, .situation = 1});
        s.addCheque({.drawer = s.bia, .situation = 5, .alinea = "12"});
        s.scalar("update CLIENTE set SITUACAO_CLIENTE = 'B' where CD_CLIENTE = :c", {{"c", s.bia}});
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Devolvido1"));
            TypeText(Date(w, "Edit_data_devolvido1"), "08122026");
            TypeText(Find<QLineEdit>(w, "Edit_alinea_devolvido1"), "12");
            OnNextModal([&](QWidget* d) {
                QCOMPARE(Find<QLabel>(d, "lb_nome_emi")->text(), QStringLiteral("ANA SOUZA"));
                QCOMPARE(Find<QLabel>(d, "lb_cpf_emi")->text(), kCpfAnaMasked);
                // Ana is shown unblocked with no other blocked cheques. Bia is shown already
                // blocked, in red, with the one other cheque counted.
                QCOMPARE(Find<QLabel>(d, "lb_situacao_emi")->text(), QStringLiteral("Cliente Não Bloqueado"));
                QCOMPARE(Find<QLabel>(d, "lb_cheques_emi")->text(),
                         QStringLiteral("» Não Possui Outros Cheques Bloqueados"));
                QCOMPARE(Find<QLabel>(d, "lb_situacao_por")->text(), QStringLiteral("Cliente Já Está Bloqueado"));
                QVERIFY(Find<QLabel>(d, "lb_situacao_por")->styleSheet().contains("red"));
                QCOMPARE(Find<QLabel>(d, "lb_cheques_por")->text(),
                         QStringLiteral("» Possui Outros 1 Cheque(s) Bloqueado(s)"));
                // The drawer box starts checked; the click toggles the bearer box before blocking.
                QVERIFY(Find<QCheckBox>(d, "cb_emitente")->isChecked());
                Click(Find<QCheckBox>(d, "cb_portador"));
                // Leaving without blocking asks; No stays.
                s.messages.answerNext(MessageAnswer::No);
                KeyToWindow(d, Qt::Key_Escape);
                QCOMPARE(s.messages.lastText(), QStringLiteral("Deseja Realmente \"SAIR\" Sem Bloquear os Clientes ?"));
                QCOMPARE(s.messages.shown().last().buttons, MessageButtons::YesNo);
                QVERIFY(d->isVisible());
                Click(Find<QPushButton>(d, "bt_bloquear"));
            });
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 4);
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        // After the block Ana is 'B', while Bia's PENDENCIA reads 'N'.
        QCOMPARE(s.client(s.bia).value("PENDENCIA").toString(), QStringLiteral("N"));

        // Paid after the return: the release dialog, left with Yes.
        s.command(0, "mi_alterar_situacao", [&](QWidget* w) {
            // "Pg Depois Devol" on the returned cheque leads to the release dialog, which shows
            // Ana as already blocked.
            QVERIFY(ChooseInList(List(w, "cmb_nova_situacao"), "Pg Depois Devol"));
            TypeText(Date(w, "Edit_data_outra"), "10122026");
            OnNextModal([&](QWidget* d) {
                QCOMPARE(Find<QLabel>(d, "lb_titulo")->text(), QStringLiteral("Escolha o Cliente para Desbloqueio"));
                QCOMPARE(Find<QGroupBox>(d, "grp_emitente")->title(), QStringLiteral("Desbloquear Emitente do Cheque"));
                QCOMPARE(Find<QLabel>(d, "lb_situacao_emi")->text(), QStringLiteral("Cliente Já Está Bloqueado"));
                // Closing the release dialog asks the same kind of question; Yes leaves without
                // releasing anything.
                s.messages.answerNext(MessageAnswer::Yes);
                d->close();
            });
            Click(Button(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        // The question is the last message shown. The cheque becomes situation 7, and Ana stays
        // blocked because no release was made.
        QCOMPARE(s.messages.lastText(), QStringLiteral("Deseja Realmente \"SAIR\" Sem Desbloquear os Clientes ?"));
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 7);
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
    }
};

// The Q_OBJECT class is declared in this source file, so its moc output is included just below.
KESTRO_TEST(TestSituationWindows)

#include "TestSituationWindows.moc"
