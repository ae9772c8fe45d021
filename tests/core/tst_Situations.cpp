/*
 * Checks the tables of situation codes: how a padded RESULTA text maps to a blocking effect, which
 * checks each code refuses, which codes an ordinary change or the old-style entry offers, and how
 * the two custody desks differ. Codes 1 to 13 form the standard set, and codes above 13 appear
 * only in rows marked custom.
 */
#include "support/TestMain.h"

#include "core/Situations.h"

#include <QTest>

using namespace kestro;

// Registers the enum with QMetaType so that it can be a QTest data column.
Q_DECLARE_METATYPE(kestro::BlockingEffect)

namespace {

// Returns the standard codes, 1 to 13 in ascending order.
QList<int> StandardCodes()
{
    QList<int> codes;
    for (int code = 1; code <= 13; ++code)
        codes.append(code);
    return codes;
}

}  // namespace

class SituationsTest : public QObject {
    Q_OBJECT

private slots:
    void blockingEffect_data()
    {
        QTest::addColumn<QString>("resulta");
        QTest::addColumn<BlockingEffect>("effect");

        QTest::newRow("block") << kResultaBlock << BlockingEffect::Block;
        // Only trailing blanks are ignored, and the match is otherwise exact and case-sensitive.
        // Lower case, a leading blank or an empty text therefore gives no effect.
        QTest::newRow("block, padded") << "BLOQUEAR       " << BlockingEffect::Block;
        QTest::newRow("release") << kResultaRelease << BlockingEffect::Release;
        QTest::newRow("no action") << kResultaNone << BlockingEffect::None;
        QTest::newRow("empty") << "" << BlockingEffect::None;
        QTest::newRow("lower case") << "bloquear" << BlockingEffect::None;
        QTest::newRow("leading blank") << " BLOQUEAR" << BlockingEffect::None;
    }

    void blockingEffect()
    {
        QFETCH(QString, resulta);
        QFETCH(BlockingEffect, effect);
        QCOMPARE(BlockingEffectOf(resulta), effect);
    }

    // One row per code: the whole table of checks at a glance.
    void codeSets_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("refusesChange");
        QTest::addColumn<bool>("refusesSettlement");
        QTest::addColumn<bool>("refusesExpenses");
        QTest::addColumn<bool>("expensesAddToBalance");
        QTest::addColumn<bool>("oldStyleRefuses");

