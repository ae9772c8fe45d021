/*
 * Checks Money, a whole-cents amount in reais, and the helpers that read, round and print amounts
 * with a comma before the cents. Each data function feeds the slot of the same name. Results are
 * optional, so a refused input stays distinct from zero. The rows pin down parsing, conversion
 * from double, one rounding rule shared by every format, exact arithmetic, the NUMERIC(9,2) bound,
 * four text layouts, litres for an amount at a price, and list totals.
 */
#include "support/TestMain.h"

#include "core/ListTotals.h"
#include "core/Money.h"
#include "core/MoneyFormat.h"
#include "core/ValueFormat.h"

#include <QTest>

#include <limits>

using namespace kestro;

class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    // Rows expect Money::parse to accept a comma as the decimal mark and dots as thousands groups
    // of exactly three digits. A lone dot with one or two digits after it is also taken as the
    // decimal mark. An optional R$ and minus may come in either order, surrounding blanks are
    // trimmed, and at most two decimals are taken.
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("cents");

        QTest::newRow("comma decimals") << "1234,56" << true << qint64(123456);
        QTest::newRow("grouped") << "1.234,56" << true << qint64(123456);
        // A dot with two digits after it is the decimal mark, since a thousands group would need
        // three.
        QTest::newRow("dot decimals") << "1234.56" << true << qint64(123456);
        QTest::newRow("whole") << "1234" << true << qint64(123400);
        QTest::newRow("no integer digits") << ",5" << true << qint64(50);
        QTest::newRow("no decimals after comma") << "5," << true << qint64(500);
        QTest::newRow("negative") << "-3,10" << true << qint64(-310);
        QTest::newRow("currency and blanks") << "  R$ 1.234,56  " << true << qint64(123456);
        QTest::newRow("currency then minus") << "R$ -3,10" << true << qint64(-310);
        QTest::newRow("minus then currency") << "-R$ 3,10" << true << qint64(-310);
        QTest::newRow("millions grouped") << "1.234.567,89" << true << qint64(123456789);
        QTest::newRow("grouped without decimals") << "1.234.567" << true << qint64(123456700);
        // Thousands as a Brazilian cashier writes them.
        QTest::newRow("thousands without decimals") << "1.500" << true << qint64(150000);
        QTest::newRow("thousands with decimals") << "1.500,00" << true << qint64(150000);
        QTest::newRow("one decimal") << "1500,5" << true << qint64(150050);
        QTest::newRow("tens of thousands") << "12.345" << true << qint64(1234500);
        QTest::newRow("currency and thousands") << "R$ 1.500" << true << qint64(150000);
        QTest::newRow("negative thousands") << "-1.500" << true << qint64(-150000);
        // With one or two digits after it a single dot is decimal, while three digits make it a
        // group, so "1.5" is 150 cents and "1.500" is 150000, a thousandfold apart.
        QTest::newRow("dot, one decimal") << "1.5" << true << qint64(150);
        QTest::newRow("dot, two decimals") << "1.50" << true << qint64(150);
        // Three digits after a comma cannot be cents, and a comma never groups (see "English
        // grouping"), so this is refused rather than read as 12345.
        QTest::newRow("three decimals") << "12,345" << false << qint64(0);
        // Four digits before the dot cannot be a leading group, and three after it cannot be
        // cents, so neither reading fits.
        QTest::newRow("dot, three decimals after four digits") << "1234.567" << false << qint64(0);
        QTest::newRow("dot, four decimals") << "1.5000" << false << qint64(0);
        // A leading group of only 0 is refused whether or not decimals follow.
        QTest::newRow("leading zero before a group") << "0.500" << false << qint64(0);
        QTest::newRow("leading zero before groups and decimals") << "0.500,00" << false << qint64(0);
        QTest::newRow("group of two") << "1.500.00" << false << qint64(0);
        QTest::newRow("English grouping") << "1,234.56" << false << qint64(0);
        // The group "23" has two digits, not three.
        QTest::newRow("bad grouping") << "1.23,45" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        // Only dots group digits; a blank inside the number is refused, although blanks around it
        // are trimmed.
        QTest::newRow("blank grouping") << "12 345,00" << false << qint64(0);
        QTest::newRow("double minus") << "--1" << false << qint64(0);
        // Inputs without a single digit are refused, not read as zero.
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("currency only") << "R$" << false << qint64(0);
        QTest::newRow("comma only") << "," << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
    }

    void parses()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(qint64, cents);
        const std::optional<Money> parsed = Money::parse(text);
        QCOMPARE(parsed.has_value(), accepted);
        // The cents column matters only for accepted rows; for refused ones the check is that no
        // Money comes back at all.
        if (accepted)
            QCOMPARE(parsed->cents(), cents);
    }

    // Half a cent is expected to round away from zero as the decimal literal reads, not as its
    // binary double holds it: 1.005 is stored a little under 1.005, yet 101 cents is expected, and
    // -1.005 gives -101.
    void fromDoubleRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("cents");

        QTest::newRow("1,005 stored just below the half") << 1.005 << true << qint64(101);
        QTest::newRow("2,675") << 2.675 << true << qint64(268);
        QTest::newRow("-1,005") << -1.005 << true << qint64(-101);
        QTest::newRow("0,125") << 0.125 << true << qint64(13);
        // 0.004 reais is 0.4 cents, which rounds to 0.
        QTest::newRow("0,004") << 0.004 << true << qint64(0);
        QTest::newRow("1234,5") << 1234.5 << true << qint64(123450);
        // 1e15 reais is 1e17 cents. The next row, 1e16, would be 1e18 cents, which still fits
        // under the qint64 limit of about 9.22e18, so refusal starts below overflow.
        QTest::newRow("sixteen integer digits") << 1e15 << true << qint64(100000000000000000);
        QTest::newRow("sixteen integer digits, negative") << -1e15 << true << qint64(-100000000000000000);
        // No amount at all: nothing, rather than zero or a wrapped-around number.
        QTest::newRow("seventeen digits") << 1e16 << false << qint64(0);
        // 1e17 reais would be 1e19 cents, past what qint64 can hold.
        QTest::newRow("beyond qint64 cents") << 1e17 << false << qint64(0);
        QTest::newRow("1e300") << 1e300 << false << qint64(0);
        QTest::newRow("-1e300") << -1e300 << false << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64(0);
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false << qint64(0);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    }

    void fromDoubleRoundsHalfAwayFromZero()
    {
        QFETCH(double, value);
        QFETCH(bool, accepted);
        QFETCH(qint64, cents);
        const std::optional<Money> money = Money::fromDouble(value);
        QCOMPARE(money.has_value(), accepted);
        if (accepted)
            QCOMPARE(money->cents(), cents);
    }

    // A number the database keeps as floating point reads the same cents
    // on every path to the screen or the paper: the Money format, the
    // litres' Double format, and Money::fromDouble then the Money format.
    void everyPathRoundsAlike_data()
    {
        // The rows cover doubles stored below, exactly at and above a half cent, and every row
        // expects the half to round away from zero.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");

        QTest::newRow("1,005 stored just below the half") << 1.005 << "1,01";
        QTest::newRow("2,675 stored just below the half") << 2.675 << "2,68";
        QTest::newRow("8,345 stored just below the half") << 8.345 << "8,35";
        QTest::newRow("-1,005") << -1.005 << "-1,01";
        QTest::newRow("0,125, an exact half") << 0.125 << "0,13";
        QTest::newRow("1,115 stored just above the half") << 1.115 << "1,12";
        QTest::newRow("just below a cent's half") << 0.0049 << "0,00";
        QTest::newRow("-0,004 is no negative zero") << -0.004 << "0,00";
        // Every path is expected to group thousands with dots, FormatQuantity included.
        QTest::newRow("thousands") << 1234.565 << "1.234,57";
        QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
        // 100 / 5.899 is 16.952..., which rounds to 16,95.
        QTest::newRow("litres of 100,00 at 5,899") << 100.0 / 5.899 << "16,95";
    }

    void everyPathRoundsAlike()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(FormatValue(value, ValueFormat::Money), shown);
        QCOMPARE(FormatValue(value, ValueFormat::Double), shown);
        // FormatQuantity returns an optional, so a number in range must come back wrapped.
        QCOMPARE(FormatQuantity(value, 2), std::optional<QString>(shown));
        const std::optional<Money> money = Money::fromDouble(value);
        // Every row is in range, so fromDouble must succeed before its cents are printed.
        QVERIFY(money);
        QCOMPARE(FormatMoneyDisplay(*money), shown);
        // A Money wrapped in a QVariant goes through the Double format as well and must print the
        // same as the raw double.
        QCOMPARE(FormatValue(QVariant::fromValue(*money), ValueFormat::Double), shown);
        // RoundToPlaces with two places yields the cents as an integer, which must equal what
        // fromDouble kept.
        QCOMPARE(RoundToPlaces(value, 2), std::optional<qint64>(money->cents()));
    }

    // Same half-away-from-zero rule at other precisions. The decimals argument fixes how many
    // places show, zeros included, as "6,460" keeps its trailing zero.
    void otherPlacesRoundByTheSameRule_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a price, three places") << 6.459 << 3 << "6,459";
        // 6.4595 sits a hair under its half in binary yet must still round up to 6,460.
        QTest::newRow("a price's half, stored below it") << 6.4595 << 3 << "6,460";
        QTest::newRow("whole units, half away from zero") << 2.5 << 0 << "3";
        QTest::newRow("whole units, negative") << -2.5 << 0 << "-3";
        QTest::newRow("one place") << 0.25 << 1 << "0,3";
        // Asked for nine places, the expected text has six: 1.0000005 rounds up at the seventh
        // digit to 1,000001.
        QTest::newRow("more places than kept") << 1.0000005 << 9 << "1,000001";
    }

    void otherPlacesRoundByTheSameRule()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QCOMPARE(FormatQuantity(value, decimals), std::optional<QString>(shown));
        QCOMPARE(FormatValue(value, ValueFormat::Double, decimals), shown);
    }

    // No number at all shows as what it is, never as a made-up amount.
    void whatCannotBeRoundedIsNoAmount()
    {
        for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e17}) {
            QVERIFY(!RoundToPlaces(value, 2));
            QVERIFY(!FormatQuantity(value, 2));
        }
        // 1e15 at two places is 1e17 hundredths, so RoundToPlaces accepts and refuses at the same
        // points as Money::fromDouble.
        QCOMPARE(RoundToPlaces(1e15, 2), std::optional<qint64>(100000000000000000));
    }

    // Sums, differences, negation, scaling and comparisons work on whole cents, so ten additions
    // of 10 land exactly on 100 with no drift.
    void arithmeticIsExact()
    {
        const Money a = Money::fromCents(10);
        const Money b = Money::fromCents(20);
        QCOMPARE((a + b).cents(), qint64(30));
        QCOMPARE((a - b).cents(), qint64(-10));
        QCOMPARE((-a).cents(), qint64(-10));
        // A default-constructed Money is expected to be zero, as the sum built from it shows.
        Money sum;
        for (int i = 0; i < 10; ++i)
            sum += a;
        QCOMPARE(sum, Money::fromCents(100));
        sum -= b;
        QCOMPARE(sum, Money::fromCents(80));
        QCOMPARE(a.multipliedBy(3), Money::fromCents(30));
        QVERIFY(a < b);
        QVERIFY(b >= a);
        QCOMPARE(Money::fromCents(123456).toDouble(), 1234.56);
    }

    // NUMERIC(9,2) holds nine digits with two after the point, so the bounds are plus or minus
    // 9999999.99 reais, which is 999999999 cents.
    void fitsNumeric9_2_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<bool>("fits");

        QTest::newRow("largest") << qint64(999999999) << true;
        QTest::newRow("one cent more") << qint64(1000000000) << false;
        QTest::newRow("most negative") << qint64(-999999999) << true;
        QTest::newRow("one cent less") << qint64(-1000000000) << false;
    }

    void fitsNumeric9_2()
    {
        QFETCH(qint64, cents);
        QFETCH(bool, fits);
        QCOMPARE(Money::fromCents(cents).fitsNumeric9_2(), fits);
    }

    // Four layouts per amount. toString always keeps an integer digit and never groups. The mask
    // drops a zero integer part. The total prefixes the mask with R$ and two blanks. The display
    // groups thousands with dots and keeps the leading zero.
    void formats_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("display");

        // 123450 cents: plain and mask agree because the integer part is not zero, and only the
        // display groups it as 1.234,50.
        QTest::newRow("1234,5") << qint64(123450) << "1234,50"
                                << "1234,50"
                                << "R$  1234,50"
                                << "1.234,50";
        // 50 cents: mask and total drop the 0 before the comma, while plain and display keep it.
        QTest::newRow("0,5") << qint64(50) << "0,50"
                             << ",50"
                             << "R$  ,50"
                             << "0,50";
        QTest::newRow("zero") << qint64(0) << "0,00"
                              << ",00"
                              << "R$  ,00"
                              << "0,00";
        QTest::newRow("one") << qint64(100) << "1,00"
                             << "1,00"
                             << "R$  1,00"
                             << "1,00";
        QTest::newRow("-1,5") << qint64(-150) << "-1,50"
                              << "-1,50"
                              << "R$  -1,50"
                              << "-1,50";
        QTest::newRow("-0,5") << qint64(-50) << "-0,50"
                              << "-,50"
                              << "R$  -,50"
                              << "-0,50";
        QTest::newRow("1000") << qint64(100000) << "1000,00"
                              << "1000,00"
                              << "R$  1000,00"
                              << "1.000,00";
        // 999999999 cents is the largest value fitsNumeric9_2 accepts, and no layout but the
        // display groups it.
        QTest::newRow("largest column value") << qint64(999999999) << "9999999,99"
                                              << "9999999,99"
                                              << "R$  9999999,99"
                                              << "9.999.999,99";
        // Whose negation overflows: still one minus sign and the right digits.
        QTest::newRow("most negative cents") << std::numeric_limits<qint64>::min() << "-92233720368547758,08"
                                             << "-92233720368547758,08"
                                             << "R$  -92233720368547758,08"
                                             << "-92.233.720.368.547.758,08";
    }

    void formats()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, plain);
        QFETCH(QString, mask);
        QFETCH(QString, total);
        QFETCH(QString, display);
        const Money value = Money::fromCents(cents);
        QCOMPARE(value.toString(), plain);
        QCOMPARE(FormatMoneyMask(value), mask);
        QCOMPARE(FormatMoneyTotal(value), total);
        QCOMPARE(FormatMoneyDisplay(value), display);
    }

    // The debt window: one blank after "R$", and "R$ 0,00" only when there
    // was nothing to add up (a sum of zero still shows the mask).
    void debtTotals()
    {
        QCOMPARE(FormatDebtTotal(std::nullopt), QStringLiteral("R$ 0,00"));
        QCOMPARE(FormatDebtTotal(Money::fromCents(50)), QStringLiteral("R$ ,50"));
        // One blank follows R$ here, against two in FormatMoneyTotal: "R$ 1234,50" versus "R$
        // 1234,50".
        QCOMPARE(FormatDebtTotal(Money::fromCents(123450)), QStringLiteral("R$ 1234,50"));
        QCOMPARE(FormatDebtTotal(Money()), QStringLiteral("R$ ,00"));
    }

    // LitresFor divides an amount by a price and returns litres as a Money whose cents are
    // hundredths of a litre. For example, 10000 cents at 3.0 is 33.333 litres, kept as 3333, and
    // 20000 at 3.0 is 66.666, rounded up to 6667.
    void litres_data()
    {
        QTest::addColumn<qint64>("valueCents");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("computed");
        QTest::addColumn<qint64>("litresCents");

        QTest::newRow("exact") << qint64(10000) << 5.0 << true << qint64(2000);
        QTest::newRow("rounded down") << qint64(10000) << 3.0 << true << qint64(3333);
        QTest::newRow("rounded up") << qint64(20000) << 3.0 << true << qint64(6667);
        // 150 / 5.899 is about 25.428 litres, kept as 2543.
        QTest::newRow("price with three decimals") << qint64(15000) << 5.899 << true << qint64(2543);
        // Prices from 0.10 to 100.0 inclusive are accepted; 0.099 and 100.001 below are refused.
        QTest::newRow("lowest sensible price") << qint64(10000) << 0.10 << true << qint64(100000);
        QTest::newRow("highest sensible price") << qint64(10000) << 100.0 << true << qint64(100);
        // No litres without a price that can be true, never 0,00.
        QTest::newRow("no price recorded") << qint64(10000) << 0.0 << false << qint64(0);
        QTest::newRow("negative price") << qint64(10000) << -1.0 << false << qint64(0);
        QTest::newRow("infinite price") << qint64(10000) << std::numeric_limits<double>::infinity() << false
                                        << qint64(0);
        QTest::newRow("not a number") << qint64(10000) << std::numeric_limits<double>::quiet_NaN() << false
                                      << qint64(0);
        QTest::newRow("1e300") << qint64(10000) << 1e300 << false << qint64(0);
        // 1e-300 is positive and finite, yet it lies under the lowest accepted price and is
        // refused.
        QTest::newRow("1e-300") << qint64(10000) << 1e-300 << false << qint64(0);
        QTest::newRow("just under the lowest") << qint64(10000) << 0.099 << false << qint64(0);
        QTest::newRow("just over the highest") << qint64(10000) << 100.001 << false << qint64(0);
    }

    void litres()
    {
        QFETCH(qint64, valueCents);
        QFETCH(double, price);
        QFETCH(bool, computed);
        QFETCH(qint64, litresCents);
        const std::optional<Money> litres = LitresFor(Money::fromCents(valueCents), price);
        QCOMPARE(litres.has_value(), computed);
        // ValueOfLitres must refuse on exactly the rows where LitresFor does.
        const std::optional<Money> back = ValueOfLitres(Money::fromCents(litresCents), price);
        QCOMPARE(back.has_value(), computed);
        if (!computed)
            return;
        // The return check allows price plus one cent. For example, 33.33 litres at 3.0 gives back
        // 99.99 reais, 1 cent off 10000, inside the bound of 4.
        QCOMPARE(litres->cents(), litresCents);
        // And back, within what rounding the litres to the cent loses.
        QVERIFY(qAbs(back->cents() - valueCents) <= qint64(price) + 1);
    }

    // Count and total texts stay empty whenever the sum is not positive, although count still
    // counts the entries, as the zero and negative rows show.
    void listTotals_data()
    {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("totalText");

        QTest::newRow("empty list") << QList<qint64>{} << 0 << ""
                                    << "";
        QTest::newRow("zero sum") << QList<qint64>{1000, -1000} << 2 << ""
                                  << "";
        QTest::newRow("negative sum") << QList<qint64>{-5} << 1 << ""
                                      << "";
        // 123450 + 50 = 123500 cents, printed in FormatMoneyTotal's layout with two blanks after
        // R$.
        QTest::newRow("two cheques") << QList<qint64>{123450, 50} << 2 << "2"
                                     << "R$  1235,00";
        // Below one real the total drops its leading zero, as the mask does.
        QTest::newRow("below one real") << QList<qint64>{50} << 1 << "1"
                                        << "R$  ,50";
    }

    void listTotals()
    {
        QFETCH(QList<qint64>, values);
        QFETCH(int, count);
        QFETCH(QString, countText);
        QFETCH(QString, totalText);
        QList<Money> amounts;
        // The expected sum is built in plain cents alongside the list, so ComputeListTotals' sum
        // is checked even where its texts are blank.
        qint64 expectedSum = 0;
        for (qint64 cents : values) {
            amounts.append(Money::fromCents(cents));
            expectedSum += cents;
        }
        const ListTotals totals = ComputeListTotals(amounts);
        QCOMPARE(totals.count, count);
        QCOMPARE(totals.sum.cents(), expectedSum);
        QCOMPARE(totals.countText, countText);
        QCOMPARE(totals.totalText, totalText);
    }
};

KESTRO_TEST(MoneyTest)

#include "tst_Money.moc"
