/*
 * Tests diesel price handling. IsSensibleDieselPrice accepts a price between kLowestDieselPrice
 * and kHighestDieselPrice, bounds included. ParseDieselPrice reads a typed price with comma or dot
 * decimals, an optional R$ and surrounding blanks, and returns it only when both its form and its
 * range are right. FormatDieselPrice shows three decimals with a comma.
 */
#include "support/TestMain.h"

#include "core/DieselPrice.h"

#include <QTest>

#include <limits>

using namespace kestro;

class DieselPriceTest : public QObject {
    Q_OBJECT

private slots:
    void sensiblePrices_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("sensible");

        QTest::newRow("today's price") << 6.459 << true;
        QTest::newRow("lowest") << kLowestDieselPrice << true;
        QTest::newRow("highest") << kHighestDieselPrice << true;
        QTest::newRow("just under the lowest") << 0.0999 << false;
        QTest::newRow("just over the highest") << 100.0001 << false;
        QTest::newRow("none recorded") << 0.0 << false;
        QTest::newRow("negative") << -6.09 << false;
        QTest::newRow("1e-300") << 1e-300 << false;
        QTest::newRow("1e300") << 1e300 << false;
        // Infinity and NaN are refused, just as the finite extremes are.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }

    void sensiblePrices()
    {
        QFETCH(double, price);
        QFETCH(bool, sensible);
        QCOMPARE(IsSensibleDieselPrice(price), sensible);
    }

    void parsesTypedPrices_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("price");

        QTest::newRow("comma, three decimals") << "6,459" << true << 6.459;
        QTest::newRow("dot, two decimals") << "6.09" << true << 6.09;
        QTest::newRow("whole") << "7" << true << 7.0;
        // The integer part may be left out: ,5 reads as 0.5.
        QTest::newRow("no integer digits") << ",5" << true << 0.5;
        QTest::newRow("currency and blanks") << " R$ 6,09 " << true << 6.09;
        QTest::newRow("lowest") << "0,10" << true << 0.10;
        QTest::newRow("highest") << "100" << true << 100.0;
        // What a C library's strtod would read but no cashier writes.
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        QTest::newRow("exponent") << "1e300" << false << 0.0;
        QTest::newRow("tiny exponent") << "1e-300" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        // Even a plus sign is refused, so only unsigned numbers are read.
        QTest::newRow("sign") << "+6,09" << false << 0.0;
        // Written correctly, but no price a station sells at.
        QTest::newRow("in cents") << "609" << false << 0.0;
        QTest::newRow("below the lowest") << "0,05" << false << 0.0;
        QTest::newRow("zero") << "0" << false << 0.0;
        // At most three decimals are accepted, the same number that FormatDieselPrice shows.
        QTest::newRow("four decimals") << "6,4599" << false << 0.0;
        QTest::newRow("two separators") << "6,45,9" << false << 0.0;
        QTest::newRow("letters") << "barato" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }

    void parsesTypedPrices()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, price);
        const std::optional<double> parsed = ParseDieselPrice(text);
        QCOMPARE(parsed.has_value(), accepted);
        // QCOMPARE on doubles uses a fuzzy compare, so a price read from text does not need to be
        // bit-identical to the literal.
        if (accepted)
            QCOMPARE(*parsed, price);
    }

    void formats()
    {
        QCOMPARE(FormatDieselPrice(6.459), QStringLiteral("6,459"));
        QCOMPARE(FormatDieselPrice(7.0), QStringLiteral("7,000"));
        // The range text spells out the same bounds the parser rows use: 0,10 and 100,00 per
        // litre.
        QCOMPARE(SensibleDieselPriceRangeText(), QStringLiteral("de R$ 0,10 a R$ 100,00 por litro"));
    }
};

KESTRO_TEST(DieselPriceTest)

#include "tst_DieselPrice.moc"
