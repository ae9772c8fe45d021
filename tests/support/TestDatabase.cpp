/*
 * Builds the test databases. A template file with the schema is created once per test program, and
 * each TestDatabase copies it into its own temporary folder. Beside the copy it writes a
 * KESTRO.INI that names the file, either directly or through the test server; when served, it also
 * creates the stations' login on the copy and adds its credentials to the INI. The test's own
 * attachment opens on first use.
 */
#include "support/TestDatabase.h"

#include "data/Schema.h"
#include "data/StationLogin.h"
#include "data/Transactions.h"
#include "operations/Users.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace kestro::test {

// The static folder and path live for the whole program, so only the first call builds the
// template and later calls return the same file; if building throws, the path stays empty and the
// next call tries again.
QString TemplateDatabasePath()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        if (!dir.isValid())
            throw std::runtime_error("cannot create a temporary folder for the template database");
        const QString file = dir.filePath(QStringLiteral("template.fdb"));
        fb::ConnectParams p;
        p.database = file;
        p.forcedWrites = false;  // test databases need no fsync per commit
        // The handle it returns is reset at once; only the file on disk is kept.
        CreateKestroDatabase(p).reset();
        path = file;
    }
    return path;
}

std::optional<TestServer> TestServer::fromEnvironment()
{
    const QString address = qEnvironmentVariable("KESTRO_TEST_SERVER");
    if (address.isEmpty())
        return std::nullopt;
    // An unset password variable gives an empty SYSDBA password, and then a station password of
    // just "E".
    return TestServer{address, qEnvironmentVariable("KESTRO_TEST_SERVER_PASSWORD")};
}

fb::ConnectParams TestServer::params(const QString& path) const
{
    fb::ConnectParams p;
    p.database = connectionString(path);
    p.password = password;
    return p;
}

TestDatabase::TestDatabase(Serving serving)
{
    // Checked before any file is made, so a test without a server stops with kNoTestServer, its
    // skip message.
    if (serving == Serving::Server) {
        m_server = TestServer::fromEnvironment();
        if (!m_server)
            throw std::runtime_error(kNoTestServer);
    }
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder for a test database");
    m_path = m_dir.filePath(QStringLiteral("KESTRO.FDB"));
    if (!QFile::copy(TemplateDatabasePath(), m_path))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);

    m_iniPath = m_dir.filePath(QStringLiteral("KESTRO.INI"));
    QFile ini(m_iniPath);
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write the test KESTRO.INI");
    QTextStream(&ini) << "[DADOS]\nSERVIDOR=" << connectionString() << "\nPASTA=" << m_dir.path() << "\n";
    if (m_server) {
        // The stations log in as a server's stations do: their own login,
        // with only the stations' role; SYSDBA is the test's, for arranging
        // and checking.
        auto admin = fb::Attachment::open(m_server->params(m_path));
        // This SYSDBA attachment is local to the block and goes when the block ends.
        CreateStationLogin(*admin, kTestStationLogin, m_server->stationPassword());
        QTextStream(&ini) << "USUARIO=" << kTestStationLogin << "\nSENHA=" << m_server->stationPassword() << "\n";
    }
}

QString TestDatabase::connectionString() const { return m_server ? m_server->connectionString(m_path) : m_path; }

// The data module goes before the attachment; m_dir, declared first, is destroyed last, after both
// connections.
TestDatabase::~TestDatabase()
{
    m_dtm.reset();
    m_attachment.reset();
}

KestroConfig TestDatabase::config() const { return KestroConfig::load(m_iniPath); }

fb::ConnectParams TestDatabase::params() const
{
    if (m_server)
        return m_server->params(m_path);
    fb::ConnectParams p;
    p.database = m_path;
    return p;
}

fb::Attachment& TestDatabase::attachment()
{
    // Opened lazily and kept until destruction, so exec and addUser all share this one attachment.
    if (!m_attachment)
        m_attachment = fb::Attachment::open(params());
    return *m_attachment;
}

Tdtm& TestDatabase::startDataModule()
{
    // Replaces, and so destroys, any data module already running; config() rereads the INI each
    // time.
    m_dtm = std::make_unique<Tdtm>(config());
    return *m_dtm;
}

void TestDatabase::stopDataModule() { m_dtm.reset(); }

QVariant TestDatabase::exec(const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    return RunInTransaction(attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
        fb::Query q(tx, sql);
        for (const auto& [name, value] : params)
            q.bind(name, value);
        q.execute();
        // A statement with no result columns, such as an INSERT, or a query with no rows gives an
        // invalid QVariant.
        if (q.columnCount() == 0 || !q.next())
            return QVariant();
        return q.value(0);
    });
}

int TestDatabase::addUser(const QString& name, const QString& login, const QString& level, const QString& password)
{
    return RunInTransaction(attachment(), fb::TxMode::Write, [&](fb::Transaction& tx) {
        return AddUser(tx, name, login, AccessLevelFromCode(level).value(), password);
    });
}

}  // namespace kestro::test
