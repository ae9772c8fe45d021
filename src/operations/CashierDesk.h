#pragma once

// The cashier's maintenance of the cheques the user took in yesterday and
// today (TFrmChqAltSitCaixa), callable without the window. Each function runs
// in the caller's one transaction; the cheque is locked first and must still
// be the user's, within the list, and as the list showed it, or nothing is
// written and the refusal names the cheque (ChequeChangedMeanwhile).
//
// ListCashierCheques(tx, user, today, includePaidAndExchanged)
//     The user's cheques (CD_USUARIO) received from yesterday to today, by
//     VALOR (then the key). By default those in situation 1 not exchanged
//     (TROCADO "N"); with includePaidAndExchanged those in 1 or 11, exchanged
//     or not. Fields: every CHEQUE column, NOME_BANCO, NOME_EMITENTE,
//     NOME_PORTADOR, NOME_SITUACAO, RESULTA, NOME_USUARIO.
// ReadCashierCheque(tx, key)
//     One cheque with the same fields, to show a row as it now is; empty
//     when it is no longer in custody.
// ApplyCashierMark(tx, shown, user, mark)
//     Pays (11), exchanges (TROCADO "S") or undoes either, when the cheque
//     takes the mark (CashierMarkAllowed). Only that column is written.
// CorrectCashierCheque(tx, user, correction)
//     Writes what the operator corrected in a row (bank, number, value,
//     drawer, bearer, due date), only the columns that changed, TIPO with a
//     changed due date. A new key that another cheque has, in custody or
//     archived, is refused ("Cheque Já Cadastrado!"); otherwise the cheque's
//     history, location history, expenses and payments move with it.
//     Returns the key the cheque has now.

#include "core/CashierMarks.h"
#include "core/ChequeKey.h"
#include "core/Money.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QString>

namespace kestro {

struct CashierCorrection {
    ChequeState shown;  // the row as listed
    QDate cashDate;  // its D_CAIXA, the base of its TIPO
    QString paymentTerm;  // its TIPO as listed
    // The row as the operator left it.
    ChequeKey key;
    Money value;
    QDate due;
};

// A correction that changes nothing yet: the row as listed.
CashierCorrection CashierCorrectionAt(const Rows& rows, int row);

Rows ListCashierCheques(fb::Transaction& tx, int user, const QDate& today, bool includePaidAndExchanged);
Rows ReadCashierCheque(fb::Transaction& tx, const ChequeKey& key);
void ApplyCashierMark(fb::Transaction& tx, const ChequeState& shown, int user, CashierMark mark);
ChequeKey CorrectCashierCheque(fb::Transaction& tx, int user, const CashierCorrection& correction);

}  // namespace kestro
