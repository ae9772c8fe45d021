/*
 * Reads one custody cheque by its key into a one-row Rows plus the state taken from that row, in
 * its own read transaction. text() gives a column's string with its trailing blanks removed.
 */
#include "lifecycle/CustodyCheque.h"

#include "core/UserError.h"
#include "data/Tdtm.h"
#include "operations/IssuedCheques.h"

namespace kestro {

QString CustodyCheque::text(const QString& field) const
{
    QString t = value(field).toString();
    // Only trailing spaces are dropped: "ITAU  " becomes "ITAU", and leading spaces stay.
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

CustodyCheque ReadCustodyCheque(const ChequeKey& key)
{
    CustodyCheque cheque;
    cheque.row = Tdtm::instance().Read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, key); });
    // An empty result means the key no longer matches a cheque, which is reported as a UserError.
    if (cheque.row.isEmpty())
        throw UserError(QStringLiteral("O cheque %1 não está mais em custódia: outra estação o alterou ou excluiu.")
                            .arg(key.number));
    cheque.state = ChequeStateAt(cheque.row, 0);
    return cheque;
}

}  // namespace kestro
