/*
 * Tests RunDailyMaintenance, which in a single write transaction archives cleared cheques into
 * CHEQUE_PAGO once their deposit is 60 days old, clears deposited cheques (situation 2 to 3) after
 * DIAS_EMCOMP days, and settles returned cheques with alinea 11 (situation 4 to 7) after
 * DIAS_DEVOL1 days. Clearing and settling each write a HISTORICO_CHEQUE row, and the run stamps
 * TRANSFERENCIA.ULT_DATA. MaintenanceStation sets up a user, one client, the day counts and a last
 * run of yesterday, so a run on kToday is due. Further tests cover the once-a-day gate, another
 * station's locks, rollback of a failing run, per-cheque leftovers in `leftInPlace`, and the exit
 * sequence's message and index statistics.
 */
#include "support/ScriptedMessages.h"
#include "support/Station.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "app/ExitSequence.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "data/FbError.h"
#include "data/Transactions.h"
#include "operations/DailyMaintenance.h"

#include <QTest>

using namespace kestro;

namespace {

// Every date in these tests is relative to this day, so cut-offs can be computed exactly.
const QDate kToday(2026, 4, 21);
// Day counts unlike the installation's defaults, so that the run is seen to
// read them from DIAS.
constexpr int kDiasEmComp = 4;
constexpr int kDiasDevol1 = 7;

using Outcome = MaintenanceReport::Outcome;

// A database with a user, a client who draws and carries every cheque, and
// the day counts above. Cheques are told apart by their number.
struct MaintenanceStation : test::Station {
    // Key of the one client, which serves as both drawer and bearer of every cheque.
    int client = 0;

    MaintenanceStation()
    {
        addUser("CAIXA UM", "CX1", "CX", "SENHA");
        client = addClient("JOSE DA SILVA", "52998224725");
        db.exec("update DIAS set DIAS_EMCOMP = :c, DIAS_DEVOL1 = :d where CD_DIAS = 1",
                {{"c", kDiasEmComp}, {"d", kDiasDevol1}});
        // Yesterday, so that a run on kToday is due unless a test changes it.
        setLastRun(kToday.addDays(-1));
    }

    void addCheque(int number, int situation, const QDate& deposit, const QString& alinea = {})
    {
        // Every cheque gets the same value, litres, plate, remark, term and received date. The
        // archive query below checks exactly these values, plus NUM_CONTA '12345' and NUM_AGENCIA
        // '0001', which this call leaves to Station's defaults.
        Station::addCheque({.drawer = client,
                            .number = number,
                            .bank = 237,
                            .situation = situation,
                            .value = Money::fromCents(15025),
                            .received = QDate(2025, 12, 1),
                            .deposit = deposit,
                            .alinea = alinea,
                            .plate = QStringLiteral("ABC-1234"),
                            .remark = QStringLiteral("OBS"),
                            .litres = Money::fromCents(4050),
                            .paymentTerm = QStringLiteral("AP")});
    }

    void addArchived(int number)
    {
        // An archived cheque with account 99999 and branch 0002, unlike the live cheques, so it
        // can share drawer, number and bank with one of them, at a value of 80.
        addArchivedCheque({.drawer = client,
                           .number = number,
                           .bank = 237,
                           .situation = 3,
                           .value = Money::fromCents(8000),
                           .received = QDate(2024, 1, 10),
                           .deposit = QDate(2024, 1, 10),
                           .account = QStringLiteral("99999"),
                           .branch = QStringLiteral("0002")});
    }

    QVariant cheque(int number, const QString& column)
    {
        // The column name is spliced into the SQL. A missing row gives an invalid QVariant, which
        // `inCheque` relies on; a NULL column reads as invalid as well.
        return db.exec(QStringLiteral("select %1 from CHEQUE where NUM_CHEQUE = :n").arg(column), {{"n", number}});
    }
    bool inCheque(int number) { return cheque(number, "1").isValid(); }
    bool archived(int number)
    {
        return db.exec("select 1 from CHEQUE_PAGO where NUM_CHEQUE = :n", {{"n", number}}).isValid();
    }
    int historyRows(int number)
    {
        return db.exec("select count(*) from HISTORICO_CHEQUE where NUM_CHEQUE = :n", {{"n", number}}).toInt();
    }

    QDate lastRun() { return db.exec("select ULT_DATA from TRANSFERENCIA").toDate(); }
    void setLastRun(const QDate& date)
    {
        // An invalid date is stored as NULL, the "never ran" state.
        db.exec("update TRANSFERENCIA set ULT_DATA = :d", {{"d", date.isValid() ? QVariant(date) : QVariant()}});
    }

