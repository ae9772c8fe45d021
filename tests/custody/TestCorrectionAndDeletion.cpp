/*
 * Tests two windows that start from a client lookup. TFrmChqAlteracao shows a read-only list of
 * the cheques the client issued and opens a correction dialog from its pop-up menu. TFrmChqExc
 * deletes the selected cheque after a confirmation. Search runs the lookup by keyboard and then
 * the search, and CorrectCurrentCheque opens the dialog. OnNextModal registers the steps to run
 * inside the next modal dialog before the action that opens it. Updates made with c.scalar after
 * the list is read stand for another station, and the deletion tests also check the rows carried
 * into the audit trail.
 */
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "custody/TFrmChqAlteracao.h"
#include "custody/TFrmChqExc.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"
#include "ui/MaskedLineEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

QPushButton* Button(QWidget* w, const QString& name) { return Find<QPushButton>(w, name); }

// Reads NUM_CHEQUE from the grid's row model in row order.
QList<int> Numbers(Grid* grid)
{
    QList<int> numbers;
    for (int row = 0; row < grid->rows()->rowCount(); ++row)
        numbers.append(grid->rows()->value(row, QStringLiteral("NUM_CHEQUE")).toInt());
    return numbers;
}

// The start of the client's CPF typed, the client picked from the list
// that drops down by the Enter that goes on to "&Buscar", then Enter on it.
// The list is a window of its own: once it is gone the window has the
// keyboard back.
void Search(Custody& c, QWidget* w, const QString& suffix, const QString& document)
{
    // The lookup's name is built from the window's suffix, so the helper serves both windows.
    auto* client = Find<ClientLookupEdit>(w, QStringLiteral("Edit_cpf_") + suffix);
    // Clearing first lets a second search run on the same window.
    client->clearClient();
    // Only the first six digits are typed, and the choices are expected to drop down with them.
    TypeText(client, document.left(6));
    QVERIFY(client->choicesView()->isVisible());
    KeyToWindow(w, Qt::Key_Down);
    KeyToWindow(w, Qt::Key_Return);
    QVERIFY(client->clientCode().has_value());
    // Activating the window again gives it back the keyboard after the choices window closes.
    // Focus must then be on the search button, so the last Return runs the search.
    c.activate(w);
    QCOMPARE(WindowFocus(w), static_cast<QWidget*>(Button(w, QStringLiteral("bt_buscar_") + suffix)));
    KeyToWindow(w, Qt::Key_Return);
}

// A right click on the grid's current row, then the menu's one item.
void CorrectCurrentCheque(TFrmChqAlteracao* w)
{
    Grid* grid = Find<Grid>(w, "grid_alt_chq");
    const QRect cell = grid->visualRect(grid->currentIndex());
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &click);
    // The menu is reached through the window, and the item's text carries the trailing spaces the
    // window gives it.
    QMenu* menu = w->popupMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* item = menu->findChild<QAction*>("mi_alterar_dados_chq");
    // QVERIFY in this void helper only returns from it; the caller's next check then fails.
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Alterar Dados do Cheque                 "));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

}  // namespace

