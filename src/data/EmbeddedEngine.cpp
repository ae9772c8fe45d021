#include "data/EmbeddedEngine.h"

#include "data/FbError.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kestro {

namespace {

// packaging/tvKestroBKP.sh writes the same setting for its gbak.
const QByteArray kConfiguration = "# Written by Kestro: several processes may share one database file.\n"
                                  "ServerMode = SuperClassic\n";

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Nothing in a real folder of this user's that no one else may write to can
// have been put there by another user.
bool isOwnClosedFolder(const QByteArray& path)
{
    struct stat st { };
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

// Another process of this user may be starting its engine from the same
// folder: a file is swapped in whole, never missing for a moment.
void replace(const QString& from, const QString& to)
{
    std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
}

QString privateRoot()
{
    // The session's runtime folder is the user's own and emptied at logout;
    // without one (cron, a service account) the temporary folder serves.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isOwnClosedFolder(QFile::encodeName(runtime)))
        return PrivateFolder(runtime, QStringLiteral("kestro-firebird"));
    return PrivateFolder(QDir::tempPath(), QStringLiteral("kestro-firebird-%1").arg(geteuid()));
}

// The installed engine's files, reached from `root` beside our firebird.conf;
// redone at every start so that an updated engine is followed.
void populateRoot(const QString& root)
{
    const QDir engine(QStringLiteral(KESTRO_FIREBIRD_ROOT));
    for (const QFileInfo& entry : engine.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (entry.fileName() == QLatin1String("firebird.conf"))
            continue;
        const QString target = QDir(root).filePath(entry.fileName());
        if (entry.fileName() == QLatin1String("intl")) {
            // The character-set module is refused when reached through a
            // symbolic link, so that one folder holds real copies.
            QDir().mkpath(target);
            for (const QFileInfo& file : QDir(entry.absoluteFilePath()).entryInfoList(QDir::Files)) {
                const QString copy = QDir(target).filePath(file.fileName());
                if (!sameContents(file.canonicalFilePath(), copy)) {
                    QFile::remove(copy + ".new");
                    if (QFile::copy(file.canonicalFilePath(), copy + ".new"))
                        replace(copy + ".new", copy);
                }
            }
            continue;
        }
        const QFileInfo existing(target);
        if (existing.isSymLink() && existing.symLinkTarget() == entry.absoluteFilePath())
            continue;
        QFile::remove(target + ".new");
        if (QFile::link(entry.absoluteFilePath(), target + ".new"))
            replace(target + ".new", target);
    }
    const QString conf = QDir(root).filePath(QStringLiteral("firebird.conf"));
    QFile current(conf);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == kConfiguration)
        return;
    current.close();
    QSaveFile file(conf);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfiguration) != kConfiguration.size() || !file.commit())
        throw fb::Error(QStringLiteral("Não foi possível gravar %1: %2").arg(conf, file.errorString()));
}

void prepareLockFolder(const QString& folder, const QString& database)
{
    // Whoever may write the database may take its locks: a database its
    // group may write gets a lock folder that group may use.
    const QFileInfo file(database);
    const QByteArray reference = QFile::encodeName(file.exists() ? file.canonicalFilePath()
                                                                 : QFileInfo(folder).absolutePath());
    struct stat owner { };
    if (stat(reference.constData(), &owner) != 0)
        throw fb::Error(
            QStringLiteral("Não foi possível consultar %1: %2").arg(QFile::decodeName(reference), systemError()));
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) == 0) {
        if ((owner.st_mode & S_IWGRP) && chown(path.constData(), static_cast<uid_t>(-1), owner.st_gid) == 0)
            chmod(path.constData(), 02770);
    } else if (errno != EEXIST) {
        throw fb::Error(QStringLiteral("Não foi possível criar a pasta de travas do banco de dados %1: %2")
                            .arg(folder, systemError()));
    }
    struct stat st { };
    const bool safe = lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWOTH) == 0
        && (st.st_uid == geteuid() || st.st_uid == 0 || st.st_uid == owner.st_uid);
    if (!safe)
        throw fb::Error(QStringLiteral("A pasta de travas do banco de dados %1 não pode ser usada: ela deve ser uma "
                                       "pasta (não um atalho) do dono do banco de dados, que os outros usuários não "
                                       "possam alterar.")
                            .arg(folder));
}

}  // namespace

QString PrivateFolder(const QString& parent, const QString& name)
{
    const QByteArray path = QFile::encodeName(QDir(parent).filePath(name));
    if (mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
        // The folder was checked not to be a link, and in a parent that is
        // ours or sticky no one else can swap it before the chmod.
        if (isOwnClosedFolder(path) && chmod(path.constData(), 0700) == 0)
            return QFile::decodeName(path);
    }
    QByteArray unique = path + "-XXXXXX";
    if (mkdtemp(unique.data()))
        return QFile::decodeName(unique);
    throw fb::Error(QStringLiteral("Não foi possível criar uma pasta particular em %1: %2").arg(parent, systemError()));
}

QString LockFolderFor(const QString& database)
{
    if (database.trimmed().isEmpty() || !IsLocalDatabasePath(database))
        return {};
    const QFileInfo file(database);
    const QString folder = file.exists() ? QFileInfo(file.canonicalFilePath()).absolutePath()
                                         : QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("firebird-lock"));
}

EmbeddedEngineSetup PrepareEmbeddedEngine(const QString& database)
{
    static std::mutex mutex;
    static std::optional<EmbeddedEngineSetup> prepared;
    const std::lock_guard lock(mutex);
    if (prepared)
        return *prepared;

    EmbeddedEngineSetup setup;
    bool ownRoot = false;
    if (qEnvironmentVariableIsSet("FIREBIRD")) {
        setup.root = qEnvironmentVariable("FIREBIRD");
    } else if (QFileInfo(QStringLiteral(KESTRO_FIREBIRD_ROOT)).isDir()) {
        setup.root = privateRoot();
        populateRoot(setup.root);
        ownRoot = true;
    }
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        setup.lockFolder = qEnvironmentVariable("FIREBIRD_LOCK");
    } else {
        // The engine's own default (/tmp/firebird) belongs to the firebird
        // group, which a station's user is normally not in.
        setup.lockFolder = LockFolderFor(database);
        if (!setup.lockFolder.isEmpty())
            prepareLockFolder(setup.lockFolder, database);
        else if (ownRoot)
            setup.lockFolder = PrivateFolder(setup.root, QStringLiteral("lock"));
    }
    if (ownRoot)
        qputenv("FIREBIRD", QFile::encodeName(setup.root));
    if (!setup.lockFolder.isEmpty())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(setup.lockFolder));
    prepared = setup;
    return setup;
}

}  // namespace kestro
