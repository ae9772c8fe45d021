#include "SharedDatabase.h"

#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "StationGenerator.h"
#include "data/Transactions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace kestro;
using namespace kestro::test;

Q_DECLARE_METATYPE(kestro::test::Serving)

namespace {

const QDate kToday(2026, 12, 10);

// A copy of the generated station with its own KESTRO.INI, opened by the
// embedded engine or through the test run's server.
struct StationCopy {
    QTemporaryDir dir;
    QString path = dir.filePath("KESTRO.FDB");
    QString ini = dir.filePath("KESTRO.INI");
    fb::ConnectParams params;

    StationCopy(const QString& generated, Serving serving)
    {
        QFile::copy(generated, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        params.database = path;
        QFile file(ini);
        file.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&file);
        if (serving == Serving::Server) {
            const TestServer server = *TestServer::fromEnvironment();
            params = server.params(path);
            out << "[DADOS]\nSERVIDOR=" << params.database << "\nSENHA=" << server.password << "\n";
        } else {
            out << "[DADOS]\nSERVIDOR=" << path << "\n";
        }
    }

    TableDigest digest()
    {
        auto attachment = fb::Attachment::open(params);
        return DigestOf(*attachment);
    }
};

}  // namespace

// The program killed (SIGKILL) half-way through an operation on a station of
// a few thousand cheques: at the point where the operation has done all its
// work and not yet committed it. The database is then as it was before the
// operation, and running it again completes it: the result is the one of a
// run nobody interrupted.
class TestKilledStation : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_generated;
    int m_user = 0;
    int m_drawer = 0;
    int m_bank = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The first database this process opens places the embedded engine's
        // lock files for the whole run; the station processes inherit them.
        TemplateDatabasePath();
        m_generated = m_dir.filePath("station.fdb");
        bench::GeneratorOptions options;
        options.shape.cheques = 3000;
        options.today = kToday;
        bench::CreateStationDatabase(m_generated, options, true);
        auto attachment = fb::Attachment::open({m_generated});
        RunInTransaction(*attachment, fb::TxMode::Read, [&](fb::Transaction& tx) {
            m_user = fb::Query(tx, "select min(CD_USUARIO) from USUARIO").scalar().toInt();
            m_drawer = fb::Query(tx, "select min(CD_CLIENTE_EMITENTE) from CHEQUE").scalar().toInt();
            m_bank = fb::Query(tx, "select min(NUM_BANCO) from BANCO").scalar().toInt();
        });
        QVERIFY(m_user > 0 && m_drawer > 0 && m_bank > 0);
    }

    void killedHalfWayLeavesTheDatabaseAsBefore_data()
    {
        QTest::addColumn<Serving>("serving");
        QTest::addColumn<QString>("operation");
        QTest::newRow("embedded, daily maintenance") << Serving::Embedded << "daily-maintenance";
        QTest::newRow("embedded, cheque save") << Serving::Embedded << "cheque-save";
        QTest::newRow("server, daily maintenance") << Serving::Server << "daily-maintenance";
        QTest::newRow("server, cheque save") << Serving::Server << "cheque-save";
    }
    void killedHalfWayLeavesTheDatabaseAsBefore()
    {
        QFETCH(Serving, serving);
        QFETCH(QString, operation);
        if (serving == Serving::Server && !TestServer::fromEnvironment())
            QSKIP(kNoTestServer);
        const QStringList command = operation == QLatin1String("daily-maintenance")
            ? QStringList{"exit"}
            : QStringList{"save-cheque", QString::number(m_drawer), QString::number(m_drawer), "999999",
                          QString::number(m_bank), "GRAVADO DEPOIS DA QUEDA"};

        // What the operation makes of the station when nothing stops it.
        StationCopy untouched(m_generated, serving);
        StationProcess clean(untouched.ini, kToday, m_user);
        clean.start(command);
        QVERIFY2(clean.finish() == 0, qPrintable(clean.output()));
        const TableDigest completed = untouched.digest();

        StationCopy station(m_generated, serving);
        const TableDigest before = station.digest();
        QVERIFY2(!(completed == before), "the operation changes nothing");
        StationProcess killed(station.ini, kToday, m_user);
        killed.start(command, operation);
        QVERIFY2(killed.waitUntilPaused(), qPrintable(killed.output()));
        killed.kill();
        const TableDigest afterKill = station.digest();
        QVERIFY2(afterKill == before, qPrintable(afterKill.differenceFrom(before)));

        StationProcess again(station.ini, kToday, m_user);
        again.start(command);
        QVERIFY2(again.finish() == 0, qPrintable(again.output()));
        const TableDigest afterRun = station.digest();
        QVERIFY2(afterRun == completed, qPrintable(afterRun.differenceFrom(completed)));
    }
};

KESTRO_TEST(TestKilledStation)
#include "TestKilledStation.moc"
