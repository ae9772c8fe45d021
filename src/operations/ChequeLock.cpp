/*
 * Turns a cheque row into a ChequeState, locks that row for the rest of the caller's transaction,
 * and compares a shown copy with the stored one. StateFrom reads fields through a callback, so a
 * row of a Rows list (ChequeStateAt) and a locking query's current row (LockCheque) follow the
 * same rules. Each refusal is a UserError whose message carries the cheque's number.
 */
#include "operations/ChequeLock.h"
#include "core/ValueFormat.h"

#include "data/FbError.h"
#include "operations/ChequeKeySql.h"

namespace kestro {

namespace {

// A NULL column arrives as an invalid QVariant and reads as zero Money, so sums over
// TOTAL_DESPESA, VALOR_ATUAL or FALTA stay defined.
Money AmountOrZero(const QVariant& v) { return v.isValid() ? v.value<Money>() : Money(); }

// TrimmedRight drops the padding of a fixed-width text column.
QString TextOrEmpty(const QVariant& v) { return v.isValid() ? TrimmedRight(v.toString()) : QString(); }

template <class ValueOf> ChequeState StateFrom(ValueOf&& value)
{
    ChequeState s;
    s.key = {value("CD_CLIENTE_EMITENTE").toInt(), value("CD_CLIENTE_PORTADOR").toInt(), value("NUM_BANCO").toInt(),
             value("NUM_CHEQUE").toInt()};
    s.situation = value("CD_SITUACAO").toInt();
    s.location = value("CD_LOCAL").toInt();
    s.user = value("CD_USUARIO").toInt();
    s.value = AmountOrZero(value("VALOR"));
    s.expenses = AmountOrZero(value("TOTAL_DESPESA"));
    s.currentValue = AmountOrZero(value("VALOR_ATUAL"));
    s.owed = AmountOrZero(value("FALTA"));
    s.received = value("D_RECEBIMENTO").toDate();
    s.due = value("D_VENCIMENTO").toDate();
    s.deposit = value("D_DEPOSITO").toDate();
    s.situationDate = value("D_SITUACAO").toDate();
    s.alinea = TextOrEmpty(value("ALINEA"));
    s.exchanged = TextOrEmpty(value("TROCADO"));
    return s;
}

}  // namespace

ChequeState ChequeStateAt(const Rows& rows, int row)
{
    return StateFrom([&](const char* field) { return rows.value(row, QLatin1String(field)); });
}

ChequeGone::ChequeGone(const ChequeKey& key)
    : UserError(
        QStringLiteral("O cheque %1 não está mais em custódia: outra estação o alterou ou excluiu.").arg(key.number))
{
}

ChequeBusy::ChequeBusy(const ChequeKey& key)
    : UserError(QStringLiteral("O cheque %1 está sendo alterado em outra estação neste momento. "
                               "Nada foi gravado; tente de novo em instantes.")
                    .arg(key.number))
{
}

ChequeState LockCheque(fb::Transaction& tx, const ChequeKey& key)
{
    try {
        // "with lock" locks the row as it is fetched; select * supplies every column StateFrom
        // reads.
        fb::Query q(
            tx, QStringLiteral("select * from CHEQUE where ") + ChequeKeyCondition() + QStringLiteral(" with lock"));
        BindChequeKey(q, key).execute();
        if (!q.next())
            throw ChequeGone(key);
        return StateFrom([&](const char* field) { return q.value(QLatin1String(field)); });
    } catch (const fb::Error& e) {
        // Only a lock conflict becomes ChequeBusy; any other database error propagates unchanged.
        if (!e.isLockConflict())
            throw;
        throw ChequeBusy(key);
    }
}

StaleCheque::StaleCheque()
    : UserError(QStringLiteral("Este cheque foi alterado em outra estação depois de ser mostrado aqui. "
                               "Nada foi gravado; confira o cheque como está agora e repita a operação."))
{
}

void RequireUnchanged(const ChequeState& shown, const ChequeState& now)
{
    // Only these fields are compared. The value, the other dates and the texts may differ without
    // refusal, so a caller that decides on one of them checks it itself, as CorrectDueDate does
    // with the due date.
    if (shown.key != now.key || shown.situation != now.situation || shown.location != now.location
        || shown.owed != now.owed || shown.expenses != now.expenses || shown.currentValue != now.currentValue
        || shown.deposit != now.deposit)
        throw StaleCheque();
}

}  // namespace kestro
