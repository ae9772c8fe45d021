/*
 * Checks that the built program, run as a separate process against a test database, ends with exit
 * code 0 when sent SIGTERM or SIGINT while its login dialog waits, and leaves that database
 * intact. The test seeds one user through its own attachment. It then launches the program
 * headless with the engine's environment variables removed and waits until /proc shows the
 * database file among the child's open descriptors before sending the signal. Afterwards gfix's
 * full validation must print nothing, and a fresh attachment must count exactly the one seeded
 * user.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "data/Transactions.h"
#include "operations/Users.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

using namespace kestro;

namespace {

// Resolves an executable in the test binary's own directory, so the program run is the one built
// alongside the tests rather than one found on the search path.
QString program(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

// Reads the child's /proc/<pid>/fd entries, each a symbolic link to an open file, and compares
// their targets with the file's canonical path, so a relative path or one through a symlink still
// matches. If the directory cannot be listed, for example because the process has already gone,
// there are no entries and the result is false.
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

}  // namespace

// A desktop logout or shutdown sends SIGTERM; a terminal's Ctrl+C, SIGINT.
class TestEndOnSignal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::TemplateDatabasePath(); }

    void aRunningProgramEndsWithItsDatabaseClosedCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void aRunningProgramEndsWithItsDatabaseClosedCleanly()
    {
        QFETCH(int, signal);
        test::TestDatabase db;
        {
            // Arranged through an attachment of its own, gone before the
            // program starts: the test's engine meets others elsewhere.
            auto arranging = fb::Attachment::open(db.params());
            RunInTransaction(*arranging, fb::TxMode::Write, [](fb::Transaction& tx) {
                return AddUser(tx, "OPERADOR", "OPER", AccessLevel::Cashier, "SENHA");
            });
        }

        QProcess kestro;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The station's own engine setup, as a user's session starts it.
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        // The offscreen platform lets the GUI start with no display attached.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        kestro.setProcessEnvironment(env);
        // Merged channels let a single readAll in the failure messages below show both stdout and
        // stderr.
        kestro.setProcessChannelMode(QProcess::MergedChannels);
        kestro.start(program("kestro"), {"--ini", db.iniPath()});
        // Open, its login dialog waiting for the operator.
        QTRY_VERIFY_WITH_TIMEOUT(hasOpen(kestro, db.path()) || kestro.state() == QProcess::NotRunning, 120000);
        // The wait above also ends if the program dies early; this turns that case into a failure
        // that prints its exit code and output.
        QVERIFY2(kestro.state() == QProcess::Running,
                 qPrintable(QStringLiteral("exit %1: %2").arg(kestro.exitCode()).arg(QString::fromLocal8Bit(kestro.readAll()))));
        // A short pause after the file is seen gives the program a margin to finish starting
        // before the signal arrives.
        QTest::qWait(500);

        // kill() on the raw pid delivers exactly the row's signal, where QProcess would pick its
        // own; a result of 0 means the signal was sent.
        QVERIFY(::kill(pid_t(kestro.processId()), signal) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(kestro.state() == QProcess::NotRunning, 60000);
        const QString output = QString::fromLocal8Bit(kestro.readAll());
        // A process killed by the signal itself would be reported as CrashExit, so NormalExit with
        // code 0 means the program handled the signal and returned on its own.
        QCOMPARE(kestro.exitStatus(), QProcess::NormalExit);
        QVERIFY2(kestro.exitCode() == 0, qPrintable(output));
        QVERIFY2(!output.contains("Shutting down"), qPrintable(output));

        // The engine's own check of every page and record finds nothing.
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start(QStandardPaths::findExecutable("gfix"), {"-v", "-full", "-user", "SYSDBA", db.path()});
        QVERIFY(gfix.waitForFinished(120000));
        const QString verdict = QString::fromLocal8Bit(gfix.readAll()).trimmed();
        QVERIFY2(gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0, qPrintable(verdict));
        // A validation that finds nothing prints nothing, so any remaining output fails the test
        // even when the exit code is 0.
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        // And the station opens it again.
        auto reopened = fb::Attachment::open(db.params());
        // Exactly one user row must survive: the one seeded above.
        QCOMPARE(RunInTransaction(*reopened, fb::TxMode::Read,
                                  [](fb::Transaction& tx) {
                                      return fb::Query(tx, "select count(*) from USUARIO").scalar().toInt();
                                  }),
                 1);
    }
};

KESTRO_TEST(TestEndOnSignal)
#include "TestEndOnSignal.moc"
