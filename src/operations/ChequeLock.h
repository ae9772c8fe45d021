#pragma once

// Every operation that changes a cheque already in custody starts here. A
// window shows a copy of the cheque; by the time the operator saves, another
// station may have changed it (a payment, an expense, a new situation, a
// deposit). So the operation locks the row in its own transaction, reads what
// it is now, and writes nothing when what the operator decided on is no
// longer what is stored: applying a decision taken on a stale copy would
// overwrite the other station's work (two first payments, a lost expense).
//
//     const ChequeState now = LockCheque(tx, key);      // locked until commit
//     RequireUnchanged(shown, now);                      // else StaleCheque
//     ... update only the columns the operation changes, sums relative to
//         the stored value ...
//
// Amounts left empty in the database (cheques from the counter have no
// TOTAL_DESPESA, VALOR_ATUAL or FALTA) read as zero here, so a sum never
// turns empty.

#include "core/ChequeKey.h"
#include "core/Money.h"
#include "core/UserError.h"
#include "data/Firebird.h"
#include "data/Rows.h"

#include <QDate>
#include <QString>

namespace kestro {

// What a cheque is, as far as the operations that move it care.
struct ChequeState {
    ChequeKey key;
    int situation = 0;  // CD_SITUACAO
    int location = 0;  // CD_LOCAL
    int user = 0;  // CD_USUARIO
    Money value;  // VALOR
    Money expenses;  // TOTAL_DESPESA, 0 when empty
    Money currentValue;  // VALOR_ATUAL, 0 when empty
    Money owed;  // FALTA, 0 when empty
    QDate received;  // D_RECEBIMENTO
    QDate due;  // D_VENCIMENTO
    QDate deposit;  // D_DEPOSITO, null when empty
    QDate situationDate;  // D_SITUACAO, null when empty
    QString alinea;  // ALINEA without its padding, empty when NULL
    QString exchanged;  // TROCADO, empty when NULL

    bool operator==(const ChequeState&) const = default;
};

// The state of row `row` of rows that hold CHEQUE's columns (a list the
// window shows, ReadIssuedCheque).
ChequeState ChequeStateAt(const Rows& rows, int row);

// LockCheque's refusals: the cheque is no longer in custody (another station
// changed its key, deleted or archived it), or another station holds it at
// this moment.
class ChequeGone : public UserError {
public:
    explicit ChequeGone(const ChequeKey& key);
};
class ChequeBusy : public UserError {
public:
    explicit ChequeBusy(const ChequeKey& key);
};

// The cheque as it is now, locked for the rest of `tx`: another station's
// change to it waits for (or fails against) this transaction. Throws
// ChequeGone or ChequeBusy.
ChequeState LockCheque(fb::Transaction& tx, const ChequeKey& key);

// The copy the operator worked on is out of date.
class StaleCheque : public UserError {
public:
    StaleCheque();
};

// Throws StaleCheque when the situation, the location, FALTA, TOTAL_DESPESA,
// VALOR_ATUAL or the deposit date differ between what the window showed and
// what is stored now.
void RequireUnchanged(const ChequeState& shown, const ChequeState& now);

}  // namespace kestro
