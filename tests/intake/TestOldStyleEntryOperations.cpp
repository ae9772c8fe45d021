/*
 * Checks the old-style cheque entry in two ways. SaveOldStyleCheque runs inside a Counter write,
 * and the CHEQUE and CLIENTE rows are then read back. CheckOldStyleCheque runs alone and its
 * refusal is matched against a table of cases. Returned builds the returned cheque all three tests
 * start from, and each test passes or overwrites just the fields it is about.
 */
#include "CounterFixture.h"

#include "support/TestMain.h"

#include "core/UserError.h"
#include "operations/OldStyleEntry.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// A cheque returned once (alínea 12), as the old-style entry stores it.
NewCheque Returned(int drawer, int bearer, int number, int user = 0)
{
    // Every field a test does not touch is set to a valid value, so one changed field decides the
    // outcome; deposit is not set here, which the alínea 11 rows below depend on.
    NewCheque c;
    c.user = user;
    c.drawer = drawer;
    c.bearer = bearer;
    c.chequeNumber = number;
    c.bank = 341;
    c.branch = QStringLiteral("1234");
    c.account = QStringLiteral("5678");
    c.value = Money::fromCents(12000);
    c.due = QDate(2026, 10, 1);
    c.received = c.due;
    c.cashDate = c.due;
    c.situation = 4;
    c.situationDate = QDate(2026, 11, 2);
    c.alinea = QStringLiteral("12");
    c.location = 1;
    c.paymentTerm = QStringLiteral("AV");
    return c;
}

}  // namespace

// The old-style entry's save without its window: cheque and blockings in the
// caller's one transaction.
class TestOldStyleEntryOperations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storesTheChequeAndBlocksBothClientsTogether()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA);
        const int b = c.addClient("B", kCpfB);
        // The bearer is given PENDENCIA 'S' beforehand; the drawer is given nothing, so the two
        // clients can be told apart after the save.
        c.scalar("update CLIENTE set PENDENCIA = 'S' where CD_CLIENTE = :c", {{"c", b}});
        c.write([&](fb::Transaction& tx) { SaveOldStyleCheque(tx, Returned(a, b, 1, c.manager), true, true); });
        const QVariantMap row = c.row("select * from CHEQUE");
        QCOMPARE(row["CD_SITUACAO"].toInt(), 4);
        QCOMPARE(row["ALINEA"].toString(), QStringLiteral("12"));
        QVERIFY(!row["D_DEPOSITO"].isValid());
        QCOMPARE(row["D_SITUACAO"].toDate(), QDate(2026, 11, 2));
        QVERIFY(!row["LITROS"].isValid());
        // The two columns are concatenated, so "BN" means situation 'B' with PENDENCIA 'N', and
        // "BS" below means 'B' with 'S'.
        QCOMPARE(c.scalar("select SITUACAO_CLIENTE || PENDENCIA from CLIENTE where CD_CLIENTE = :c", {{"c", a}})
                     .toString(),
                 QStringLiteral("BN"));
        QCOMPARE(c.scalar("select SITUACAO_CLIENTE || PENDENCIA from CLIENTE where CD_CLIENTE = :c", {{"c", b}})
                     .toString(),
                 QStringLiteral("BS"));
        // A cheque entered already returned gets no HISTORICO_CHEQUE row from this save.
        QCOMPARE(c.count("HISTORICO_CHEQUE"), 0);
    }

    // The database refuses the cheque: nobody is blocked, whatever order the
    // statements ran in.
    void refusedChequeBlocksNobody()
    {
        Counter c;
        const int a = c.addClient("A", kCpfA);
        const int b = c.addClient("B", kCpfB);
        // A cheque with the same drawer, bearer, bank 341 and number 1 is stored first, so the
        // database refuses the save's cheque.
        c.addCheque(a, b, 1, 341, 1, kToday);
        QVERIFY_THROWS_EXCEPTION(UserError, c.write([&](fb::Transaction& tx) {
            SaveOldStyleCheque(tx, Returned(a, b, 1, c.manager), true, true);
        }));
        // No client in 'B' shows that no blocking outlived the refused transaction.
        QCOMPARE(c.scalar("select count(*) from CLIENTE where SITUACAO_CLIENTE = 'B'").toInt(), 0);
        // The one row left is the cheque stored by addCheque.
        QCOMPARE(c.count("CHEQUE"), 1);
    }

    void refusesWhatTheOldStyleEntryMayNotStore_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<QDate>("deposit");
        QTest::addColumn<bool>("situationDate");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("to deposit") << 1 << "" << QDate() << true << "Situação Inválida!";
        QTest::newRow("returned without alínea") << 4 << "" << QDate() << true << kTypeTheAlinea;
        // A single space counts as no alínea for situation 5 as well.
        QTest::newRow("second return without alínea") << 5 << " " << QDate() << true << kTypeTheAlinea;
        QTest::newRow("alínea 11 without deposit") << 4 << "11" << QDate() << true << kTypeTheDepositDate;
        // Alínea 11 on a first return passes once a deposit date is given; the next row shows that
        // a second return needs none.
        QTest::newRow("alínea 11 deposited again") << 4 << "11" << QDate(2026, 11, 20) << true << QString();
        QTest::newRow("second return, alínea 11") << 5 << "11" << QDate() << true << QString();
        QTest::newRow("no situation date") << 6 << "" << QDate() << false << "Data da Situação Inválida!";
        QTest::newRow("alínea too long") << 4 << "123" << QDate() << true << "Alínea Maior";
    }
    void refusesWhatTheOldStyleEntryMayNotStore()
    {
        QFETCH(int, situation);
        QFETCH(QString, alinea);
        QFETCH(QDate, deposit);
        QFETCH(bool, situationDate);
        QFETCH(QString, message);
        NewCheque cheque = Returned(1, 1, 1);
        cheque.situation = situation;
        cheque.alinea = alinea;
        cheque.deposit = deposit;
        // Emptying the date is how a row marks the situation date as missing.
        if (!situationDate)
            cheque.situationDate = {};
        try {
            CheckOldStyleCheque(cheque);
            // When the check passes, the row must expect acceptance; otherwise the expected
            // message is printed.
            QVERIFY2(message.isEmpty(), qPrintable(message));
        } catch (const UserError& e) {
            // The refusal is matched with startsWith, so extra text after the expected words still
            // passes.
            QVERIFY2(!message.isEmpty() && e.message().startsWith(message), qPrintable(e.message()));
        }
    }
};

KESTRO_TEST(TestOldStyleEntryOperations)
#include "TestOldStyleEntryOperations.moc"
