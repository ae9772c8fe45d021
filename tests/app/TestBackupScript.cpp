/*
 * Runs the station's shell scripts (setup-station.sh and tvKestroBKP.sh) as separate processes
 * against throwaway station folders, then checks file modes, the backup log and the copies they
 * leave. Each script runs through `run`, which by default gives it a user shell's environment with
 * the engine and INI variables removed. Whether the Kestro program holds the database open is read
 * from its /proc file descriptors. A copy is proven good by restoring it with gbak and reading the
 * diesel price back. `initTestCase` must run first: it skips every test when gbak is missing and
 * opens the template database before any restored one.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "support/ScriptedMessages.h"

#include "app/BackupFailures.h"
#include "data/Transactions.h"
#include "operations/CashClosing.h"
#include "operations/DieselPrice.h"

#include <QCoreApplication>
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

// Source tree folder fixed at build time; the scripts under test are copied from it, so the tests
// always exercise the checked-in versions.
const QString kSource = QStringLiteral(KESTRO_SOURCE_DIR);

// Programs under test are looked up in the folder of the running test executable, not on PATH.
QString program(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

mode_t modeOf(const QString& path)
{
    struct stat st { };
    // lstat reports the mode of a link itself rather than of its target. The mask keeps only the
    // permission, setuid, setgid and sticky bits, so results compare directly with 0700 or 0600. A
    // missing path gives 0, which fails every mode comparison below.
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString contents(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty string, so `contains` checks on it fail
    // instead of aborting the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A shell of the station's user: none of the engine settings a running Kestro
// hands to the programs it starts, nor the KESTRO.INI it names.
QProcessEnvironment userEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    env.remove("KESTRO_INI");
    return env;
}

struct Run {
    int exitCode = -1;
    QString output;
};

// Stdout and stderr are merged so that failure messages show everything the script printed.
Run run(const QString& file, const QStringList& arguments, const QProcessEnvironment& env = userEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(file, arguments);
    Run r;
    // Waits up to 300000 ms (five minutes). On a timeout or a crash `exitCode` stays -1, so every
    // `exitCode == 0` check fails, and whatever output was produced is still returned.
    if (p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

// Linux only. Each entry in /proc/<pid>/fd is a link to an open file, and its target is compared
// with the canonical path. For a process that is not running the pid is 0, no such folder exists,
// and the result is false.
bool hasOpen(const QProcess& process, const QString& file)
{
    const QString wanted = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == wanted)
            return true;
    }
    return false;
}

QStringList copiesIn(const QString& folder)
{
    QStringList copies;
    // Sorting by name puts timestamped names like KESTRO-20200101-000000.fbk in time order, so
    // `first()` is the oldest copy and `last()` the newest.
    for (const QString& name : QDir(folder).entryList({"KESTRO-*.fbk"}, QDir::Files, QDir::Name))
        copies << QDir(folder).filePath(name);
    return copies;
}

// Restores a copy into a new database, as the README tells, and reads it.
double dieselPriceIn(const QString& copy)
{
    QTemporaryDir dir;
    const QString restored = dir.filePath("KESTRO-RESTAURADO.FDB");
    // gbak -c creates a fresh database from the copy. It runs with the full system environment,
    // unlike the scripts, so it reaches the engine the way the test process does.
    const Run restore = run(QStandardPaths::findExecutable("gbak"), {"-c", copy, restored, "-user", "SYSDBA"},
                            QProcessEnvironment::systemEnvironment());
    if (restore.exitCode != 0) {
        qWarning("%s", qPrintable(restore.output));
        // -1 never equals a real price, so a failed restore fails the caller's QCOMPARE after the
        // gbak output has been logged.
        return -1;
    }
    auto attachment = fb::Attachment::open({restored});
    return RunInTransaction(*attachment, fb::TxMode::Read, ReadDieselPrice);
}

// A station as run.sh prepares it (scripts/setup-station.sh): the database in
// data/, KESTRO.INI and a link to the backup script beside the programs.
struct SetUpStation {
    QTemporaryDir dir;
    // These members are initialised in declaration order, so `dir` must stay declared first: every
    // path below is built from its `path()`.
    QString root = dir.path();
    QString bin = root + "/bin";
    QString ini = bin + "/KESTRO.INI";
    QString database = root + "/data/KESTRO.FDB";
    QString backups = root + "/data/backup";
    QString output;

    SetUpStation()
    {
        QDir().mkpath(root + "/packaging");
        QDir().mkpath(bin);
        // Only the backup script and a link to kestro-admin are placed by hand. The link to the
        // script in bin/ is expected to come from setup-station.sh, which the tests rely on when
        // they run bin/tvKestroBKP.sh.
        QFile::copy(kSource + "/packaging/tvKestroBKP.sh", root + "/packaging/tvKestroBKP.sh");
        QFile::link(program("kestro-admin"), bin + "/kestro-admin");
    }

    bool setUp()
    {
        // The output is kept so that a failing QVERIFY2 can print it.
        const Run setup = run("bash", {kSource + "/scripts/setup-station.sh", root, bin});
        output = setup.output;
        return setup.exitCode == 0;
    }
};

}  // namespace

class TestBackupScript : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test in the class.
        if (QStandardPaths::findExecutable("gbak").isEmpty())
            QSKIP("gbak is not installed");
        // The first database a process opens places its engine's lock files
        // for the whole run: the template's folder lasts as long as the test
        // program, the restored copies' folders do not.
        test::TemplateDatabasePath();
    }

    // What holds client data or secrets is the station user's alone, also
    // after an earlier setup left it open to others.
    void aStationSetUpIsItsUsersAlone()
    {
        SetUpStation station;
        QVERIFY2(station.setUp(), qPrintable(station.output));
        QVERIFY(QFileInfo::exists(station.database));
        // The INI is captured after the first setup so that the second setup can be shown to leave
        // its contents as they were.
        const QString ini = contents(station.ini);
        QVERIFY(ini.contains("SERVIDOR=" + station.database));

        // Loosens the data folder, the backups folder and the INI, as an earlier setup might have
        // left them; the second setUp must tighten them back to 0700 and 0600.
        for (const QString& folder : {station.root + "/data", station.backups})
            QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(chmod(QFile::encodeName(station.ini).constData(), 0644) == 0);
        QVERIFY2(station.setUp(), qPrintable(station.output));
        QCOMPARE(modeOf(station.root + "/data"), mode_t(0700));
        QCOMPARE(modeOf(station.backups), mode_t(0700));
        QCOMPARE(modeOf(station.ini), mode_t(0600));
        QCOMPARE(contents(station.ini), ini);
    }

    // Kestro open on a station set up as run.sh sets it up, and the backup run
    // by hand from the station's folder, as from cron.
    void byHandWhileKestroHasTheDatabaseOpen()
    {
        SetUpStation station;
        QVERIFY2(station.setUp(), qPrintable(station.output));
        // The price is given with a decimal comma, as an operator types it, and is later compared
        // as 7.77.
        const Run price = run(program("kestro-admin"), {"set-diesel-price", station.database, "7,77"});
        QVERIFY2(price.exitCode == 0, qPrintable(price.output));

        QProcess kestro;
        QProcessEnvironment env = userEnvironment();
        // The offscreen platform lets the GUI program start with no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        kestro.setProcessEnvironment(env);
        kestro.setProcessChannelMode(QProcess::MergedChannels);
        kestro.start(program("kestro"), {"--ini", station.ini});
        // Polls for up to 120 s until Kestro has the database open or has exited; the next check
        // tells the two apart and prints its output on exit.
        QTRY_VERIFY_WITH_TIMEOUT(hasOpen(kestro, station.database) || kestro.state() == QProcess::NotRunning, 120000);
        QVERIFY2(kestro.state() == QProcess::Running, kestro.readAll().constData());

        // Run with no arguments and with no engine variables, as from cron, so the script has to
        // find everything from its own folder.
        const Run backup = run(station.bin + "/tvKestroBKP.sh", {});
        const QString log = contents(station.backups + "/backup.log");
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.output + log));
        QVERIFY(log.contains("concluído"));
        QVERIFY2(log.contains("Cópia verificada"), qPrintable(log));
        // Kestro still holds the database after the backup, so the copy was taken without closing
        // the program.
        QVERIFY(hasOpen(kestro, station.database));
        const QStringList copies = copiesIn(station.backups);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(modeOf(copies.first()), mode_t(0600));
        QCOMPARE(modeOf(station.backups + "/backup.log"), mode_t(0600));
        kestro.kill();
        kestro.waitForFinished();
        QCOMPARE(dieselPriceIn(copies.first()), 7.77);
    }

    // Started by the program, the script takes the engine setup it is handed;
    // copies and logs of earlier runs are taken back from other users.
    void startedByTheProgramWhileItHasTheDatabaseOpen()
    {
        test::TestDatabase db;
        const QString folder = QFileInfo(db.iniPath()).absolutePath();
        const QString backups = folder + "/backup";
        QVERIFY(QFile::copy(kSource + "/packaging/tvKestroBKP.sh", folder + "/tvKestroBKP.sh"));
        QVERIFY(QDir().mkpath(backups));
        QVERIFY(chmod(QFile::encodeName(backups).constData(), 0755) == 0);
        // A copy and a log from an earlier run, written 0644 inside a 0755 folder, so that the run
        // has to take all three back to the user.
        const QString earlier = backups + "/KESTRO-20200101-000000.fbk";
        for (const QString& file : {earlier, backups + "/backup.log"}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes\n");
            f.close();
            QVERIFY(chmod(QFile::encodeName(file).constData(), 0644) == 0);
        }

        Tdtm& dtm = db.startDataModule();
        dtm.Write([](fb::Transaction& tx) { RecordDieselPrice(tx, 8.88); });
        // The program starts the script with the engine settings of `db.config()` rather than the
        // user's environment.
        QVERIFY(StartBackupScript(db.config()));
        // Stops waiting on success or on an ERRO line, so a failed run fails the test at once
        // instead of after the full 300 s.
        const auto finished = [&] {
            const QString log = contents(backups + "/backup.log");
            return log.contains("concluído") || log.contains("ERRO");
        };
        QTRY_VERIFY_WITH_TIMEOUT(finished(), 300000);
        QVERIFY2(contents(backups + "/backup.log").contains("concluído"),
                 qPrintable(contents(backups + "/backup.log")));

        QVERIFY(contents(backups + "/backup.log").contains("Cópia verificada"));
        const QStringList copies = copiesIn(backups);
        // The earlier copy is kept alongside the new one and, by its older timestamp, sorts first.
        QCOMPARE(copies.size(), 2);
        QCOMPARE(copies.first(), earlier);
        for (const QString& file : copies + QStringList{backups + "/backup.log"})
            QCOMPARE(modeOf(file), mode_t(0600));
        QCOMPARE(modeOf(backups), mode_t(0700));
        QCOMPARE(dieselPriceIn(copies.last()), 8.88);
    }

    // A copy whose rows do not match the database's is not kept: the log and
    // the operator are told, at once or at the program's next start.
    void aCopyThatDoesNotCheckIsNotKeptAndTheOperatorIsTold()
    {
        SetUpStation station;
        QVERIFY2(station.setUp(), qPrintable(station.output));
        const QString fakeAdmin = station.root + "/kestro-admin-que-recusa";
        {
            QFile f(fakeAdmin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\necho 'A cópia NÃO confere com o banco:'\necho '  tabela CHEQUE: 3 linhas na cópia, 4 no banco'\nexit 1\n");
            f.close();
            QVERIFY(chmod(QFile::encodeName(fakeAdmin).constData(), 0700) == 0);
        }
        QProcessEnvironment env = userEnvironment();
        // KESTRO_ADMIN points the script at the refusing admin; the later good run omits it.
        env.insert("KESTRO_ADMIN", fakeAdmin);
        const Run backup = run(station.bin + "/tvKestroBKP.sh", {}, env);
        QCOMPARE(backup.exitCode, 1);
        QVERIFY(copiesIn(station.backups).isEmpty());
        // Nothing named *.part* may remain, so the rejected copy was removed in every form.
        QCOMPARE(QDir(station.backups).entryList({"*.part*"}, QDir::Files), QStringList());
        const QString log = contents(station.backups + "/backup.log");
        QVERIFY2(log.contains("ERRO: a cópia não confere") && log.contains("tabela CHEQUE"), qPrintable(log));

        KestroConfig config;
        config.iniPath = station.ini;
        // The notice path is derived from a config that sets only `iniPath`, and the failed run
        // must have written the notice there.
        QVERIFY(QFileInfo::exists(BackupFailureNoticePath(config)));
        test::ScriptedMessages messages;
        QObject owner;
        WatchBackupFailures(&owner, config);
        // The notice is shown asynchronously after WatchBackupFailures starts, hence the polling
        // compare; once shown, the file is removed.
        QTRY_COMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.lastText().contains("FALHOU") && messages.lastText().contains("tabela CHEQUE"),
                 qPrintable(messages.lastText()));
        QVERIFY(!QFileInfo::exists(BackupFailureNoticePath(config)));

        // The next good copy is kept and leaves no notice.
        const Run good = run(station.bin + "/tvKestroBKP.sh", {});
        QVERIFY2(good.exitCode == 0, qPrintable(contents(station.backups + "/backup.log")));
        QCOMPARE(copiesIn(station.backups).size(), 1);
        QVERIFY(!QFileInfo::exists(BackupFailureNoticePath(config)));
    }

    // A run killed half-way leaves a partial copy, a check's folder and an
    // engine folder: the next run removes them, and only what is its own.
    void whatAKilledRunLeftIsRemovedByTheNext()
    {
        SetUpStation station;
        QVERIFY2(station.setUp(), qPrintable(station.output));
        QTemporaryDir tmp;
        const QString partial = station.backups + "/KESTRO-20200101-000000.fbk.part";
        const QString check = station.backups + "/.kestro-verificacao-AbC123";
        const QString deadEngine = tmp.filePath("kestro-backup-AbC123");
        const QString liveEngine = tmp.filePath("kestro-backup-XyZ789");
        QVERIFY(QDir().mkpath(check) && QDir().mkpath(deadEngine) && QDir().mkpath(liveEngine));
        for (const QString& file : {partial, check + "/VERIFICACAO.FDB"}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("interrompido");
        }
        // Runs a short-lived process and waits for it to end, to get a pid that no longer belongs
        // to a running process.
        QProcess gone;
        gone.start("sleep", {"0.1"});
        QVERIFY(gone.waitForStarted());
        const qint64 gonePid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const auto writePid = [](const QString& folder, qint64 pid) {
            QFile f(folder + "/.pid");
            return f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(pid) + "\n") > 0;
        };
        QVERIFY(writePid(deadEngine, gonePid));
        // The test's own pid is alive, so the script must leave this engine folder in place.
        QVERIFY(writePid(liveEngine, QCoreApplication::applicationPid()));

        QProcessEnvironment env = userEnvironment();
        // TMPDIR points the script at the prepared folder, so it finds the leftover engine folders
        // there and creates its own there too.
        env.insert("TMPDIR", tmp.path());
        const Run backup = run(station.bin + "/tvKestroBKP.sh", {}, env);
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.output + contents(station.backups + "/backup.log")));
        QVERIFY(!QFileInfo::exists(partial));
        QVERIFY(!QFileInfo::exists(check));
        QVERIFY(!QFileInfo::exists(deadEngine));
        QVERIFY(QFileInfo::exists(liveEngine));
        QCOMPARE(copiesIn(station.backups).size(), 1);
        // Only the live folder remains, so the run also removed the engine folder it created
        // itself.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"kestro-backup-XyZ789"});
    }
};

KESTRO_TEST(TestBackupScript)
#include "TestBackupScript.moc"
