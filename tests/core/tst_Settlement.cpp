/*
 * Checks the settlement rules: which situation code a payment leaves the cheque in, how a typed
 * interest rate is read into a scaled integer, how the amount due is rounded to the cent, and
 * which ticked items make up the base. A rate parsed by InterestRate::parse goes into AmountDue
 * together with a base in cents.
 */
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

        // A full payment gives 7, or 8 when the cheque was protested (6). From 9 the protest
        // history decides, and the history is consulted for no other previous code, as the row
        // with 13 shows. A short payment gives 9 whatever came before.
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

    void interestRateReadsCommaOrDot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("scaled");
        // The scale is ten thousand per percent: "10" gives 100000 and "2,5" gives 25000. Four
        // decimals are therefore kept exactly, and a fifth is refused instead of rounded.
        QTest::newRow("empty is no interest") << "" << true << qint64(0);
        QTest::newRow("whole") << "10" << true << qint64(100000);
        QTest::newRow("comma") << "2,5" << true << qint64(25000);
        QTest::newRow("dot") << "2.5" << true << qint64(25000);
        QTest::newRow("percent sign and blanks") << " 2,5 % " << true << qint64(25000);
        QTest::newRow("leading comma") << ",75" << true << qint64(7500);
        QTest::newRow("four decimals") << "1,1234" << true << qint64(11234);
        QTest::newRow("five decimals are not rounded") << "1,12345" << false << qint64(0);
        QTest::newRow("negative") << "-1" << false << qint64(0);
        QTest::newRow("letters") << "dez" << false << qint64(0);
        // Only one separator is allowed, so thousands grouping is refused, and the rate must stay
        // below a thousand percent.
        QTest::newRow("two separators") << "1.000,5" << false << qint64(0);
        QTest::newRow("a thousand percent") << "1000" << false << qint64(0);
        QTest::newRow("a lone comma") << "," << false << qint64(0);
    }
    void interestRateReadsCommaOrDot()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, scaled);
        const std::optional<InterestRate> rate = InterestRate::parse(typed);
        QCOMPARE(rate.has_value(), valid);
        if (valid)
            QCOMPARE(rate->scaled(), scaled);
    }

    void amountDueIsTheTotalRoundedToTheCent_data()
    {
        QTest::addColumn<qint64>("baseCents");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<qint64>("dueCents");
        QTest::newRow("120.00 at 10 %") << qint64(12000) << "10" << qint64(13200);
        QTest::newRow("no interest") << qint64(12000) << "" << qint64(12000);
        // 3333 cents at 2.5 % adds 83.325 cents, a total of 3416.325, kept as 3416. One cent at 50
        // % gives 1.5, rounded half up to 2.
        QTest::newRow("33.33 at 2,5 % = 34.163, down") << qint64(3333) << "2,5" << qint64(3416);
        QTest::newRow("10.10 at 2,5 % = 10.3525, half up") << qint64(1010) << "2.5" << qint64(1035);
        QTest::newRow("0.01 at 50 %: half a cent up") << qint64(1) << "50" << qint64(2);
        // The largest cheque at the largest rate multiplies 999999999 by 9999999 scaled units,
        // about 1e16, which still fits in qint64. The interest comes to 9999998990 cents.
        QTest::newRow("the largest cheque at 999,9999 %")
            << qint64(999999999) << "999,9999" << qint64(999999999 + 9999998990LL);
    }
    void amountDueIsTheTotalRoundedToTheCent()
    {
        QFETCH(qint64, baseCents);
        QFETCH(QString, rate);
        QFETCH(qint64, dueCents);
        // Dereferencing the parsed rate relies on every rate in these rows being valid.
        QCOMPARE(AmountDue(Money::fromCents(baseCents), *InterestRate::parse(rate)).cents(), dueCents);
    }

    void baseOfTheTickedItems()
    {
        const Money value = Money::fromCents(10000), current = Money::fromCents(9000), expenses = Money::fromCents(2000);
        // The base adds each ticked amount: value plus expenses is 10000 + 2000 = 12000, and
        // current value alone is 9000. With only expenses ticked there is no principal.
        QCOMPARE(SettlementBase({.value = true, .expenses = true}, value, current, expenses).cents(), 12000);
        QCOMPARE(SettlementBase({.currentValue = true}, value, current, expenses).cents(), 9000);
        QCOMPARE(SettlementBase({.expenses = true}, value, current, expenses).cents(), 2000);
        QVERIFY(!SettlementItems{.expenses = true}.hasPrincipal());
    }
};

KESTRO_TEST(SettlementTest)

#include "tst_Settlement.moc"
