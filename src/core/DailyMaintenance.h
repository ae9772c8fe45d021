#pragma once

#include <QDate>
#include <QString>

namespace kestro {

// Cleared cheques leave CHEQUE for CHEQUE_PAGO this long after their deposit.
constexpr int kArchiveAfterDays = 60;

// Alínea 11 (insufficient funds, first presentation): the cheque goes back to
// the bank, and counts as paid once the new deposit has had time to clear.
inline const QString kAlineaRedeposit = QStringLiteral("11");

// The maintenance runs at the first exit of a day later than its last run;
// a last run that was never recorded counts as long past. A clock set back
// before the last run therefore waits until the date passes it again.
bool MaintenanceDue(const QDate& today, const QDate& lastRun);

// Cut-offs for the three steps: a cheque is selected when its deposit date
// is on or before the cut-off (DepositReachedCutoff).
QDate ArchiveCutoff(const QDate& today);
QDate ClearingCutoff(const QDate& today, int diasEmComp);
QDate ReturnedPaidCutoff(const QDate& today, int diasDevol1);

// Mirrors the SQL selection (D_DEPOSITO <= cut-off): a cheque without
// deposit date is never selected, while an old zero date is.
bool DepositReachedCutoff(const QDate& depositDate, const QDate& cutoff);

}  // namespace kestro
