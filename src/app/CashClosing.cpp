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
    return RunHidden(config.backupScriptPath());
}

QString BackupNotStartedMessage(const QString& scriptPath)
{
    return QStringLiteral("Não foi possível iniciar a cópia de segurança:\r") + scriptPath;
}

}  // namespace kestro
