/*
 * Backs the cashier's list of cheques received yesterday and today: listing them, re-reading one
 * row, marking payment or exchange, and correcting a row's key, value or due date. Each write
 * first goes through LockListed, which refuses the cheque unless it is still the user's listed
 * cheque with the exchange flag, value and due date the list showed. A mark writes one column
 * through ChequeUpdate. A correction goes through UpdateChequeColumns, which writes only the
 * columns that differ, then moves the cheque's dependents when the key changed. Each successful
 * write ends with an audit record.
 */
#include "operations/CashierDesk.h"

#include "core/PaymentTerm.h"
#include "core/Situations.h"
#include "core/UserError.h"
#include "operations/Audit.h"
#include "operations/ChequeChanges.h"
#include "operations/ChequeDependents.h"
#include "operations/ChequeEntry.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeUpdate.h"

namespace kestro {

namespace {

// Names joined in, one row each through its key; the left joins fix the
// order, the user's few cheques of two days first (INDXUSUARIO_DREC_TIPO).
const QString kSelect = QStringLiteral(
    "select C.*, B.NOME_BANCO, E.NOME as NOME_EMITENTE, P.NOME as NOME_PORTADOR, S.NOME as NOME_SITUACAO, "
    "S.RESULTA, U.NOME_USUARIO from CHEQUE C "
    "left join BANCO B on B.NUM_BANCO = C.NUM_BANCO "
    "left join CLIENTE E on E.CD_CLIENTE = C.CD_CLIENTE_EMITENTE "
    "left join CLIENTE P on P.CD_CLIENTE = C.CD_CLIENTE_PORTADOR "
    "left join SITUACAO S on S.CD_SITUACAO = C.CD_SITUACAO "
    "left join USUARIO U on U.CD_USUARIO = C.CD_USUARIO ");

// "+ 0" on VALOR: sorting the few rows, not walking INDXVALOR over the table.
const QString kOrder = QStringLiteral(
    " order by C.VALOR + 0, C.NUM_BANCO, C.NUM_CHEQUE, C.CD_CLIENTE_EMITENTE, C.CD_CLIENTE_PORTADOR");

bool InTheList(const ChequeState& now, int user)
{
    // These are the wider list's criteria: the same user, in situation ToDeposit or PaidAtCashier.
    // The receipt-date window is not checked here.
    return now.user == user && (now.situation == Situation::ToDeposit || now.situation == Situation::PaidAtCashier);
}

// Locks the cheque and refuses, naming it, one that is no longer the user's
// row as the list showed it.
ChequeState LockListed(fb::Transaction& tx, const ChequeState& shown, int user)
{
    const ChequeState now = LockAsShown(tx, shown);
    // Beyond what LockAsShown compares, the exchange flag, value and due date must still match the
    // listed row, so a row changed in any of these since listing is refused.
    if (!InTheList(now, user) || now.exchanged != shown.exchanged || now.value != shown.value || now.due != shown.due)
        throw ChequeChangedMeanwhile(shown.key);
    return now;
}

void CheckCorrection(const CashierCorrection& c)
{
    // The checks stop at the first failure and run before any lock is taken, so the operator sees
    // one message at a time.
    CheckChequeValue(c.value);
    if (c.key.number <= 0)
        throw UserError(QStringLiteral("Número do Cheque Inválido!"));
    if (c.key.bank <= 0)
        throw UserError(QStringLiteral("Escolha o Banco na lista!"));
    if (c.key.drawer <= 0 || c.key.bearer <= 0)
        throw UserError(QStringLiteral("Escolha o Emitente e o Portador na lista de clientes!"));
    if (!c.due.isValid())
        throw UserError(QStringLiteral("Preencha os Campos! Dt Vencto"));
}

}  // namespace

CashierCorrection CashierCorrectionAt(const Rows& rows, int row)
{
    CashierCorrection c;
    // The editable fields start as copies of the shown state, so passing this back untouched
    // yields no differing ColumnChange and nothing is written.
    c.shown = ChequeStateAt(rows, row);
    c.cashDate = rows.value(row, QStringLiteral("D_CAIXA")).toDate();
    c.paymentTerm = rows.value(row, QStringLiteral("TIPO")).toString().trimmed();
    c.key = c.shown.key;
    c.value = c.shown.value;
    c.due = c.shown.due;
    return c;
}

Rows ListCashierCheques(fb::Transaction& tx, int user, const QDate& today, bool includePaidAndExchanged)
{
    const QString where = includePaidAndExchanged
        ? QStringLiteral("where C.CD_USUARIO = :user and C.D_RECEBIMENTO between :yesterday and :today "
                         "and C.CD_SITUACAO + 0 in (:portfolio, :paid)")
        : QStringLiteral("where C.CD_USUARIO = :user and C.D_RECEBIMENTO between :yesterday and :today "
                         "and C.CD_SITUACAO + 0 = :portfolio and C.TROCADO = :no");
    fb::Query q(tx, kSelect + where + kOrder);
    q.bind(QStringLiteral("user"), user)
        .bind(QStringLiteral("yesterday"), today.addDays(-1))
        .bind(QStringLiteral("today"), today)
        .bind(QStringLiteral("portfolio"), Situation::ToDeposit);
    // Each branch binds only the parameters its own text names: paid in the wider list, no in the
    // narrow one.
    if (includePaidAndExchanged)
        q.bind(QStringLiteral("paid"), Situation::PaidAtCashier);
    else
        q.bind(QStringLiteral("no"), kNotExchanged);
    q.execute();
    return ReadRows(q);
}

Rows ReadCashierCheque(fb::Transaction& tx, const ChequeKey& key)
{
    fb::Query q(tx, kSelect + QStringLiteral("where ") + ChequeKeyCondition(QStringLiteral("C")));
    BindChequeKey(q, key).execute();
    return ReadRows(q);
}

void ApplyCashierMark(fb::Transaction& tx, const ChequeState& shown, int user, CashierMark mark)
{
    const ChequeState now = LockListed(tx, shown, user);
    // Whether the mark is allowed is judged on the locked state, not the shown one.
    if (!CashierMarkAllowed(mark, now.situation, now.exchanged))
        throw ChequeChangedMeanwhile(shown.key);
    // TROCADO is the default column; only payment and its undo switch to CD_SITUACAO.
    QString column = QStringLiteral("TROCADO");
    QVariant value;
    switch (mark) {
    case CashierMark::Pay:
        column = QStringLiteral("CD_SITUACAO");
        value = Situation::PaidAtCashier;
        break;
    case CashierMark::UndoPayment:
        column = QStringLiteral("CD_SITUACAO");
        value = Situation::ToDeposit;
        break;
    case CashierMark::Exchange:
        value = kExchanged;
        break;
    case CashierMark::UndoExchange:
        value = kNotExchanged;
        break;
    }
    ChequeUpdate(shown.key).set(column, value).execute(tx);
    const bool undo = mark == CashierMark::UndoPayment || mark == CashierMark::UndoExchange;
    AuditChequeChange(tx, undo ? AuditAction::CashierUndo : AuditAction::CashierMark, now);
}

ChequeKey CorrectCashierCheque(fb::Transaction& tx, int user, const CashierCorrection& c)
{
    // Input is validated before the lock, so a bad correction never locks the cheque.
    CheckCorrection(c);
    const ChequeKey& from = c.shown.key;
    LockListed(tx, c.shown, user);
    const bool keyChanged = c.key != from;
    // This check gives a clear message early. The update below still maps a duplicate-key error
    // for a key taken after this check.
    if (keyChanged && ChequeKeyTaken(tx, c.key))
        throw UserError(QStringLiteral("Cheque Já Cadastrado!"));

    QList<ColumnChange> changes = {
        {QStringLiteral("CD_CLIENTE_EMITENTE"), from.drawer, c.key.drawer},
        {QStringLiteral("CD_CLIENTE_PORTADOR"), from.bearer, c.key.bearer},
        {QStringLiteral("NUM_CHEQUE"), from.number, c.key.number},
        {QStringLiteral("NUM_BANCO"), from.bank, c.key.bank},
        {QStringLiteral("VALOR"), QVariant::fromValue(c.shown.value), QVariant::fromValue(c.value)},
        {QStringLiteral("D_VENCIMENTO"), c.shown.due, c.due},
    };
    // The payment term follows the due date it is worked out from.
    if (c.due != c.shown.due)
        changes.append({QStringLiteral("TIPO"), c.paymentTerm, ClassifyPaymentTerm(c.cashDate, c.due)});
    try {
        UpdateChequeColumns(tx, from, changes);
    } catch (const StaleCheque&) {
        throw ChequeChangedMeanwhile(from);
    } catch (const fb::Error& e) {
        // Another station entering or correcting a cheque to the same key
        // at this moment.
        if (e.isLockConflict())
            throw UserError(QStringLiteral("Outra estação está gravando um cheque com este emitente, portador, número "
                                           "e banco neste momento. Nada foi gravado; tente de novo em instantes."));
        if (e.isDuplicateKey())
            throw UserError(QStringLiteral("Cheque Já Cadastrado!"));
        throw;
    }
    // Dependents move only after the cheque row has its new key, and only when the key changed.
    if (keyChanged)
        MoveChequeDependents(tx, from, c.key);
    // The audit gets the full change list and is keyed by the new key.
    RecordAudit(tx, {AuditAction::CashierCorrection, c.key, 0, AuditColumnChanges(changes)});
    return c.key;
}

}  // namespace kestro
