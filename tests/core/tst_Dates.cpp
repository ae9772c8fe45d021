/*
 * Tests the date helpers around one rule: a null date, or any date before 1920-01-01, counts as
 * empty, is shown as an empty string and is turned into a null QDate. ParseDate refuses bad text
 * with an empty optional, while blank or masked-but-empty text is accepted as a null date, so
 * "left blank" and "typed wrong" stay distinct.
 */
#include "support/TestMain.h"

#include "core/Dates.h"

#include <QTest>

using namespace kestro;

class DatesTest : public QObject {
    Q_OBJECT

private slots:
    void emptiness_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("empty");

        QTest::newRow("null") << QDate() << true;
        QTest::newRow("zero date of old rows") << QDate(1899, 12, 30) << true;
        // 1919-12-31 and 1920-01-01 mark the boundary of emptiness.
        QTest::newRow("last empty day") << QDate(1919, 12, 31) << true;
        QTest::newRow("first meaningful day") << QDate(1920, 1, 1) << false;
        QTest::newRow("ordinary") << QDate(2026, 3, 5) << false;
    }

    void emptiness()
    {
        QFETCH(QDate, date);
        QFETCH(bool, empty);
        QCOMPARE(IsEmptyDate(date), empty);
        QCOMPARE(DateOrEmpty(date), empty ? QDate() : date);
        QCOMPARE(FormatDate(date).isEmpty(), empty);
    }

    void formats()
    {
        const QDate date(2026, 3, 5);
        // The short form uses a two-digit year, the long form four digits.
        QCOMPARE(FormatDate(date), QStringLiteral("05/03/26"));
        QCOMPARE(FormatDateLong(date), QStringLiteral("05/03/2026"));
        QCOMPARE(FormatTime(QTime(9, 5)), QStringLiteral("09:05"));
        QCOMPARE(FormatDateTime(QDateTime(date, QTime(17, 40))), QStringLiteral("05/03/2026 17:40"));
        QCOMPARE(FormatDateLong(QDate(1899, 12, 30)), QString());
        QCOMPARE(FormatTime(QTime()), QString());
    }

    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QDate>("date");

        QTest::newRow("two-digit year") << "05/03/26" << true << QDate(2026, 3, 5);
        // Two-digit years pivot at 50: 00 to 49 fall in the 2000s, 50 to 99 in the 1900s.
        QTest::newRow("year 49 is 2049") << "05/03/49" << true << QDate(2049, 3, 5);
        QTest::newRow("year 50 is 1950") << "05/03/50" << true << QDate(1950, 3, 5);
        QTest::newRow("year 99 is 1999") << "31/12/99" << true << QDate(1999, 12, 31);
        QTest::newRow("year 00 is 2000") << "01/01/00" << true << QDate(2000, 1, 1);
        QTest::newRow("four-digit year") << "05/03/1926" << true << QDate(1926, 3, 5);
        QTest::newRow("single digits") << "5/3/26" << true << QDate(2026, 3, 5);
        QTest::newRow("leap day") << "29/02/24" << true << QDate(2024, 2, 29);
        // A mask with nothing typed, or empty text, is accepted and gives a null date rather than
        // a refusal.
        QTest::newRow("blank mask") << "  /  /  " << true << QDate();
        QTest::newRow("underscore mask") << "__/__/____" << true << QDate();
        QTest::newRow("empty text") << "" << true << QDate();
        QTest::newRow("no 31 February") << "31/02/26" << false << QDate();
        QTest::newRow("not a leap year") << "29/02/25" << false << QDate();
        QTest::newRow("month 13") << "05/13/26" << false << QDate();
        // Partly typed text is refused, not read as blank.
        QTest::newRow("half typed") << "05/03/  " << false << QDate();
        QTest::newRow("three-digit year") << "05/03/202" << false << QDate();
        QTest::newRow("letters") << "aa/bb/cc" << false << QDate();
        QTest::newRow("no separators") << "050326" << false << QDate();
        QTest::newRow("first meaningful day") << "01/01/1920" << true << QDate(1920, 1, 1);
        // A date that would show as empty is refused when typed, so 31/12/1919 fails while
        // 01/01/1920 passes.
        QTest::newRow("before it, shown as empty") << "31/12/1919" << false << QDate();
        // A four-digit year is taken literally: 0024 is year 24, not 2024, and is refused as
        // before 1920.
        QTest::newRow("year 24 of the era") << "29/9/0024" << false << QDate();
    }

    void parses()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QDate, date);
        const std::optional<QDate> parsed = ParseDate(text);
        QCOMPARE(parsed.has_value(), accepted);
        if (accepted)
            QCOMPARE(*parsed, date);
    }
};

KESTRO_TEST(DatesTest)

#include "tst_Dates.moc"
