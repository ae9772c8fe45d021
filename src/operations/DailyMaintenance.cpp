#include "operations/DailyMaintenance.h"

#include "operations/ControlRow.h"
#include "core/DailyMaintenance.h"
#include "core/Dates.h"
#include "core/Situations.h"

#include <optional>

namespace kestro {

// Each step is a handful of set-based statements inside the one transaction.
// Between two statements of a read-committed transaction other stations may
// commit, so a plain "insert the selected rows, then delete the selected
// rows" could delete a cheque that became due in between without archiving
// it (or move one without its history row). Every step therefore first
// updates the rows it selects, which locks them against other stations and
// stamps them with this transaction's number, and the later statements of
// the step only touch rows whose current version is ours
// (RDB$RECORD_VERSION = CURRENT_TRANSACTION).

namespace {

const char* const kOurs = " and RDB$RECORD_VERSION = CURRENT_TRANSACTION";

// Holding an uncommitted change on the control row is what "running the
// maintenance" means to the other stations: whoever gets it first runs, the
// others fail at once (no wait) and leave the day to it.
bool claimControlRow(fb::Transaction& tx)
{
    try {
        fb::Query q(tx, QStringLiteral("update TRANSFERENCIA set ULT_DATA = ULT_DATA "
                                       "where CD_TRANSF = (select min(CD_TRANSF) from TRANSFERENCIA)"));
        q.execute();
        return true;
    } catch (const fb::Error& e) {
        if (e.isLockConflict())
            return false;
        throw;
    }
}

struct DayCounts {
    std::optional<int> inClearing;  // DIAS_EMCOMP
    std::optional<int> returned;    // DIAS_DEVOL1
};

DayCounts readDayCounts(fb::Transaction& tx)
{
    fb::Query q(tx, QStringLiteral("select DIAS_EMCOMP, DIAS_DEVOL1 from DIAS where CD_DIAS = 1"));
    q.execute();
    DayCounts counts;
    if (q.next()) {
        if (!q.isNull("DIAS_EMCOMP"))
            counts.inClearing = q.integer("DIAS_EMCOMP");
        if (!q.isNull("DIAS_DEVOL1"))
            counts.returned = q.integer("DIAS_DEVOL1");
    }
    return counts;
}

qint64 run(fb::Transaction& tx, const QString& sql, const QList<QPair<QString, QVariant>>& params)
{
    fb::Query q(tx, sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    q.execute();
    return q.rowsAffected();
}

int archiveCleared(fb::Transaction& tx, const QDate& cutoff)
{
    const QString selected = QStringLiteral(" where CD_SITUACAO = :cleared and D_DEPOSITO <= :cutoff");
    const QList<QPair<QString, QVariant>> params{{"cleared", Situation::Cleared}, {"cutoff", cutoff}};
    const QString columns = QStringLiteral(
        "CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, CD_LOCAL, CD_USUARIO, "
        "NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO, D_DEPOSITO, OBS, LITROS, TIPO, PLACA, "
        "D_SITUACAO");

    run(tx, QStringLiteral("update CHEQUE set OBS = OBS") + selected, params);
    const qint64 archived = run(tx,
                                QStringLiteral("insert into CHEQUE_PAGO (") + columns + QStringLiteral(") select ")
                                    + columns + QStringLiteral(" from CHEQUE") + selected + kOurs,
                                params);
    run(tx, QStringLiteral("delete from CHEQUE") + selected + kOurs, params);
    return static_cast<int>(archived);
}

// The history row keeps the situation the cheque is leaving and its deposit
// date; a zero date from old data is written as no date at all.
QString historyOfMovedCheques(int situationLeft)
{
    return QStringLiteral(
               "insert into HISTORICO_CHEQUE (CD_HISTORICO_CHEQUE, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
               "NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, DT_ACONTECIMENTO, ALINEA, DT_DEPOSITO) "
               "select 1, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, %1, "
               "cast(:today as date), null, "
               "case when D_DEPOSITO < cast(:empty_before as date) then null else D_DEPOSITO end "
               "from CHEQUE where CD_SITUACAO = :now_in and D_SITUACAO = :today")
               .arg(situationLeft)
           + kOurs;
}

int clearDeposited(fb::Transaction& tx, const QDate& today, const QDate& cutoff)
{
    const int cleared = static_cast<int>(run(tx,
        QStringLiteral("update CHEQUE set CD_SITUACAO = :cleared, D_SITUACAO = :today, ALINEA = null "
                       "where CD_SITUACAO = :in_clearing and D_DEPOSITO <= :cutoff"),
        {{"cleared", Situation::Cleared}, {"today", today}, {"in_clearing", Situation::InClearing},
         {"cutoff", cutoff}}));
    // The archive step above has already removed every situation-3 row of
    // ours, so the rows of ours in 3 now are exactly the ones just cleared.
    run(tx, historyOfMovedCheques(Situation::InClearing),
        {{"today", today}, {"empty_before", MinimumMeaningfulDate()}, {"now_in", Situation::Cleared}});
    return cleared;
}

int payRedeposited(fb::Transaction& tx, const QDate& today, const QDate& cutoff)
{
    // The deposit date goes into the history row, so it is emptied on the
    // cheque only after that row is written.
    const int paid = static_cast<int>(run(tx,
        QStringLiteral("update CHEQUE set CD_SITUACAO = :paid, D_SITUACAO = :today, ALINEA = null "
                       "where CD_SITUACAO = :returned and ALINEA = :alinea and D_DEPOSITO <= :cutoff"),
        {{"paid", Situation::PaidAfterReturn}, {"today", today}, {"returned", Situation::Returned1},
         {"alinea", kAlineaRedeposit}, {"cutoff", cutoff}}));
    run(tx, historyOfMovedCheques(Situation::Returned1),
        {{"today", today}, {"empty_before", MinimumMeaningfulDate()}, {"now_in", Situation::PaidAfterReturn}});
    run(tx,
        QStringLiteral("update CHEQUE set D_DEPOSITO = null where CD_SITUACAO = :now_in and D_SITUACAO = :today")
            + kOurs,
        {{"now_in", Situation::PaidAfterReturn}, {"today", today}});
    return paid;
}

}  // namespace

MaintenanceReport RunDailyMaintenance(fb::Transaction& tx, const QDate& today)
{
    MaintenanceReport report;
    if (!claimControlRow(tx)) {
        report.outcome = MaintenanceReport::Outcome::SkippedOtherStation;
        return report;
    }
    // Read after the claim: a station that finished a moment ago has
    // committed today's date by now.
    const ControlRow control = ReadControlRow(tx);
    if (!MaintenanceDue(today, control.lastMaintenance)) {
        report.outcome = MaintenanceReport::Outcome::NotDue;
        return report;
    }

    // A day count that was never configured moves nothing: taking it as zero
    // would clear every deposited cheque on the spot.
    const DayCounts days = readDayCounts(tx);
    report.archived = archiveCleared(tx, ArchiveCutoff(today));
    if (days.inClearing)
        report.cleared = clearDeposited(tx, today, ClearingCutoff(today, *days.inClearing));
    if (days.returned)
        report.returnedPaid = payRedeposited(tx, today, ReturnedPaidCutoff(today, *days.returned));

    run(tx, QStringLiteral("update TRANSFERENCIA set ULT_DATA = :today where CD_TRANSF = :key"),
        {{"today", today}, {"key", control.key}});
    report.outcome = MaintenanceReport::Outcome::Ran;
    return report;
}

}  // namespace kestro
