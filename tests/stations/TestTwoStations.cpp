#include "SharedDatabase.h"

#include "support/Station.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "data/FbError.h"
#include "data/Transactions.h"
#include "operations/CashClosing.h"
#include "operations/ChequeEntry.h"
#include "operations/ControlRow.h"
#include "ui/ErrorHandler.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QDate kToday(2026, 12, 10);
const QString kSavingElsewhere = QStringLiteral(
    "Outro terminal está gravando este mesmo cheque neste momento. Nada foi gravado; aguarde um instante e tente "
    "novamente.");
const QString kAlreadyStored = QStringLiteral(
    "Cheque Já Cadastrado! Já existe um cheque com este emitente, portador, número e banco. Nada foi gravado.");
const QString kRowInUse = QStringLiteral(
    "Outro terminal está alterando este mesmo registro neste momento. Nada foi gravado; aguarde um instante e tente "
    "novamente.");

// Two stations of one shop on the test run's Firebird server: the first
// works through the test's own attachment, the second through one of its
// own, each as a station's data module would.
struct TwoStations : Station {
    std::unique_ptr<fb::Attachment> second;
    int drawer = 0;

    TwoStations()
        : Station(Serving::Server)
    {
        at(QDateTime(kToday, QTime(10, 0))).withStaff();
        drawer = addClient("POSTO DE TESTE LTDA", "11222333000181", "L", kToday.addDays(-30), "J");
        second = fb::Attachment::open(db.params());
    }

    fb::Attachment& first() { return db.attachment(); }

    // The cheque as each station's cashier types it: same key, a remark of
    // the station's own.
    NewCheque cheque(int cashier, const QString& remark) const
    {
        NewCheque c;
        c.drawer = drawer;
        c.bearer = drawer;
        c.chequeNumber = 4711;
        c.bank = 341;
        c.branch = "1234";
        c.account = "0056789";
        c.value = Money::fromCents(25050);
        c.received = c.due = c.situationDate = c.cashDate = kToday;
        c.user = cashier;
        c.remark = remark;
        c.paymentTerm = "AV";
        return c;
    }

    int logConsultation(fb::Attachment& station, int cashier)
    {
        return RunInTransaction(station, fb::TxMode::Write, [&](fb::Transaction& tx) {
            return LogBlockedConsultation(tx, drawer, cashier, QDateTime(kToday, QTime(10, 0)));
        });
    }

    // The save as the counter runs it: one transaction; the operator's
    // message when it is refused.
    QString save(fb::Attachment& station, const NewCheque& c, int mark)
    {
        try {
            RunInTransaction(station, fb::TxMode::Write,
                             [&](fb::Transaction& tx) { SaveCheque(tx, c, {{{mark, 0}}, {}}); });
        } catch (const UserError& e) {
            return e.message();
        }
        return {};
    }

    QVariantMap storedCheque() { return row("select * from CHEQUE where NUM_CHEQUE = 4711"); }
    QString received(int mark)
    {
        return scalar("select RECEBEU from RELATORIO where CD_RELATORIO = :k", {{"k", mark}}).toString();
    }
};

}  // namespace