// Correcting a cheque's entry data and deleting a wrongly entered cheque,
// from the list of the cheques a client issued.
class TestCorrectionAndDeletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchNeedsAClientWhoIssuedCheques()
    {
        Custody c;
        c.addCheque({.drawer = c.bruno, .bearer = c.ana, .number = 1});  // ANA is only the bearer
        auto* w = c.open(new TFrmChqAlteracao);
        QCOMPARE(w->windowTitle(), QStringLiteral("Alteração de Cheque"));
        // An empty search is refused with one message and one beep, and focus goes back to the
        // lookup.
        Click(Button(w, "bt_buscar_alt_chq"));
        QCOMPARE(c.messages.texts(), QStringList{"Digite Algum Valor Para a Busca!"});
        QCOMPARE(c.messages.beeps(), 1);
        QVERIFY(Find<ClientLookupEdit>(w, "Edit_cpf_alt_chq")->hasFocus());

        c.messages.clear();
        // This client is only a bearer, so the search finds no issued cheques and opens no list.
        Search(c, w, "alt_chq", "52998224725");
        QCOMPARE(c.messages.texts(), QStringList{"Cliente Não Emitiu Cheques !"});
        QVERIFY(!w->isListOpen());
        QVERIFY(Find<ClientLookupEdit>(w, "Edit_cpf_alt_chq")->hasFocus());

        c.messages.clear();
        Search(c, w, "alt_chq", "11144477735");
        QCOMPARE(c.messages.texts(), QStringList());
        QCOMPARE(Numbers(Find<Grid>(w, "grid_alt_chq")), QList<int>{1});
        // A search that finds cheques lists them and moves focus to the grid.
        QVERIFY(Find<Grid>(w, "grid_alt_chq")->hasFocus());
        // The list is read-only: a key starts no edit, changes go through the dialog.
        KeyToWindow(w, Qt::Key_F2);
        TypeToWindow(w, "9");
        QCOMPARE(WindowFocus(w), Find<Grid>(w, "grid_alt_chq"));
        // Escape on the grid closes the list and empties the lookup.
        KeyToWindow(w, Qt::Key_Escape);
        QVERIFY(!w->isListOpen());
        QCOMPARE(Find<ClientLookupEdit>(w, "Edit_cpf_alt_chq")->text(), QString());
    }

    void correctionWritesWhatChangedAndWorksOutTheTerm()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana,
                                           .number = 5,
                                           .received = kToday,
                                           .due = kToday.addDays(1),
                                           .plate = "ABC1234",
                                           .litres = Money::fromCents(1500),
                                           .paymentTerm = "AV"});
        // The cash date is set to the received date before the window reads the row.
        c.scalar("update CHEQUE set D_CAIXA = D_RECEBIMENTO");
        auto* w = c.open(new TFrmChqAlteracao);
        Search(c, w, "alt_chq", "52998224725");
        // Another station corrects the plate while this one looks at the list.
        c.scalar("update CHEQUE set PLACA = 'XYZ9876'");

        OnNextModal([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Alteração de cheques"));
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_nchq_alt")->text(), QStringLiteral("5"));
            QCOMPARE(Find<QLineEdit>(dialog, "Edit_nbco_alt")->text(), QStringLiteral("BANCO DO BRASIL"));
            // "321,09" is saved as 32109 cents.
            ReplaceText(Find<QLineEdit>(dialog, "Edit_valor_alt"), "321,09");
            ReplaceText(Find<DateEdit>(dialog, "dt_vencimento_alt"), "24/12/2026");
            Find<QComboBox>(dialog, "cmb_tipo_alt")->setCurrentText("AV");  // the rule says otherwise
            TypeText(Find<QLineEdit>(dialog, "Edit_obs_alt"), "trocar na sexta");
            Click(Find<QPushButton>(dialog, "bt_salvar_alt"));
        });
        CorrectCurrentCheque(w);
        // No pending modal action left means the dialog opened and its steps ran.
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(c.messages.texts().join("|"), QString());

        const QVariantMap row = c.cheque(key);
        QCOMPARE(row.value("VALOR").value<Money>(), Money::fromCents(32109));
        QCOMPARE(row.value("D_VENCIMENTO").toDate(), QDate(2026, 12, 24));
        // The stored AP comes from the dates, not from the AV chosen in the combo.
        QCOMPARE(row.value("TIPO").toString(), QStringLiteral("AP"));
        // The remark is stored upper-cased.
        QCOMPARE(row.value("OBS").toString(), QStringLiteral("TROCAR NA SEXTA"));
        QCOMPARE(row.value("PLACA").toString(), QStringLiteral("XYZ9876"));  // not overwritten
        QCOMPARE(row.value("LITROS").value<Money>(), Money::fromCents(1500));
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);
        Grid* grid = Find<Grid>(w, "grid_alt_chq");
        // The list row shows the new value without another search.
        QCOMPARE(grid->rows()->value(0, "VALOR").value<Money>(), Money::fromCents(32109));
    }

    void aRefusedCorrectionKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row names one dialog field, the text typed into it and the one message expected.
        // The litres row empties a field the cheque has filled.
        QTest::newRow("litres left empty") << "Edit_litros_alt"
                                           << ""
                                           << "Preencha os Campos! ";
        QTest::newRow("value that is no number") << "Edit_valor_alt"
                                                 << "12,3,4"
                                                 << "Valor Inválido! Digite o valor do cheque, por exemplo 150,00.";
        QTest::newRow("date that does not exist") << "dt_deposito_alt_edit"
                                                  << "31/02/2026"
                                                  << "Data Inválida! Digite a data como DD/MM/AAAA.";
    }
    void aRefusedCorrectionKeepsWhatWasTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .litres = Money::fromCents(1500)});
        const QVariantMap before = c.cheque(key);
        auto* w = c.open(new TFrmChqAlteracao);
        Search(c, w, "alt_chq", "52998224725");
        c.messages.showRealBoxes();
        OnNextModal([&](QWidget* dialog) {
            auto* edit = Find<QLineEdit>(dialog, field);
            ReplaceText(edit, typed);
            Click(Find<QPushButton>(dialog, "bt_salvar_alt"));
            // The dialog stays open after a refused save, and the typed text stays in the field.
            QVERIFY(dialog->isVisible());
            QCOMPARE(c.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            QCOMPARE(edit->text(), typed);
            // The keys still reach the dialog after the message box: Escape leaves it.
            KeyToWindow(dialog, Qt::Key_Escape);
        });
        CorrectCurrentCheque(w);
        QTRY_COMPARE(PendingModalActions(), 0);
        // After Escape, the stored row equals its copy from before the window opened.
        QCOMPARE(c.cheque(key), before);
    }

    void aChequeChangedMeanwhileIsShownAsStored()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .litres = Money::fromCents(1500)});
        auto* w = c.open(new TFrmChqAlteracao);
        Search(c, w, "alt_chq", "52998224725");
        // The cheque is deposited after the list was read and before the dialog saves.
        c.scalar("update CHEQUE set CD_SITUACAO = 2, D_DEPOSITO = :d", {{"d", kToday}});  // deposited meanwhile
        OnNextModal([&](QWidget* dialog) {
            ReplaceText(Find<QLineEdit>(dialog, "Edit_valor_alt"), "999,00");
            Click(Find<QPushButton>(dialog, "bt_salvar_alt"));
        });
        CorrectCurrentCheque(w);
        QTRY_COMPARE(PendingModalActions(), 0);
        // The save is refused with one message naming the cheque, and the value stays at 10000
        // cents. The list is read again, so the row shows the situation now stored.
        QCOMPARE(c.messages.texts().size(), 1);
        QVERIFY2(c.messages.lastText().startsWith("O cheque nº 5 do banco 1 foi alterado"),
                 qPrintable(c.messages.lastText()));
        QCOMPARE(c.cheque(key).value("VALOR").value<Money>(), Money::fromCents(10000));
        Grid* grid = Find<Grid>(w, "grid_alt_chq");
        QCOMPARE(grid->model()->index(0, 5).data().toString(), QStringLiteral("Em Compensação"));
    }

    void deletionIsRefusedForABlockingSituationAndAllowedAfterRelease()
    {
        Custody c;
        // Situation 4 with alinea 12 is the blocking case; cheque 6 gives the list a second row.
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .situation = 4, .alinea = "12"});
        c.addCheque({.drawer = c.ana, .number = 6});
        c.addDependents(key);
        // addDependents wrote 4 rows. Removing the payment leaves 3, the count checked after the
        // refusal.
        c.scalar("delete from QUITACAO");  // returned, paid by no one yet
        auto* w = c.open(new TFrmChqExc);
        // Before any search the delete button is disabled.
        QVERIFY(!Button(w, "bt_excluir_exc_chq")->isEnabled());
        Search(c, w, "exc_chq", "52998224725");
        Grid* grid = Find<Grid>(w, "grid_exc_chq");
        QCOMPARE(Numbers(grid), (QList<int>{5, 6}));
        // The blocked cheque's row is painted red.
        QVERIFY(grid->rows()->isRed(0));
        QVERIFY(Button(w, "bt_excluir_exc_chq")->isEnabled());

        Click(Button(w, "bt_excluir_exc_chq"));
        QCOMPARE(c.messages.texts(),
                 QStringList{"Cheque Não Pode Ser Apagado !\r\r Deleção Não Executada. Cheque em Situação Bloqueada!"});
        // The refusal beeps twice and returns focus to the grid, and the cheque and its rows stay.
        QCOMPARE(c.messages.beeps(), 2);
        QVERIFY(grid->hasFocus());
        QCOMPARE(c.dependentRows(key), 3);
        QVERIFY(!c.cheque(key).isEmpty());

        // Released: the situation no longer blocks.
        c.scalar("update CHEQUE set CD_SITUACAO = 7 where NUM_CHEQUE = 5");
        c.messages.clear();
        // The search runs again so the list holds the released situation 7.
        Search(c, w, "exc_chq", "52998224725");
        // The confirmation is answered No: the question is asked and nothing is deleted.
        c.messages.answerNext(MessageAnswer::No);
        Click(Button(w, "bt_excluir_exc_chq"));
        QCOMPARE(c.messages.texts(), QStringList{"Deseja Realmente Apagar Este Cheque ?"});
        QVERIFY(!c.cheque(key).isEmpty());

        c.messages.clear();
        c.messages.answerNext(MessageAnswer::Yes);
        Click(Button(w, "bt_excluir_exc_chq"));
        QCOMPARE(c.messages.texts(), QStringList{"Deseja Realmente Apagar Este Cheque ?"});
        // Yes removes the cheque and its dependent rows, and the list keeps only cheque 6.
        QVERIFY(c.cheque(key).isEmpty());
        QCOMPARE(c.dependentRows(key), 0);
        QCOMPARE(Numbers(grid), QList<int>{6});
    }

    // The payments of a cheque are the station's record of the money it
    // received: a paid cheque may be deleted, and every row it takes along
    // (payments, expenses, both histories) lives on in the audit trail,
    // with the cheque row itself.
    void aPaidChequeIsDeletedAndItsRowsLiveOnInTheTrail_data()
    {
        // Each of these situations lets the cheque be deleted even with its payment row present.
        QTest::addColumn<int>("situation");
        QTest::newRow("7, paid after a return") << 7;
        QTest::newRow("8, paid after a protest") << 8;
        QTest::newRow("10, paid by an employee") << 10;
        QTest::newRow("9, being settled") << 9;
    }

    void aPaidChequeIsDeletedAndItsRowsLiveOnInTheTrail()
    {
        QFETCH(int, situation);
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .situation = situation});
        c.addDependents(key);
        auto* w = c.open(new TFrmChqExc);
        Search(c, w, "exc_chq", "52998224725");
        Grid* grid = Find<Grid>(w, "grid_exc_chq");
        QCOMPARE(Numbers(grid), QList<int>{5});

        c.messages.answerNext(MessageAnswer::Yes);
        Click(Button(w, "bt_excluir_exc_chq"));
        QCOMPARE(c.messages.texts(), QStringList{"Deseja Realmente Apagar Este Cheque ?"});
        QVERIFY(c.cheque(key).isEmpty());
        QCOMPARE(c.dependentRows(key), 0);
        QCOMPARE(Numbers(grid), QList<int>{});

        // Reads the ANTES text of one table and column from the EXCLUSAO action of cheque 5, the
        // action the deletion wrote.
        const auto before = [&](const QString& table, const QString& column) {
            return c.scalar("select V.ANTES from AUDITORIA_VALOR V join AUDITORIA A on "
                            "A.CD_AUDITORIA = V.CD_AUDITORIA where A.ACAO = 'EXCLUSAO' and A.NUM_CHEQUE = 5 "
                            "and V.TABELA = :t and V.CAMPO = :c",
                            {{"t", table}, {"c", column}})
                .toString();
        };
        // Money is logged as text with a decimal comma and dates as DD/MM/YYYY. Each row taken
        // along by the deletion shows under its own table's name.
        QCOMPARE(before("QUITACAO", "VALOR"), QStringLiteral("20,00"));
        QCOMPARE(before("QUITACAO", "DT_PAGAMENTO"), QStringLiteral("04/11/2026"));
        QCOMPARE(before("DESPESA", "DESCRICAO"), QStringLiteral("TARIFA"));
        QCOMPARE(before("HISTORICO_CHEQUE", "DT_ACONTECIMENTO"), QStringLiteral("01/11/2026"));
        QCOMPARE(before("HISTORICO_LOCAL", "D_LOCALIDADE"), QStringLiteral("02/11/2026"));
        QCOMPARE(before("CHEQUE", "VALOR"), QStringLiteral("100,00"));
        // The logged situation is the data row's own code.
        QCOMPARE(before("CHEQUE", "CD_SITUACAO"), QString::number(situation));
    }

    // A database made before the archived-key check holds a live cheque with
    // the key of an archived one; the history under that key is the archived
    // cheque's (here all of it). Deleting the live cheque is refused, saying
    // why, and the archived cheque keeps every row.
    void aChequeWhoseKeyIsArchivedKeepsTheArchivedHistory()
    {
        Custody c;
        c.addArchivedCheque({.drawer = c.ana, .number = 5, .situation = 3, .received = QDate(2026, 8, 3)});
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5, .situation = 1});
        c.addDependents(key);
        c.scalar("delete from QUITACAO");  // not refused as paid: the key alone is the reason
        // The 3 rows are the expense and the two history rows left once the payment row is gone.
        QCOMPARE(c.dependentRows(key), 3);
        auto* w = c.open(new TFrmChqExc);
        Search(c, w, "exc_chq", "52998224725");
        Grid* grid = Find<Grid>(w, "grid_exc_chq");
        QCOMPARE(Numbers(grid), QList<int>{5});

        c.messages.answerNext(MessageAnswer::Yes);
        Click(Button(w, "bt_excluir_exc_chq"));
        // Two messages: the confirmation and then the refusal, shown as a warning.
        QCOMPARE(c.messages.texts().size(), 2);
        QCOMPARE(c.messages.lastText(),
                 QStringLiteral("Deleção Não Executada!\r\rUm cheque arquivado tem o mesmo emitente, portador, número "
                                "e banco deste cheque, e o histórico dos dois está gravado sob essa mesma chave: "
                                "excluir este cheque apagaria também o histórico do cheque arquivado. "
                                "Nada foi excluído."));
        QCOMPARE(c.messages.shown().last().kind, MessageKind::Warning);
        QVERIFY(!c.cheque(key).isEmpty());
        QCOMPARE(c.dependentRows(key), 3);
        // The archived cheque's row in CHEQUE_PAGO is still there, as are the live cheque and its
        // 3 rows.
        QCOMPARE(c.count("CHEQUE_PAGO"), 1);
        QCOMPARE(Numbers(grid), QList<int>{5});
    }

    void aChequeBlockedMeanwhileIsNotDeleted()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 5});
        auto* w = c.open(new TFrmChqExc);
        Search(c, w, "exc_chq", "52998224725");
        c.scalar("update CHEQUE set CD_SITUACAO = 13");  // written off without solution at another station
        c.messages.answerNext(MessageAnswer::Yes);
        Click(Button(w, "bt_excluir_exc_chq"));
        // Two messages: the confirmation, then the refusal naming the changed cheque. The list is
        // read again.
        QCOMPARE(c.messages.texts().size(), 2);
        QVERIFY2(c.messages.lastText().startsWith("O cheque nº 5 do banco 1 foi alterado"),
                 qPrintable(c.messages.lastText()));
        QVERIFY(!c.cheque(key).isEmpty());
        QVERIFY(Find<Grid>(w, "grid_exc_chq")->rows()->isRed(0));  // as stored now
    }

    void anEmptySearchLeavesNothingToDelete()
    {
        Custody c;
        auto* w = c.open(new TFrmChqExc);
        Search(c, w, "exc_chq", "52998224725");
        QCOMPARE(c.messages.texts(), QStringList{"Cliente Não Emitiu Cheques !"});
        // After a search, even an empty one, the delete button is enabled. Pressing it with no
        // rows only reports there is nothing to delete and returns focus to the lookup.
        QVERIFY(Button(w, "bt_excluir_exc_chq")->isEnabled());
        c.messages.clear();
        Click(Button(w, "bt_excluir_exc_chq"));
        QCOMPARE(c.messages.texts(), QStringList{"Não Existe Cheques Para Serem Deletados!"});
        QVERIFY(Find<ClientLookupEdit>(w, "Edit_cpf_exc_chq")->hasFocus());
    }

    void goingBackToTheClientClosesTheList()
    {
        Custody c;
        c.addCheque({.drawer = c.ana, .number = 5});
        auto* w = c.open(new TFrmChqExc);
        Search(c, w, "exc_chq", "52998224725");
        QVERIFY(Find<Grid>(w, "grid_exc_chq")->hasFocus());
        QCOMPARE(Find<Grid>(w, "grid_exc_chq")->rows()->rowCount(), 1);
        // Clicking back into the lookup empties the list and disables deletion again.
        QTest::mouseClick(Find<ClientLookupEdit>(w, "Edit_cpf_exc_chq"), Qt::LeftButton);
        QVERIFY(Find<ClientLookupEdit>(w, "Edit_cpf_exc_chq")->hasFocus());
        QCOMPARE(Find<Grid>(w, "grid_exc_chq")->rows()->rowCount(), 0);
        QVERIFY(!Button(w, "bt_excluir_exc_chq")->isEnabled());
    }
};

KESTRO_TEST(TestCorrectionAndDeletion)
#include "TestCorrectionAndDeletion.moc"
