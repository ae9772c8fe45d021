/*
 * Checks, row by row, which of the four cashier marks CashierMarkAllowed permits for a cheque,
 * given its situation code and its exchanged flag. It collects the permitted marks in a fixed
 * order and compares that list with the expected one.
 */
#include "support/TestMain.h"

#include "core/CashierMarks.h"

#include <QTest>

using namespace kestro;

// Lets CashierMark, and a QList of it, serve as a data column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(kestro::CashierMark)

// One mark at a time: paid or exchanged, never both, each undone on its own.
class CashierMarksTest : public QObject {
    Q_OBJECT

private slots:
    void whichMarkACheckTakes_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("exchanged");
        QTest::addColumn<QList<CashierMark>>("allowed");
        using M = CashierMark;
        QTest::newRow("in portfolio") << 1 << "N" << QList<M>{M::Pay, M::Exchange};
        QTest::newRow("paid") << 11 << "N" << QList<M>{M::UndoPayment};
        QTest::newRow("exchanged") << 1 << "S" << QList<M>{M::UndoExchange};
        QTest::newRow("an old row without the flag counts as exchanged") << 1 << "" << QList<M>{M::UndoExchange};
        QTest::newRow("paid, flag left exchanged") << 11 << "S" << QList<M>{M::UndoPayment};
        QTest::newRow("deposited") << 2 << "N" << QList<M>{};
        QTest::newRow("returned") << 4 << "S" << QList<M>{};
    }
    void whichMarkACheckTakes()
    {
        QFETCH(int, situation);
        QFETCH(QString, exchanged);
        QFETCH(QList<CashierMark>, allowed);
        QList<CashierMark> taken;
        // The marks are tried in the same order the expected lists use, because comparing two
        // QLists is order-sensitive.
        for (CashierMark mark :
             {CashierMark::Pay, CashierMark::Exchange, CashierMark::UndoPayment, CashierMark::UndoExchange})
            if (CashierMarkAllowed(mark, situation, exchanged))
                taken.append(mark);
        QCOMPARE(taken, allowed);
    }
};

KESTRO_TEST(CashierMarksTest)
#include "tst_CashierMarks.moc"