        // The columns are: refuses an ordinary change, refuses a settlement, refuses expenses,
        // expenses add to the settlement balance, and refused by the old-style entry. The custom
        // code refuses nothing.
        QTest::newRow("1") << 1 << false << false << false << false << false;
        QTest::newRow("2") << 2 << false << true << true << false << false;
        QTest::newRow("3") << 3 << true << true << true << false << false;
        QTest::newRow("4") << 4 << false << false << false << false << false;
        QTest::newRow("5") << 5 << false << false << false << false << false;
        QTest::newRow("6") << 6 << false << false << false << false << false;
        QTest::newRow("7") << 7 << true << true << true << false << true;
        QTest::newRow("8") << 8 << true << true << true << false << true;
        // Only 9 adds expenses to the settlement balance.
        QTest::newRow("9") << 9 << false << false << false << true << false;
        QTest::newRow("10") << 10 << false << true << false << false << true;
        QTest::newRow("11") << 11 << true << true << true << false << false;
        QTest::newRow("12") << 12 << true << true << true << false << false;
        QTest::newRow("13") << 13 << true << false << false << false << false;
        QTest::newRow("custom 51") << 51 << false << false << false << false << false;
    }

    void codeSets()
    {
        QFETCH(int, code);
        QFETCH(bool, refusesChange);
        QFETCH(bool, refusesSettlement);
        QFETCH(bool, refusesExpenses);
        QFETCH(bool, expensesAddToBalance);
        QFETCH(bool, oldStyleRefuses);
        QCOMPARE(RefusesOrdinaryChange(code), refusesChange);
        QCOMPARE(RefusesSettlement(code), refusesSettlement);
        QCOMPARE(RefusesExpenses(code), refusesExpenses);
        QCOMPARE(ExpensesAddToSettlementBalance(code), expensesAddToBalance);
        QCOMPARE(OldStyleRefusesSettlementAndExpenses(code), oldStyleRefuses);
    }

    void offeredByOrdinaryChange_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<QList<int>>("allCodes");
        QTest::addColumn<QList<int>>("offered");

        const QList<int> standard = StandardCodes();
        const QList<int> withCustom = standard + QList<int>{60, 50, 51};
        // The offer follows the previous code: 1 offers 2, 4 and 13, while 3, 9 and 13 offer
        // nothing from the standard set.
        QTest::newRow("1") << 1 << standard << QList<int>{2, 4, 13};
        QTest::newRow("2") << 2 << standard << QList<int>{3, 4, 13};
        QTest::newRow("3") << 3 << standard << QList<int>{};
        QTest::newRow("4") << 4 << standard << QList<int>{5, 6, 7, 13};
        QTest::newRow("5") << 5 << standard << QList<int>{6, 7, 13};
        QTest::newRow("6") << 6 << standard << QList<int>{8, 13};
        QTest::newRow("9") << 9 << standard << QList<int>{};
        QTest::newRow("13") << 13 << standard << QList<int>{};
        // Codes above 13 are offered from 3, from 10 and from a custom code, but not from 1. Code
        // 50 is not offered in any of these rows.
        QTest::newRow("3 with custom codes") << 3 << withCustom << QList<int>{60, 51};
        QTest::newRow("10 with custom codes") << 10 << withCustom << QList<int>{60, 51};
        QTest::newRow("custom code 51") << 51 << withCustom << QList<int>{60, 51};
        QTest::newRow("1 with custom codes") << 1 << withCustom << QList<int>{2, 4, 13};
        // The result keeps the order of the list passed in and leaves out codes that list lacks,
        // such as 4 and 13 when only 1 to 3 exist.
        QTest::newRow("order of the table kept") << 4 << QList<int>{13, 7, 6, 5, 1} << QList<int>{13, 7, 6, 5};
        QTest::newRow("missing codes not offered") << 1 << QList<int>{1, 2, 3} << QList<int>{2};
    }

    void offeredByOrdinaryChange()
    {
        QFETCH(int, previous);
        QFETCH(QList<int>, allCodes);
        QFETCH(QList<int>, offered);
        QCOMPARE(OfferedByOrdinaryChange(previous, allCodes), offered);
    }

    // The old-style entry offers a fixed list that takes no previous code.
    void offeredByOldStyleEntry() { QCOMPARE(OfferedByOldStyleEntry(), (QList<int>{4, 5, 6, 9, 10, 13})); }

    // Each desk refuses its own set; 9 and 10 come only from a settlement.
    void desksAndSettlementCodes()
    {
        // The one-argument checks in codeSets match the Properties desk for both settlement and
        // expenses. The old-style entry desk refuses only 7, 8 and 10 for both.
        QList<int> properties, oldStyle, propertiesExpenses, oldStyleExpenses, settlementOnly;
        for (int code = 1; code <= 13; ++code) {
            if (RefusesSettlement(CustodyDesk::Properties, code))
                properties << code;
            if (RefusesSettlement(CustodyDesk::OldStyleEntry, code))
                oldStyle << code;
            if (RefusesExpenses(CustodyDesk::Properties, code))
                propertiesExpenses << code;
            if (RefusesExpenses(CustodyDesk::OldStyleEntry, code))
                oldStyleExpenses << code;
            if (SetOnlyBySettlement(code))
                settlementOnly << code;
        }
        QCOMPARE(properties, (QList<int>{2, 3, 7, 8, 10, 11, 12}));
        QCOMPARE(oldStyle, (QList<int>{7, 8, 10}));
        QCOMPARE(propertiesExpenses, (QList<int>{2, 3, 7, 8, 11, 12}));
        QCOMPARE(oldStyleExpenses, (QList<int>{7, 8, 10}));
        // 9 and 10 are the codes that only a settlement can set.
        QCOMPARE(settlementOnly, (QList<int>{9, 10}));
    }
};

KESTRO_TEST(SituationsTest)

#include "tst_Situations.moc"
