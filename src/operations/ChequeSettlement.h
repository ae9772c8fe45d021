#pragma once

// Recording a payment for a cheque that did not clear (the settlement
// windows TFrmChqQuitDados and TFrmChqQuitDados2), in one transaction: the
// QUITACAO row, the history row when the situation changes, and the
// cheque's columns, or none of them.
//
// Amounts are exact cents. The amount due of a first payment is the base
// the operator ticked plus the interest, rounded to the cent (AmountDue);
// an instalment is due the cheque's FALTA. A payment that covers the amount
// due closes the cheque (7, or 8 after a protest) and leaves nothing owed
// (FALTA 0); a smaller one leaves it in settlement (9) with the rest in
// FALTA, taken from the stored value. A payment above the amount due is
// accepted (the window asks first). A payment by an employee closes it in
// 10 for the cheque's VALOR.

#include "core/Settlement.h"
#include "core/Situations.h"
#include "data/Firebird.h"
#include "data/Rows.h"
#include "operations/ChequeLock.h"
#include "operations/ChequeSituation.h"

#include <QDate>

#include <optional>

namespace kestro {

enum class SettlementKind {
    FirstPayment,  // paid by the client, no payment yet
    Instalment,  // paid by the client, after earlier payments
    Employee,  // paid by an employee of the station
};

struct SettlementRequest {
    ChequeState shown;  // the cheque as the window showed it
    CustodyDesk desk = CustodyDesk::Properties;
    SettlementKind kind = SettlementKind::FirstPayment;
    QDate paymentDate;  // DT_PAGAMENTO, the event date of a change
    Money paid;  // "Total a Pagar"; not read for an employee (VALOR is paid)
    SettlementItems items;  // first payment: what is charged
    // First payment: VALOR_ATUAL as the litres price it now, saved with the
    // payment (nothing: the stored value stays).
    std::optional<Money> currentValue;
    int employee = 0;  // USUARIO.CD_USUARIO of the employee who pays
};

struct SettlementOutcome {
    SituationInfo situation;  // where the payment left the cheque
    Money due;  // what the payment was compared with
    bool historyWritten = false;
};

SettlementOutcome SettleCheque(fb::Transaction& tx, const SettlementRequest& request);

// The payments of a cheque, as its "Consulta" tab lists them: DT_PAGAMENTO,
// VALOR, CD_USUARIO, CD_QUITACAO, by date and, for equal dates, in the
// order they were made; and their sum (an empty VALOR counts as 0).
struct PaymentRecord {
    Rows payments;
    Money paid;
};
PaymentRecord ReadPayments(fb::Transaction& tx, const ChequeKey& key);

// Why the cheque cannot be settled at `desk` in `situation` (the texts the
// windows show on entering "Tipo de Quitação"); nothing when it can.
std::optional<QString> SettlementRefusal(CustodyDesk desk, int situation, const QString& situationName);

// The words the settlement windows use for a first payment without an item
// of value ticked, and for a save without date or amount.
QString SettlementFieldsMissing();

}  // namespace kestro
