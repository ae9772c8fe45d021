/*
 * Checks the first start of an installed program inside a private home folder. Before any test
 * runs, the per-user config and data locations are pointed into a temporary directory, so
 * UserIniPath and UserDataFolder resolve inside it. Each test prepares a station with
 * PrepareUserStation, reads the INI back through KestroConfig::load, opens the database it names
 * and counts USUARIO rows. The first test also checks file modes, and that a second preparation
 * leaves the existing INI alone.
 */
#include "support/TestMain.h"

#include "data/Config.h"
#include "data/FirstStart.h"
#include "data/Transactions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;

// The first start of an installed program makes the station's own files in
// the user's folders, for the user's eyes only, and never overwrites them.
class TestFirstStart : public QObject {
    Q_OBJECT

private:
    // Holds the fake home for the whole run; the folder and everything prepared in it are removed
    // when the test object is destroyed.
    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase()
    {
        // These must be set before the first call to UserIniPath or UserDataFolder, since the
        // comparisons below expect paths under home.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    }

    void theStationIsMadeInTheUsersFoldersOnce()
    {
        const QString ini = UserIniPath();
        const QString data = UserDataFolder();
        QCOMPARE(ini, home.filePath(QStringLiteral("config/kestro/KESTRO.INI")));
        QCOMPARE(data, home.filePath(QStringLiteral("data/kestro")));

        PrepareUserStation(ini, data, QStringLiteral("/usr/share/kestro"));

        const KestroConfig config = KestroConfig::load(ini);
        QCOMPARE(config.database, QDir(data).filePath(QStringLiteral("KESTRO.FDB")));
        QCOMPARE(config.backupScriptPath(), QStringLiteral("/usr/share/kestro/tvKestroBKP.sh"));
        auto attachment = fb::Attachment::open(config.connectParams());
        const QVariant users = RunInTransaction(*attachment, fb::TxMode::Read, [](fb::Transaction& tx) {
            return fb::Query(tx, QStringLiteral("select count(*) from USUARIO")).scalar();
        });
        QCOMPARE(users.toInt(), 0);  // the program asks for the first manager
        // Drops the connection before the file checks and the second preparation.
        attachment.reset();

        const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Qt reports the current user's bits beside the owner's, so those are masked off; what is
        // left must be exactly owner read and write, with no execute and nothing for group or
        // others.
        QCOMPARE(QFile::permissions(ini) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner);
        for (const QString& folder : {data, QDir(data).filePath(QStringLiteral("backup"))})
            QVERIFY(!(QFile::permissions(folder)
                      & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)));

        // A station already made keeps its files.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::Append));
        f.write("SUPORTE=Posto Central\n");
        f.close();
        // A different install folder shows that the second call rewrote nothing: the appended
        // SUPORTE line survives and installFolder still holds the first call's folder.
        PrepareUserStation(ini, data, QStringLiteral("/outro"));
        QCOMPARE(KestroConfig::load(ini).supportContact, QStringLiteral("Posto Central"));
        QCOMPARE(KestroConfig::load(ini).installFolder, QStringLiteral("/usr/share/kestro"));
    }

    // A data folder whose name Latin-1 cannot hold: the INI names it as it
    // is, and every later start opens the database.
    void aFolderOutsideLatin1IsNamedAsItIs()
    {
        QTemporaryDir other;
        const QString ini = other.filePath(QStringLiteral("config-ł/KESTRO.INI"));
        const QString data = other.filePath(QStringLiteral("dados-ł"));
        PrepareUserStation(ini, data, other.filePath(QStringLiteral("scripts-ł")));
        // The first pass reads the INI just written; the second stands for a later start and must
        // still resolve the same database and script paths.
        for (int start = 0; start < 2; ++start) {
            const KestroConfig config = KestroConfig::load(ini);
            QCOMPARE(config.database, QDir(data).filePath(QStringLiteral("KESTRO.FDB")));
            QCOMPARE(config.backupScriptPath(), other.filePath(QStringLiteral("scripts-ł/tvKestroBKP.sh")));
            auto attachment = fb::Attachment::open(config.connectParams());
            const QVariant users = RunInTransaction(*attachment, fb::TxMode::Read, [](fb::Transaction& tx) {
                return fb::Query(tx, QStringLiteral("select count(*) from USUARIO")).scalar();
            });
            QCOMPARE(users.toInt(), 0);
        }
    }
};

KESTRO_TEST(TestFirstStart)
#include "TestFirstStart.moc"
