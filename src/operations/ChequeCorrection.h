#pragma once

// Correcting the entry data of a cheque and deleting a wrongly entered one
// (TFrmChqAlt from TFrmChqAlteracao, TFrmChqExc), callable without the
// windows. Neither is a situation change: no history row is written. Each
// runs in the caller's one transaction, locks the cheque first and refuses a
// copy that another station changed or deleted meanwhile
// (ChequeChangedMeanwhile, naming the cheque), writing nothing.
//
// CorrectCheque(tx, shown, typed)
//     Writes the columns the operator changed, and only those; TIPO is
//     worked out again from the cheque's D_CAIXA and the due date, whatever
//     was picked. Texts too long for their columns, a value that is no
//     amount and missing required data are refused with UserError.
// DeleteCheque(tx, shown)
//     Refused while the cheque's situation blocks its clients (RESULTA
//     "BLOQUEAR"); otherwise deletes the cheque with its history, location
//     history, expenses and payments. A paid cheque may go too: its payments
//     (the record of money received) and every other row it takes along live
//     on in the audit trail, written in the same transaction.
//
// Both record their action in the audit trail: the correction each changed
// column before and after, the deletion every column of every row removed.

#include "core/Money.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kestro {

// The entry data of a cheque that the correction dialog shows and edits.
struct ChequeEntryData {
    QString account;  // NUM_CONTA
    QString branch;  // NUM_AGENCIA
    Money value;  // VALOR
    QDate received;  // D_RECEBIMENTO
    QDate due;  // D_VENCIMENTO
    QDate deposit;  // D_DEPOSITO, null when empty
    int user = 0;  // CD_USUARIO
    QString remark;  // OBS
    QString paymentTerm;  // TIPO
    std::optional<Money> litres;  // LITROS
    QString plate;  // PLACA
};

struct ChequeCorrectionInput {
    ChequeState shown;  // the cheque as the list showed it
    QDate cashDate;  // its D_CAIXA, the base of its TIPO
    ChequeEntryData shownData;  // its entry data as shown
    ChequeEntryData typed;  // as the operator left them
};

// The correction of row `row` of a list of CHEQUE rows, nothing changed yet.
ChequeCorrectionInput ChequeCorrectionAt(const Rows& rows, int row);

// The message of a deletion refused because the situation blocks.
QString BlockedChequeDeletionMessage();
// Why DeleteCheque would refuse the cheque in `situation` (its blocking
// situation), for a window to tell before it asks; nothing
// when it may be deleted.
std::optional<QString> ChequeDeletionRefusal(fb::Transaction& tx, const ChequeKey& key, int situation);

void CorrectCheque(fb::Transaction& tx, const ChequeCorrectionInput& correction);
void DeleteCheque(fb::Transaction& tx, const ChequeState& shown);

}  // namespace kestro
