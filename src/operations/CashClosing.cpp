#include "operations/CashClosing.h"

#include "operations/ControlRow.h"
#include "operations/ExternalPrograms.h"

namespace kestro {

void CloseCashAndRequestBackup(fb::Transaction& tx, const QDateTime& now)
{
    CloseCashPeriod(tx);
    RecordBackupRequest(tx, now);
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