    // Schema changes, run as written: no parameters are looked for in them.
    void ddl(const QString& sql)
    {
        // Runs the statement as written, without looking for named parameters.
        RunInTransaction(db.attachment(), fb::TxMode::Write,
                         [&](fb::Transaction& tx) { fb::ExecuteImmediate(tx, sql); });
    }

    MaintenanceReport run(const QDate& today = kToday)
    {
        // The run gets its own write transaction. aFailingRunKeepsNothing expects nothing to
        // remain when the run throws.
        return RunInTransaction(db.attachment(), fb::TxMode::Write,
                                [&](fb::Transaction& tx) { return RunDailyMaintenance(tx, today); });
    }
};

// The station's clock for the length of a test.
struct ClockAt {
    // Restores the real clock in the destructor, so a test that stops early at a failed QCOMPARE
    // does not leave the clock set.
    explicit ClockAt(const QDateTime& now) { SetClockForTesting(now); }
    ~ClockAt() { ResetClock(); }
};

}  // namespace

class TestDailyMaintenance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One cheque at a time on either side of each cut-off. `after` 0 means
    // archived; `history` is the deposit date expected in the one history row
    // of a moved cheque (null: none written, or written without a date).
    void eachChequeMovesOnItsOwnCutoff_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QDate>("deposit");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QDate>("history");

        // A deposit on this date is cleared like any old deposit, but its history row carries no
        // date.
        const QDate zero(1899, 12, 30);
        // With kToday 21/04/2026: clearing = 17/04 (4 days back) and redeposit = 14/04 (7 days
        // back). A cheque exactly on a cut-off moves; one a day later stays.
        const QDate clearing = kToday.addDays(-kDiasEmComp);
        const QDate redeposit = kToday.addDays(-kDiasDevol1);
        // clang-format off
        QTest::newRow("cleared 60 days ago: archived")  << 3 << kToday.addDays(-60) << "" << 0 << false << QDate();
        QTest::newRow("cleared 59 days ago: stays")     << 3 << kToday.addDays(-59) << "" << 3 << false << QDate();
        QTest::newRow("deposited N days ago: cleared")  << 2 << clearing << "" << 3 << true << clearing;
        QTest::newRow("deposited N-1 days ago: stays")  << 2 << clearing.addDays(1) << "" << 2 << false << QDate();
        QTest::newRow("deposited long ago, zero date")  << 2 << zero << "" << 3 << true << QDate();
        QTest::newRow("never deposited: stays")         << 2 << QDate() << "" << 2 << false << QDate();
        QTest::newRow("alinea 11 N days ago: paid")     << 4 << redeposit << "11" << 7 << true << redeposit;
        QTest::newRow("alinea 11 N-1 days ago: stays")  << 4 << redeposit.addDays(1) << "11" << 4 << false << QDate();
        // Only alinea 11 is settled: a returned cheque with alinea 12 stays however old it is.
        QTest::newRow("alinea 12: never touched")       << 4 << kToday.addDays(-90) << "12" << 4 << false << QDate();
        QTest::newRow("to deposit: never touched")      << 1 << kToday.addDays(-90) << "" << 1 << false << QDate();
        // clang-format on
    }

    void eachChequeMovesOnItsOwnCutoff()
    {
        QFETCH(int, situation);
        QFETCH(QDate, deposit);
        QFETCH(QString, alinea);
        QFETCH(int, after);
        QFETCH(bool, moved);
        QFETCH(QDate, history);

        MaintenanceStation s;
        s.addCheque(1, situation, deposit, alinea);
        const MaintenanceReport report = s.run();

        QCOMPARE(report.outcome, Outcome::Ran);
        QCOMPARE(s.lastRun(), kToday);
        // Expected counts follow from the row: `after` 0 means one archived, 3 with `moved` means
        // one cleared, and 7 means one settled.
        QCOMPARE(report.archived, after == 0 ? 1 : 0);
        QCOMPARE(report.cleared, moved && after == 3 ? 1 : 0);
        QCOMPARE(report.returnedPaid, moved && after == 7 ? 1 : 0);

        if (after == 0) {
            QVERIFY(!s.inCheque(1));
            // The archived row keeps the cheque's fields. D_SITUACAO takes the received date,
            // D_VENCIMENTO equals D_RECEBIMENTO, and ALINEA is null.
            QCOMPARE(s.db.exec("select count(*) from CHEQUE_PAGO where NUM_CHEQUE = 1 and CD_SITUACAO = 3 "
                               "and CD_LOCAL = 1 and NUM_CONTA = '12345' and NUM_AGENCIA = '0001' "
                               "and VALOR = 150.25 and LITROS = 40.5 and TIPO = 'AP' and PLACA = 'ABC-1234' "
                               "and OBS = 'OBS' and D_RECEBIMENTO = D_VENCIMENTO and ALINEA is null "
                               "and D_DEPOSITO = :dep and D_SITUACAO = :rec and CD_USUARIO = :u",
                               {{"dep", deposit}, {"rec", QDate(2025, 12, 1)}, {"u", s.user}})
                         .toInt(),
                     1);
            // Archiving writes no history row.
            QCOMPARE(s.count("HISTORICO_CHEQUE"), 0);
            return;
        }

        QVERIFY(!s.archived(1));
        QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), after);
        if (!moved) {
            QCOMPARE(s.cheque(1, "D_DEPOSITO").toDate(), deposit);
            QCOMPARE(s.cheque(1, "ALINEA").toString(), alinea);
            QCOMPARE(s.cheque(1, "D_SITUACAO").toDate(), QDate(2025, 12, 1));
            QCOMPARE(s.count("HISTORICO_CHEQUE"), 0);
            return;
        }

        // A moved cheque has today's D_SITUACAO and no alinea.
        QCOMPARE(s.cheque(1, "D_SITUACAO").toDate(), kToday);
        QVERIFY(!s.cheque(1, "ALINEA").isValid());
        // A cleared cheque keeps its deposit date (the archive counts from
        // it); a cheque paid after its return has none.
        QCOMPARE(s.cheque(1, "D_DEPOSITO").toDate(), after == 3 ? deposit : QDate());
        QCOMPARE(s.count("HISTORICO_CHEQUE"), 1);
        // The history row keeps the situation the cheque had before the move.
        QCOMPARE(s.db.exec("select CD_SITUACAO from HISTORICO_CHEQUE").toInt(), situation);
        QCOMPARE(s.db.exec("select NUM_CHEQUE from HISTORICO_CHEQUE").toInt(), 1);
        QCOMPARE(s.db.exec("select DT_ACONTECIMENTO from HISTORICO_CHEQUE").toDate(), kToday);
        QCOMPARE(s.db.exec("select DT_DEPOSITO from HISTORICO_CHEQUE").toDate(), history);
        QVERIFY(!s.db.exec("select ALINEA from HISTORICO_CHEQUE").isValid());
    }

    // A day count left empty (or no DIAS row at all) reads as 0: the cheque
    // moves once its deposit day has come, and not before. The other count
    // keeps its value.
    void anEmptyDayCountReadsAsZero_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<int>("depositDay");
        QTest::addColumn<int>("after");

        // clang-format off
        QTest::newRow("no DIAS_EMCOMP, deposited today")     << "DIAS_EMCOMP" << 2 << "" << 0 << 3;
        QTest::newRow("no DIAS_EMCOMP, deposited tomorrow")  << "DIAS_EMCOMP" << 2 << "" << 1 << 2;
        QTest::newRow("no DIAS_DEVOL1, deposited today")     << "DIAS_DEVOL1" << 4 << "11" << 0 << 7;
        QTest::newRow("no DIAS_DEVOL1, deposited tomorrow")  << "DIAS_DEVOL1" << 4 << "11" << 1 << 4;
        QTest::newRow("no DIAS row, clearing today")         << "row" << 2 << "" << 0 << 3;
        QTest::newRow("no DIAS row, returned today")         << "row" << 4 << "11" << 0 << 7;
        // clang-format on
    }

    void anEmptyDayCountReadsAsZero()
    {
        QFETCH(QString, emptied);
        QFETCH(int, situation);
        QFETCH(QString, alinea);
        QFETCH(int, depositDay);
        QFETCH(int, after);

        MaintenanceStation s;
        // "row" removes DIAS altogether; otherwise only the named count is set to NULL.
        if (emptied == "row")
            s.db.exec("delete from DIAS");
        else
            s.db.exec(QStringLiteral("update DIAS set %1 = null").arg(emptied));
        // depositDay 0 is today and 1 is tomorrow, so with a count of 0 the first moves and the
        // second waits.
        s.addCheque(1, situation, kToday.addDays(depositDay), alinea);
        // Due by the count that stays, when there is one.
        s.addCheque(2, situation == 2 ? 4 : 2, kToday.addDays(-(situation == 2 ? kDiasDevol1 : kDiasEmComp)),
                    situation == 2 ? "11" : "");

        // Cheque 2 is the other kind, deposited exactly at the remaining count's cut-off (7 days
        // for clearing-side tests, 4 for returned-side), so the untouched count is shown still in
        // force; with no DIAS row it is due anyway.
        const MaintenanceReport report = s.run();
        QCOMPARE(report.outcome, Outcome::Ran);
        QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), after);
        // A history row exists only when the situation changed.
        QCOMPARE(s.historyRows(1), after == situation ? 0 : 1);
        QCOMPARE(s.cheque(2, "CD_SITUACAO").toInt(), situation == 2 ? 7 : 3);
        QVERIFY(report.leftInPlace.isEmpty());
    }

    void manyChequesMoveTogetherWithDistinctHistoryKeys()
    {
        MaintenanceStation s;
        // Every third number (10 cheques) is returned with alinea 11 and the other 20 are
        // deposited. All are 7 days old, which passes both cut-offs of 4 and 7.
        for (int n = 1; n <= 30; ++n)
            s.addCheque(n, 2 + (n % 3 == 0 ? 2 : 0), kToday.addDays(-kDiasDevol1), n % 3 == 0 ? "11" : "");
        for (int n = 31; n <= 40; ++n)
            s.addCheque(n, 3, kToday.addDays(-61));

        const MaintenanceReport report = s.run();
        QCOMPARE(report.archived, 10);
        QCOMPARE(report.cleared, 20);
        QCOMPARE(report.returnedPaid, 10);
        QCOMPARE(s.count("CHEQUE_PAGO"), 10);
        // 20 cleared plus 10 settled give 30 history rows, each with its own key.
        QCOMPARE(s.db.exec("select count(distinct CD_HISTORICO_CHEQUE) from HISTORICO_CHEQUE").toInt(), 30);
        QCOMPARE(s.db.exec("select count(*) from CHEQUE where D_SITUACAO = :t", {{"t", kToday}}).toInt(), 30);
    }

    // A cheque cleared today is archived by a later run, once its deposit
    // is sixty days old, not by the run that cleared it.
    void clearedChequeIsArchivedByALaterRun()
    {
        MaintenanceStation s;
        // Deposited 60 days ago: this run clears it but does not archive it, although its deposit
        // is already old enough.
        s.addCheque(1, 2, kToday.addDays(-60));
        QCOMPARE(s.run().cleared, 1);
        QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), 3);

        // The next day the deposit is 61 days old and the cheque is archived.
        const MaintenanceReport next = s.run(kToday.addDays(1));
        QCOMPARE(next.archived, 1);
        QVERIFY(!s.inCheque(1));
        QVERIFY(s.archived(1));
        QCOMPARE(s.count("HISTORICO_CHEQUE"), 1);  // the archive writes none
    }

    void runsOnlyOnADayAfterTheLastRun_data()
    {
        QTest::addColumn<QDate>("lastRun");
        QTest::addColumn<int>("outcome");

        QTest::newRow("never ran") << QDate() << int(Outcome::Ran);
        QTest::newRow("ran yesterday") << kToday.addDays(-1) << int(Outcome::Ran);
        QTest::newRow("ran today") << kToday << int(Outcome::NotDue);
        // A last run dated after today, as when the clock was set back, keeps the run from
        // happening and leaves ULT_DATA as it was.
        QTest::newRow("clock set back") << kToday.addDays(2) << int(Outcome::NotDue);
    }

    void runsOnlyOnADayAfterTheLastRun()
    {
        QFETCH(QDate, lastRun);
        QFETCH(int, outcome);

        MaintenanceStation s;
        s.setLastRun(lastRun);
        s.addCheque(1, 2, kToday.addDays(-30));
        const MaintenanceReport report = s.run();

        QCOMPARE(int(report.outcome), outcome);
        const bool ran = report.outcome == Outcome::Ran;
        QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), ran ? 3 : 2);
        QCOMPARE(s.lastRun(), ran ? kToday : lastRun);
    }

    void secondRunOnTheSameDayDoesNothing()
    {
        MaintenanceStation s;
        // A run with no cheques still stamps today, so the cheque added afterwards waits for
        // tomorrow.
        QCOMPARE(s.run().outcome, Outcome::Ran);
        s.addCheque(1, 2, kToday.addDays(-30));
        const MaintenanceReport again = s.run();
        QCOMPARE(again.outcome, Outcome::NotDue);
        QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), 2);
        QCOMPARE(s.count("HISTORICO_CHEQUE"), 0);
    }

    // Another station holding the control row is running the maintenance:
    // this one leaves the day to it and writes nothing.
    void aStationRunningItKeepsTheOthersOut()
    {
        MaintenanceStation s;
        s.addCheque(1, 2, kToday.addDays(-30));
        s.addCheque(2, 3, kToday.addDays(-90));
        const QDate before = s.lastRun();

        auto other = fb::Attachment::open(s.db.params());
        {
            fb::Transaction running(*other, fb::TxMode::Write);
            // An update that changes nothing still locks the control row inside the other
            // attachment's open transaction.
            fb::Query(running, "update TRANSFERENCIA set ULT_DATA = ULT_DATA").execute();

            // The run finds the row locked and returns without waiting or writing anything.
            QCOMPARE(s.run().outcome, Outcome::SkippedOtherStation);
            QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), 2);
            QVERIFY(s.inCheque(2));
            QCOMPARE(s.count("CHEQUE_PAGO"), 0);
            QCOMPARE(s.count("HISTORICO_CHEQUE"), 0);
            QCOMPARE(s.lastRun(), before);

            // The other station finishes its run.
            fb::Query(running, "update TRANSFERENCIA set ULT_DATA = :d").bind("d", kToday).execute();
            running.commit();
        }
        // Once the other station has committed today's date, this station's run is not due.
        QCOMPARE(s.run().outcome, Outcome::NotDue);
    }

    // The returned-cheque step fails, after the archive and the clearing
    // have done their work, for a reason that is no cheque's fault (here a
    // trigger that reaches for a table the database does not have): none of
    // it stays, and the next exit tries again.
    void aFailingRunKeepsNothing()
    {
        MaintenanceStation s;
        s.addCheque(1, 3, kToday.addDays(-90));
        s.addCheque(2, 2, kToday.addDays(-30));
        s.addCheque(3, 4, kToday.addDays(-30), "11");
        const QDate before = s.lastRun();
        // The trigger fails only for history rows of situation 4, that is in the returned-cheque
        // step, by running a statement on a table that does not exist.
        s.ddl("create trigger TRG_TEST_BROKEN for HISTORICO_CHEQUE before insert as begin "
              "if (new.CD_SITUACAO = 4) then execute statement 'delete from TABELA_QUE_NAO_EXISTE'; end");

        // The engine error reaches the caller, and the earlier steps' work on cheques 1 and 2 is
        // undone with the rest.
        QVERIFY_THROWS_EXCEPTION(fb::Error, s.run());

        QVERIFY(s.inCheque(1));
        QCOMPARE(s.count("CHEQUE_PAGO"), 0);
        QCOMPARE(s.cheque(2, "CD_SITUACAO").toInt(), 2);
        QCOMPARE(s.cheque(3, "CD_SITUACAO").toInt(), 4);
        QCOMPARE(s.cheque(3, "ALINEA").toString(), QStringLiteral("11"));
        QCOMPARE(s.count("HISTORICO_CHEQUE"), 0);
        QCOMPARE(s.lastRun(), before);

        s.ddl("drop trigger TRG_TEST_BROKEN");
        const MaintenanceReport retry = s.run();
        QCOMPARE(retry.outcome, Outcome::Ran);
        // With the trigger gone, the retry on the same day does all three moves, because the
        // failed run left ULT_DATA unchanged.
        QCOMPARE(retry.archived + retry.cleared + retry.returnedPaid, 3);
        QVERIFY(retry.leftInPlace.isEmpty());
    }

    // The same key as an archived cheque (one drawer with two accounts at
    // one bank and a repeated cheque number): archiving it would break
    // CHEQUE_PAGO's key. It stays, untouched, is named at every run, and
    // everything else is done.
    void aChequeWhoseKeyIsArchivedStaysAndTheRestMoves()
    {
        MaintenanceStation s;
        s.addCheque(1, 3, kToday.addDays(-90));
        // Same drawer, bearer, number and bank as live cheque 1, but a different account and
        // branch.
        s.addArchived(1);
        s.addCheque(2, 3, kToday.addDays(-90));
        s.addCheque(3, 2, kToday.addDays(-30));
        s.addCheque(4, 4, kToday.addDays(-30), "11");

        const MaintenanceReport report = s.run();
        QCOMPARE(report.outcome, Outcome::Ran);
        QCOMPARE(s.lastRun(), kToday);
        QCOMPARE(report.archived, 1);
        QCOMPARE(report.cleared, 1);
        QCOMPARE(report.returnedPaid, 1);
        QVERIFY(!s.inCheque(2));
        QCOMPARE(s.cheque(3, "CD_SITUACAO").toInt(), 3);
        QCOMPARE(s.cheque(4, "CD_SITUACAO").toInt(), 7);
        // Cheques 3 and 4 wrote history; cheque 1 wrote none and cheque 2 was archived, which
        // writes none.
        QCOMPARE(s.count("HISTORICO_CHEQUE"), 2);

        QCOMPARE(report.leftInPlace.size(), 1);
        const ChequeLeftInPlace& left = report.leftInPlace.first();
        QCOMPARE(left.step, ChequeLeftInPlace::Step::Archive);
        QCOMPARE(left.reason, ChequeLeftInPlace::Reason::AlreadyArchived);
        QCOMPARE(left.drawer, s.client);
        QCOMPARE(left.bearer, s.client);
        QCOMPARE(left.number, 1);
        QCOMPARE(left.bank, 237);
        QCOMPARE(left.drawerName, QStringLiteral("JOSE DA SILVA"));
        // Cheque 1 keeps every field it had.
        QCOMPARE(s.db.exec("select count(*) from CHEQUE where NUM_CHEQUE = 1 and CD_SITUACAO = 3 and VALOR = 150.25 "
                           "and OBS = 'OBS' and D_SITUACAO = :rec and D_DEPOSITO = :dep",
                           {{"rec", QDate(2025, 12, 1)}, {"dep", kToday.addDays(-90)}})
                     .toInt(),
                 1);
        // The archived cheque with value 80 is unchanged.
        QCOMPARE(s.db.exec("select count(*) from CHEQUE_PAGO where NUM_CHEQUE = 1 and VALOR = 80").toInt(), 1);
        QCOMPARE(s.historyRows(1), 0);

        // The cheque is still named on the next day's run, which also stamps that day.
        const MaintenanceReport next = s.run(kToday.addDays(1));
        QCOMPARE(next.outcome, Outcome::Ran);
        QCOMPARE(next.leftInPlace.size(), 1);
        QCOMPARE(next.leftInPlace.first().number, 1);
        QCOMPARE(s.lastRun(), kToday.addDays(1));
    }

    // One cheque of a step is refused by the database: the step is done for
    // the others, cheque by cheque, and the refused one stays exactly as it
    // was, without a history row. The other steps are not disturbed.
    void aRefusedChequeStaysAndTheRestMoves_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<QString>("refusingTable");
        QTest::addColumn<int>("step");

        QTest::newRow("archive") << 3 << ""
                                 << "CHEQUE_PAGO" << int(ChequeLeftInPlace::Step::Archive);
        QTest::newRow("clearing") << 2 << ""
                                  << "HISTORICO_CHEQUE" << int(ChequeLeftInPlace::Step::Clearing);
        QTest::newRow("returned") << 4 << "11"
                                  << "HISTORICO_CHEQUE" << int(ChequeLeftInPlace::Step::ReturnedPaid);
    }

    void aRefusedChequeStaysAndTheRestMoves()
    {
        QFETCH(int, situation);
        QFETCH(QString, alinea);
        QFETCH(QString, refusingTable);
        QFETCH(int, step);

        MaintenanceStation s;
        const QDate deposit = kToday.addDays(-90);
        // Five cheques due in the step under test; cheque 3 is the one refused.
        for (int n = 1; n <= 5; ++n)
            s.addCheque(n, situation, deposit, alinea);
        // One cheque due in each step besides.
        s.addCheque(20, 3, kToday.addDays(-90));
        s.addCheque(21, 2, kToday.addDays(-30));
        s.addCheque(22, 4, kToday.addDays(-30), "11");
        // The check constraint refuses cheque 3 in CHEQUE_PAGO for the archive step, or in
        // HISTORICO_CHEQUE for the clearing and returned steps, which write history.
        s.db.exec("alter table " + refusingTable + " add constraint CK_TEST_REFUSES_3 check (NUM_CHEQUE <> 3)");

        const MaintenanceReport report = s.run();
        QCOMPARE(report.outcome, Outcome::Ran);
        QCOMPARE(s.lastRun(), kToday);
        // The step under test moves 4 of its 5 cheques plus its extra one, for 5; each other step
        // moves just its extra cheque, for 1.
        QCOMPARE(report.archived, step == int(ChequeLeftInPlace::Step::Archive) ? 5 : 1);
        QCOMPARE(report.cleared, step == int(ChequeLeftInPlace::Step::Clearing) ? 5 : 1);
        QCOMPARE(report.returnedPaid, step == int(ChequeLeftInPlace::Step::ReturnedPaid) ? 5 : 1);

        QCOMPARE(report.leftInPlace.size(), 1);
        const ChequeLeftInPlace& left = report.leftInPlace.first();
        QCOMPARE(int(left.step), step);
        QCOMPARE(left.reason, ChequeLeftInPlace::Reason::Refused);
        QCOMPARE(left.number, 3);
        // The detail carries the database's refusal, which names the constraint.
        QVERIFY2(left.detail.contains("CK_TEST_REFUSES_3"), qPrintable(left.detail));

        QVERIFY(!s.archived(3));
        QCOMPARE(s.cheque(3, "CD_SITUACAO").toInt(), situation);
        QCOMPARE(s.cheque(3, "D_DEPOSITO").toDate(), deposit);
        QCOMPARE(s.cheque(3, "ALINEA").toString(), alinea);
        QCOMPARE(s.cheque(3, "D_SITUACAO").toDate(), QDate(2025, 12, 1));
        QCOMPARE(s.historyRows(3), 0);
        for (int n : {1, 2, 4, 5}) {
            if (step == int(ChequeLeftInPlace::Step::Archive)) {
                QVERIFY(s.archived(n));
                QVERIFY(!s.inCheque(n));
            } else {
                // Cheques of the step under test that were not refused are cleared (3) or settled
                // (7), each with one history row.
                QCOMPARE(s.cheque(n, "CD_SITUACAO").toInt(), situation == 2 ? 3 : 7);
                QCOMPARE(s.historyRows(n), 1);
            }
        }
        QVERIFY(!s.inCheque(20));
        QCOMPARE(s.historyRows(21), 1);
        QCOMPARE(s.historyRows(22), 1);
        // In the archive case only cheques 21 and 22 write history, for 2. Otherwise the 4 moved
        // cheques plus 21 and 22 give 6.
        QCOMPARE(s.count("HISTORICO_CHEQUE"), step == int(ChequeLeftInPlace::Step::Archive) ? 2 : 6);
    }

    // Another station holds an unfinished change to a cheque that is due:
    // that cheque waits for the next run, the others move now.
    void aChequeAnotherStationIsChangingWaitsForTheNextRun()
    {
        MaintenanceStation s;
        s.addCheque(1, 2, kToday.addDays(-30));
        s.addCheque(2, 2, kToday.addDays(-30));
        auto other = fb::Attachment::open(s.db.params());
        {
            fb::Transaction editing(*other, fb::TxMode::Write);
            // An uncommitted update in another attachment holds cheque 2's row.
            fb::Query(editing, "update CHEQUE set OBS = 'EM ALTERACAO' where NUM_CHEQUE = 2").execute();

            const MaintenanceReport report = s.run();
            QCOMPARE(report.outcome, Outcome::Ran);
            // Cheque 1 is cleared and cheque 2 is reported as in use; the run does not wait for
            // the other station.
            QCOMPARE(report.cleared, 1);
            QCOMPARE(report.leftInPlace.size(), 1);
            QCOMPARE(report.leftInPlace.first().number, 2);
            QCOMPARE(report.leftInPlace.first().step, ChequeLeftInPlace::Step::Clearing);
            QCOMPARE(report.leftInPlace.first().reason, ChequeLeftInPlace::Reason::InUseElsewhere);
            QCOMPARE(s.cheque(1, "CD_SITUACAO").toInt(), 3);
            QCOMPARE(s.cheque(2, "CD_SITUACAO").toInt(), 2);
            QCOMPARE(s.historyRows(2), 0);
            editing.commit();
        }
        // After the commit, the next day's run clears cheque 2 and keeps the other station's OBS
        // change.
        const MaintenanceReport next = s.run(kToday.addDays(1));
        QCOMPARE(next.cleared, 1);
        QVERIFY(next.leftInPlace.isEmpty());
        QCOMPARE(s.cheque(2, "CD_SITUACAO").toInt(), 3);
        QCOMPARE(s.cheque(2, "OBS").toString(), QStringLiteral("EM ALTERACAO"));
        QCOMPARE(s.historyRows(2), 1);
    }

    // The exit as the main window runs it: the operator is told which
    // cheque stayed and why, and the exit completes.
    void theExitNamesTheChequesLeftInPlaceAndCompletes()
    {
        MaintenanceStation s;
        test::ScriptedMessages messages;
        // The exit sequence reads this clock, so its maintenance runs for kToday.
        ClockAt clock(QDateTime(kToday, QTime(18, 30)));
        s.db.startDataModule();
        s.addCheque(7, 3, kToday.addDays(-90));
        s.addArchived(7);
        s.addCheque(8, 2, kToday.addDays(-30));

        // The exit completes despite the leftover cheque, and the warning is its only message.
        QVERIFY(RunExitSequence(nullptr, Session()));
        QCOMPARE(s.lastRun(), kToday);
        QCOMPARE(s.cheque(8, "CD_SITUACAO").toInt(), 3);
        QCOMPARE(s.cheque(7, "CD_SITUACAO").toInt(), 3);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        // The message breaks lines with \r and names the cheque's number, bank and drawer along
        // with the reason.
        QCOMPARE(messages.lastText(),
                 QStringLiteral("A manutenção diária foi feita, mas este cheque ficou como estava:\r"
                                "\r- Cheque 7 do banco 237, emitente JOSE DA SILVA: não foi arquivado, pois os cheques "
                                "arquivados já têm um cheque com o mesmo emitente, portador, número e banco."
                                "\r\rOs demais cheques foram atualizados. Os que ficaram continuam na lista de cheques "
                                "e serão tentados de novo na próxima manutenção."));

        // Another exit the same day runs nothing and says nothing.
        messages.clear();
        QVERIFY(RunExitSequence(nullptr, Session()));
        QCOMPARE(messages.texts(), QStringList());
    }

    // The optimiser's selectivity of every index follows the tables: the
    // day's first exit refreshes it after the moves, later exits leave it.
    void theDaysFirstExitRefreshesEveryIndexsStatistics()
    {
        MaintenanceStation s;
        test::ScriptedMessages messages;
        ClockAt clock(QDateTime(kToday, QTime(18, 30)));
        const auto addClients = [&](int from, int count) {
            // Keys start at 1000 and document numbers at 10000000000, so the new rows never
            // collide with the station's own client.
            for (int i = from; i < from + count; ++i)
                s.db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, UF) values (:k, :n, :d, 'SP')",
                          {{"k", 1000 + i}, {"n", QStringLiteral("CLIENTE %1").arg(i)},
                           {"d", QStringLiteral("%1").arg(10000000000LL + i)}});
        };
        // Reads the stored selectivity of CLIENTE's primary key index; a unique index with n rows
        // has a selectivity of 1/n.
        const auto clientKeySelectivity = [&] {
            return s.db
                .exec("select I.RDB$STATISTICS from RDB$INDICES I join RDB$RELATION_CONSTRAINTS C "
                      "on C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                      "where C.RDB$RELATION_NAME = 'CLIENTE' and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                .toDouble();
        };
        // Counts the non-system indexes on CLIENTE whose stored selectivity is zero or missing.
        const auto staleIndexes = [&] {
            // An index whose table has rows but whose selectivity says none.
            return s.db
                .exec("select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                      "and RDB$RELATION_NAME = 'CLIENTE' and coalesce(RDB$STATISTICS, 0) = 0")
                .toInt();
        };
        addClients(0, 199);
        const int clients = s.db.exec("select count(*) from CLIENTE").toInt();
        // Before the exit the stored value does not yet match the table's row count.
        QVERIFY(!qFuzzyCompare(clientKeySelectivity(), 1.0 / clients));
        s.db.startDataModule();

        QVERIFY(RunExitSequence(nullptr, Session()));
        QCOMPARE(s.lastRun(), kToday);
        // After the day's first exit, the key's selectivity is 1/clients to within 1e-6, and no
        // CLIENTE index is left stale.
        QVERIFY2(qAbs(clientKeySelectivity() - 1.0 / clients) < 1e-6, qPrintable(QString::number(clientKeySelectivity())));
        QCOMPARE(staleIndexes(), 0);

        // 100 more clients, then a second exit the same day: the selectivity stays at the old
        // 1/clients, so later exits do not refresh it.
        addClients(199, 100);
        QVERIFY(RunExitSequence(nullptr, Session()));
        QVERIFY(qAbs(clientKeySelectivity() - 1.0 / clients) < 1e-6);
        QCOMPARE(messages.texts(), QStringList());
    }
};

KESTRO_TEST(TestDailyMaintenance)
#include "TestDailyMaintenance.moc"
