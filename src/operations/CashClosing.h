#pragma once

#include "core/Money.h"
#include "data/Config.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <QDate>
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

// A backup run that failed (its copy not made, or made but not matching the
// database) leaves its reason in a notice beside KESTRO.INI, also when cron
// started it. The notice's text, the notice removed; empty when there is none.
QString BackupFailureNoticePath(const KestroConfig& config);
QString TakeBackupFailureNotice(const KestroConfig& config);
// What the operator is told about such a notice.
QString BackupFailedMessage(const QString& notice);

// Told to the operator when StartBackupScript fails, so that a backup that
// never ran is not reported as done.
QString BackupNotStartedMessage(const QString& scriptPath);

// What the cashier received in the cash period being closed: the cheques
// entered under the period's cashier and cash date (CHEQUE.CD_USUARIO and
// D_CAIXA), whatever has happened to them since.
struct CashPeriodSummary {
    int cashier = 0;
    QDate cashDate;
    int count = 0;
    Money total;
};
CashPeriodSummary SummariseCashPeriod(fb::Transaction& tx, int cashier, const QDate& cashDate);
// The same cheques for the printed summary, by entry order (receipt date,
// bank, number): NUM_CHEQUE, NUM_BANCO, NOME_BANCO, NOME (drawer), VALOR,
// D_VENCIMENTO, TIPO.
Rows ReadCashPeriodCheques(fb::Transaction& tx, int cashier, const QDate& cashDate);

}  // namespace kestro
