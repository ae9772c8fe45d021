/*
 * Tests the replaceable clock: SetClockForTesting freezes Now and Today at one moment, and
 * ResetClock returns them to system time. cleanup resets after every test so that a frozen moment
 * does not leak into the next test.
 */
#include "support/TestMain.h"

#include "core/Clock.h"

#include <QTest>

using namespace kestro;

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ResetClock(); }

    void frozenClockGivesTheSetMoment()
    {
        const QDateTime moment(QDate(2001, 2, 3), QTime(23, 59));
        SetClockForTesting(moment);
        QCOMPARE(Now(), moment);
        QCOMPARE(Today(), QDate(2001, 2, 3));
    }

    void resetReturnsToTheSystemClock()
    {
        SetClockForTesting(QDateTime(QDate(2001, 2, 3), QTime(12, 0)));
        ResetClock();
        QVERIFY(Today() > QDate(2001, 2, 3));
    }
};

KESTRO_TEST(ClockTest)

#include "tst_Clock.moc"
