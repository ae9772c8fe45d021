/*
 * Tests the daily maintenance rules against a fixed today. MaintenanceDue decides whether to run
 * again given the last run date, and the archive, clearing and returned-paid cutoffs decide,
 * through DepositReachedCutoff, which deposit dates are selected.
 */
#include "support/TestMain.h"

#include "core/DailyMaintenance.h"

#include <QTest>

using namespace kestro;

namespace {

// A fixed date keeps every expected result independent of the system clock.
const QDate kToday(2026, 3, 31);

}  // namespace

class DailyMaintenanceTest : public QObject {
    Q_OBJECT

private slots:
    void due_data()
    {
        QTest::addColumn<QDate>("lastRun");
        QTest::addColumn<bool>("due");

        QTest::newRow("never ran") << QDate() << true;
        QTest::newRow("zero date") << QDate(1899, 12, 30) << true;
        QTest::newRow("ran yesterday") << kToday.addDays(-1) << true;
        QTest::newRow("ran today") << kToday << false;
        // A last run dated after today is not due, so setting the clock back does not run
        // maintenance again.
        QTest::newRow("clock set back") << kToday.addDays(1) << false;
    }

    void due()
    {
        QFETCH(QDate, lastRun);
        QFETCH(bool, due);
        QCOMPARE(MaintenanceDue(kToday, lastRun), due);
    }

    void selects_data()
    {
        QTest::addColumn<QDate>("cutoff");
        QTest::addColumn<QDate>("deposit");
        QTest::addColumn<bool>("selected");

        const QDate archive = ArchiveCutoff(kToday);
        // The archive cutoff lies 60 days back and is inclusive: deposits from 60 and 61 days ago
        // are selected, one from 59 days ago is not.
        QTest::newRow("archive: 60 days ago") << archive << kToday.addDays(-60) << true;
        QTest::newRow("archive: 59 days ago") << archive << kToday.addDays(-59) << false;
        QTest::newRow("archive: 61 days ago") << archive << kToday.addDays(-61) << true;
        QTest::newRow("archive: never deposited") << archive << QDate() << false;
        // A null deposit date is not selected, but the zero date 1899-12-30 is, being earlier than
        // the cutoff.
        QTest::newRow("archive: zero date, as the database compares it") << archive << QDate(1899, 12, 30) << true;

        const QDate clearing = ClearingCutoff(kToday, 3);
        QTest::newRow("clearing: DIAS_EMCOMP days ago") << clearing << kToday.addDays(-3) << true;
        QTest::newRow("clearing: a day short") << clearing << kToday.addDays(-2) << false;

        const QDate returned = ReturnedPaidCutoff(kToday, 5);
        QTest::newRow("returned: DIAS_DEVOL1 days ago") << returned << kToday.addDays(-5) << true;
        QTest::newRow("returned: a day short") << returned << kToday.addDays(-4) << false;
    }

    void selects()
    {
        QFETCH(QDate, cutoff);
        QFETCH(QDate, deposit);
        QFETCH(bool, selected);
        QCOMPARE(DepositReachedCutoff(deposit, cutoff), selected);
    }

    // Counting 60 days back from 2026-01-15: 15 days reach 2025-12-31, 31 more reach 2025-11-30,
    // and 14 more reach 2025-11-16.
    void archiveCutoffCrossesTheYear() { QCOMPARE(ArchiveCutoff(QDate(2026, 1, 15)), QDate(2025, 11, 16)); }
};

KESTRO_TEST(DailyMaintenanceTest)

#include "tst_DailyMaintenance.moc"
