/*
 * Reads and changes the control row, the TRANSFERENCIA row with the lowest CD_TRANSF, which every
 * statement here selects through the same subquery. A read of an empty table raises a UserError.
 * So does an update that changes no row.
 */
#include "operations/ControlRow.h"

#include "core/UserError.h"

namespace kestro {

namespace {
// "The first row" of a table that holds one: the lowest key.
const char* const kFirstRow = "CD_TRANSF = (select min(CD_TRANSF) from TRANSFERENCIA)";

void requireOneRow(const fb::Query& q)
{
    // An update that matched no row means the min() subquery found nothing, so the table is empty.
    // It gets the same message as a failed read.
    if (q.rowsAffected() == 0)
        throw UserError(QStringLiteral("A tabela de controle (TRANSFERENCIA) está vazia. "
                                       "O banco de dados não foi instalado corretamente."));
}
}  // namespace

ControlRow ReadControlRow(fb::Transaction& tx)
{
    fb::Query q(tx,
                QStringLiteral("select CD_TRANSF, ULT_DATA, DATA_BKP, FECHOU_CAIXA, D_CAIXA, CD_CAIXA "
                               "from TRANSFERENCIA where ")
                    + kFirstRow);
    q.execute();
    if (!q.next())
        throw UserError(QStringLiteral("A tabela de controle (TRANSFERENCIA) está vazia. "
                                       "O banco de dados não foi instalado corretamente."));
    ControlRow row;
    row.key = q.integer("CD_TRANSF");
    row.lastMaintenance = q.date("ULT_DATA");
    row.lastBackup = q.timestamp("DATA_BKP");
    // Only "S", after trimming, counts as closed. Any other text reads as an open period.
    row.cashClosed = q.text("FECHOU_CAIXA").trimmed() == QLatin1String("S");
    row.cashDate = q.date("D_CAIXA");
    row.cashierCode = q.integer("CD_CAIXA");
    return row;
}

void OpenCashPeriod(fb::Transaction& tx, const QDate& cashDate, int cashierCode)
{
    fb::Query q(tx,
                QStringLiteral("update TRANSFERENCIA set D_CAIXA = :d, CD_CAIXA = :c, FECHOU_CAIXA = 'N' where ")
                    + kFirstRow);
    q.bind("d", cashDate).bind("c", cashierCode).execute();
    // Checked after execution, so the update has already run when the error is raised.
    requireOneRow(q);
}

void CloseCashPeriod(fb::Transaction& tx)
{
    fb::Query q(tx, QStringLiteral("update TRANSFERENCIA set FECHOU_CAIXA = 'S' where ") + kFirstRow);
    q.execute();
    // This leaves D_CAIXA and CD_CAIXA untouched, so ReadControlRow still reports the day and
    // cashier of the closed period.
    requireOneRow(q);
}

void RecordBackupRequest(fb::Transaction& tx, const QDateTime& moment)
{
    fb::Query q(tx, QStringLiteral("update TRANSFERENCIA set DATA_BKP = :t where ") + kFirstRow);
    q.bind("t", moment).execute();
    requireOneRow(q);
}

}  // namespace kestro
