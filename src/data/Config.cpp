/*
 * Reads KESTRO.INI into a KestroConfig, turns it into engine connection parameters, and decides
 * which INI file to read. load fills every field from section DADOS and falls back to a default
 * when a key is absent. The two path helpers join relative file names to the installation folder.
 */
#include "data/Config.h"

#include "data/StationLogin.h"

#include "data/FirstStart.h"
#include "data/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kestro {

namespace {
const QString kSection = QStringLiteral("DADOS");

QString resolve(const QString& folder, const QString& file)
{
    // An absolute name, or an empty folder, leaves the name as given. For example, "/opt/x.sh"
    // stays as it is, while "x.sh" with folder "/srv/k" becomes "/srv/k/x.sh".
    if (QFileInfo(file).isAbsolute() || folder.isEmpty())
        return file;
    return QDir(folder).filePath(file);
}
}  // namespace

KestroConfig KestroConfig::load(const QString& iniPath)
{
    const IniFile ini = IniFile::load(iniPath);
    KestroConfig c;
    c.iniPath = iniPath;
    c.database = ini.value(kSection, QStringLiteral("SERVIDOR"));
    c.user = ini.value(kSection, QStringLiteral("USUARIO"), QStringLiteral("SYSDBA"));
    c.password = ini.value(kSection, QStringLiteral("SENHA"), QStringLiteral("plivorank"));
    // Without PASTA, the folder holding the INI file itself serves as the installation folder.
    c.installFolder = ini.value(kSection, QStringLiteral("PASTA"), QFileInfo(iniPath).absolutePath());
    c.backupScript = ini.value(kSection, QStringLiteral("BACKUP"), QStringLiteral("tvKestroBKP.sh"));
    c.messagingProgram = ini.value(kSection, QStringLiteral("MENSAGENS"), QStringLiteral("ZARI2"));
    c.supportContact = ini.value(kSection, QStringLiteral("SUPORTE"), QStringLiteral("Telvarion TI"));
    return c;
}

fb::ConnectParams KestroConfig::connectParams() const
{
    fb::ConnectParams p;
    p.database = database;
    p.user = user;
    p.password = password;
    // A login other than the administrator's is a station login, whose
    // grants are held by the stations' role.
    if (!user.isEmpty() && user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) != 0)
        p.role = QString::fromLatin1(kStationRole);
    return p;
}

QString KestroConfig::backupScriptPath() const { return resolve(installFolder, backupScript); }
QString KestroConfig::messagingProgramPath() const { return resolve(installFolder, messagingProgram); }

QString KestroConfig::defaultIniPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KESTRO.INI"));
    return QFileInfo::exists(beside) ? beside : UserIniPath();
}

QString KestroConfig::iniPathFromArguments(const QStringList& arguments)
{
    // Starts at 1 to skip the program name. The first --ini found wins, and a trailing "--ini"
    // with nothing after it is ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--ini") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--ini=")))
            return arguments[i].mid(6);
    }
    return defaultIniPath();
}

}  // namespace kestro
