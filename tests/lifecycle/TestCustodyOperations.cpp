/*
 * Tests the lifecycle operations against a real database, with no window involved: situation
 * changes, settlements, expenses, location moves, history and client blocking. Most tests build a
 * fresh Custody, add a cheque, and take a snapshot with shown(key). They then build a request from
 * that snapshot with Change, FirstPayment or Instalment and run it through write. Results are
 * checked by reading CHEQUE and its dependent tables back. Refusals are turned into message
 * strings by Refusal, which lets tables of expected messages be compared. An operation given an
 * out-of-date snapshot is expected to throw StaleCheque.
 */
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "core/UserError.h"
#include "data/FbError.h"
#include "operations/ChequeExpenses.h"
#include "operations/ChequeHistory.h"
#include "operations/ChequeLocation.h"
#include "operations/ChequeSettlement.h"
#include "operations/ChequeSituation.h"
#include "operations/ClientBlocking.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QDate kDeposit(2026, 12, 5);
const QDate kReturned(2026, 12, 8);
const QDate kNewDeposit(2026, 12, 20);

// The operator's message of what `work` refused, empty when it went through.
template <class Work> QString Refusal(Work&& work)
{
    try {
        work();
    } catch (const UserError& e) {
        return e.message();
    }
    return {};
}

// The location is copied from the snapshot, so a change moves the cheque nowhere unless the caller
// sets another location.
SituationChangeRequest Change(const ChequeState& shown, int to, const QDate& event, const QDate& deposit,
                              const QString& alinea)
{
    SituationChangeRequest r;
    r.shown = shown;
    r.newSituation = to;
    r.eventDate = event;
    r.depositDate = deposit;
    r.alinea = alinea;
    r.location = shown.location;
    return r;
}

// Dated today, kToday, so the date check passes unless a test changes it.
SettlementRequest FirstPayment(const ChequeState& shown, Money paid, SettlementItems items)
{
    SettlementRequest r;
    r.shown = shown;
    r.kind = SettlementKind::FirstPayment;
    r.paymentDate = kToday;
    r.paid = paid;
    r.items = items;
    return r;
}

// No items are set: an instalment pays toward the balance the first payment left in FALTA.
SettlementRequest Instalment(const ChequeState& shown, Money paid)
{
    SettlementRequest r;
    r.shown = shown;
    r.kind = SettlementKind::Instalment;
    r.paymentDate = kToday;
    r.paid = paid;
    return r;
}

SettlementItems ValueAndExpensesAt(const QString& rate)
{
    // parse gives an optional that is dereferenced at once, so the rate text passed here must
    // parse.
    return {.value = true, .expenses = true, .rate = *InterestRate::parse(rate)};
}

}  // namespace

