#include "app/CashClosing.h"

#include "app/ControlRow.h"
#include "app/ExternalPrograms.h"

namespace kestro {

void CloseCashAndRequestBackup(Tdtm& dtm, const QDateTime& now)
{
    dtm.Write([&](fb::Transaction& tx) {
        CloseCashPeriod(tx);
        RecordBackupRequest(tx, now);
    });
}

void RequestBackup(Tdtm& dtm, const QDateTime& now)
{
    dtm.Write([&](fb::Transaction& tx) { RecordBackupRequest(tx, now); });
}

bool StartBackupScript(const KestroConfig& config)
{
    // The script backs up the database this program uses: it reads the same
    // KESTRO.INI, wherever that is.
    return RunHidden(config.backupScriptPath(), {}, {{QStringLiteral("KESTRO_INI"), config.iniPath}});
}

QString BackupNotStartedMessage(const QString& scriptPath)
{
    return QStringLiteral("Não foi possível iniciar a cópia de segurança:\r") + scriptPath;
}

}  // namespace kestro
