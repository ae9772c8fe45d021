#include "support/TestMain.h"

#include "core/SituationHistory.h"

#include <QTest>

using namespace kestro;

namespace {

const QDate kDeposit(2026, 3, 10);
const QDate kNewDeposit(2026, 4, 20);
const QDate kTyped(2026, 4, 2);
const QDate kZeroDate(1899, 12, 30);

ChequeSituationState State(int situation, const QDate& deposit, const QString& alinea, int location)
{
    ChequeSituationState state;
    state.situation = situation;
    state.depositDate = deposit;
    state.alinea = alinea;
    state.location = location;
    return state;
}

}  // namespace

class SituationHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void appliesChange_data()
    {
        // Before: the cheque when the window opened. Typed: the situation
        // chosen and what the window holds on saving. Then what is saved.
        QTest::addColumn<int>("previousSituation");
        QTest::addColumn<QDate>("previousDeposit");
        QTest::addColumn<QString>("previousAlinea");
        QTest::addColumn<int>("newSituation");
        QTest::addColumn<QDate>("typedDeposit");
        QTest::addColumn<QString>("typedAlinea");
        QTest::addColumn<QDate>("typedEventDate");
        QTest::addColumn<QDate>("savedDeposit");
        QTest::addColumn<QString>("savedAlinea");
        QTest::addColumn<QDate>("eventDate");

        QTest::newRow("1 to 2: the deposit date is the event date")
            << 1 << QDate() << "" << 2 << kDeposit << "" << kTyped << kDeposit << "" << kDeposit;
        QTest::newRow("2 to 4, alínea 12 and no new deposit date")
            << 2 << kDeposit << "" << 4 << QDate() << "12" << kTyped << QDate() << "12" << kTyped;
        QTest::newRow("2 to 4, alínea 11 with a new deposit date")
            << 2 << kDeposit << "" << 4 << kNewDeposit << "11" << kTyped << kNewDeposit << "11" << kTyped;
        QTest::newRow("2 to 3 keeps the deposit date")
            << 2 << kDeposit << "" << 3 << kDeposit << "" << kTyped << kDeposit << "" << kTyped;
        QTest::newRow("2 to 13 empties the untouched deposit date")
            << 2 << kDeposit << "" << 13 << kDeposit << "" << kTyped << QDate() << "" << kTyped;
        QTest::newRow("4 to 5 with a new alínea")
            << 4 << kNewDeposit << "11" << 5 << kNewDeposit << "12" << kTyped << QDate() << "12" << kTyped;
        QTest::newRow("4 to 7 empties the untouched alínea")
            << 4 << QDate() << "12" << 7 << QDate() << "12" << kTyped << QDate() << "" << kTyped;
        QTest::newRow("padded alínea left as it was")
            << 4 << QDate() << "1 " << 13 << QDate() << "1" << kTyped << QDate() << "" << kTyped;
        QTest::newRow("1 already deposited, to 2 with the date unchanged")
            << 1 << kDeposit << "" << 2 << kDeposit << "" << kTyped << QDate() << "" << QDate();
        QTest::newRow("zero date of an old row")
            << 1 << kZeroDate << "" << 13 << kZeroDate << "" << kTyped << QDate() << "" << kTyped;
    }

    void appliesChange()
    {
        QFETCH(int, previousSituation);
        QFETCH(QDate, previousDeposit);
        QFETCH(QString, previousAlinea);
        QFETCH(int, newSituation);
        QFETCH(QDate, typedDeposit);
        QFETCH(QString, typedAlinea);
        QFETCH(QDate, typedEventDate);
        QFETCH(QDate, savedDeposit);
        QFETCH(QString, savedAlinea);
        QFETCH(QDate, eventDate);

        SituationChangeInput input;
        input.previous = State(previousSituation, previousDeposit, previousAlinea, 1);
        input.previous.situationDate = QDate(2026, 1, 5);
        input.edited = State(newSituation, typedDeposit, typedAlinea, 1);
        input.eventDate = typedEventDate;
        const SituationChangeResult result = ApplySituationChange(input);

        QCOMPARE(result.cheque.situation, newSituation);
        QCOMPARE(result.cheque.depositDate, savedDeposit);
        QCOMPARE(result.cheque.alinea, savedAlinea);
        QCOMPARE(result.cheque.situationDate, eventDate);
        QCOMPARE(result.history.situation, previousSituation);
        QCOMPARE(result.history.eventDate, eventDate);
        QCOMPARE(result.history.alinea, previousAlinea);
        QCOMPARE(result.history.depositDate, previousDeposit == kZeroDate ? QDate() : previousDeposit);
        QVERIFY(!result.locationChanged);
    }

    void locationMoveIsReported()
    {
        SituationChangeInput input;
        input.previous = State(1, QDate(), QString(), 1);
        input.edited = State(2, kDeposit, QString(), 3);
        const SituationChangeResult result = ApplySituationChange(input);
        QVERIFY(result.locationChanged);
        QCOMPARE(result.previousLocation, 1);
        QCOMPARE(result.cheque.location, 3);
        QCOMPARE(result.history.eventDate, kDeposit);
    }
};

KESTRO_TEST(SituationHistoryTest)

#include "tst_SituationHistory.moc"
