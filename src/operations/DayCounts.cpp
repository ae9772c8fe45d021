/*
 * Reads and saves the one DIAS row, CD_DIASĀ =Ā 1, inside the caller's transaction. ReadDayCounts
 * leaves a count empty when its column is NULL, and leaves everything empty when the row is
 * missing. SaveDayCounts checks all four values first, then updates the row and inserts it only
 * when the update touched nothing.
 */
#include "operations/DayCounts.h"

#include "core/UserError.h"

namespace kestro {

namespace {
// An empty optional becomes a null QVariant, so the column is bound empty rather than as zero.
QVariant optionalInt(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }
}  // namespace

DayCountRow ReadDayCounts(fb::Transaction& tx)
{
    DayCountRow counts;
    fb::Query q(tx, "select DIAS_DEVOL1, DIAS_EMCOMP, DIAS_MAXADEP, HR_COMP_CHQ from DIAS where CD_DIAS = 1");
    q.execute();
    // With no row, every count stays empty and bankTime stays invalid, the same as a row of NULLs.
    if (!q.next())
        return counts;
    if (!q.isNull("DIAS_DEVOL1"))
        counts.devol1 = q.integer("DIAS_DEVOL1");
    if (!q.isNull("DIAS_EMCOMP"))
        counts.emComp = q.integer("DIAS_EMCOMP");
    if (!q.isNull("DIAS_MAXADEP"))
        counts.maxADep = q.integer("DIAS_MAXADEP");
    // A NULL HR_COMP_CHQ converts to an invalid QTime, which SaveDayCounts later refuses.
    counts.bankTime = q.value("HR_COMP_CHQ").toTime();
    return counts;
}

void SaveDayCounts(fb::Transaction& tx, const DayCountRow& counts)
{
    // Presence is checked before sign, so the dereferences below always have a value. Zero passes
    // both checks.
    if (!counts.devol1 || !counts.emComp || !counts.maxADep || !counts.bankTime.isValid())
        throw UserError(QStringLiteral("Preencha os Campos! "));
    if (*counts.devol1 < 0 || *counts.emComp < 0 || *counts.maxADep < 0)
        throw UserError(QStringLiteral("As quantidades de dias e o limite de cheques não podem ser negativos. "
                                       "Nada foi gravado."));
    // Seconds and milliseconds are dropped: 14:30:45.200 is stored as 14:30.
    const QTime minutes(counts.bankTime.hour(), counts.bankTime.minute());
    fb::Query update(tx,
                     "update DIAS set DIAS_DEVOL1 = :devol1, DIAS_EMCOMP = :emcomp, DIAS_MAXADEP = :maxadep, "
                     "HR_COMP_CHQ = :hora where CD_DIAS = 1");
    update.bind("devol1", optionalInt(counts.devol1))
        .bind("emcomp", optionalInt(counts.emComp))
        .bind("maxadep", optionalInt(counts.maxADep))
        .bind("hora", minutes)
        .execute();
    // Zero rows means the row is missing. It is then created with key 1 and the same four values.
    if (update.rowsAffected() > 0)
        return;
    fb::Query insert(tx,
                     "insert into DIAS (CD_DIAS, DIAS_DEVOL1, DIAS_EMCOMP, DIAS_MAXADEP, HR_COMP_CHQ) "
                     "values (1, :devol1, :emcomp, :maxadep, :hora)");
    insert.bind("devol1", optionalInt(counts.devol1))
        .bind("emcomp", optionalInt(counts.emComp))
        .bind("maxadep", optionalInt(counts.maxADep))
        .bind("hora", minutes)
        .execute();
}

}  // namespace kestro
