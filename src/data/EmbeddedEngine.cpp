#include "data/EmbeddedEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace kestro {

QString PrepareEmbeddedEngine()
{
    static const QString prepared = [] {
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return QString();
        const QDir engine(QStringLiteral(KESTRO_FIREBIRD_ROOT));
        if (!engine.exists())
            return QString();
        const QString root = QDir(QDir::tempPath()).filePath(QStringLiteral("kestro-firebird-%1").arg(getuid()));
        QDir().mkpath(root);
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
                    if (!QFileInfo::exists(copy))
                        QFile::copy(file.canonicalFilePath(), copy);
                }
                continue;
            }
            if (!QFileInfo(target).exists())
                QFile::link(entry.absoluteFilePath(), target);
        }
        const QString conf = QDir(root).filePath(QStringLiteral("firebird.conf"));
        if (!QFileInfo::exists(conf)) {
            QSaveFile file(conf);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("# Written by Kestro: several processes may share one database file.\n"
                           "ServerMode = SuperClassic\n");
                file.commit();
            }
        }
        qputenv("FIREBIRD", QFile::encodeName(root));
        return root;
    }();
    return prepared;
}

}  // namespace kestro
