/*
 * Tests LockCheque, which reads a cheque's state under a row lock in the caller's transaction, and
 * RequireUnchanged, which compares that state with the copy shown to the operator. Each test runs
 * on one Station whose staff and client are added once, while init empties CHEQUE and adds cheque
 * number 5 for that client before every test. The tests cover empty amounts, a stale shown copy, a
 * cheque locked by another attachment, and a cheque deleted in the meantime.
 */
#include "support/Station.h"
#include "support/TestMain.h"

#include "data/Transactions.h"
#include "operations/ChequeLock.h"
#include "operations/IssuedCheques.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

// The check every change to a cheque in custody makes before it writes: the
// row locked in the operation's transaction and compared with what the
// operator was shown.
class TestChequeLock : public QObject {
    Q_OBJECT

private:
    Station s;
    // Client code set on the first init; zero means it has not been created yet, and later tests
    // reuse it because only CHEQUE is emptied.
    int ana = 0;
    ChequeKey anaKey() const { return {ana, ana, 1, 5}; }

private Q_SLOTS:
    void init()
    {
        s.db.exec(QStringLiteral("delete from CHEQUE"));
        if (!ana) {
            s.withStaff();
            ana = s.addClient(QStringLiteral("ANA SOUZA"), QStringLiteral("52998224725"));
        }
        s.addCheque({.drawer = ana, .number = 5});
    }

    void emptyAmountsReadAsZero()
    {
        // Empty amounts come back as Money(), and the locked state equals what ReadIssuedCheque
        // shows, so an untouched cheque does not compare as changed.
        const ChequeState now = s.write([&](fb::Transaction& tx) { return LockCheque(tx, anaKey()); });
        QCOMPARE(now.expenses, Money());
        QCOMPARE(now.owed, Money());
        QCOMPARE(now.situation, 1);
        const Rows shown = s.read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, anaKey()); });
        QCOMPARE(ChequeStateAt(shown, 0), now);
    }

    void aChangeCommittedElsewhereMakesTheShownCopyStale()
    {
        const Rows shown = s.read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, anaKey()); });
        // The update is made outside the shown read, so the locked state differs from the shown
        // copy in its expenses.
        s.db.exec(QStringLiteral("update CHEQUE set TOTAL_DESPESA = 15 where NUM_CHEQUE = 5"));
        s.write([&](fb::Transaction& tx) {
            QVERIFY_THROWS_EXCEPTION(StaleCheque, RequireUnchanged(ChequeStateAt(shown, 0), LockCheque(tx, anaKey())));
        });
    }

    void aChequeHeldByAnotherStationIsRefusedAtOnce()
    {
        // A second attachment holds the row lock in an open write transaction, and the station's
        // lock must fail with a message instead of waiting.
        auto other = fb::Attachment::open(s.db.params());
        fb::Transaction holder(*other, fb::TxMode::Write);
        LockCheque(holder, anaKey());
        bool refused = false;
        try {
            s.write([&](fb::Transaction& tx) { LockCheque(tx, anaKey()); });
        } catch (const UserError& e) {
            refused = e.message().contains(QStringLiteral("outra estação"));
        }
        QVERIFY(refused);
        // Rolling back releases the lock, so the next lock succeeds.
        holder.rollback();
        s.write([&](fb::Transaction& tx) { LockCheque(tx, anaKey()); });  // free again
    }

    void aChequeNoLongerThereIsSaid()
    {
        s.db.exec(QStringLiteral("delete from CHEQUE"));
        // With the row gone, LockCheque raises a UserError rather than returning an empty state.
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([&](fb::Transaction& tx) { LockCheque(tx, anaKey()); }));
    }
};

KESTRO_TEST(TestChequeLock)
#include "TestChequeLock.moc"