class TestTwoStations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!TestServer::fromEnvironment())
            QSKIP(kNoTestServer);
    }

    // The same cheque typed at two counters. One is stored with its
    // consultation marked; the other is refused with the program's message
    // and writes nothing: no second row, no mark, nothing changed.
    void theSameChequeAtBothStations_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("firstRefusal");  // what the second station hears while the first saves
        QTest::addColumn<bool>("firstKeeps");
        QTest::newRow("one after the other") << "after" << kAlreadyStored << true;
        QTest::newRow("at once, the first commits") << "commit" << kSavingElsewhere << true;
        QTest::newRow("at once, the first gives up") << "rollback" << kSavingElsewhere << false;
    }
    void theSameChequeAtBothStations()
    {
        QFETCH(QString, how);
        QFETCH(QString, firstRefusal);
        QFETCH(bool, firstKeeps);
        TwoStations s;
        const int markFirst = s.logConsultation(s.first(), s.cashier);
        const int markSecond = s.logConsultation(*s.second, s.otherCashier);
        const NewCheque atFirst = s.cheque(s.cashier, "CAIXA 1");
        const NewCheque atSecond = s.cheque(s.otherCashier, "CAIXA 2");

        std::optional<fb::Transaction> saving;
        if (how == QLatin1String("after")) {
            QCOMPARE(s.save(s.first(), atFirst, markFirst), QString());
        } else {
            saving.emplace(s.first(), fb::TxMode::Write);
            SaveCheque(*saving, atFirst, {{{markFirst, 0}}, {}});
        }
        const TableDigest before = DigestOf(*s.second);
        QCOMPARE(s.save(*s.second, atSecond, markSecond), firstRefusal);
        const TableDigest afterRefusal = DigestOf(*s.second);
        QVERIFY2(afterRefusal == before, qPrintable(afterRefusal.differenceFrom(before)));

        // The second station tries again once the first is done.
        if (saving) {
            if (how == QLatin1String("commit"))
                saving->commit();
            else
                saving->rollback();
            saving.reset();
            const TableDigest settled = DigestOf(*s.second);
            const QString again = s.save(*s.second, atSecond, markSecond);
            QCOMPARE(again, firstKeeps ? kAlreadyStored : QString());
            if (firstKeeps) {
                const TableDigest afterRetry = DigestOf(*s.second);
                QVERIFY2(afterRetry == settled, qPrintable(afterRetry.differenceFrom(settled)));
            }
        }

        QCOMPARE(s.scalar("select count(*) from CHEQUE").toInt(), 1);
        const QVariantMap stored = s.storedCheque();
        QCOMPARE(stored.value("OBS").toString(), firstKeeps ? QStringLiteral("CAIXA 1") : QStringLiteral("CAIXA 2"));
        QCOMPARE(stored.value("CD_USUARIO").toInt(), firstKeeps ? s.cashier : s.otherCashier);
        QCOMPARE(s.received(markFirst), firstKeeps ? QStringLiteral("S") : QStringLiteral("N"));
        QCOMPARE(s.received(markSecond), firstKeeps ? QStringLiteral("N") : QStringLiteral("S"));
    }

    // Read committed: the other counter's next look finds the cheque once it
    // is committed, and not a moment before.
    void aChequeSavedAtOneIsSeenAtTheOtherOnItsNextSearch()
    {
        TwoStations s;
        NewCheque c = s.cheque(s.cashier, "CAIXA 1");
        c.plate = "KES-2026";
        const auto search = [&] {
            return RunInTransaction(*s.second, fb::TxMode::Read, [&](fb::Transaction& tx) {
                const Identification id = IdentifyClient(tx, "11222333000181");
                return QPair<int, int>(int(id.lists.asDrawer.size()), int(SearchByPlate(tx, "KES-2026").size()));
            });
        };
        QCOMPARE(search(), (QPair<int, int>(0, 0)));
        {
            fb::Transaction saving(s.first(), fb::TxMode::Write);
            SaveCheque(saving, c);
            QCOMPARE(search(), (QPair<int, int>(0, 0)));
            saving.commit();
        }
        QCOMPARE(search(), (QPair<int, int>(1, 1)));
        const DepositCounts counts = RunInTransaction(
            *s.second, fb::TxMode::Read, [&](fb::Transaction& tx) { return CountToDeposit(tx, s.drawer); });
        QCOMPARE(counts.toDeposit, 1);
    }

    // One station has a change to the control row under way (a cashier
    // opening the cash period). Whatever the other does to the row is refused
    // at once with a clear message and leaves the row as it was; once the
    // first is done, the same operation goes through.
    void aLockOnTheControlRowIsToldAndTheOperationRepeats_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("cash closing") << "close";
        QTest::newRow("backup request") << "backup";
        QTest::newRow("cash opening") << "open";
    }
    void aLockOnTheControlRowIsToldAndTheOperationRepeats()
    {
        QFETCH(QString, operation);
        TwoStations s;
        const QDateTime moment(kToday, QTime(18, 5));
        const auto run = [&](fb::Transaction& tx) {
            if (operation == QLatin1String("close"))
                CloseCashAndRequestBackup(tx, moment);
            else if (operation == QLatin1String("backup"))
                RecordBackupRequest(tx, moment);
            else
                OpenCashPeriod(tx, kToday, s.otherCashier);
        };
        const ControlRow untouched = RunInTransaction(*s.second, fb::TxMode::Read, ReadControlRow);
        {
            fb::Transaction opening(s.first(), fb::TxMode::Write);
            OpenCashPeriod(opening, kToday, s.cashier);

            QString shown;
            try {
                RunInTransaction(*s.second, fb::TxMode::Write, run);
            } catch (const fb::Error& e) {
                QVERIFY(e.isLockConflict());
                shown = ErrorMessageOf(e);
            }
            QVERIFY2(shown.startsWith(kRowInUse), qPrintable(shown));
            const ControlRow meanwhile = RunInTransaction(*s.second, fb::TxMode::Read, ReadControlRow);
            QCOMPARE(meanwhile.cashClosed, untouched.cashClosed);
            QCOMPARE(meanwhile.lastBackup, untouched.lastBackup);
            QCOMPARE(meanwhile.cashierCode, untouched.cashierCode);
            opening.commit();
        }
        RunInTransaction(*s.second, fb::TxMode::Write, run);
        const ControlRow after = RunInTransaction(*s.second, fb::TxMode::Read, ReadControlRow);
        QCOMPARE(after.cashDate, kToday);
        if (operation == QLatin1String("open")) {
            QCOMPARE(after.cashierCode, s.otherCashier);
            QVERIFY(!after.cashClosed);
        } else {
            QCOMPARE(after.cashierCode, s.cashier);
            QCOMPARE(after.lastBackup, moment);
            QCOMPARE(after.cashClosed, operation == QLatin1String("close"));
        }
    }
};

KESTRO_TEST(TestTwoStations)
#include "TestTwoStations.moc"
