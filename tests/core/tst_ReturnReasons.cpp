/*
 * Checks how a cheque's alínea is shown against a list of known return reasons, and when typing
 * one should ask the operator to confirm it.
 */
#include "support/TestMain.h"

#include "core/ReturnReasons.h"

#include <QTest>

using namespace kestro;

namespace {
// Two known reasons are enough, since every other code in the rows is unknown to this list.
const QList<ReturnReason> kReasons = {{"11", "Cheque sem fundos - 1ª apresentação"},
                                      {"12", "Cheque sem fundos - 2ª apresentação"}};
}

class ReturnReasonsTest : public QObject {
    Q_OBJECT

private slots:
    // The alínea as lists show it, stored padded in CHAR(2) or typed.
    void describesAnAlinea_data()
    {
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<QString>("shown");
        QTest::newRow("known") << "11" << "11 - Cheque sem fundos - 1ª apresentação";
        QTest::newRow("padded as stored") << "12 " << "12 - Cheque sem fundos - 2ª apresentação";
        QTest::newRow("unknown, as it is") << "9X" << "9X";
        QTest::newRow("none") << "" << "";
        // Trailing padding is dropped before the lookup, so "1 " is shown as "1" and "12 " finds
        // reason 12. An unknown code is shown as the bare code, and an empty one as nothing.
        QTest::newRow("one digit") << "1 " << "1";
    }
    void describesAnAlinea()
    {
        QFETCH(QString, alinea);
        QFETCH(QString, shown);
        QCOMPARE(DescribeAlinea(kReasons, alinea), shown);
    }

    void asksOnlyAboutANewUnknownAlinea_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<bool>("asks");
        QTest::newRow("known") << "11" << "" << false;
        QTest::newRow("unknown") << "99" << "" << true;
        // Confirmation is asked only for a non-empty code that is missing from the list and that
        // also differs from the cheque's previous code once padding is ignored, as "9 " against
        // "9" shows.
        QTest::newRow("unknown, the cheque's own") << "99" << "99" << false;
        QTest::newRow("unknown, the cheque's own padded") << "9 " << "9" << false;
        QTest::newRow("unknown, another than the cheque's") << "98" << "99" << true;
        QTest::newRow("empty") << "" << "" << false;
    }
    void asksOnlyAboutANewUnknownAlinea()
    {
        QFETCH(QString, typed);
        QFETCH(QString, previous);
        QFETCH(bool, asks);
        QCOMPARE(AlineaNeedsConfirmation(kReasons, typed, previous), asks);
    }
};

KESTRO_TEST(ReturnReasonsTest)

#include "tst_ReturnReasons.moc"