// What the lifecycle's operations write, without any window: each one a
// locked, all-or-nothing transaction on the cheque as it is stored.
class TestCustodyOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ------------------------------------------------------------------
    // Situation changes

    void situationChange_data()
    {
        // The first three columns describe the stored cheque and the next three the request.
        // refusal is the expected message, empty when the change goes through. The last three are
        // what CHEQUE holds afterwards.
        QTest::addColumn<int>("from");
        QTest::addColumn<QDate>("fromDeposit");
        QTest::addColumn<QString>("fromAlinea");
        QTest::addColumn<int>("to");
        QTest::addColumn<QDate>("event");
        QTest::addColumn<QDate>("deposit");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QDate>("savedDeposit");
        QTest::addColumn<QString>("savedAlinea");
        QTest::addColumn<QDate>("savedSituationDate");

        const QString none;
        QTest::newRow("1 to 2 with a deposit date")
            << 1 << QDate() << none << 2 << QDate() << kDeposit << none << none << kDeposit << none << kDeposit;
        QTest::newRow("1 already carrying the date, to 2 with it unchanged")
            << 1 << kDeposit << none << 2 << QDate() << kDeposit << none << none << kDeposit << none << kDeposit;
        // Alínea 11 demands a new deposit date; with alínea 12 in the next row the change passes
        // and the deposit date is emptied.
        QTest::newRow("2 to 4, alínea 11 without a new date")
            << 2 << kDeposit << none << 4 << kReturned << QDate() << "11"
            << "Preencha os Campos! (Nova Data de Depósito)" << QDate() << none << QDate();
        QTest::newRow("2 to 4, alínea 12 without a new date")
            << 2 << kDeposit << none << 4 << kReturned << QDate() << "12" << none << QDate() << "12" << kReturned;
        // The new deposit date is stored, and the situation date is the event, kReturned.
        QTest::newRow("2 to 4, alínea 11 with a new date ahead")
            << 2 << kDeposit << none << 4 << kReturned << kNewDeposit << "11" << none << kNewDeposit << "11"
            << kReturned;
        // A second return needs an alínea different from the first one.
        QTest::newRow("4 to 5 with the same alínea")
            << 4 << QDate() << "12" << 5 << kReturned << QDate() << "12" << "Preencha os Campos! (Data e Nova Alinea)"
            << QDate() << none << QDate();
        QTest::newRow("4 to 5 with a new alínea")
            << 4 << QDate() << "12" << 5 << kReturned << QDate() << "11" << none << QDate() << "11" << kReturned;
        QTest::newRow("2 to 3 keeps the deposit date")
            << 2 << kDeposit << none << 3 << kToday << kDeposit << none << none << kDeposit << none << kToday;
        // Moving to 13 empties a deposit date the request left unchanged, while the 2-to-3 row
        // keeps it.
        QTest::newRow("2 to 13 empties the untouched deposit date")
            << 2 << kDeposit << none << 13 << kToday << kDeposit << none << none << QDate() << none << kToday;
        // A date one day ahead is refused, and both dates are written out in the message.
        QTest::newRow("an event after today")
            << 1 << QDate() << none << 13 << kToday.addDays(1) << QDate() << none
            << "Data Inválida! A data 11/12/2026 é posterior a hoje (10/12/2026): informe a data em que o fato "
               "aconteceu."
            << QDate() << none << QDate();
        QTest::newRow("a deposit after today")
            << 1 << QDate() << none << 2 << QDate() << kToday.addDays(2) << none
            << "Data Inválida! A data 12/12/2026 é posterior a hoje (10/12/2026): informe a data em que o fato "
               "aconteceu."
            << QDate() << none << QDate();
        // 3 is not among the situations offered from 1.
        QTest::newRow("a situation 1 does not lead to")
            << 1 << QDate() << none << 3 << kToday << QDate() << none
            << "Um cheque em ( A Depositar ) não pode passar para ( Compensado ). Nada foi gravado." << QDate()
            << none << QDate();
        // From 13 the cheque is closed, and no change is accepted.
        QTest::newRow("a cheque already closed")
            << 13 << QDate() << none << 2 << QDate() << kDeposit << none
            << "Este Cheque Já foi Baixado como ( Sem Solução )\r\rNão é Possíval Mudar de Situação!" << QDate()
            << none << QDate();
    }
    void situationChange()
    {
        QFETCH(int, from);
        QFETCH(QDate, fromDeposit);
        QFETCH(QString, fromAlinea);
        QFETCH(int, to);
        QFETCH(QDate, event);
        QFETCH(QDate, deposit);
        QFETCH(QString, alinea);
        QFETCH(QString, refusal);
        QFETCH(QDate, savedDeposit);
        QFETCH(QString, savedAlinea);
        QFETCH(QDate, savedSituationDate);

        Custody s;
        const ChequeKey key = s.addCheque({.situation = from,
                                           .received = QDate(2026, 11, 20),
                                           .situationDate = QDate(2026, 11, 25),
                                           .deposit = fromDeposit,
                                           .alinea = fromAlinea});
        // This snapshot is what the operation checks against the stored cheque, and what a refusal
        // must leave intact.
        const ChequeState before = s.shown(key);
        const QString refused = Refusal([&] {
            s.write([&](fb::Transaction& tx) { ChangeSituation(tx, Change(before, to, event, deposit, alinea)); });
        });
        QCOMPARE(refused, refusal);
        const QVariantMap c = s.cheque(key);
        if (!refusal.isEmpty()) {
            // A refusal writes no dependent row and leaves the cheque exactly as shown.
            QCOMPARE(s.dependentRows(key), 0);
            QCOMPARE(s.shown(key), before);
            return;
        }
        QCOMPARE(c.value("CD_SITUACAO").toInt(), to);
        QCOMPARE(c.value("D_DEPOSITO").toDate(), savedDeposit);
        // The comparison trims ALINEA, so padding in the column does not matter.
        QCOMPARE(c.value("ALINEA").toString().trimmed(), savedAlinea);
        QCOMPARE(c.value("D_SITUACAO").toDate(), savedSituationDate);
        const QList<QVariantMap> history = s.rowsOf("HISTORICO_CHEQUE", key);
        QCOMPARE(history.size(), 1);
        // The history row holds the state the cheque left, dated with the new situation date; for
        // "2 to 4, alínea 12" it holds 2, kReturned, no alínea and kDeposit.
        QCOMPARE(history[0].value("CD_SITUACAO").toInt(), from);
        QCOMPARE(history[0].value("DT_ACONTECIMENTO").toDate(), savedSituationDate);
        QCOMPARE(history[0].value("ALINEA").toString().trimmed(), fromAlinea);
        QCOMPARE(history[0].value("DT_DEPOSITO").toDate(), fromDeposit);
        // A change that keeps the location writes no location row.
        QCOMPARE(s.rowsOf("HISTORICO_LOCAL", key).size(), 0);
    }

    void aMoveWithTheChangeLeavesALocationRow()
    {
        Custody s;
        const int notary = s.addLocation("CARTORIO");
        const ChequeKey key = s.addCheque({.situation = 4, .alinea = "12"});
        // 4 to 6 with alínea 12 is expected to block, and because the location is changed to the
        // notary it also writes a location row.
        SituationChangeRequest r = Change(s.shown(key), 6, kReturned, QDate(), "12");
        r.location = notary;
        r.remark = QStringLiteral("enviado ao\ncartório");
        const SituationChangeOutcome outcome = s.write([&](fb::Transaction& tx) { return ChangeSituation(tx, r); });
        QCOMPARE(outcome.situation.effect, BlockingEffect::Block);
        QVERIFY(outcome.locationRowWritten);
        const QList<QVariantMap> moves = s.rowsOf("HISTORICO_LOCAL", key);
        QCOMPARE(moves.size(), 1);
        // The location row keeps the location the cheque left, 1, dated with the event, while
        // CHEQUE takes the new one.
        QCOMPARE(moves[0].value("CD_LOCAL").toInt(), 1);
        QCOMPARE(moves[0].value("D_LOCALIDADE").toDate(), kReturned);
        QCOMPARE(s.cheque(key).value("CD_LOCAL").toInt(), notary);
        // The remark is stored upper-cased, with its line break turned into a space.
        QCOMPARE(s.cheque(key).value("OBS").toString(), QStringLiteral("ENVIADO AO CARTÓRIO"));
    }

    void theAdvancedChangeLeavesAClosedSituationButNeverSetsASettlement()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 3, .deposit = kDeposit});
        SituationChangeRequest r = Change(s.shown(key), 9, kToday, kDeposit, {});
        r.kind = SituationChangeKind::Advanced;
        // Even an Advanced change refuses 9, which a settlement gives.
        QCOMPARE(Refusal([&] { s.write([&](fb::Transaction& tx) { ChangeSituation(tx, r); }); }),
                 QStringLiteral("A situação ( Em Quitação ) só é dada pela Quitação do cheque, com o seu pagamento. "
                                "Nada foi gravado."));
        // Going back from 3 to 1 is accepted as Advanced and writes one history row.
        r.newSituation = 1;
        s.write([&](fb::Transaction& tx) { ChangeSituation(tx, r); });
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 1);
        QCOMPARE(s.rowsOf("HISTORICO_CHEQUE", key).size(), 1);
    }

    void offeredSituationsFollowTheKindOfChange()
    {
        Custody s;
        const QList<SituationInfo> all = s.read([](fb::Transaction& tx) { return ReadSituations(tx); });
        auto codes = [&](int previous, SituationChangeKind kind) {
            QList<int> c;
            for (const SituationInfo& i : SituationsOffered(all, previous, kind))
                c << i.code;
            return c;
        };
        // From 1 an ordinary change offers 2, 4 and 13, and from 9 nothing. An Advanced change
        // from 9 offers every code listed except 9 and 10.
        QCOMPARE(codes(1, SituationChangeKind::Ordinary), (QList<int>{2, 4, 13}));
        QCOMPARE(codes(9, SituationChangeKind::Ordinary), QList<int>{});
        QCOMPARE(codes(9, SituationChangeKind::Advanced), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13}));
    }

    // ------------------------------------------------------------------
    // What another station did first

    void aStaleCopyWritesNothing_data()
    {
        QTest::addColumn<QString>("otherStation");
        // Each statement changes one column of the single CHEQUE row after the snapshot has been
        // taken.
        QTest::newRow("another situation") << "update CHEQUE set CD_SITUACAO = 5";
        QTest::newRow("another payment") << "update CHEQUE set FALTA = 12.00";
        QTest::newRow("another expense") << "update CHEQUE set TOTAL_DESPESA = 30.00";
        QTest::newRow("moved elsewhere") << "update CHEQUE set CD_LOCAL = (select max(CD_LOCAL) from LOCAL)";
        QTest::newRow("deposited again") << "update CHEQUE set D_DEPOSITO = '2026-12-09'";
        QTest::newRow("current value priced") << "update CHEQUE set VALOR_ATUAL = 55.00";
    }
    void aStaleCopyWritesNothing()
    {
        QFETCH(QString, otherStation);
        Custody s;
        // A second location exists so that "moved elsewhere" has another code to set.
        s.addLocation("COBRANCA");
        const ChequeKey key = s.addCheque({.situation = 4, .alinea = "12"});
        // An expense total of 10,00 is stored before the snapshot, so "another expense" is a real
        // change.
        s.setAmounts(key, Cents(1000), std::nullopt, std::nullopt);
        const ChequeState shown = s.shown(key);
        s.scalar(otherStation);
        // The refused operations must leave the cheque as the other statement left it, which now
        // records.
        const ChequeState now = s.shown(key);

        // Each of the four writing operations gets the stale snapshot. The move targets 1 +
        // shown.location, so it differs from the current location and would otherwise be valid.
        const QList<std::function<void(fb::Transaction&)>> operations = {
            [&](fb::Transaction& tx) { ChangeSituation(tx, Change(shown, 6, kToday, QDate(), "12")); },
            [&](fb::Transaction& tx) { SettleCheque(tx, FirstPayment(shown, Cents(10000), {.value = true})); },
            [&](fb::Transaction& tx) { AddExpense(tx, shown, CustodyDesk::Properties, {Cents(500), kToday, {}}, false); },
            [&](fb::Transaction& tx) { MoveCheque(tx, {shown, 1 + shown.location, kToday, {}}); },
        };
        // All four operations are tried against each row of the table.
        for (const auto& operation : operations) {
            try {
                s.write(operation);
                // Getting here means the stale write went through.
                QFAIL("a stale copy was written");
            } catch (const StaleCheque&) {
            }
        }
        // No row in history, locations, payments or expenses.
        QCOMPARE(s.dependentRows(key), 0);
        QCOMPARE(s.shown(key), now);
    }

    void aChequeAnotherStationHoldsIsTold()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 1});
        const ChequeState shown = s.shown(key);
        // A second transaction on the same attachment takes the cheque's lock, as another station
        // would.
        fb::Transaction other(s.db.attachment());
        LockCheque(other, key);
        const QString refused = Refusal([&] {
            Tdtm::instance().Write(
                [&](fb::Transaction& tx) { ChangeSituation(tx, Change(shown, 2, QDate(), kDeposit, {})); });
        });
        // The message is matched by its part about another station, and printed if it does not
        // match.
        QVERIFY2(refused.contains(QStringLiteral("sendo alterado em outra estação")), qPrintable(refused));
        // The rollback frees the lock before the checks read the cheque.
        other.rollback();
        QCOMPARE(s.dependentRows(key), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 1);
    }

    // A failure writing the cheque itself, after its other rows were
    // written in the same transaction, leaves none of them.
    void aFailureHalfWayWritesNothing()
    {
        Custody s;
        const int notary = s.addLocation("CARTORIO");
        const ChequeKey key = s.addCheque({.situation = 4, .alinea = "12"});
        // An expense total of 20,00 gives the settlement and expense operations a total to update.
        s.setAmounts(key, Cents(2000), std::nullopt, std::nullopt);
        const ChequeState shown = s.shown(key);
        s.makeChequeUpdatesFail();

        SituationChangeRequest change = Change(shown, 6, kReturned, QDate(), "12");
        // The notary location makes ChangeSituation write a location row before the failing cheque
        // update.
        change.location = notary;
        const QList<std::function<void(fb::Transaction&)>> operations = {
            [&](fb::Transaction& tx) { ChangeSituation(tx, change); },
            [&](fb::Transaction& tx) { SettleCheque(tx, FirstPayment(shown, Cents(5000), {.value = true})); },
            [&](fb::Transaction& tx) { AddExpense(tx, shown, CustodyDesk::Properties, {Cents(500), kToday, {}}, false); },
            [&](fb::Transaction& tx) { MoveCheque(tx, {shown, notary, kToday, {}}); },
        };
        for (const auto& operation : operations) {
            try {
                s.write(operation);
                QFAIL("the cheque was written although its update fails");
            } catch (const fb::Error& e) {
                // The failure is the database's error from the trigger, not a UserError.
                QVERIFY(e.isCheckFailed());
            }
        }
        QCOMPARE(s.dependentRows(key), 0);
        // The cheque equals the snapshot, so no partial update outlived the rollback.
        QCOMPARE(s.shown(key), shown);
    }

    // ------------------------------------------------------------------
    // Settlement

    void settlementPaidInFull_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Paid in full, a cheque in 4 or 13 ends in 7, and one in 6 ends in 8.
        QTest::newRow("returned") << 4 << 7;
        QTest::newRow("protested") << 6 << 8;
        QTest::newRow("without solution") << 13 << 7;
    }
    void settlementPaidInFull()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        Custody s;
        const ChequeKey key = s.addCheque({.situation = from, .value = Cents(10000), .deposit = kDeposit, .alinea = "12"});
        s.setAmounts(key, Cents(2000), std::nullopt, std::nullopt);
        const SettlementOutcome outcome = s.write([&](fb::Transaction& tx) {
            // Worked example: the value 100,00 plus expenses 20,00 is 120,00; 10 % of that is
            // 12,00, so 132,00 is due and paid.
            return SettleCheque(tx, FirstPayment(s.shown(key), Cents(13200), ValueAndExpensesAt("10")));
        });
        QCOMPARE(outcome.due, Cents(13200));
        QCOMPARE(outcome.situation.code, to);
        QCOMPARE(outcome.situation.effect, BlockingEffect::Release);
        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("CD_SITUACAO").toInt(), to);
        QCOMPARE(c.value("D_SITUACAO").toDate(), kToday);
        QVERIFY(!c.value("FALTA").isValid());  // nothing was owed, nothing is written
        QCOMPARE(c.value("D_DEPOSITO").toDate(), kDeposit);
        const QList<QVariantMap> payments = s.rowsOf("QUITACAO", key);
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments[0].value("VALOR").value<Money>(), Cents(13200));
        QCOMPARE(payments[0].value("DT_PAGAMENTO").toDate(), kToday);
        // A payment by the client records no user.
        QVERIFY(!payments[0].value("CD_USUARIO").isValid());
        const QList<QVariantMap> history = s.rowsOf("HISTORICO_CHEQUE", key);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].value("CD_SITUACAO").toInt(), from);
        // The history row keeps the situation left, its alínea and its deposit date, dated with
        // the payment day.
        QCOMPARE(history[0].value("DT_ACONTECIMENTO").toDate(), kToday);
        QCOMPARE(history[0].value("ALINEA").toString(), QStringLiteral("12"));
        QCOMPARE(history[0].value("DT_DEPOSITO").toDate(), kDeposit);
    }

    void settlementInInstalments_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("paid");
        QTest::newRow("returned") << 4 << 7;
        QTest::newRow("protested before") << 6 << 8;
    }
    void settlementInInstalments()
    {
        QFETCH(int, from);
        QFETCH(int, paid);
        Custody s;
        const ChequeKey key = s.addCheque({.situation = from, .value = Cents(10000)});
        s.setAmounts(key, Cents(2000), std::nullopt, std::nullopt);
        // Worked example: 100,00 paid of 132,00 due leaves 32,00 in FALTA and puts the cheque in
        // 9.
        s.write([&](fb::Transaction& tx) {
            SettleCheque(tx, FirstPayment(s.shown(key), Cents(10000), ValueAndExpensesAt("10")));
        });
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 9);
        QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(3200));
        QCOMPARE(s.rowsOf("HISTORICO_CHEQUE", key).size(), 1);

        // An instalment short of the rest stays in 9, with no history row.
        s.write([&](fb::Transaction& tx) { SettleCheque(tx, Instalment(s.shown(key), Cents(1200))); });
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 9);
        // 32,00 less 12,00 leaves 20,00.
        QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(2000));
        QCOMPARE(s.rowsOf("HISTORICO_CHEQUE", key).size(), 1);
        const PaymentRecord record = s.read([&](fb::Transaction& tx) { return ReadPayments(tx, key); });
        // The paid total sums both payments: 100,00 plus 12,00.
        QCOMPARE(record.paid, Cents(11200));

        // The last 20,00 clears the balance: 7 from 4, 8 from 6.
        const SettlementOutcome last = s.write(
            [&](fb::Transaction& tx) { return SettleCheque(tx, Instalment(s.shown(key), Cents(2000))); });
        QCOMPARE(last.situation.code, paid);
        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("CD_SITUACAO").toInt(), paid);
        QCOMPARE(c.value("FALTA").value<Money>(), Money());  // a paid cheque owes nothing
        const QList<QVariantMap> history = s.rowsOf("HISTORICO_CHEQUE", key);
        // The first payment and the last wrote history, the instalment between them did not; the
        // second row holds 9, the situation the last payment left.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[1].value("CD_SITUACAO").toInt(), 9);
        // Each of the three payments has its own row.
        QCOMPARE(s.rowsOf("QUITACAO", key).size(), 3);
    }

    // Paying the total as displayed settles the cheque: the amount due is
    // the total rounded to the cent.
    void payingTheDisplayedTotalSettles()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4, .value = Cents(3333)});
        // Worked example: 33,33 with 2,5 % is 34,16325, rounded to 34,16, which the payment
        // matches exactly.
        const SettlementOutcome outcome = s.write([&](fb::Transaction& tx) {
            return SettleCheque(tx, FirstPayment(s.shown(key), Cents(3416),
                                                 {.value = true, .rate = *InterestRate::parse("2,5")}));
        });
        QCOMPARE(outcome.due, Cents(3416));
        QCOMPARE(outcome.situation.code, 7);
    }

    void aPaymentAboveTheAmountDueCloses()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4, .value = Cents(10000)});
        const SettlementOutcome outcome = s.write([&](fb::Transaction& tx) {
            // Paying 150,00 of 100,00 due closes the cheque, and the whole 150,00 is recorded.
            return SettleCheque(tx, FirstPayment(s.shown(key), Cents(15000), {.value = true}));
        });
        QCOMPARE(outcome.situation.code, 7);
        QCOMPARE(s.rowsOf("QUITACAO", key)[0].value("VALOR").value<Money>(), Cents(15000));
    }

    void anEmployeePaysTheChequesValue()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 5, .value = Cents(25050)});
        SettlementRequest r;
        r.shown = s.shown(key);
        r.kind = SettlementKind::Employee;
        // The payment is dated yesterday, and the situation date follows it.
        r.paymentDate = kToday.addDays(-1);
        r.paid = Cents(1);  // not read: the cheque's value is paid
        r.employee = s.cashier;
        const SettlementOutcome outcome = s.write([&](fb::Transaction& tx) { return SettleCheque(tx, r); });
        QCOMPARE(outcome.situation.code, 10);
        const QList<QVariantMap> payments = s.rowsOf("QUITACAO", key);
        // The amount recorded is the cheque's 250,50, with the employee as the payment's user.
        QCOMPARE(payments[0].value("VALOR").value<Money>(), Cents(25050));
        QCOMPARE(payments[0].value("CD_USUARIO").toInt(), s.cashier);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 10);
        QCOMPARE(s.cheque(key).value("D_SITUACAO").toDate(), kToday.addDays(-1));
    }

    void theCurrentValueIsSavedWithThePaymentOnly()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4, .value = Cents(10000)});
        // With the current-value item alone, paying the 120,00 current value closes the cheque and
        // stores VALOR_ATUAL.
        SettlementRequest r = FirstPayment(s.shown(key), Cents(12000), {.currentValue = true});
        r.currentValue = Cents(12000);
        s.write([&](fb::Transaction& tx) { SettleCheque(tx, r); });
        QCOMPARE(s.cheque(key).value("VALOR_ATUAL").value<Money>(), Cents(12000));
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 7);
    }

    void settlementRefusals_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("paidCents");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("refusal");
        // The kind travels through the table as an int and is cast back in the test.
        const int first = int(SettlementKind::FirstPayment);
        // A cheque in clearing cannot be settled.
        QTest::newRow("in clearing") << 2 << first << qint64(100) << kToday
                                     << "Este Cheque Já foi Baixado como ( Em Compensação )\r\r"
                                        "Não é Mais Possível Quitar Este Cheque!";
        QTest::newRow("nothing paid") << 4 << first << qint64(0) << kToday
                                      << "Total a Pagar Inválido! O valor deve ser maior que zero.";
        // A negative amount gets the same message as zero.
        QTest::newRow("less than nothing") << 4 << first << qint64(-500) << kToday
                                           << "Total a Pagar Inválido! O valor deve ser maior que zero.";
        QTest::newRow("paid tomorrow") << 4 << first << qint64(100) << kToday.addDays(1)
                                       << "Data Inválida! A data 11/12/2026 é posterior a hoje (10/12/2026): "
                                          "informe a data em que o fato aconteceu.";
        QTest::newRow("an employee on a cheque in settlement")
            << 9 << int(SettlementKind::Employee) << qint64(100) << kToday
            << "Um cheque Em Quitação só pode ser quitado pelo cliente. Nada foi gravado.";
        // An instalment with no first payment is refused with the message for a cheque changed
        // elsewhere.
        QTest::newRow("an instalment before any payment") << 4 << int(SettlementKind::Instalment) << qint64(100)
                                                          << kToday << "Este cheque foi alterado em outra estação "
                                                                       "depois de ser mostrado aqui. Nada foi gravado; "
                                                                       "confira o cheque como está agora e repita a "
                                                                       "operação.";
    }
    void settlementRefusals()
    {
        QFETCH(int, situation);
        QFETCH(int, kind);
        QFETCH(qint64, paidCents);
        QFETCH(QDate, date);
        QFETCH(QString, refusal);
        Custody s;
        const ChequeKey key = s.addCheque({.situation = situation});
        SettlementRequest r = FirstPayment(s.shown(key), Cents(paidCents), {.value = true});
        r.kind = SettlementKind(kind);
        r.paymentDate = date;
        r.employee = s.cashier;
        QCOMPARE(Refusal([&] { s.write([&](fb::Transaction& tx) { SettleCheque(tx, r); }); }), refusal);
        // Each refusal leaves no dependent row.
        QCOMPARE(s.dependentRows(key), 0);
    }

    void expensesAloneAreNoSettlement()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4});
        s.setAmounts(key, Cents(2000), std::nullopt, std::nullopt);
        QCOMPARE(Refusal([&] {
                     s.write([&](fb::Transaction& tx) {
                         // Selecting just the expenses, 20,00 of them, is refused as missing
                         // fields.
                         SettleCheque(tx, FirstPayment(s.shown(key), Cents(2000), {.expenses = true}));
                     });
                 }),
                 SettlementFieldsMissing());
    }

    void aBalanceBeyondTheColumnIsRefused()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 4, .value = Cents(900000000)});
        const QString refused = Refusal([&] {
            s.write([&](fb::Transaction& tx) {
                // Worked example: 9.000.000,00 with 50 % is 13.500.000,00; paying 1,00 would leave
                // 13.499.999,00 in FALTA.
                SettleCheque(tx, FirstPayment(s.shown(key), Cents(100),
                                              {.value = true, .rate = *InterestRate::parse("50")}));
            });
        });
        // 13.499.999,00 is above the column's 9.999.999,99, so nothing is written.
        QCOMPARE(refused, QStringLiteral("O valor que Falta do cheque passaria do máximo permitido (9999999,99). "
                                         "Nada foi gravado."));
        QCOMPARE(s.dependentRows(key), 0);
    }

    // ------------------------------------------------------------------
    // Expenses

    void expensesRaiseTheTotals_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<bool>("addToBalance");
        QTest::addColumn<QVariant>("expensesBefore");
        QTest::addColumn<QVariant>("owedBefore");
        QTest::addColumn<qint64>("expensesAfter");
        QTest::addColumn<QVariant>("owedAfter");
        const QVariant empty;
        // Worked example: 15,00 on 10,00 gives 25,00; outside settlement FALTA stays empty.
        QTest::newRow("15 on 10") << 4 << false << QVariant::fromValue(Cents(1000)) << empty << qint64(2500) << empty;
        // An empty total counts as zero, so 15,00 is the result.
        QTest::newRow("15 on an empty total") << 13 << false << empty << empty << qint64(1500) << empty;
        // In 9 with addToBalance, FALTA goes from 32,00 to 47,00 (32,00 plus 15,00); the next row
        // keeps it at 32,00.
        QTest::newRow("in settlement, added to the balance")
            << 9 << true << QVariant::fromValue(Cents(1000)) << QVariant::fromValue(Cents(3200)) << qint64(2500)
            << QVariant::fromValue(Cents(4700));
        QTest::newRow("in settlement, kept off the balance")
            << 9 << false << QVariant::fromValue(Cents(1000)) << QVariant::fromValue(Cents(3200)) << qint64(2500)
            << QVariant::fromValue(Cents(3200));
    }
    void expensesRaiseTheTotals()
    {
        QFETCH(int, situation);
        QFETCH(bool, addToBalance);
        QFETCH(QVariant, expensesBefore);
        QFETCH(QVariant, owedBefore);
        QFETCH(qint64, expensesAfter);
        QFETCH(QVariant, owedAfter);
        Custody s;
        const ChequeKey key = s.addCheque({.situation = situation});
        // An invalid QVariant leaves the column null.
        auto amount = [](const QVariant& v) { return v.isValid() ? std::optional<Money>(v.value<Money>()) : std::nullopt; };
        s.setAmounts(key, amount(expensesBefore), std::nullopt, amount(owedBefore));
        // AddExpense returns the new expense's code, checked against CD_DESPESA below.
        const int code = s.write([&](fb::Transaction& tx) {
            return AddExpense(tx, s.shown(key), CustodyDesk::Properties,
                              {Cents(1500), kToday.addDays(-2), QStringLiteral("tarifa de\r\ndevolução")},
                              addToBalance);
        });
        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("TOTAL_DESPESA").value<Money>(), Cents(expensesAfter));
        QCOMPARE(c.value("FALTA"), owedAfter);
        const QList<QVariantMap> expenses = s.rowsOf("DESPESA", key);
        QCOMPARE(expenses.size(), 1);
        QCOMPARE(expenses[0].value("CD_DESPESA").toInt(), code);
        // The description is upper-cased, and its CR LF becomes one space.
        QCOMPARE(expenses[0].value("DESCRICAO").toString(), QStringLiteral("TARIFA DE DEVOLUÇÃO"));
        QCOMPARE(expenses[0].value("D_DESPESA").toDate(), kToday.addDays(-2));
    }

    void anEditedExpenseMovesTheTotalsByItsDifference()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 9});
        s.setAmounts(key, Cents(1000), std::nullopt, Cents(3000));
        // Starting from expenses 10,00 and owed 30,00, a 15,00 expense on the balance gives 25,00
        // and 45,00.
        const int code = s.write([&](fb::Transaction& tx) {
            return AddExpense(tx, s.shown(key), CustodyDesk::Properties, {Cents(1500), kToday, "CARTORIO"}, true);
        });
        s.write([&](fb::Transaction& tx) {
            // Lowering the expense to 12,00 is a change of -3,00, giving 22,00 and 42,00.
            EditExpense(tx, s.shown(key), CustodyDesk::Properties, code, {Cents(1200), kToday, "CARTORIO"}, true);
        });
        QCOMPARE(s.cheque(key).value("TOTAL_DESPESA").value<Money>(), Cents(2200));
        QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(4200));
        // Kept off the balance, only the total follows.
        s.write([&](fb::Transaction& tx) {
            // Raising it to 20,00 is +8,00 on the total alone, giving 30,00; FALTA stays at 42,00.
            EditExpense(tx, s.shown(key), CustodyDesk::Properties, code, {Cents(2000), kToday, "CARTORIO"}, false);
        });
        QCOMPARE(s.cheque(key).value("TOTAL_DESPESA").value<Money>(), Cents(3000));
        QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(4200));
        QCOMPARE(s.rowsOf("DESPESA", key)[0].value("VALOR").value<Money>(), Cents(2000));
    }

    void expenseRefusals_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<qint64>("valueCents");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("refusal");
        // No expense can be added while the cheque is in clearing.
        QTest::newRow("in clearing") << 2 << qint64(1500) << ""
                                     << "Não é Possível Cadastrar mais Despesas!\r\r Pois a Situação Atual do Cheque "
                                        "é ( Em Compensação )";
        QTest::newRow("nothing") << 4 << qint64(0) << "" << "Valor Inválido! O valor deve ser maior que zero.";
        // 51 characters, one over the limit.
        QTest::newRow("a description too long") << 4 << qint64(1500) << QString(51, u'A')
                                                << "O campo \"Descrição\" aceita no máximo 50 caracteres.";
    }
    void expenseRefusals()
    {
        QFETCH(int, situation);
        QFETCH(qint64, valueCents);
        QFETCH(QString, description);
        QFETCH(QString, refusal);
        Custody s;
        const ChequeKey key = s.addCheque({.situation = situation});
        const QString refused = Refusal([&] {
            s.write([&](fb::Transaction& tx) {
                AddExpense(tx, s.shown(key), CustodyDesk::Properties, {Cents(valueCents), kToday, description}, false);
            });
        });
        QCOMPARE(refused, refusal);
        QCOMPARE(s.dependentRows(key), 0);
    }

    // ------------------------------------------------------------------
    // Location

    void aLocationChange()
    {
        Custody s;
        const int collection = s.addLocation("COBRANCA");
        const ChequeKey key = s.addCheque({.situation = 4, .situationDate = kReturned, .alinea = "12"});
        const ChequeState shown = s.shown(key);
        // A move to the location the cheque is already in, 1, is refused.
        QCOMPARE(Refusal([&] { s.write([&](fb::Transaction& tx) { MoveCheque(tx, {shown, 1, kToday, {}}); }); }),
                 QStringLiteral("Escolha um Outro Local"));
        // A move dated tomorrow is refused; the test checks only that some message comes back.
        QVERIFY(!Refusal([&] {
                     s.write([&](fb::Transaction& tx) { MoveCheque(tx, {shown, collection, kToday.addDays(1), {}}); });
                 }).isEmpty());
        QCOMPARE(s.dependentRows(key), 0);

        const QDate lastWeek = kToday.addDays(-7);
        // A move may be dated in the past; the remark is upper-cased, with its line break turned
        // into a space.
        s.write([&](fb::Transaction& tx) { MoveCheque(tx, {shown, collection, lastWeek, QStringLiteral("com o\nadvogado")}); });
        const QList<QVariantMap> moves = s.rowsOf("HISTORICO_LOCAL", key);
        QCOMPARE(moves.size(), 1);
        // The location row keeps where the cheque was, dated with the move.
        QCOMPARE(moves[0].value("CD_LOCAL").toInt(), 1);
        QCOMPARE(moves[0].value("D_LOCALIDADE").toDate(), lastWeek);
        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("CD_LOCAL").toInt(), collection);
        QCOMPARE(c.value("OBS").toString(), QStringLiteral("COM O ADVOGADO"));
        // A move leaves the situation and its date as they were.
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 4);
        QCOMPARE(c.value("D_SITUACAO").toDate(), kReturned);
    }

    // ------------------------------------------------------------------
    // History and blocking

    void equalDatesKeepTheOrderTheyWereWritten()
    {
        Custody s;
        const ChequeKey key = s.addCheque({.situation = 1});
        s.write([&](fb::Transaction& tx) {
            // All three rows share one date, so only the order they were written in separates
            // them.
            for (int situation : {4, 2, 1})
                AddSituationHistory(tx, key, {situation, kToday, {}, {}});
            // A location row written in the same transaction must not appear in the situation
            // history.
            AddLocationHistory(tx, key, 1, kToday);
        });
        const Rows history = s.read([&](fb::Transaction& tx) { return ReadSituationHistory(tx, key); });
        QCOMPARE(history.size(), 3);
        QCOMPARE(history.value(0, "CD_SITUACAO").toInt(), 4);
        QCOMPARE(history.value(1, "CD_SITUACAO").toInt(), 2);
        QCOMPARE(history.value(2, "CD_SITUACAO").toInt(), 1);
        // NOME is the situation's name, read together with the history.
        QCOMPARE(history.value(0, "NOME").toString(), QStringLiteral("Devolvido1"));
        QVERIFY(!history.value(0, "DT_DEPOSITO").isValid());
    }

    void blockingCandidatesCountTheOtherBlockedCheques()
    {
        Custody s;
        // Ana draws and Bia bears the changed cheque. Bia also draws a cheque in 5, and Ana has
        // another cheque in 1.
        const ChequeKey changed = s.addCheque({.drawer = s.ana, .bearer = s.bia, .situation = 4, .alinea = "12"});
        s.addCheque({.drawer = s.bia, .situation = 5, .alinea = "12"});  // Bia's as drawer
        s.addCheque({.drawer = s.ana, .situation = 1});  // not blocking
        s.scalar("update CLIENTE set SITUACAO_CLIENTE = 'B' where CD_CLIENTE = :c", {{"c", s.bia}});
        const BlockingCandidates c = s.read([&](fb::Transaction& tx) { return ReadBlockingCandidates(tx, changed); });
        QCOMPARE(c.drawer.code, s.ana);
        // Ana's cheque in 1 does not count as a blocked cheque.
        QCOMPARE(c.drawer.otherBlockedCheques, 0);
        QVERIFY(!c.drawer.isBlocked());
        QVERIFY(c.bearer.has_value());
        // Bia's cheque in 5 counts for her, and she shows as blocked because of the earlier
        // update.
        QCOMPARE(c.bearer->otherBlockedCheques, 1);
        QVERIFY(c.bearer->isBlocked());

        const ChequeKey own = s.addCheque({.drawer = s.ana, .situation = 1});
        // A cheque whose bearer is its drawer has no separate bearer candidate.
        QVERIFY(!s.read([&](fb::Transaction& tx) { return ReadBlockingCandidates(tx, own); }).bearer.has_value());
    }

    void blockingAndReleaseWriteTheClients()
    {
        Custody s;
        // Blocking sets situation 'B' and PENDENCIA 'S' on the clients given.
        s.write([&](fb::Transaction& tx) { BlockClients(tx, {s.ana, s.bia}); });
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
        QCOMPARE(s.client(s.bia).value("PENDENCIA").toString(), QStringLiteral("S"));
        // The release sets Ana back to 'L', keeps her PENDENCIA, and leaves Bia blocked.
        s.write([&](fb::Transaction& tx) { ReleaseClients(tx, {s.ana}); });
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
        QCOMPARE(s.client(s.ana).value("PENDENCIA").toString(), QStringLiteral("S"));
        QCOMPARE(s.client(s.bia).value("SITUACAO_CLIENTE").toString(), QStringLiteral("B"));
    }
};

KESTRO_TEST(TestCustodyOperations)

#include "TestCustodyOperations.moc"
