/*
 * Collects every recorded history of one cheque from the other readers, all in the transaction tx,
 * then reads the cheque's current TOTAL_DESPESA and FALTA.
 */
#include "operations/ChequeHistories.h"

#include "operations/ChequeExpenses.h"
#include "operations/ChequeHistory.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeSettlement.h"

namespace kestro {

namespace {

std::optional<Money> MoneyOrNothing(const QVariant& value)
{
    // An invalid QVariant gives nothing rather than 0,00, so an absent total stays distinct from a
    // zero one.
    if (!value.isValid())
        return std::nullopt;
    return value.value<Money>();
}

}  // namespace

ChequeHistories ReadChequeHistories(fb::Transaction& tx, const ChequeKey& key)
{
    // Equal dates keep the order the rows were written in.
    ChequeHistories h;
    h.situations = ReadSituationHistory(tx, key);
    h.locations = ReadLocationHistory(tx, key);
    h.expenses = ReadExpenses(tx, key);
    h.payments = ReadPayments(tx, key).payments;
    fb::Query q(tx, QStringLiteral("select TOTAL_DESPESA, FALTA from CHEQUE where ") + ChequeKeyCondition());
    BindChequeKey(q, key).execute();
    const Rows cheque = ReadRows(q);
    // When the cheque row is gone, both totals stay empty while the histories are still returned.
    if (!cheque.isEmpty()) {
        h.totalExpenses = MoneyOrNothing(cheque.value(0, QStringLiteral("TOTAL_DESPESA")));
        h.stillOwed = MoneyOrNothing(cheque.value(0, QStringLiteral("FALTA")));
    }
    return h;
}

}  // namespace kestro
