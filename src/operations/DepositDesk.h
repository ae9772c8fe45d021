#pragma once

// The deposit desk (TFrmChqDep), callable without the window: the cheques in
// portfolio due between two dates, the returned cheques of alínea 11 waiting
// to go to the bank again, and writing off the ones the operator ticked.
//
// The ticks belong to the window until the operator confirms: a cheque is
// written only by WriteOffDeposited / RedepositReturned, all the ticked ones
// in the caller's one transaction. Each is locked first and must still be as
// the list showed it; one that another station changed, deposited or holds
// at this moment is left as it is and reported, the others are written.
//
// ListChequesToDeposit(tx, from, to)
//     CHEQUE rows in situation 1 due from `from` to `to`, both included,
//     ordered by TIPO, then D_VENCIMENTO (then the key). Fields: every CHEQUE
//     column, CPF_CNPJ (the drawer's) and NOME_BANCO.
// ListReturnedToRedeposit(tx, today)
//     CHEQUE rows in situation 3 with alínea "11" whose deposit date is empty
//     (or the old zero date) or today or later, ordered by D_RECEBIMENTO
//     (then the key). Same fields.
// WriteOffDeposited(tx, ticked, today)
//     Each ticked cheque still in 1: a HISTORICO_CHEQUE row for situation 1
//     dated today (alínea and deposit date empty), then situation 2 with
//     D_SITUACAO and D_DEPOSITO today.
// RedepositReturned(tx, ticked, today)
//     Each ticked cheque still in 3 with alínea "11": D_DEPOSITO today; its
//     situation stays 3 and no history row is written.

#include "core/ChequeKey.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QList>

namespace kestro {

// A ticked cheque the desk did not write, and why.
struct SkippedCheque {
    enum class Reason {
        Gone,  // no longer in custody
        InUseElsewhere,  // another station is changing it at this moment
        Changed,  // another station changed it after it was listed
    };
    ChequeKey key;
    Reason reason = Reason::Changed;
};

struct DeskWriteResult {
    int written = 0;
    QList<SkippedCheque> skipped;
};

Rows ListChequesToDeposit(fb::Transaction& tx, const QDate& from, const QDate& to);
Rows ListReturnedToRedeposit(fb::Transaction& tx, const QDate& today);

DeskWriteResult WriteOffDeposited(fb::Transaction& tx, const QList<ChequeState>& ticked, const QDate& today);
DeskWriteResult RedepositReturned(fb::Transaction& tx, const QList<ChequeState>& ticked, const QDate& today);

}  // namespace kestro
