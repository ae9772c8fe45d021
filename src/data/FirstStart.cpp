/*
 * Works out where a station's own files go and creates them on the first start. UserIniPath and
 * UserDataFolder build paths from Qt's writable locations. InstalledScriptsFolder picks the
 * scripts folder by looking for the backup script. PrepareUserStation takes those three paths and
 * creates the data and backup folders, then the database if there is none, then an INI that names
 * them. Each step limits permissions to the owner, and an existing database or INI is kept.
 */
#include "data/FirstStart.h"

#include "data/IniFile.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kestro {

namespace {

// Execute is included because a folder can't be entered without it; the other rights go to the
// owner alone.
constexpr QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void MakeOwnerFolder(const QString& path)
{
    // mkpath also creates any missing parents and accepts a folder that already exists, so the
    // permissions on the next line are reset on every start.
    QDir().mkpath(path);
    QFile::setPermissions(path, kOwnerFolder);
}

}  // namespace

QString UserIniPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kestro/KESTRO.INI"));
}

QString UserDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kestro"));
}

QString InstalledScriptsFolder()
{
    const QString bin = QCoreApplication::applicationDirPath();
    // This path is relative to bin, for example /usr/bin/../share/kestro, and cleanPath below
    // turns it into /usr/share/kestro.
    const QString shared = QDir(bin).filePath(QStringLiteral("../share/kestro"));
    if (QFileInfo(QDir(shared).filePath(QStringLiteral("tvKestroBKP.sh"))).exists())
        return QDir::cleanPath(shared);
    return bin;
}

void PrepareUserStation(const QString& iniPath, const QString& dataFolder, const QString& scriptsFolder)
{
    MakeOwnerFolder(dataFolder);
    const QString backup = QDir(dataFolder).filePath(QStringLiteral("backup"));
    MakeOwnerFolder(backup);
    const QString database = QDir(dataFolder).filePath(QStringLiteral("KESTRO.FDB"));
    // The check is needed because CreateKestroDatabase refuses a local file that already exists.
    // The attachment it returns is destroyed at the end of the statement.
    if (!QFileInfo::exists(database)) {
        fb::ConnectParams params;
        params.database = database;
        CreateKestroDatabase(params);
    }
    // This runs on every start, not only after creation, so the file's mode is reset each time.
    QFile::setPermissions(database, kOwnerFile);

    if (QFileInfo::exists(iniPath))
        return;
    // SERVIDOR gets native separators. compose throws UserError if any of these paths contains a
    // line break.
    const QByteArray contents = IniFile::compose(QStringLiteral("DADOS"),
                                                 {{QStringLiteral("SERVIDOR"), QDir::toNativeSeparators(database)},
                                                  {QStringLiteral("PASTA"), scriptsFolder},
                                                  {QStringLiteral("PASTA_BACKUP"), backup},
                                                  {QStringLiteral("COPIAS_BACKUP"), QStringLiteral("10")}});
    MakeOwnerFolder(QFileInfo(iniPath).absolutePath());
    // QSaveFile writes to a temporary file and only replaces iniPath on commit, so a failed write
    // leaves no partial INI.
    QSaveFile ini(iniPath);
    if (!ini.open(QIODevice::WriteOnly))
        return;  // connecting then names the missing file
    // The permissions are set before any byte is written, and set again on the final path after
    // the commit.
    ini.setPermissions(kOwnerFile);
    ini.write(contents);
    ini.commit();
    QFile::setPermissions(iniPath, kOwnerFile);
}

}  // namespace kestro
