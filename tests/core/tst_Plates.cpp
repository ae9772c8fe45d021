/*
 * Checks that NormalizePlate turns what an operator types into the stored form of a vehicle plate,
 * or refuses it with an empty optional. Each data row pairs a typed text with its stored text, and
 * an empty stored text means refused. The test then feeds every accepted result back in, to check
 * that a stored plate normalizes to itself.
 */
#include "support/TestMain.h"

#include "core/Plates.h"

#include <QTest>

using namespace kestro;

class PlatesTest : public QObject {
    Q_OBJECT

private slots:
    void normalizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused

        // The old layout is three letters and four digits. It is always stored with a dash,
        // whether the dash was typed, left out or typed as a blank. Case and surrounding blanks do
        // not matter.
        QTest::newRow("old, with its dash") << "ABC-1234"
                                            << "ABC-1234";
        QTest::newRow("old, without the dash") << "abc1234"
                                               << "ABC-1234";
        QTest::newRow("old, with a blank") << "ABC 1234"
                                           << "ABC-1234";
        QTest::newRow("old, blanks around") << "  xyz-9876 "
                                            << "XYZ-9876";
        // The Mercosul layout is three letters, a digit, a letter and two digits. It is stored
        // with no separator, so a typed dash or blank is dropped.
        QTest::newRow("Mercosul") << "ABC1D23"
                                  << "ABC1D23";
        QTest::newRow("Mercosul, lower case") << "abc1d23"
                                              << "ABC1D23";
        QTest::newRow("Mercosul, with a dash") << "ABC-1D23"
                                               << "ABC1D23";
        QTest::newRow("Mercosul, with a blank") << "BRA 2E19"
                                                << "BRA2E19";
        // What the old mask made of a Mercosul plate, and other near misses.
        QTest::newRow("three digits") << "ABC-123"
                                      << "";
        QTest::newRow("five digits") << "ABC12345"
                                     << "";
        QTest::newRow("two letters") << "AB-1234"
                                     << "";
        QTest::newRow("four letters") << "ABCD123"
                                      << "";
        QTest::newRow("two letters after the digit") << "ABC1DE3"
                                                     << "";
        QTest::newRow("letter in the last two") << "ABC1D2E"
                                                << "";
        // Only one separator is accepted, and only right after the three letters.
        QTest::newRow("two dashes") << "ABC--1234"
                                    << "";
        QTest::newRow("dash elsewhere") << "AB-C1234"
                                        << "";
        // Letters and digits must be plain ASCII. An accented capital, a dotless i or a full-width
        // digit is refused rather than mapped to a near form.
        QTest::newRow("accented letter") << "ÇBC1234"
                                         << "";
        // Upper case would make two letters of one.
        QTest::newRow("sharp s") << QStringLiteral("Aß1234") << "";
        QTest::newRow("sharp s in a Mercosul plate") << QStringLiteral("ABC1ß23") << "";
        QTest::newRow("dotless i") << QStringLiteral("ABı1234") << "";
        QTest::newRow("full-width digit") << QStringLiteral("ABC１234") << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void normalizes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<QString> plate = NormalizePlate(typed);
        // value_or turns a refusal into an empty string, so one column covers both outcomes.
        QCOMPARE(plate.value_or(QString()), stored);
        if (plate)  // the stored form is itself a plate, unchanged
            QCOMPARE(NormalizePlate(*plate), plate);
    }
};

KESTRO_TEST(PlatesTest)

#include "tst_Plates.moc"
