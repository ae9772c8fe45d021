/*
 * Checks the custody operations directly against a fixture database. Each test seeds cheques
 * through Custody and reads a list with c.read. It turns listed rows into shown copies with
 * ChequeStateAt, CashierCorrectionAt or ChequeCorrectionAt, then often changes the database behind
 * that list before calling c.write. Batch desk operations are judged by the written and skipped
 * counts of their DeskWriteResult. Single-cheque operations are judged by the UserError text that
 * Refusal catches. SameStoredValue, which decides whether a stored column still matches what was
 * shown, is tested first on its own and in both orders.
 */
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "operations/CashierDesk.h"
#include "operations/ChequeChanges.h"
#include "operations/ChequeCorrection.h"
#include "operations/DepositDesk.h"
#include "operations/IssuedCheques.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Runs op as one write on c and returns the message of any UserError it throws, or an empty string
// when the write goes through; other exceptions still reach the test. An empty result therefore
// means success, which is why callers check isEmpty or startsWith on it instead of catching.
template <class Op> QString Refusal(Custody& c, Op&& op)
{
    try {
        c.write(std::forward<Op>(op));
    } catch (const UserError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// What the deposit desk, the cashier's maintenance and the correction and
// deletion windows do to the database, without the windows: each one
// transaction, each checking that a cheque is still as it was shown.
class TestCustodyOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameStoredValue_data()
    {
        // Each row gives two stored values and whether SameStoredValue must treat them as equal;
        // sameStoredValue runs every row both ways round, so the relation must also be symmetric.
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        const QVariant money = QVariant::fromValue(Money::fromCents(1050));
        // NULL, an empty text and blanks all count as the same value, so a column that is NULL in
        // one read and empty in another is never taken for a change.
        QTest::newRow("NULL and an empty text") << QVariant() << QVariant(QString()) << true;
        QTest::newRow("NULL and blanks") << QVariant() << QVariant(QStringLiteral("  ")) << true;
        // Trailing blanks are ignored, as a padded CHAR column returns '11 ' for '11'.
        QTest::newRow("padded CHAR") << QVariant(QStringLiteral("11")) << QVariant(QStringLiteral("11 ")) << true;
        QTest::newRow("text differs") << QVariant(QStringLiteral("AV")) << QVariant(QStringLiteral("AP")) << false;
        QTest::newRow("amounts") << money << QVariant::fromValue(Money::fromCents(1050)) << true;
        QTest::newRow("amount and NULL") << money << QVariant() << false;
        // Integers of different widths compare by value, so an int held in the list still matches
        // a qint64 read back.
        QTest::newRow("int and int64") << QVariant(7) << QVariant(qint64(7)) << true;
        QTest::newRow("dates") << QVariant(kToday) << QVariant(kYesterday) << false;
    }
    void sameStoredValue()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(SameStoredValue(a, b), same);
        QCOMPARE(SameStoredValue(b, a), same);
    }

    // Four cheques due today are listed and every one ticked. Before the write-off, cheque 2 is
    // rewritten, cheque 3 is paid and cheque 4 is locked by another transaction, so only cheque 1
    // may go.
    void writeOffLeavesWhatAnotherStationHoldsOrChanged()
    {
        Custody c;
        for (int n = 1; n <= 4; ++n)
            c.addCheque(n, 1, kToday);
        const Rows listed = c.read([](fb::Transaction& tx) { return ListChequesToDeposit(tx, kToday, kToday); });
        QCOMPARE(listed.size(), 4);
        QList<ChequeState> ticked;
        for (int row = 0; row < listed.size(); ++row)
            ticked.append(ChequeStateAt(listed, row));

        c.scalar("update CHEQUE set CD_LOCAL = CD_LOCAL, FALTA = 10 where NUM_CHEQUE = 2");  // changed
        c.scalar("update CHEQUE set CD_SITUACAO = 11 where NUM_CHEQUE = 3");  // paid at the cashier
        // Another station is saving cheque 4 right now.
        fb::Transaction other(c.db.attachment());
        // This update is left uncommitted, so cheque 4 stays locked while WriteOffDeposited runs;
        // it is rolled back only after the write returns.
        fb::Query(other, "update CHEQUE set OBS = 'X' where NUM_CHEQUE = 4").execute();

        const DeskWriteResult result = c.write(
            [&](fb::Transaction& tx) { return WriteOffDeposited(tx, ticked, kToday); });
        other.rollback();
        // Skipped entries come in list order. Cheque 2 and cheque 3 are both reported as Changed,
        // so a paid cheque has no reason of its own. Cheque 4 is reported as InUseElsewhere.
        QCOMPARE(result.written, 1);
        QCOMPARE(result.skipped.size(), 3);
        QCOMPARE(result.skipped.at(0).key.number, 2);
        QCOMPARE(result.skipped.at(0).reason, SkippedCheque::Reason::Changed);
        QCOMPARE(result.skipped.at(1).reason, SkippedCheque::Reason::Changed);
        QCOMPARE(result.skipped.at(2).key.number, 4);
        QCOMPARE(result.skipped.at(2).reason, SkippedCheque::Reason::InUseElsewhere);
        // Only the written cheque reaches situation 2 and gets a history row; the skipped three
        // leave no trace.
        QCOMPARE(c.scalar("select count(*) from CHEQUE where CD_SITUACAO = 2").toInt(), 1);
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 1);
    }

    // The history row keeps the situation the cheque had before, 1, but leaves ALINEA and
    // DT_DEPOSITO null even though the cheque had both; the cheque's own deposit date is
    // overwritten with today.
    void writeOffKeepsNeitherAlineaNorDepositInTheHistory()
    {
        Custody c;
        const ChequeKey key = c.addCheque(
            {.drawer = c.ana, .number = 1, .due = kToday, .deposit = QDate(2026, 11, 1), .alinea = "11"});
        const Rows listed = c.read([](fb::Transaction& tx) { return ListChequesToDeposit(tx, kToday, kToday); });
        c.write([&](fb::Transaction& tx) { WriteOffDeposited(tx, {ChequeStateAt(listed, 0)}, kToday); });
        const QVariantMap history = c.row("select * from HISTORICO_CHEQUE");
        QCOMPARE(history.value("CD_SITUACAO").toInt(), 1);
        QVERIFY(!history.value("ALINEA").isValid());
        QVERIFY(!history.value("DT_DEPOSITO").isValid());
        QCOMPARE(c.cheque(key).value("D_DEPOSITO").toDate(), kToday);
    }

    // Both cheques are returned (situation 3) with alinea 11 when listed. Cheque 2's alinea is
    // then changed to 12, so it is skipped and only one deposit date becomes today.
    void redepositOnlyTouchesReturnedChequesOfAlinea11()
    {
        Custody c;
        c.addCheque({.drawer = c.ana, .number = 1, .situation = 3, .alinea = "11"});
        c.addCheque({.drawer = c.ana, .number = 2, .situation = 3, .alinea = "11"});
        const Rows listed = c.read([](fb::Transaction& tx) { return ListReturnedToRedeposit(tx, kToday); });
        QCOMPARE(listed.size(), 2);
        c.scalar("update CHEQUE set ALINEA = '12' where NUM_CHEQUE = 2");
        const DeskWriteResult result = c.write([&](fb::Transaction& tx) {
            return RedepositReturned(tx, {ChequeStateAt(listed, 0), ChequeStateAt(listed, 1)}, kToday);
        });
        QCOMPARE(result.written, 1);
        QCOMPARE(result.skipped.size(), 1);
        QCOMPARE(c.scalar("select count(*) from CHEQUE where D_DEPOSITO = :d", {{"d", kToday}}).toInt(), 1);
    }

    // Each cashier's list holds only the cheques that cashier entered. Marking another cashier's
    // cheque is refused with a message naming number and bank. Undoing a payment that never
    // happened is also refused, while an exchange is written and sets TROCADO to 'S'.
    void cashierMarksOnlyTheUsersOwnChequesAsListed()
    {
        Custody c;
        c.addCheque({.drawer = c.ana, .number = 1, .user = c.cashier, .received = kToday});
        c.addCheque({.drawer = c.ana, .number = 2, .user = c.otherCashier, .received = kToday});
        const Rows mine = c.read([&](fb::Transaction& tx) { return ListCashierCheques(tx, c.cashier, kToday, true); });
        const Rows theirs = c.read(
            [&](fb::Transaction& tx) { return ListCashierCheques(tx, c.otherCashier, kToday, true); });
        QCOMPARE(mine.size(), 1);

        QVERIFY(Refusal(c, [&](fb::Transaction& tx) {
                    ApplyCashierMark(tx, ChequeStateAt(theirs, 0), c.cashier, CashierMark::Pay);
                }).startsWith("O cheque nº 2 do banco 1"));
        QVERIFY(Refusal(c, [&](fb::Transaction& tx) {
                    ApplyCashierMark(tx, ChequeStateAt(mine, 0), c.cashier, CashierMark::UndoPayment);
                }).startsWith("O cheque nº 1"));
        // An empty refusal means the exchange went through.
        QCOMPARE(Refusal(c,
                         [&](fb::Transaction& tx) {
                             ApplyCashierMark(tx, ChequeStateAt(mine, 0), c.cashier, CashierMark::Exchange);
                         }),
                 QString());
        QCOMPARE(c.scalar("select TROCADO from CHEQUE where NUM_CHEQUE = 1").toString(), QStringLiteral("S"));
        // The copy shown before the exchange no longer holds: it cannot be paid.
        QVERIFY(!Refusal(c, [&](fb::Transaction& tx) {
                     ApplyCashierMark(tx, ChequeStateAt(mine, 0), c.cashier, CashierMark::Pay);
                 }).isEmpty());
        // The refused payment left the cheque in situation 1.
        QCOMPARE(c.scalar("select CD_SITUACAO from CHEQUE where NUM_CHEQUE = 1").toInt(), 1);
        QCOMPARE(c.scalar("select D_SITUACAO from CHEQUE where NUM_CHEQUE = 1").toDate(), kToday);
    }

    // A correction compares each field with the shown copy and writes only the fields the user
    // changed, so a concurrent change to another column survives.
    void cashierCorrectionWritesOnlyWhatChanged()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana,
                                           .number = 1,
                                           .user = c.cashier,
                                           .received = kToday,
                                           .due = kToday.addDays(1),
                                           .paymentTerm = "AV"});
        c.scalar("update CHEQUE set D_CAIXA = D_RECEBIMENTO");
        const Rows listed = c.read(
            [&](fb::Transaction& tx) { return ListCashierCheques(tx, c.cashier, kToday, false); });
        // Another station puts a wrong term on it meanwhile; a correction of
        // the value alone leaves that column alone.
        c.scalar("update CHEQUE set TIPO = 'AP'");
        CashierCorrection value = CashierCorrectionAt(listed, 0);
        value.value = Money::fromCents(4242);
        // Only VALOR is new here, so the other station's TIPO is neither checked nor overwritten.
        c.write([&](fb::Transaction& tx) { CorrectCashierCheque(tx, c.cashier, value); });
        QCOMPARE(c.cheque(key).value("VALOR").value<Money>(), Money::fromCents(4242));
        QCOMPARE(c.cheque(key).value("TIPO").toString(), QStringLiteral("AP"));

        // A due date whose term differs meets the other station's TIPO: refused.
        CashierCorrection due = CashierCorrectionAt(listed, 0);
        due.value = Money::fromCents(4242);
        // shown.value is raised to the 4242 written above; without it the refusal would come from
        // the value check instead of from TIPO.
        due.shown.value = Money::fromCents(4242);
        due.due = QDate(2026, 12, 20);
        QVERIFY(Refusal(c, [&](fb::Transaction& tx) {
                    CorrectCashierCheque(tx, c.cashier, due);
                }).startsWith("O cheque nº 1"));
        // The refusal undid the whole write: the due date is still tomorrow.
        QCOMPARE(c.cheque(key).value("D_VENCIMENTO").toDate(), kToday.addDays(1));
    }

    // Moving the cheque to a key an archived cheque holds is refused with 'Cheque Já Cadastrado!',
    // and its four dependent rows stay put. Changing the bearer instead moves all four to the new
    // key, which CorrectCashierCheque returns.
    void aNewKeyIsRefusedWhenTakenAndTakesTheRowsAlongOtherwise()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 1, .user = c.cashier, .received = kToday});
        c.addDependents(key);
        c.addArchivedCheque({.drawer = c.ana, .number = 9, .situation = 3});
        const Rows listed = c.read(
            [&](fb::Transaction& tx) { return ListCashierCheques(tx, c.cashier, kToday, false); });
        CashierCorrection archived = CashierCorrectionAt(listed, 0);
        // Number 9 is the archived cheque's key, so the clash is found outside the live list.
        archived.key.number = 9;
        QCOMPARE(Refusal(c, [&](fb::Transaction& tx) { CorrectCashierCheque(tx, c.cashier, archived); }),
                 QStringLiteral("Cheque Já Cadastrado!"));
        QCOMPARE(c.dependentRows(key), 4);

        CashierCorrection bearer = CashierCorrectionAt(listed, 0);
        bearer.key.bearer = c.bruno;
        const ChequeKey now = c.write([&](fb::Transaction& tx) { return CorrectCashierCheque(tx, c.cashier, bearer); });
        QCOMPARE(now.bearer, c.bruno);
        QCOMPARE(c.dependentRows(key), 0);
        QCOMPARE(c.dependentRows(now), 4);
        // A later cheque with the old key starts with no history of its own.
        c.addCheque({.drawer = c.ana, .number = 1, .received = kToday});
        QCOMPARE(c.dependentRows(key), 0);
    }

    // A live cheque with an archived cheque's key (made before that was
    // checked): a new key would carry the archived cheque's history along,
    // so it is refused and every row stays where it was.
    void aKeySharedWithAnArchivedChequeIsNotChanged()
    {
        Custody c;
        c.addArchivedCheque({.drawer = c.ana, .number = 1, .situation = 3, .received = QDate(2026, 8, 3)});
        const ChequeKey key = c.addCheque({.drawer = c.ana, .number = 1, .user = c.cashier, .received = kToday});
        c.addDependents(key);
        const Rows listed = c.read(
            [&](fb::Transaction& tx) { return ListCashierCheques(tx, c.cashier, kToday, false); });
        CashierCorrection bearer = CashierCorrectionAt(listed, 0);
        bearer.key.bearer = c.bruno;
        QVERIFY(Refusal(c, [&](fb::Transaction& tx) {
                    CorrectCashierCheque(tx, c.cashier, bearer);
                }).startsWith("Alteração Não Executada!\r\rUm cheque arquivado tem o mesmo emitente"));
        // The refusal came before any change: the live cheque and its four rows remain under the
        // old key.
        QVERIFY(!c.cheque(key).isEmpty());
        QCOMPARE(c.dependentRows(key), 4);
        // The key the move would have made holds nothing, so no row was copied before the refusal.
        ChequeKey moved = key;
        moved.bearer = c.bruno;
        QCOMPARE(c.dependentRows(moved), 0);
    }

    // typed holds what the user entered on top of the listed copy. A nine-character plate is
    // refused. A later due date typed with term 'AV' is written as 'AP', so the term is worked out
    // from the dates and the typed one is overridden, and no history row is written.
    void correctionWorksOutTheTermAndRefusesWhatDoesNotFit()
    {
        Custody c;
        const ChequeKey key = c.addCheque({.drawer = c.ana,
                                           .number = 1,
                                           .received = kToday,
                                           .due = kToday,
                                           .litres = Money::fromCents(100),
                                           .paymentTerm = "AV"});
        c.scalar("update CHEQUE set D_CAIXA = D_RECEBIMENTO");
        const Rows listed = c.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, c.ana); });
        ChequeCorrectionInput tooLong = ChequeCorrectionAt(listed, 0);
        tooLong.typed.plate = QStringLiteral("ABC-12345");
        QVERIFY(!Refusal(c, [&](fb::Transaction& tx) { CorrectCheque(tx, tooLong); }).isEmpty());

        ChequeCorrectionInput later = ChequeCorrectionAt(listed, 0);
        later.typed.due = QDate(2026, 12, 30);
        later.typed.paymentTerm = QStringLiteral("AV");
        c.write([&](fb::Transaction& tx) { CorrectCheque(tx, later); });
        QCOMPARE(c.cheque(key).value("TIPO").toString(), QStringLiteral("AP"));
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);

        // The list's copy is now out of date.
        QVERIFY(Refusal(c, [&](fb::Transaction& tx) { CorrectCheque(tx, later); }).startsWith("O cheque nº 1"));
    }

    // Situation 6 blocks deletion with BlockedChequeDeletionMessage and removes nothing, while
    // situation 3 is deleted along with its dependent rows.
    void deletionTakesTheRowsAlongUnlessTheSituationBlocks()
    {
        Custody c;
        const ChequeKey blocked = c.addCheque({.drawer = c.ana, .number = 1, .situation = 6});
        const ChequeKey cleared = c.addCheque({.drawer = c.ana, .number = 2, .situation = 3});
        c.addDependents(blocked);
        c.addDependents(cleared);
        // With QUITACAO emptied, each cheque keeps three dependent rows instead of the four seen
        // in the other tests.
        c.scalar("delete from QUITACAO");  // neither was paid for
        const Rows listed = c.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, c.ana); });
        QCOMPARE(Refusal(c, [&](fb::Transaction& tx) { DeleteCheque(tx, ChequeStateAt(listed, 0)); }),
                 BlockedChequeDeletionMessage());
        QCOMPARE(c.dependentRows(blocked), 3);
        // The blocked refusal above rolled back on its own, so this write on the second cheque
        // starts clean.
        c.write([&](fb::Transaction& tx) { DeleteCheque(tx, ChequeStateAt(listed, 1)); });
        QVERIFY(c.cheque(cleared).isEmpty());
        QCOMPARE(c.dependentRows(cleared), 0);
        QCOMPARE(c.dependentRows(blocked), 3);
        // The same listed copy cannot be deleted twice: the cheque is gone, so it no longer
        // matches.
        QVERIFY(Refusal(c, [&](fb::Transaction& tx) {
                    DeleteCheque(tx, ChequeStateAt(listed, 1));
                }).startsWith("O cheque nº 2"));
    }

    // Whatever window asks, a paid cheque may go: its payments, expenses and
    // history go with it into the audit trail, in the same transaction, so
    // nothing of the money received is lost.
    void aPaidChequeIsDeletedIntoTheTrail_data()
    {
        QTest::addColumn<int>("situation");
        QTest::newRow("7, paid after a return") << 7;
        QTest::newRow("8, paid after a protest") << 8;
        QTest::newRow("9, being settled") << 9;
        QTest::newRow("10, paid by an employee") << 10;
        QTest::newRow("1, moved back by the advanced change") << 1;
    }

    void aPaidChequeIsDeletedIntoTheTrail()
    {
        QFETCH(int, situation);
        Custody c;
        const ChequeKey paid = c.addCheque({.drawer = c.ana, .number = 1, .situation = situation});
        c.addDependents(paid);
        const Rows listed = c.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, c.ana); });
        // ChequeDeletionRefusal returns nothing for each of these situations, so the deletion is
        // allowed before it is tried.
        QVERIFY(!c.read([&](fb::Transaction& tx) { return ChequeDeletionRefusal(tx, paid, situation); }));
        c.write([&](fb::Transaction& tx) { DeleteCheque(tx, ChequeStateAt(listed, 0)); });
        QVERIFY(c.cheque(paid).isEmpty());
        QCOMPARE(c.dependentRows(paid), 0);
        // The deletion leaves a single EXCLUSAO audit entry for the cheque.
        QCOMPARE(c.scalar("select count(*) from AUDITORIA where ACAO = 'EXCLUSAO'").toInt(), 1);
        // One row of each table the cheque had rows in, every one named.
        QCOMPARE(c.scalar("select count(distinct TABELA || REGISTRO) from AUDITORIA_VALOR").toInt(), 5);
        // Old values are kept as text in the display format, with a decimal comma.
        QCOMPARE(c.scalar("select ANTES from AUDITORIA_VALOR where TABELA = 'QUITACAO' and CAMPO = 'VALOR'")
                     .toString(),
                 QStringLiteral("20,00"));
    }
};

KESTRO_TEST(TestCustodyOperations)
#include "TestCustodyOperations.moc"
