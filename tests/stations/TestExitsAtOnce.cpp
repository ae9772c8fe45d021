#include "SharedDatabase.h"

#include "support/Station.h"
#include "support/TestMain.h"

#include "data/Transactions.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QDate kToday(2026, 12, 10);
constexpr int kDue = 25;

// A shop's database on the server whose daily maintenance is due today: the
// last run was yesterday, and kDue deposited cheques have been in clearing
// long enough (cheque 1000 was deposited today and stays).
struct DueShop : Station {
    int drawer = 0;

    DueShop()
        : Station(Serving::Server)
    {
        withStaff();
        drawer = addClient("TRANSPORTES RAPIDO LTDA", "11222333000181", "L", kToday.addDays(-90), "J");
        db.exec("update TRANSFERENCIA set ULT_DATA = :d", {{"d", kToday.addDays(-1)}});
        for (int number = 1; number <= kDue; ++number)
            addCheque({.drawer = drawer, .number = number, .situation = 2, .deposit = kToday.addDays(-20)});
        addCheque({.drawer = drawer, .number = 1000, .situation = 2, .deposit = kToday});
    }

    int inSituation(int situation)
    {
        return scalar("select count(*) from CHEQUE where CD_SITUACAO = :s", {{"s", situation}}).toInt();
    }
};

}  // namespace

class TestExitsAtOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!TestServer::fromEnvironment())
            QSKIP(kNoTestServer);
    }

    // Two stations close the program at the same moment on the first exit of
    // the day. The maintenance runs once (each due cheque cleared with one
    // history row, not two) and both exits finish. In the first case one
    // station is held in the middle of its run while the other exits; in the
    // second both go as fast as they can.
    void theDailyMaintenanceAtBothStationsRunsOnce_data()
    {
        QTest::addColumn<bool>("holdFirst");
        QTest::newRow("one station in the middle of its run") << true;
        QTest::newRow("both at once") << false;
    }
    void theDailyMaintenanceAtBothStationsRunsOnce()
    {
        QFETCH(bool, holdFirst);
        DueShop s;
        StationProcess first(s.db.iniPath(), kToday, s.manager);
        StationProcess second(s.db.iniPath(), kToday, s.user);
        if (holdFirst) {
            const TableDigest before = DigestOf(s.db.attachment());
            first.start({"exit"}, "daily-maintenance");
            QVERIFY2(first.waitUntilPaused(), qPrintable(first.output()));
            second.start({"exit"});
            QCOMPARE(second.finish(), 0);
            // The second exit left the day to the first and changed nothing.
            const TableDigest meanwhile = DigestOf(s.db.attachment());
            QVERIFY2(meanwhile == before, qPrintable(meanwhile.differenceFrom(before)));
            first.resume();
        } else {
            first.start({"exit"});
            second.start({"exit"});
            QVERIFY2(second.finish() == 0, qPrintable(second.output()));
        }
        QVERIFY2(first.finish() == 0, qPrintable(first.output()));

        QCOMPARE(s.inSituation(3), kDue);
        QCOMPARE(s.inSituation(2), 1);
        QCOMPARE(s.count("HISTORICO_CHEQUE"), kDue);
        QCOMPARE(s.scalar("select count(distinct NUM_CHEQUE) from HISTORICO_CHEQUE").toInt(), kDue);
        QCOMPARE(s.scalar("select ULT_DATA from TRANSFERENCIA").toDate(), kToday);
    }

    // Another station has a change to one due cheque under way when this one
    // exits: the exit names that cheque in a message and finishes, the
    // cheque stays whole as it was (no history row), and the next day's run
    // moves it.
    void aChequeBeingChangedElsewhereWaitsForTheNextDay()
    {
        DueShop s;
        auto other = fb::Attachment::open(s.db.params());
        {
            fb::Transaction editing(*other, fb::TxMode::Write);
            fb::Query(editing, "update CHEQUE set OBS = 'EM ALTERACAO' where NUM_CHEQUE = 7").execute();
            StationProcess station(s.db.iniPath(), kToday, s.manager);
            station.start({"exit"});
            QVERIFY2(station.finish() == 0, qPrintable(station.output()));
            QVERIFY2(station.output().contains("Cheque 7 do banco 1, emitente TRANSPORTES RAPIDO LTDA: não passou de "
                                               "Em Compensação a Compensado, pois outro terminal estava alterando "
                                               "este cheque."),
                     qPrintable(station.output()));
            editing.commit();
        }
        QCOMPARE(s.inSituation(3), kDue - 1);
        QCOMPARE(s.scalar("select CD_SITUACAO from CHEQUE where NUM_CHEQUE = 7").toInt(), 2);
        QCOMPARE(s.scalar("select count(*) from HISTORICO_CHEQUE where NUM_CHEQUE = 7").toInt(), 0);
        QCOMPARE(s.count("HISTORICO_CHEQUE"), kDue - 1);

        StationProcess nextDay(s.db.iniPath(), kToday.addDays(1), s.manager);
        nextDay.start({"exit"});
        QVERIFY2(nextDay.finish() == 0, qPrintable(nextDay.output()));
        QCOMPARE(s.scalar("select CD_SITUACAO from CHEQUE where NUM_CHEQUE = 7").toInt(), 3);
        QCOMPARE(s.scalar("select OBS from CHEQUE where NUM_CHEQUE = 7").toString(), QStringLiteral("EM ALTERACAO"));
        QCOMPARE(s.scalar("select count(*) from HISTORICO_CHEQUE where NUM_CHEQUE = 7").toInt(), 1);
    }
};

KESTRO_TEST(TestExitsAtOnce)
#include "TestExitsAtOnce.moc"
