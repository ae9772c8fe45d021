/*
 * Tests the Firebird data layer and the embedded engine's setup: key generation, error
 * classification, text length and encoding checks, exact value round trips, lock conflicts and
 * rollback, and the folders the engine uses. Most tests build a Station, a test database holding
 * one user, one client and one cheque, and act on it through s.db. Folder tests call
 * PrivateFolder, PrepareEmbeddedEngine and LockFolderFor directly, or start kestro-admin as a
 * child process with the engine variables removed so it chooses its folders as a user's run would.
 * Tests that act as another user skip unless run as root with runuser installed.
 */
#include "support/Station.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "core/Money.h"
#include "core/UserError.h"
#include "data/EmbeddedEngine.h"
#include "data/Transactions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace kestro;

namespace {

// The four columns that together identify a cheque, bound by name in insertCheque and in later
// statements.
struct ChequeKey {
    int drawer;
    int bearer;
    int number;
    int bank;
};

// Inserts a CHEQUE row whose situation, place, account, dates, type and plate are fixed; only key,
// user and value vary, so two calls with one key must collide.
void insertCheque(fb::Transaction& tx, const ChequeKey& k, int user, Money value)
{
    fb::Query q(tx, R"(
        insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO,
                            CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO,
                            TIPO, PLACA, TROCADO)
        values (:emi, :por, :num, :banco, 1, 1, :usr, '12345', '0001', :valor, :rec, :venc, 'AV', 'ABC-1234', 'N'))");
    q.bind("emi", k.drawer).bind("por", k.bearer).bind("num", k.number).bind("banco", k.bank).bind("usr", user);
    // Money goes in through QVariant::fromValue, so the binding sees the Money type rather than a
    // double.
    q.bind("valor", QVariant::fromValue(value)).bind("rec", QDate(2026, 12, 1)).bind("venc", QDate(2026, 12, 1));
    q.execute();
}

// One station's setup: a user, a client who is drawer and bearer, a cheque.
struct Station : test::Station {
    // Client code, used both as drawer and as bearer of the cheque.
    int client = 0;
    ChequeKey cheque{};

    Station()
    {
        addUser("CAIXA UM", "CX1", "CX", "SENHA");
        client = addClient("JOSÉ DA SILVA", "52998224725");
        // The key tests use to reach the row addCheque writes: number 100, bank 1, the client in
        // both client columns.
        cheque = {client, client, 100, 1};
        addCheque({.drawer = client, .number = 100, .bank = 1, .value = Money::fromCents(12345), .plate = "ABC-1234"});
    }
};

