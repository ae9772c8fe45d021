#pragma once

#include "data/Firebird.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kestro {

// A cheque that was due for a step of the maintenance but stays as it was.
struct ChequeLeftInPlace {
    enum class Step {
        Archive,  // 3 -> CHEQUE_PAGO
        Clearing,  // 2 -> 3
        ReturnedPaid  // 4 with alínea 11 -> 7
    };
    enum class Reason {
        AlreadyArchived,  // CHEQUE_PAGO already holds a cheque with its key
        InUseElsewhere,  // another station holds an unfinished change to it
        Refused  // the database refused to move it (detail: the engine's text)
    };
    Step step = Step::Archive;
    Reason reason = Reason::Refused;
    int drawer = 0;  // CD_CLIENTE_EMITENTE
    int bearer = 0;  // CD_CLIENTE_PORTADOR
    int number = 0;  // NUM_CHEQUE
    int bank = 0;  // NUM_BANCO
    QString drawerName;  // the drawer's CLIENTE.NOME
    QString detail;
};

struct MaintenanceReport {
    enum class Outcome {
        Ran,  // the three steps ran and ULT_DATA is today
        NotDue,  // already ran today (or the clock is behind ULT_DATA)
        SkippedOtherStation  // another station is running it right now
    };
    Outcome outcome = Outcome::NotDue;
    int archived = 0;  // 3 -> CHEQUE_PAGO
    int cleared = 0;  // 2 -> 3
    int returnedPaid = 0;  // 4 with alínea 11 -> 7
    // Due, but not moved; every later run selects them again.
    QList<ChequeLeftInPlace> leftInPlace;
};

// The once-a-day run at exit: archive cleared cheques sixty days after their
// deposit, clear deposited cheques after DIAS_EMCOMP days, and take returned
// alínea-11 cheques as paid DIAS_DEVOL1 days after their new deposit. All of
// it, together with ULT_DATA := today, happens in the caller's write
// transaction (no wait), which the caller commits.
//
// One cheque never holds up the others: a cheque whose key CHEQUE_PAGO
// already holds is not archived, and a cheque the database refuses to move
// (a constraint, or another station's unfinished change to it) stays as it
// was; the rest is done and the report names them. Throws fb::Error on any
// other failure (nothing of the run is then to be kept).
MaintenanceReport RunDailyMaintenance(fb::Transaction& tx, const QDate& today);

// The optimiser's view of every index (its selectivity, RDB$STATISTICS)
// brought up to date, so that its choices follow the tables as they grow:
// once a day, after a run's moves. Answers how many indexes were refreshed.
// Only the database's owner (SYSDBA) may: a station's own login on a server
// is refused (fb::Error), and kestro-admin refresh-statistics does it there.
int RefreshIndexStatistics(fb::Transaction& tx);

// The operator's account of the cheques a run left in place: one line per
// cheque with its number, bank, drawer and why it stayed.
QString DescribeChequesLeftInPlace(const QList<ChequeLeftInPlace>& cheques);

}  // namespace kestro
