/*
 * Tests the admin restore and check-copy commands against real gbak backups of a throwaway test
 * database. Helpers run admin::RunCommand in-process and capture its output streams, read and
 * write the diesel price through short transactions, and list the files a restore leaves beside
 * the database. Each restore test records one price, makes a backup, records a second price, then
 * restores and checks which price the database holds, what file mode it has and what was kept. The
 * count test feeds check-copy gbak's verbose log, then a log with one table's count falsified, and
 * expects the check to fail on that table.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "admin/AdminCommands.h"
#include "admin/Copies.h"
#include "data/Transactions.h"
#include "operations/DieselPrice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace kestro;

namespace {

// Result of one in-process admin command: its exit code and all it wrote to its output and error
// streams.
struct AdminRun {
    int code;
    QString out;
    QString err;
};

AdminRun runAdmin(const QStringList& args)
{
    // input stays empty, so a command that reads its input stream meets end of input at once.
    QString input, out, err;
    QTextStream in(&input), o(&out), e(&err);
    const int code = admin::RunCommand(args, in, o, e);
    // Flushing moves text still buffered in the streams into out and err; without it the returned
    // strings could be cut short.
    o.flush();
    e.flush();
    return {code, out, err};
}

mode_t modeOf(const QString& path)
{
    struct stat st { };
    // Keeps only the permission bits, so a regular file's 0100600 becomes 0600; 0 when stat fails,
    // which equals none of the nonzero modes the tests expect.
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

double dieselPriceIn(const QString& database)
{
    // Each call opens its own attachment and drops it on return, so no connection stays open
    // across a restore.
    auto attachment = fb::Attachment::open({database});
    return RunInTransaction(*attachment, fb::TxMode::Read, ReadDieselPrice);
}

void setDieselPrice(const QString& database, double price)
{
    auto attachment = fb::Attachment::open({database});
    RunInTransaction(*attachment, fb::TxMode::Write, [&](fb::Transaction& tx) { RecordDieselPrice(tx, price); });
}

// A backup as the backup script makes it; answers gbak's verbose output.
QString backUp(const QString& database, const QString& copy)
{
    QProcess gbak;
    // Merged channels put gbak's error stream into the same buffer, so readAll returns every
    // verbose line whichever channel it used.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // -v makes gbak print a "writing data for table" line and a "records written" line per table,
    // which admin::GbakCounts reads.
    gbak.start(QStandardPaths::findExecutable("gbak"), {"-b", "-v", "-user", "SYSDBA", database, copy});
    // A two-minute timeout or a nonzero exit yields an empty string, which every caller treats as
    // failure through isEmpty.
    if (!gbak.waitForFinished(120000) || gbak.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(gbak.readAll());
}

QStringList keptBeside(const QString& database)
{
    const QFileInfo info(database);
    // Matches only files named as the database plus ".anterior-" and any suffix, in the database's
    // own folder.
    return info.absoluteDir().entryList({info.fileName() + ".anterior-*"}, QDir::Files);
}

}  // namespace

class TestCopies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::TemplateDatabasePath(); }

    void gbaksCountsAreReadTableByTable()
    {
        // A table with 0 records is still listed with 0; each count belongs to the table named on
        // the line before it.
        const QString backup = "gbak:    writing data for table CLIENTE\ngbak:12 records written\n"
                               "gbak:    writing data for table BANCO\ngbak:0 records written\n";
        // The restore wording differs ("restoring", "restored", blanks before the number) and must
        // give the same count.
        const QString restore = "gbak:restoring data for table CLIENTE\ngbak:   12 records restored\n";
        QCOMPARE(admin::GbakCounts(backup), (QMap<QString, qint64>{{"CLIENTE", 12}, {"BANCO", 0}}));
        QCOMPARE(admin::GbakCounts(restore), (QMap<QString, qint64>{{"CLIENTE", 12}}));
    }

    // The copy's rows come back, the database it replaces is kept beside it,
    // and the restored file is as private as the one it replaces.
    void restoreBringsBackACheckedCopy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("the owner's") << 0600;
        QTest::newRow("shared with the group") << 0660;
        QTest::newRow("once readable by all") << 0644;
    }
    void restoreBringsBackACheckedCopy()
    {
        QFETCH(int, mode);
        test::TestDatabase db;
        // 7.77 goes into the backup; 9.99, written after it, is what the restore must undo and the
        // kept file must still hold.
        setDieselPrice(db.path(), 7.77);
        QTemporaryDir dir;
        const QString copy = dir.filePath("KESTRO-20260421-183000.fbk");
        QVERIFY(!backUp(db.path(), copy).isEmpty());
        setDieselPrice(db.path(), 9.99);
        // Set after the second write so the mode under test is the replaced file's own.
        QVERIFY(chmod(QFile::encodeName(db.path()).constData(), mode_t(mode)) == 0);

        const AdminRun r = runAdmin({"restore", copy, db.path()});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("restaurado"), qPrintable(r.out));
        QCOMPARE(dieselPriceIn(db.path()), 7.77);
        QCOMPARE(modeOf(db.path()), mode_t(mode & 0660));
        const QStringList kept = keptBeside(db.path());
        QCOMPARE(kept.size(), 1);
        // The command's output must name the file it kept.
        QVERIFY(r.out.contains(kept.first()));
        QCOMPARE(dieselPriceIn(QFileInfo(db.path()).absoluteDir().filePath(kept.first())), 9.99);
        // No working file named the database plus ".restaurando" may remain after success.
        QVERIFY(!QFileInfo::exists(db.path() + ".restaurando"));
    }

    void aNewDatabaseIsTheOwnersAlone()
    {
        test::TestDatabase db;
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.fbk");
        QVERIFY(!backUp(db.path(), copy).isEmpty());
        // A target that does not exist yet: nothing is kept beside it and the new file gets 0600.
        const QString database = dir.filePath("NOVO.FDB");
        const AdminRun r = runAdmin({"restore", copy, database});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(modeOf(database), mode_t(0600));
        QVERIFY(keptBeside(database).isEmpty());
    }

    // Refused before anything is written: the database keeps its rows.
    void aDatabaseInUseOrABrokenCopyChangesNothing_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QString>("message");
        QTest::newRow("in use") << true << false << "está em uso";
        QTest::newRow("cut short") << false << true << "não pôde ser restaurada";
    }
    void aDatabaseInUseOrABrokenCopyChangesNothing()
    {
        QFETCH(bool, inUse);
        QFETCH(bool, broken);
        QFETCH(QString, message);
        test::TestDatabase db;
        setDieselPrice(db.path(), 7.77);
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.fbk");
        QVERIFY(!backUp(db.path(), copy).isEmpty());
        setDieselPrice(db.path(), 9.99);
        if (broken) {
            QFile f(copy);
            // Halving the file's size cuts the copy short so gbak cannot read it whole.
            QVERIFY(f.resize(f.size() / 2));
        }
        // An attachment held open through the restore makes the database in use; station stays
        // null when inUse is false.
        std::unique_ptr<fb::Attachment> station;
        if (inUse)
            station = fb::Attachment::open(db.params());

        const AdminRun r = runAdmin({"restore", copy, db.path()});
        // Refusal exits with 2, apart from the 1 that check-copy returns on a count mismatch
        // below.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Only the in-use case must say nothing was changed; the broken copy is judged by its own
        // message.
        QVERIFY(r.err.contains("nada foi alterado") || broken);
        // Dropping the held attachment before reading the price.
        station.reset();
        // 9.99, not the backup's 7.77: the database was not replaced.
        QCOMPARE(dieselPriceIn(db.path()), 9.99);
        QVERIFY(keptBeside(db.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(db.path() + ".restaurando"));
    }

    // The check compares the restored rows with the counts gbak made of the
    // database at the copy's moment.
    void checkCopyComparesEveryTableWithTheBackupsCounts()
    {
        test::TestDatabase db;
        QTemporaryDir dir;
        const QString copy = dir.filePath("copia.fbk");
        const QString output = backUp(db.path(), copy);
        QVERIFY(!output.isEmpty());
        // CHEQUE's presence shows the log carries per-table counts.
        QVERIFY(admin::GbakCounts(output).contains("CHEQUE"));
        const QString log = dir.filePath("gbak.log");
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(output.toLocal8Bit());
        f.close();

        AdminRun r = runAdmin({"check-copy", copy, "--backup-log", log});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY(r.out.contains("Cópia verificada"));

        // A count the copy does not match: a row lost on the way.
        QString lying = output;
        // The pattern captures the BANCO header and the following "gbak:" and swaps the number
        // after them for 999999, so only BANCO's count changes.
        lying.replace(QRegularExpression("(writing data for table BANCO\\s*\\ngbak:)(\\d+)"), "\\1999999");
        // Guards against a pattern that matched nothing, which would leave the log honest.
        QVERIFY(lying != output);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lying.toLocal8Bit());
        f.close();
        r = runAdmin({"check-copy", copy, "--backup-log", log});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains("tabela BANCO"), qPrintable(r.out));
        // check-copy leaves no folder, hidden or not, beside the copy after a failed check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

KESTRO_TEST(TestCopies)
#include "TestCopies.moc"
