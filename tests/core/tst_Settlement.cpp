#include "support/TestMain.h"

#include "core/Settlement.h"

#include <QTest>

using namespace kestro;

class SettlementTest : public QObject {
    Q_OBJECT

private slots:
    void outcome_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<bool>("historyHoldsProtest");
        QTest::addColumn<bool>("covers");
        QTest::addColumn<int>("outcome");

        QTest::newRow("returned, paid in full") << 4 << false << true << 7;
        QTest::newRow("to deposit, paid in full") << 1 << false << true << 7;
        QTest::newRow("protested, paid in full") << 6 << false << true << 8;
        QTest::newRow("in settlement after a protest") << 9 << true << true << 8;
        QTest::newRow("in settlement after a return") << 9 << false << true << 7;
        QTest::newRow("history only counts in settlement") << 13 << true << true << 7;
        QTest::newRow("returned twice, paid in part") << 5 << false << false << 9;
        QTest::newRow("protested, paid in part") << 6 << false << false << 9;
        QTest::newRow("another instalment short") << 9 << true << false << 9;
    }

    void outcome()
    {
        QFETCH(int, previous);
        QFETCH(bool, historyHoldsProtest);
        QFETCH(bool, covers);
        QFETCH(int, outcome);
        QCOMPARE(SettlementOutcomeSituation(previous, historyHoldsProtest, covers), outcome);
    }
};

KESTRO_TEST(SettlementTest)

#include "tst_Settlement.moc"
