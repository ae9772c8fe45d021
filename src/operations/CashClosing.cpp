/*
 * Closes the cashier's period, starts the backup script and reports on how it went, and summarises
 * the cheques taken in a period. Closing and recording the backup request share the caller's
 * transaction. The script is then launched on its own through StartBackupScript. A failed run is
 * learned later by reading and removing the notice file beside the INI file. The summary and the
 * printed list select the same cheques, by cashier code and cash date.
 */
#include "operations/CashClosing.h"

#include "operations/ControlRow.h"
#include "operations/ExternalPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestro {

void CloseCashAndRequestBackup(fb::Transaction& tx, const QDateTime& now)
{
    // The period is closed before the request is recorded, both in tx, so one commit of tx stores
    // both.
    CloseCashPeriod(tx);
    RecordBackupRequest(tx, now);
}

bool StartBackupScript(const KestroConfig& config)
{
    // The script backs up the database this program uses: it reads the same
    // KESTRO.INI, wherever that is.
    QList<QPair<QString, QString>> environment{{QStringLiteral("KESTRO_INI"), config.iniPath}};
    // The script checks each copy with the kestro-admin beside this program.
    const QString admin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestro-admin"));
    // KESTRO_ADMIN is passed only when an executable kestro-admin sits beside this program;
    // otherwise the script runs without it.
    if (QFileInfo(admin).isExecutable())
        environment.append({QStringLiteral("KESTRO_ADMIN"), admin});
    return RunHidden(config.backupScriptPath(), {}, environment);
}

QString BackupFailureNoticePath(const KestroConfig& config)
{
    // packaging/tvKestroBKP.sh writes it under this name.
    return QFileInfo(config.iniPath).absoluteDir().filePath(QStringLiteral("BACKUP-FALHOU.TXT"));
}

QString TakeBackupFailureNotice(const KestroConfig& config)
{
    QFile notice(BackupFailureNoticePath(config));
    // An absent or unreadable notice means there is no failure to report.
    if (!notice.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(notice.readAll()).trimmed();
    notice.close();
    // Removing the notice after reading it reports each failure once. An empty notice file is also
    // removed and gives the same empty result as no file.
    notice.remove();
    return text;
}

QString BackupFailedMessage(const QString& notice)
{
    return QStringLiteral("A ÚLTIMA CÓPIA DE SEGURANÇA FALHOU e não foi guardada:\r") + notice
        + QStringLiteral("\rFaça um novo backup em \"Opções\" / \"Backup\".");
}

QString BackupNotStartedMessage(const QString& scriptPath)
{
    return QStringLiteral("Não foi possível iniciar a cópia de segurança:\r") + scriptPath;
}

CashPeriodSummary SummariseCashPeriod(fb::Transaction& tx, int cashier, const QDate& cashDate)
{
    CashPeriodSummary summary{cashier, cashDate, 0, {}};
    fb::Query q(tx,
                QStringLiteral("select count(*) as N, sum(VALOR) as TOTAL from CHEQUE "
                               "where CD_USUARIO = :u and D_CAIXA = :d"));
    q.bind(QStringLiteral("u"), cashier).bind(QStringLiteral("d"), cashDate).execute();
    if (q.next()) {
        summary.count = q.integer(QStringLiteral("N"));
        // sum() over no cheques yields NULL, so when count is 0 the total keeps Money's default.
        if (!q.isNull(QStringLiteral("TOTAL")))
            summary.total = q.value(QStringLiteral("TOTAL")).value<Money>();
    }
    return summary;
}

Rows ReadCashPeriodCheques(fb::Transaction& tx, int cashier, const QDate& cashDate)
{
    fb::Query q(tx,
                QStringLiteral(
                    "select C.NUM_CHEQUE, C.NUM_BANCO, B.NOME_BANCO, E.NOME, C.VALOR, C.D_VENCIMENTO, C.TIPO "
                    "from CHEQUE C "
                    "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
                    "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
                    "where C.CD_USUARIO = :u and C.D_CAIXA = :d "
                    "order by C.D_RECEBIMENTO, C.NUM_BANCO, C.NUM_CHEQUE"));
    q.bind(QStringLiteral("u"), cashier).bind(QStringLiteral("d"), cashDate).execute();
    return ReadRows(q);
}

}  // namespace kestro
