/*
 * Checks ClassifyPaymentTerm, which labels a due date against a base date as "AV" or "AP". The
 * rows expect "AV" when the due date is missing, on or before the base, or no later than the first
 * weekday after the base. From the day after that on, they expect "AP". Weekends are skipped but
 * holidays are not.
 */
#include "support/TestMain.h"

#include "core/PaymentTerm.h"

#include <QTest>

using namespace kestro;

namespace {

// 2026-01-01 is a Thursday; the week after it covers every weekday.
QDate Jan(int day) { return QDate(2026, 1, day); }

}  // namespace

class PaymentTermTest : public QObject {
    Q_OBJECT

private slots:
    // Thursday to Saturday is "AP" because Friday is already the next weekday.
    void classifies_data()
    {
        QTest::addColumn<QDate>("base");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("term");

        QTest::newRow("earlier date") << Jan(7) << Jan(5) << "AV";
        QTest::newRow("Tuesday to Wednesday, next day") << Jan(6) << Jan(7) << "AV";
        QTest::newRow("Thursday to Saturday") << Jan(8) << Jan(10) << "AP";
        QTest::newRow("Friday to Saturday") << Jan(9) << Jan(10) << "AV";
        QTest::newRow("Friday to Sunday") << Jan(9) << Jan(11) << "AV";
        QTest::newRow("Friday to Monday") << Jan(9) << Jan(12) << "AV";
        QTest::newRow("Friday to Tuesday") << Jan(9) << Jan(13) << "AP";
        QTest::newRow("Friday to the Saturday after") << Jan(9) << Jan(17) << "AP";
        QTest::newRow("Saturday to Monday") << Jan(10) << Jan(12) << "AV";
        QTest::newRow("Saturday to Tuesday") << Jan(10) << Jan(13) << "AP";
        QTest::newRow("Sunday to Monday") << Jan(11) << Jan(12) << "AV";
        QTest::newRow("Sunday to Tuesday") << Jan(11) << Jan(13) << "AP";
        QTest::newRow("Monday to Wednesday") << Jan(12) << Jan(14) << "AP";
        // The Friday-to-Monday rule holds across a change of year.
        QTest::newRow("Friday to Monday across the year") << QDate(2027, 12, 31) << QDate(2028, 1, 3) << "AV";
        // Carnival Monday 2026-02-16 closes the banks; holidays are not considered.
        QTest::newRow("Saturday to Tuesday after a Monday holiday") << QDate(2026, 2, 14) << QDate(2026, 2, 17) << "AP";
        QTest::newRow("no due date") << Jan(9) << QDate() << "AV";
    }

    void classifies()
    {
        QFETCH(QDate, base);
        QFETCH(QDate, due);
        QFETCH(QString, term);
        QCOMPARE(ClassifyPaymentTerm(base, due), term);
    }

    // The seven days starting at Jan(1) cover each weekday once, and a due date equal to its base
    // must be "AV" on all of them.
    void sameDayIsAtSightOnEveryWeekday()
    {
        for (int day = 1; day <= 7; ++day)
            QCOMPARE(ClassifyPaymentTerm(Jan(day), Jan(day)), QStringLiteral("AV"));
    }
};

KESTRO_TEST(PaymentTermTest)

#include "tst_PaymentTerm.moc"
