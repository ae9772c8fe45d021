/*
 * Checks, against the test run's Firebird server, what a station's data module may and may not do
 * once it is connected. The two helpers run SQL through the data module's write path: one returns
 * the first value, the other reports whether fb::Error was raised. The first test checks the login
 * and role, reads every user table and user sequence, and writes and removes a BANCO row. A
 * data-driven test expects each schema or user statement to be refused. The last test drives
 * admin::RunCommand to create a login, connects with that login, and expects exit code 2 for an
 * embedded database.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "admin/AdminCommands.h"
#include "data/StationLogin.h"
#include "data/Transactions.h"

#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Goes through the data module and not the test's own attachment, so the statement runs under the
// station's login and role; the result is the first column of the first row.
QVariant asStation(Tdtm& dtm, const QString& sql)
{
    return dtm.Write([&](fb::Transaction& tx) { return fb::Query(tx, sql).scalar(); });
}

// Only fb::Error counts as a refusal; any other exception escapes and fails the test instead of
// passing as refused.
bool refused(Tdtm& dtm, const QString& sql)
{
    try {
        dtm.Write([&](fb::Transaction& tx) { fb::Query(tx, sql).execute(); });
        return false;
    } catch (const fb::Error&) {
        return true;
    }
}

}  // namespace

// The stations of a served database log in as their own login, acting in
// the stations' role: the data is theirs to read and write, the schema and
// the server's users are not.
class TestStationLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping in initTestCase skips every test of the class, since each of them needs the
        // server.
        if (!TestServer::fromEnvironment())
            QSKIP(kNoTestServer);
    }

    void aStationActsAsItsOwnLoginInTheStationsRole()
    {
        // Tables and sequences are listed through db.attachment() and then touched through the
        // data module, so a table or sequence the role cannot reach fails with its name.
        TestDatabase db(Serving::Server);
        Tdtm& dtm = db.startDataModule();
        QCOMPARE(asStation(dtm, "select trim(current_user) from RDB$DATABASE").toString(),
                 QString::fromLatin1(kTestStationLogin));
        QCOMPARE(asStation(dtm, "select trim(current_role) from RDB$DATABASE").toString(),
                 QString::fromLatin1(kStationRole));
        // Every table read, a sequence taken, a row written and removed.
        const QStringList tables = RunInTransaction(db.attachment(), fb::TxMode::Read, [](fb::Transaction& tx) {
            QStringList names;
            // RDB$RELATION_NAME is a fixed-width CHAR column padded with blanks, so it is trimmed
            // before it goes into SQL; a null system flag is taken as a user table.
            fb::Query q(tx, "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
            q.execute();
            while (q.next())
                names << q.value(0).toString();
            return names;
        });
        // Without this guard an empty list would let the loop below pass without checking
        // anything.
        QVERIFY(tables.contains("CHEQUE"));
        for (const QString& table : tables)
            QVERIFY2(asStation(dtm, "select count(*) from " + table).isValid(), qPrintable(table));
        const QStringList sequences = RunInTransaction(db.attachment(), fb::TxMode::Read, [](fb::Transaction& tx) {
            QStringList names;
            fb::Query q(tx, "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
            q.execute();
            while (q.next())
                names << q.value(0).toString();
            return names;
        });
        for (const QString& sequence : sequences)
            QVERIFY2(asStation(dtm, "select next value for " + sequence + " from RDB$DATABASE").isValid(),
                     qPrintable(sequence));
        // The row inserted here is deleted on the next line, so BANCO ends as it began; both
        // statements must go through.
        QVERIFY(!refused(dtm, "insert into BANCO (NUM_BANCO, NOME_BANCO) values (999, 'BANCO DE TESTE')"));
        QVERIFY(!refused(dtm, "delete from BANCO where NUM_BANCO = 999"));
    }

    void theSchemaAndTheUsersAreNotTheStations_data()
    {
        QTest::addColumn<QString>("sql");
        // Each row covers a different right: creating, altering or dropping a table, creating an
        // index, creating a server user and granting the stations' role.
        QTest::newRow("a new table") << "create table INTRUSA (A integer)";
        QTest::newRow("a table changed") << "alter table CHEQUE add INTRUSA integer";
        QTest::newRow("a table dropped") << "drop table BANCO";
        QTest::newRow("a new index") << "create index INTRUSO on BANCO (NOME_BANCO)";
        QTest::newRow("a server user") << "create user INTRUSO password 'x'";
        QTest::newRow("the role given away") << "grant KESTRO_ESTACAO to PUBLIC";
    }
    void theSchemaAndTheUsersAreNotTheStations()
    {
        QFETCH(QString, sql);
        TestDatabase db(Serving::Server);
        Tdtm& dtm = db.startDataModule();
        // A statement that is accepted fails this row, and the SQL is shown in the message.
        QVERIFY2(refused(dtm, sql), qPrintable(sql));
    }

    // kestro-admin makes the login: SYSDBA's, through the server.
    void kestroAdminMakesTheLoginAndRefusesAnEmbeddedDatabase()
    {
        // initTestCase has already skipped the class when there is no server, so the value is
        // present here.
        const TestServer server = *TestServer::fromEnvironment();
        TestDatabase db(Serving::Server);
        // The administrator's password reaches the command through the environment and is unset
        // again right after the call, so later tests do not inherit it.
        qputenv("KESTRO_DB_PASSWORD", server.password.toUtf8());
        // With --password-stdin the station's password is read from this stream, a single line
        // ending in a newline.
        QString input = "SENHA-DA-ESTACAO\n", out, err;
        QTextStream in(&input), o(&out), e(&err);
        const int code =
            admin::RunCommand({"create-station-login", db.connectionString(), "--login", "posto_1", "--password-stdin"},
                              in, o, e);
        // The streams are flushed so that out and err hold the command's text before they are
        // checked.
        o.flush();
        e.flush();
        qunsetenv("KESTRO_DB_PASSWORD");
        QVERIFY2(code == 0, qPrintable(err));
        // The login was given as posto_1; both the command's output and the connection below use
        // POSTO_1.
        QVERIFY(out.contains("POSTO_1"));
        // A direct connection as the new login in the stations' role; the count only proves it can
        // read CHEQUE, and the test expects no cheques there.
        fb::ConnectParams station{db.connectionString(), "POSTO_1", "SENHA-DA-ESTACAO"};
        station.role = kStationRole;
        auto attachment = fb::Attachment::open(station);
        QCOMPARE(RunInTransaction(*attachment, fb::TxMode::Read,
                                  [](fb::Transaction& tx) {
                                      return fb::Query(tx, "select count(*) from CHEQUE").scalar().toInt();
                                  }),
                 0);

        // This database is reached by file path with no server, and the command must refuse it
        // with exit code 2.
        TestDatabase embedded;
        QString input2 = "X\n", out2, err2;
        QTextStream in2(&input2), o2(&out2), e2(&err2);
        QCOMPARE(admin::RunCommand({"create-station-login", embedded.path(), "--login", "POSTO", "--password-stdin"},
                                   in2, o2, e2),
                 2);
        e2.flush();
        // Only the error stream is flushed and checked; it must mention the server.
        QVERIFY(err2.contains("servidor"));
    }
};

KESTRO_TEST(TestStationLogin)
#include "TestStationLogin.moc"