struct stat statOf(const QString& path)
{
    struct stat st { };
    // lstat describes a symbolic link itself, not its target; a missing path comes back with
    // st_mode 0, which S_ISDIR rejects.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

mode_t modeOf(const QString& path) { return statOf(path).st_mode & 07777; }

// An owner other than the running user; giving files to it needs root, so the tests that do skip
// otherwise.
constexpr uid_t kNobody = 65534;

void giveTo(const QString& path, uid_t user)
{
    // Group -1 leaves the group unchanged; a failing QVERIFY returns only from this helper, so the
    // caller goes on.
    QVERIFY(chown(QFile::encodeName(path).constData(), user, static_cast<gid_t>(-1)) == 0);
}

// kestro-admin writing to a database, started the way a user starts it: with
// none of the engine settings this test program runs with.
struct AdminRun {
    // Stays -1 when the child does not finish within a minute or does not exit normally.
    int exitCode = -1;
    QString errors;
};

AdminRun runAdmin(const QString& database, const QStringList& runAs = {}, const QString& tmp = {},
                  const QString& runtime = {}, const QString& program = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With FIREBIRD, FIREBIRD_LOCK and XDG_RUNTIME_DIR removed, the child picks its own engine
    // folders; TMPDIR and a runtime folder are set only when given.
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    env.remove("XDG_RUNTIME_DIR");
    if (!tmp.isEmpty())
        env.insert("TMPDIR", tmp);
    if (!runtime.isEmpty())
        env.insert("XDG_RUNTIME_DIR", runtime);
    const QString admin =
        program.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath("kestro-admin") : program;
    // Always sets the price "6,19", so success can be checked by reading 6.19 back.
    const QStringList command = QStringList{admin, "set-diesel-price", database, "6,19"};
    QProcess p;
    p.setProcessEnvironment(env);
    if (runAs.isEmpty())
        p.start(admin, command.mid(1));
    else
        p.start(runAs.first(), runAs.mid(1) + command);
    AdminRun run;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        run.exitCode = p.exitCode();
    // Error stream then output stream, so a failure shows both.
    run.errors = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    return run;
}

// The build's kestro-admin where `user` may run it: the checkout (and so the
// build) may lie in a folder only its owner may enter, as a superuser's or a
// new Debian user's home is. Empty when no such place can be made.
QString adminProgramReachableBy(const QTemporaryDir& place, const QString& runuser, const QString& user)
{
    // Copies kestro-admin into place, opens the folder and the copy with 0755, then asks runuser
    // to run test -x as user; the copy's path is returned only if that check exits 0.
    const QString copy = QDir(place.path()).filePath("kestro-admin");
    if (!place.isValid() || chmod(QFile::encodeName(place.path()).constData(), 0755) != 0
        || !QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath("kestro-admin"), copy)
        || chmod(QFile::encodeName(copy).constData(), 0755) != 0)
        return {};
    QProcess probe;
    probe.start(runuser, {"-u", user, "--", "test", "-x", copy});
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0
        ? copy
        : QString();
}

// A copy of the template database alone in a folder of its own.
QString copyOfTemplate(const QTemporaryDir& dir, QFile::Permissions permissions)
{
    const QString path = dir.filePath("KESTRO.FDB");
    // Empty when the copy or the permission change fails; callers check isEmpty.
    if (!QFile::copy(test::TemplateDatabasePath(), path) || !QFile::setPermissions(path, permissions))
        return {};
    return path;
}

}  // namespace

