#pragma once

#include "data/Config.h"
#include "data/Firebird.h"
#include "data/Tdtm.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace kestro::test {

// The Firebird server test.sh starts for its run, on loopback, from
// KESTRO_TEST_SERVER ("127.0.0.1/port") and KESTRO_TEST_SERVER_PASSWORD
// (SYSDBA's). Nothing when the variables are absent, as in a test program
// run by hand: the tests that need a server are then skipped.
struct TestServer {
    QString address;
    QString password;

    static std::optional<TestServer> fromEnvironment();
    // A database file of this machine as the server serves it.
    QString connectionString(const QString& path) const { return address + QLatin1Char(':') + path; }
    fb::ConnectParams params(const QString& path) const;
    // The password of the stations' login (kTestStationLogin) on this server.
    QString stationPassword() const { return QStringLiteral("E") + password; }
};

// The login the stations of a served test database log in as (made by
// CreateStationLogin, as kestro-admin create-station-login makes one).
inline constexpr char kTestStationLogin[] = "KESTRO_TESTE";

// The skip message of a test that needs the server.
inline constexpr char kNoTestServer[] =
    "no Firebird server for several stations: test.sh starts one (KESTRO_TEST_SERVER)";

// Where a test database is served from.
enum class Serving { Embedded, Server };

// A real embedded Firebird database for one test. The schema and initial
// rows are built once per test program into a template file; each
// TestDatabase copies that file, so every test starts clean and fast.
class TestDatabase {
public:
    // On the server, the file is the same copy of the template, opened
    // through the test run's server (which must be there: see TestServer).
    explicit TestDatabase(Serving serving = Serving::Embedded);
    ~TestDatabase();

    const QString& path() const { return m_path; }
    // What KESTRO.INI names: the path, or the path on the server.
    QString connectionString() const;
    // A KESTRO.INI pointing at this database, written beside it.
    const QString& iniPath() const { return m_iniPath; }
    KestroConfig config() const;
    fb::ConnectParams params() const;

    // An attachment of the test's own (for arranging and checking rows).
    fb::Attachment& attachment();

    // Creates the data module on this database (at most one at a time).
    Tdtm& startDataModule();
    void stopDataModule();

    // Runs SQL in its own committed transaction; returns the first column of
    // the first row (or an invalid QVariant).
    QVariant exec(const QString& sql, const QList<QPair<QString, QVariant>>& params = {});

    // A user stored as the windows store them; returns CD_USUARIO.
    int addUser(const QString& name, const QString& login, const QString& level, const QString& password);

private:
    QTemporaryDir m_dir;
    std::optional<TestServer> m_server;
    QString m_path;
    QString m_iniPath;
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<Tdtm> m_dtm;
};

// The template database's file, created on first use.
QString TemplateDatabasePath();

}  // namespace kestro::test
