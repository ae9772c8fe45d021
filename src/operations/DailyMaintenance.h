#pragma once

#include "data/Firebird.h"

#include <QDate>

namespace kestro {

struct MaintenanceReport {
    enum class Outcome {
        Ran,                 // the three steps ran and ULT_DATA is today
        NotDue,              // already ran today (or the clock is behind ULT_DATA)
        SkippedOtherStation  // another station is running it right now
    };
    Outcome outcome = Outcome::NotDue;
    int archived = 0;      // 3 -> CHEQUE_PAGO
    int cleared = 0;       // 2 -> 3
    int returnedPaid = 0;  // 4 with alínea 11 -> 7
};

// The once-a-day run at exit: archive cleared cheques sixty days after their
// deposit, clear deposited cheques after DIAS_EMCOMP days, and take returned
// alínea-11 cheques as paid DIAS_DEVOL1 days after their new deposit. All of
// it, together with ULT_DATA := today, happens in the caller's write
// transaction (no wait), which the caller commits: wholly or not at all.
// Throws fb::Error on any failure other than another station holding the run.
MaintenanceReport RunDailyMaintenance(fb::Transaction& tx, const QDate& today);

}  // namespace kestro