class TestFirebird : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placeholderKeysBecomeDistinctKeysInOneTransaction()
    {
        Station s;
        const QList<int> keys = RunInTransaction(s.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
            QList<int> out;
            for (int i = 0; i < 2; ++i) {
                // Both inserts ask for key 1, yet the returned keys must differ and two distinct
                // keys must be stored, so the given 1 is not kept as written.
                fb::Query q(tx, R"(
                    insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR,
                                                  NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO)
                    values (1, :emi, :por, :num, :banco, 1, :dt) returning CD_HISTORICO_CHEQUE)");
                q.bind("emi", s.cheque.drawer).bind("por", s.cheque.bearer).bind("num", s.cheque.number);
                q.bind("banco", s.cheque.bank).bind("dt", QDate(2026, 12, 2));
                out.append(q.scalar().toInt());
            }
            return out;
        });
        QCOMPARE(keys.size(), 2);
        QVERIFY(keys[0] != keys[1]);
        QCOMPARE(s.db.exec("select count(distinct CD_HISTORICO_CHEQUE) from HISTORICO_CHEQUE").toInt(), 2);
    }

    void duplicateChequeKeyIsRefusedAndWritesNothing()
    {
        Station s;
        try {
            RunInTransaction(s.db.attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
                // Cheque 200 is new and goes in; the next insert repeats the Station's own cheque
                // key and must fail.
                insertCheque(tx, {s.client, s.client, 200, 1}, s.user, Money::fromCents(100));
                insertCheque(tx, s.cheque, s.user, Money::fromCents(100));
            });
            // Reached only when no exception was thrown.
            QFAIL("a second cheque with the same key was accepted");
        } catch (const fb::Error& e) {
            QVERIFY(e.isDuplicateKey());
            QVERIFY(e.message().startsWith(QStringLiteral("Já existe um registro")));
        }
        // The whole operation rolled back: the first insert is gone too.
        QCOMPARE(s.db.exec("select count(*) from CHEQUE").toInt(), 1);
    }

    void badValuesGiveSpecificErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("what");
        // Each row pairs a statement that breaks one rule with the fb::Error predicate it must
        // raise; an amount too large is classed like an over-long text.
        QTest::newRow("missing bank") << "update CHEQUE set NUM_BANCO = 999"
                                      << "reference";
        QTest::newRow("too long") << "update CHEQUE set PLACA = 'ABC-12345'"
                                  << "toolong";
        QTest::newRow("too much money") << "update CHEQUE set VALOR = 30000000.00"
                                        << "toolong";
        QTest::newRow("required") << "update CHEQUE set NUM_CONTA = null"
                                  << "notnull";
        QTest::newRow("in use") << "delete from CLIENTE"
                                << "inuse";
    }
    void badValuesGiveSpecificErrors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, what);
        Station s;
        try {
            s.db.exec(sql);
            QFAIL("the database accepted a bad value");
        } catch (const fb::Error& e) {
            if (what == "reference")
                QVERIFY2(e.isMissingReference(), qPrintable(e.message()));
            if (what == "toolong")
                QVERIFY2(e.isTooLong(), qPrintable(e.message()));
            if (what == "notnull")
                QVERIFY2(e.isNotNull(), qPrintable(e.message()));
            if (what == "inuse")
                QVERIFY2(e.isInUse(), qPrintable(e.message()));
            // No case may be mistaken for a lock conflict.
            QVERIFY(!e.isLockConflict());
        }
        // The failed statement left the row as it was.
        QCOMPARE(s.db.exec("select PLACA from CHEQUE").toString(), QStringLiteral("ABC-1234"));
        QCOMPARE(s.db.exec("select NUM_BANCO from CHEQUE").toInt(), 1);
    }

    void textWithoutLatin1FormIsRefusedBeforeTheDatabase()
    {
        Station s;
        try {
            // The euro sign has no Latin-1 form; it must be refused as a UserError before the
            // engine, with the character named in the message.
            s.db.exec("update CLIENTE set NOME = :n", {{"n", QStringLiteral("POSTO \u20AC")}});
            QFAIL("text with a euro sign reached the database");
        } catch (const UserError& e) {
            QVERIFY(e.message().contains(QStringLiteral("\u20AC")));
        }
        QCOMPARE(s.db.exec("select NOME from CLIENTE").toString(), QStringLiteral("JOSÉ DA SILVA"));
    }

    // A text's length travels in 16 bits: 65 536 + k characters used to arrive
    // as their first k, so a long login could pick out another user's row.
    void longTextIsRefusedWholeNeverCut_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        // A length counted in 16 bits wraps at 65 536: CX1 followed by these 65 536 X's is 65 539
        // characters, which 16 bits would hold as 3, the length of CX1 alone.
        const QString wrapped = QString(0x10000, u'X');
        QTest::newRow("login past 16 bits picks nobody")
            << "update USUARIO set SENHA = 'TROCADA' where LOGIN = :t" << QStringLiteral("CX1") + wrapped;
        QTest::newRow("number past 16 bits")
            << "update USUARIO set SENHA = 'TROCADA' where CD_USUARIO = cast(:t as integer)"
            << QString(0x10000, u'0') + QStringLiteral("1");
        QTest::newRow("one more than the column")
            << "update USUARIO set NOME_USUARIO = :t" << QStringLiteral("ABCDEFGHIJ").repeated(4) + "K";
        QTest::newRow("column length past 16 bits")
            << "update USUARIO set NOME_USUARIO = :t" << QStringLiteral("ABC") + wrapped;
        QTest::newRow("blanks past the column")
            << "update USUARIO set LOGIN = :t" << QStringLiteral("CX1") + QString(8, u' ');
    }
    void longTextIsRefusedWholeNeverCut()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        Station s;
        // Name, login and password joined with '|', compared after the failed statement.
        const QString before = s.db.exec("select NOME_USUARIO || '|' || LOGIN || '|' || SENHA from USUARIO").toString();
        try {
            s.db.exec(sql, {{"t", text}});
            QFAIL("a text longer than its parameter was accepted");
        } catch (const fb::Error& e) {
            QVERIFY2(e.isTooLong(), qPrintable(e.message()));
            // The message must carry the text's whole length, e.g. 65539 for the login row, not a
            // wrapped one.
            QVERIFY2(e.message().contains(QString::number(text.size())), qPrintable(e.message()));
        }
        QCOMPARE(s.db.exec("select NOME_USUARIO || '|' || LOGIN || '|' || SENHA from USUARIO").toString(), before);
    }

    void textAsLongAsItsColumnIsKept()
    {
        Station s;
        // 40 characters with a non-ASCII first letter, exactly the length the 41-character row
        // refuses.
        const QString name = QStringLiteral("ÁBCDEFGHIJ").repeated(4);
        s.db.exec("update USUARIO set NOME_USUARIO = :n", {{"n", name}});
        QCOMPARE(s.db.exec("select NOME_USUARIO from USUARIO").toString(), name);
        // The longest text a message carries still reaches the engine whole.
        const QString longest(0xFFFF - 2, u'Z');
        QCOMPARE(
            s.db.exec("select char_length(cast(:t as blob sub_type text)) from RDB$DATABASE", {{"t", longest}}).toInt(),
            longest.size());
        QVERIFY_THROWS_EXCEPTION(fb::Error,
                                 s.db.exec("select char_length(cast(:t as blob sub_type text)) from RDB$DATABASE",
                                           {{"t", longest + u'Z'}}));
    }

    // The engine's private folder lives where others could plant one first
    // (the temporary folder), so it is only used when nobody else could have
    // put anything in it.
    void privateFolderIsTheUsersOwn_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("reused");
        // planted describes what sits at the spot before PrivateFolder runs; only an empty spot or
        // a folder of ours with no group or other write bits is reused.
        QTest::newRow("none yet") << "" << true;
        QTest::newRow("ours, others may read") << "dir 0755" << true;
        QTest::newRow("ours, others may write") << "dir 0777" << false;
        QTest::newRow("ours, group may write") << "dir 0770" << false;
        QTest::newRow("a link to a folder of ours") << "link" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("someone else's") << "nobody 0700" << false;
    }
    void privateFolderIsTheUsersOwn()
    {
        QFETCH(QString, planted);
        QFETCH(bool, reused);
        QTemporaryDir parent;
        const QString spot = parent.filePath("kestro-firebird-9");
        if (planted.startsWith("dir") || planted.startsWith("nobody")) {
            QVERIFY(QDir().mkdir(spot));
            // section(' ', 1) takes "0755" from "dir 0755", and base 8 turns it into the mode.
            QVERIFY(chmod(QFile::encodeName(spot).constData(), planted.section(' ', 1).toUInt(nullptr, 8)) == 0);
            if (planted.startsWith("nobody")) {
                if (geteuid() != 0)
                    QSKIP("needs root to plant a folder owned by another user");
                giveTo(spot, kNobody);
            }
        } else if (planted == "link") {
            QVERIFY(QDir().mkdir(parent.filePath("elsewhere")));
            QVERIFY(chmod(QFile::encodeName(parent.filePath("elsewhere")).constData(), 0700) == 0);
            // The spot becomes a link to a 0700 folder of ours, which must still not be used.
            QVERIFY(QFile::link(parent.filePath("elsewhere"), spot));
        } else if (planted == "file") {
            QFile file(spot);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Kept to show that whatever was planted is left untouched.
        const struct stat before = statOf(spot);

        const QString folder = PrivateFolder(parent.path(), "kestro-firebird-9");
        QCOMPARE(folder == spot, reused);
        // A refused spot yields a different folder whose path starts with the spot's; either way
        // it must be a directory owned by us with mode 0700.
        QVERIFY(folder.startsWith(spot));
        const struct stat st = statOf(folder);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, geteuid());
        QCOMPARE(st.st_mode & 07777, mode_t(0700));
        if (!reused) {  // what was planted is left as it was
            const struct stat after = statOf(spot);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
            // A fresh call must not return the folder just made, since the planted spot is still
            // there.
            QCOMPARE(PrivateFolder(parent.path(), "kestro-firebird-9") == folder, false);
        } else {
            // A reused folder is returned again on a second call.
            QCOMPARE(PrivateFolder(parent.path(), "kestro-firebird-9"), folder);
        }
    }

    void thisProcessRunsAPrivateEngineAndEachDatabaseFileHasOneLockFolder()
    {
        Station s;
        const EmbeddedEngineSetup setup = PrepareEmbeddedEngine();
        // The engine's chosen root and lock folder are published in this process's FIREBIRD and
        // FIREBIRD_LOCK.
        QCOMPARE(qEnvironmentVariable("FIREBIRD"), setup.root);
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), setup.lockFolder);
        const struct stat root = statOf(setup.root);
        QCOMPARE(root.st_uid, geteuid());
        QCOMPARE(root.st_mode & 07777, mode_t(0700));
        QFile conf(QDir(setup.root).filePath("firebird.conf"));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        // The generated firebird.conf must set the SuperClassic server mode.
        QVERIFY(conf.readAll().contains("ServerMode = SuperClassic"));

        // Every way of naming one file leads to one lock folder.
        const QString folder = QFileInfo(s.db.path()).canonicalPath();
        // The lock folder is firebird-lock inside the database's canonical folder.
        QCOMPARE(LockFolderFor(s.db.path()), folder + "/firebird-lock");
        QTemporaryDir links;
        QVERIFY(QFile::link(folder, links.filePath("dados")));
        QVERIFY(QFile::link(s.db.path(), links.filePath("atalho.fdb")));
        // A link to the folder, a link to the file and a not-yet-existing file in a linked folder
        // all resolve to that one canonical folder.
        QCOMPARE(LockFolderFor(links.filePath("dados/KESTRO.FDB")), folder + "/firebird-lock");
        QCOMPARE(LockFolderFor(links.filePath("atalho.fdb")), folder + "/firebird-lock");
        QCOMPARE(LockFolderFor(links.filePath("dados/NOVO.FDB")), folder + "/firebird-lock");
        // A name with a host (server:path, server/port:path) or a folder that does not exist
        // yields an empty string.
        QCOMPARE(LockFolderFor("servidor:/var/lib/firebird/KESTRO.FDB"), QString());
        QCOMPARE(LockFolderFor("servidor/3051:/dados/KESTRO.FDB"), QString());
        QCOMPARE(LockFolderFor("/nao/existe/KESTRO.FDB"), QString());
    }

    // The session's runtime folder is used when it is the user's alone.
    void engineFolderIsTheSessionsOrOneOfTheUsersOwnInTmp_data()
    {
        QTest::addColumn<int>("runtimeMode");
        QTest::addColumn<bool>("inRuntime");
        // runtimeMode 0 means no runtime folder is passed to the child, though dir/run is still
        // made.
        QTest::newRow("runtime folder of the user's own") << 0700 << true;
        QTest::newRow("runtime folder others may write") << 0777 << false;
        QTest::newRow("no runtime folder") << 0 << false;
    }
    void engineFolderIsTheSessionsOrOneOfTheUsersOwnInTmp()
    {
        QFETCH(int, runtimeMode);
        QFETCH(bool, inRuntime);
        QTemporaryDir dir;
        const QString database = copyOfTemplate(dir, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!database.isEmpty());
        QVERIFY(QDir().mkdir(dir.filePath("run")) && QDir().mkdir(dir.filePath("tmp")));
        QVERIFY(chmod(QFile::encodeName(dir.filePath("run")).constData(), static_cast<mode_t>(runtimeMode)) == 0);

        // The child's TMPDIR is dir/tmp; XDG_RUNTIME_DIR is set only for a nonzero mode.
        const AdminRun run = runAdmin(database, {}, dir.filePath("tmp"), runtimeMode ? dir.filePath("run") : QString());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Either run/kestro-firebird or tmp/kestro-firebird-<euid>, e.g. kestro-firebird-1000 for
        // user 1000.
        const QString used = inRuntime ? dir.filePath("run/kestro-firebird")
                                       : dir.filePath(QStringLiteral("tmp/kestro-firebird-%1").arg(geteuid()));
        QCOMPARE(modeOf(used), mode_t(0700));
        QVERIFY(QFileInfo::exists(used + "/firebird.conf"));
        // A refused runtime folder must stay empty: nothing is written there.
        QCOMPARE(QDir(dir.filePath("run")).isEmpty(), !inRuntime);
    }

    // Run by a user, a tool meets the lock folder it shares with the program.
    void lockFolderIsMadeForTheDatabaseAndRefusedWhenOthersCouldChangeIt_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<int>("databaseMode");
        QTest::addColumn<int>("lockMode");
        // lockMode -1 marks a run that must fail; 02770 is setgid plus group rwx, expected for a
        // database its group may write.
        QTest::newRow("private database") << "" << 0600 << 0700;
        QTest::newRow("database its group may write") << "" << 0660 << 02770;
        QTest::newRow("folder anyone may change") << "dir 0777" << 0600 << -1;
        QTest::newRow("a link") << "link" << 0600 << -1;
        QTest::newRow("a file") << "file" << 0600 << -1;
    }
    void lockFolderIsMadeForTheDatabaseAndRefusedWhenOthersCouldChangeIt()
    {
        QFETCH(QString, planted);
        QFETCH(int, databaseMode);
        QFETCH(int, lockMode);
        QTemporaryDir dir;
        const QString database = copyOfTemplate(dir, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!database.isEmpty());
        QVERIFY(chmod(QFile::encodeName(database).constData(), static_cast<mode_t>(databaseMode)) == 0);
        const QString lock = dir.filePath("firebird-lock");
        // Target of the planted link; it must stay empty.
        QTemporaryDir elsewhere;
        if (planted.startsWith("dir")) {
            QVERIFY(QDir().mkdir(lock));
            QVERIFY(chmod(QFile::encodeName(lock).constData(), 0777) == 0);
        } else if (planted == "link") {
            QVERIFY(QFile::link(elsewhere.path(), lock));
        } else if (planted == "file") {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const AdminRun run = runAdmin(database);
        if (lockMode < 0) {
            QVERIFY2(run.exitCode != 0, qPrintable(run.errors));
            QVERIFY2(run.errors.contains("A pasta de travas do banco de dados"), qPrintable(run.errors));
            // Nothing was written through the link.
            QVERIFY(QDir(elsewhere.path()).isEmpty());
            return;
        }
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const struct stat st = statOf(lock);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_mode & 07777, mode_t(lockMode));
        // The lock folder takes the database's group.
        QCOMPARE(st.st_gid, statOf(database).st_gid);
    }

    // Debian's lock folder (/tmp/firebird) belongs to the firebird group; a
    // station's user outside it still opens the database of the station.
    void aStationUserOutsideTheFirebirdGroupOpensTheDatabase()
    {
        if (geteuid() != 0)
            QSKIP("needs root to act as another user");
        const QString runuser = QStandardPaths::findExecutable("runuser");
        if (runuser.isEmpty())
            QSKIP("runuser is not installed");
        QTemporaryDir dir;
        // The database's folder is closed to all but its owner, and given to nobody with the
        // database and its tmp.
        QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0700) == 0);
        giveTo(dir.path(), kNobody);
        const QString database = copyOfTemplate(dir, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!database.isEmpty());
        giveTo(database, kNobody);
        QVERIFY(QDir().mkdir(dir.filePath("tmp")));
        giveTo(dir.filePath("tmp"), kNobody);

        QTemporaryDir programs;
        const QString admin = adminProgramReachableBy(programs, runuser, "nobody");
        if (admin.isEmpty())
            QSKIP("no folder the user nobody may enter holds a copy of kestro-admin (the temporary folder is closed to others)");

        // Run as nobody with no runtime folder, so the engine falls back to nobody's own tmp.
        const AdminRun run = runAdmin(database, {runuser, "-u", "nobody", "--"}, dir.filePath("tmp"), {}, admin);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // nobody made the lock folder and owns it.
        QCOMPARE(statOf(dir.filePath("firebird-lock")).st_uid, kNobody);
        auto attachment = fb::Attachment::open({database});
        // Reads the price back as the test's own user, showing the child's write was committed.
        const QVariant price = RunInTransaction(*attachment, fb::TxMode::Read, [](fb::Transaction& tx) {
            return fb::Query(tx, "select first 1 PRECO from PRECO_DIESEL order by CD_DIESEL desc").scalar();
        });
        QCOMPARE(price.toDouble(), 6.19);
    }

    void valuesRoundTripExactly()
    {
        Station s;
        // Cents survive both ways, and sums are exact (0.10 + 0.20 is 0.30).
        s.db.exec("update CHEQUE set VALOR = :v, TOTAL_DESPESA = :a, FALTA = null, D_DEPOSITO = :d, OBS = :o",
                  {{"v", QVariant::fromValue(Money::fromCents(999999999))},
                   {"a", QVariant::fromValue(Money::fromCents(10))},
                   {"d", QDate(1919, 12, 31)},
                   {"o", QStringLiteral("ÀÉÎÕÜ çã")}});
        // Adding 20 cents in the database to the stored 10 must give exactly 30.
        s.db.exec("update CHEQUE set TOTAL_DESPESA = TOTAL_DESPESA + :b",
                  {{"b", QVariant::fromValue(Money::fromCents(20))}});
        QCOMPARE(s.db.exec("select VALOR from CHEQUE").value<Money>(), Money::fromCents(999999999));
        QCOMPARE(s.db.exec("select TOTAL_DESPESA from CHEQUE").value<Money>(), Money::fromCents(30));
        QCOMPARE(s.db.exec("select sum(VALOR) from CHEQUE").value<Money>(), Money::fromCents(999999999));
        QVERIFY(!s.db.exec("select FALTA from CHEQUE").isValid());
        QCOMPARE(s.db.exec("select D_DEPOSITO from CHEQUE").toDate(), QDate(1919, 12, 31));
        QCOMPARE(s.db.exec("select OBS from CHEQUE").toString(), QStringLiteral("ÀÉÎÕÜ çã"));
        // CHAR columns come back blank-padded, as stored.
        QCOMPARE(s.db.exec("select NIVEL_ACESSO from USUARIO").toString(), QStringLiteral("CX"));
        // 'A' in char(3) comes back with two trailing blanks.
        QCOMPARE(s.db.exec("select cast('A' as char(3)) from RDB$DATABASE").toString(), QStringLiteral("A  "));
        const QDateTime moment(QDate(2026, 12, 12), QTime(21, 30, 15, 250));
        // Milliseconds (250) survive a timestamp round trip.
        QCOMPARE(s.db.exec("select cast(:t as timestamp) from RDB$DATABASE", {{"t", moment}}).toDateTime(), moment);
        QCOMPARE(s.db.exec("select cast(:t as time) from RDB$DATABASE", {{"t", QTime(14, 0)}}).toTime(), QTime(14, 0));
    }

    void namedParametersMayRepeatAndLiteralsAreLeftAlone()
    {
        Station s;
        // Only the two bare :n are bound; the ':n' inside quotes and the one after -- must stay as
        // written, or the count of 1 would change.
        const QVariant n = s.db.exec("select count(*) from CHEQUE where NUM_CHEQUE = :n and :n = 100 "
                                     "and OBS is distinct from ':n' -- :n in a comment\n",
                                     {{"n", 100}});
        QCOMPARE(n.toInt(), 1);
    }

    void lockConflictFailsAtOnceAndIsRecognised()
    {
        Station s;
        // A second attachment to the same database stands for another station.
        auto other = fb::Attachment::open(s.db.params());
        fb::Transaction first(s.db.attachment(), fb::TxMode::Write);
        // first holds an uncommitted change to every CLIENTE row until its commit below.
        fb::Query(first, "update CLIENTE set OBS = 'PRIMEIRO'").execute();

        fb::Transaction second(*other, fb::TxMode::Write);
        try {
            // A non-waiting write transaction must fail at once on the held rows.
            fb::Query(second, "update CLIENTE set OBS = 'SEGUNDO'").execute();
            QFAIL("the second station overwrote a row being changed");
        } catch (const fb::Error& e) {
            QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
            // The operator's words alone; the engine's are kept for the log.
            QCOMPARE(e.message(), QStringLiteral("Outro terminal está alterando este mesmo registro neste momento. "
                                                 "Nada foi gravado; aguarde um instante e tente novamente."));
            QVERIFY2(e.engineText().contains(QStringLiteral("update conflicts with concurrent update"))
                         || e.engineText().contains(QStringLiteral("lock conflict")),
                     qPrintable(e.engineText()));
        }
        second.rollback();

        // A waiting transaction gives up after its lock timeout with the same verdict.
        fb::Transaction waiting(*other, fb::TxMode::WriteWait, 1);
        try {
            // A waiting transaction must end in the same lock-conflict error rather than
            // overwrite.
            fb::Query(waiting, "update CLIENTE set OBS = 'TERCEIRO'").execute();
            QFAIL("the waiting station overwrote a row being changed");
        } catch (const fb::Error& e) {
            QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
        }
        waiting.rollback();
        // Committed after both others rolled back, so only PRIMEIRO is stored.
        first.commit();
        QCOMPARE(s.db.exec("select OBS from CLIENTE").toString(), QStringLiteral("PRIMEIRO"));
    }

    void uncommittedWorkIsRolledBackAndReadOnlyRefusesWrites()
    {
        Station s;
        {
            // The block ends with no commit, so the delete must be undone and the count stay 1.
            fb::Transaction tx(s.db.attachment(), fb::TxMode::Write);
            fb::Query(tx, "delete from CHEQUE").execute();
        }
        QCOMPARE(s.db.exec("select count(*) from CHEQUE").toInt(), 1);

        fb::Transaction ro(s.db.attachment(), fb::TxMode::Read);
        // A read transaction must refuse a delete with fb::Error.
        QVERIFY_THROWS_EXCEPTION(fb::Error, fb::Query(ro, "delete from CHEQUE").execute());
    }

    void deletingAChequeKeepsNoDanglingConstraint()
    {
        Station s;
        const auto& k = s.cheque;
        // The cheque's key, bound by name in each child-table insert.
        const QList<QPair<QString, QVariant>> key = {{"e", k.drawer}, {"p", k.bearer}, {"n", k.number}, {"b", k.bank}};
        // Rows in three tables that refer to the cheque; deleting the cheque afterwards must still
        // succeed and leave no cheque.
        s.db.exec("insert into HISTORICO_LOCAL (CD_HISTORICO_LOCAL, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                  "NUM_CHEQUE, NUM_BANCO, CD_LOCAL, D_LOCALIDADE) values (null, :e, :p, :n, :b, 1, current_date)",
                  key);
        s.db.exec("insert into DESPESA (CD_DESPESA, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                  "VALOR) values (1, :e, :p, :n, :b, 5)",
                  key);
        s.db.exec("insert into QUITACAO (CD_QUITACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                  "VALOR) values (1, :e, :p, :n, :b, 5)",
                  key);
        s.db.exec("delete from CHEQUE");
        QCOMPARE(s.db.exec("select count(*) from CHEQUE").toInt(), 0);
        // The drawer is also the bearer: one client code in both columns was fine.
        QCOMPARE(k.drawer, k.bearer);
    }
};

KESTRO_TEST(TestFirebird)
#include "TestFirebird.moc"
