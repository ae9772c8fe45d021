/*
 * Date arithmetic for the daily maintenance: whether it is due, and each step's cut-off as today
 * minus a number of days, which DepositReachedCutoff then compares deposit dates against.
 */
#include "core/DailyMaintenance.h"

#include "core/Dates.h"

namespace kestro {

bool MaintenanceDue(const QDate& today, const QDate& lastRun) { return IsEmptyDate(lastRun) || today > lastRun; }

// For example, today 10/03/2026 gives 09/01/2026, and a cheque deposited on that very day is
// already selected.
QDate ArchiveCutoff(const QDate& today) { return today.addDays(-kArchiveAfterDays); }

QDate ClearingCutoff(const QDate& today, int diasEmComp) { return today.addDays(-diasEmComp); }

QDate ReturnedPaidCutoff(const QDate& today, int diasDevol1) { return today.addDays(-diasDevol1); }

bool DepositReachedCutoff(const QDate& depositDate, const QDate& cutoff)
{
    return depositDate.isValid() && depositDate <= cutoff;
}

}  // namespace kestro
