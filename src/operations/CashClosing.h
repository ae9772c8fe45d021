#pragma once

#include "data/Config.h"
#include "data/Firebird.h"

#include <QDateTime>
#include <QString>

namespace kestro {

// " Fechar Caixa": the cash period closes and the backup request is recorded
// together, so the backup started afterwards holds the closed period.
// (The backup button alone records the request: ControlRow's
// RecordBackupRequest.)
void CloseCashAndRequestBackup(fb::Transaction& tx, const QDateTime& now);

// Starts the installation's backup script without waiting for it; false
// when it could not be started at all.
bool StartBackupScript(const KestroConfig& config);

// Told to the operator when StartBackupScript fails, so that a backup that
// never ran is not reported as done.
QString BackupNotStartedMessage(const QString& scriptPath);

}  // namespace kestro
