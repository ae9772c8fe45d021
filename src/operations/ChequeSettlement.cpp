/*
 * Records a client's or an employee's payment on a cheque inside the caller's transaction.
 * SettleCheque locks the cheque and confirms it is still what the window showed. It then runs the
 * refusals and CheckKind against the payments already stored, and works out the amount due and the
 * situation the payment leads to. Every change to CHEQUE is gathered in one ChequeUpdate, which
 * runs only after the QUITACAO row and any history row are added; the audit record comes last.
 * ReadPayments, SettlementRefusal and SettlementFieldsMissing give the windows the same sums and
 * texts the save relies on.
 */
#include "operations/ChequeSettlement.h"

#include "core/CustodyInput.h"
#include "core/SituationHistory.h"
#include "core/UserError.h"
#include "operations/Audit.h"
#include "operations/ChequeHistory.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeUpdate.h"

namespace kestro {

namespace {

// Sums every QUITACAO row of the cheque. An invalid sum is read as an empty Money, which CheckKind
// treats as no payments.
Money PaidSoFar(fb::Transaction& tx, const ChequeKey& key)
{
    fb::Query q(tx, QStringLiteral("select sum(VALOR) from QUITACAO where ") + ChequeKeyCondition());
    BindChequeKey(q, key);
    const QVariant sum = q.scalar();
    return sum.isValid() ? sum.value<Money>() : Money();
}

// An employee code of 0 or less binds CD_USUARIO as NULL, which is how SettleCheque stores a
// client's payment.
void AddPayment(fb::Transaction& tx, const ChequeKey& key, const QDate& date, Money value, int employee)
{
    fb::Query q(tx,
                QStringLiteral("insert into QUITACAO (CD_QUITACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, "
                               "NUM_CHEQUE, NUM_BANCO, DT_PAGAMENTO, VALOR, CD_USUARIO) "
                               "values (1, :e, :p, :n, :b, :date, :value, :employee)"));
    BindChequeKey(q, key);
    q.bind(QStringLiteral("date"), date)
        .bind(QStringLiteral("value"), QVariant::fromValue(value))
        .bind(QStringLiteral("employee"), employee > 0 ? QVariant(employee) : QVariant())
        .execute();
}

bool EmployeeExists(fb::Transaction& tx, int employee)
{
    fb::Query q(tx, QStringLiteral("select 1 from USUARIO where CD_USUARIO = :u"));
    q.bind(QStringLiteral("u"), employee);
    // Any matching row makes the scalar valid; no row leaves it invalid.
    return q.scalar().isValid();
}

// The payment agrees with what is stored: a first payment on a cheque that
// has none, an instalment on one that has. Another station's payment in
// between also changed FALTA and is caught as a stale copy; this catches
// a caller that chose the wrong kind.
void CheckKind(fb::Transaction& tx, const SettlementRequest& request, const ChequeState& now)
{
    const Money earlier = PaidSoFar(tx, now.key);
    // Only a positive sum counts. Payments adding up to 0 leave the cheque treated as unpaid, so
    // it takes a first payment and not an instalment.
    const bool hasPayments = earlier.cents() > 0;
    switch (request.kind) {
    case SettlementKind::FirstPayment:
        if (hasPayments)
            throw StaleCheque();
        // A first payment must have the principal item ticked, because its amount due is built
        // from the items chosen.
        if (!request.items.hasPrincipal())
            throw UserError(SettlementFieldsMissing());
        break;
    case SettlementKind::Instalment:
        if (!hasPayments)
            throw StaleCheque();
        break;
    case SettlementKind::Employee:
        // A cheque in settlement is paid on by its client only.
        if (now.situation == Situation::InSettlement)
            throw UserError(
                QStringLiteral("Um cheque Em Quitação só pode ser quitado pelo cliente. Nada foi gravado."));
        // The payer must be a positive code that exists in USUARIO; the request's default of 0
        // means no employee was chosen.
        if (request.employee <= 0 || !EmployeeExists(tx, request.employee))
            throw UserError(SettlementFieldsMissing());
        break;
    }
}

}  // namespace

QString SettlementFieldsMissing()
{
    return QStringLiteral("Preencha os Campos! ")
        + QStringLiteral("(Data, Valor) ou Escolha os Itens para Pagamento(Valor, Valor Atual , Despesas)");
}

std::optional<QString> SettlementRefusal(CustodyDesk desk, int situation, const QString& situationName)
{
    // RefusesSettlement alone decides whether to refuse; the desk only picks which text is shown.
    // An empty situationName, from an unregistered situation, leaves the brackets empty.
    if (!RefusesSettlement(desk, situation))
        return std::nullopt;
    if (desk == CustodyDesk::OldStyleEntry)
        return QStringLiteral("Não é Possível Quitar Este Cheque!\r\rPois Este Já Foi Quitado!");
    return QStringLiteral("Este Cheque Já foi Baixado como ( ") + situationName + QStringLiteral(" )")
        + QStringLiteral("\r\r") + QStringLiteral("Não é Mais Possível Quitar Este Cheque!");
}

PaymentRecord ReadPayments(fb::Transaction& tx, const ChequeKey& key)
{
    fb::Query q(tx,
                QStringLiteral("select DT_PAGAMENTO, VALOR, CD_USUARIO, CD_QUITACAO from QUITACAO where ")
                    + ChequeKeyCondition() + QStringLiteral(" order by DT_PAGAMENTO + 0, CD_QUITACAO"));
    BindChequeKey(q, key);
    q.execute();
    PaymentRecord record;
    record.payments = ReadRows(q);
    // Rows keep the query's order by date and CD_QUITACAO. A VALOR that reads as invalid is left
    // out of the sum.
    for (int row = 0; row < record.payments.size(); ++row) {
        const QVariant value = record.payments.value(row, QStringLiteral("VALOR"));
        if (value.isValid())
            record.paid += value.value<Money>();
    }
    return record;
}

SettlementOutcome SettleCheque(fb::Transaction& tx, const SettlementRequest& request)
{
    // The lock comes first, so the checks and writes below all see the same stored row.
    // RequireUnchanged then refuses when the stored cheque differs from request.shown.
    const ChequeState now = LockCheque(tx, request.shown.key);
    RequireUnchanged(request.shown, now);
    const std::optional<SituationInfo> previous = ReadSituation(tx, now.situation);
    RequireNoProblem(SettlementRefusal(request.desk, now.situation, previous ? previous->name : QString()));
    if (!request.paymentDate.isValid())
        throw UserError(SettlementFieldsMissing());
    RequireNoProblem(FutureDateProblem(request.paymentDate));
    // Runs after the lock, so payments another station stored before it are counted.
    CheckKind(tx, request, now);

    const bool byEmployee = request.kind == SettlementKind::Employee;
    // An employee pays the cheque's VALOR, so request.paid is never read for that kind.
    const Money paid = byEmployee ? now.value : request.paid;
    RequireNoProblem(
        AmountProblem(paid, byEmployee ? QStringLiteral("Valor do Cheque") : QStringLiteral("Total a Pagar")));

    ChequeUpdate update(now.key);
    Money currentValue = now.currentValue;
    // Only a first payment may replace VALOR_ATUAL, and the column is written only when the new
    // value differs from the stored one. Either way, the local currentValue feeds the amount due.
    if (request.kind == SettlementKind::FirstPayment && request.currentValue) {
        currentValue = *request.currentValue;
        RequireNoProblem(ResultProblem(currentValue, QStringLiteral("O Valor Atual")));
        if (currentValue != now.currentValue)
            update.set(QStringLiteral("VALOR_ATUAL"), QVariant::fromValue(currentValue));
    }

    SettlementOutcome outcome;
    int newSituation = Situation::PaidByEmployee;
    if (byEmployee) {
        outcome.due = now.value;
    } else {
        // The amount due depends on the kind. For an employee it is VALOR; for an instalment it is
        // the stored FALTA; for a first payment it is AmountDue of the ticked base and rate.
        // Example: with FALTA 300.00, an instalment of 100.00 does not cover, so FALTA is lowered
        // by 100.00 to 200.00. A first payment of 350.00 against 500.00 due sets FALTA to 150.00.
        outcome.due = request.kind == SettlementKind::Instalment
            ? now.owed
            : AmountDue(SettlementBase(request.items, now.value, currentValue, now.expenses), request.items.rate);
        const bool covers = paid >= outcome.due;
        // The history is read only for a cheque already in settlement, where an earlier protest
        // changes the closing situation.
        const bool protestedBefore = now.situation == Situation::InSettlement
            && HistoryHoldsSituation(tx, now.key, Situation::Protested);
        newSituation = SettlementOutcomeSituation(now.situation, protestedBefore, covers);
        if (!covers) {
            const Money rest = outcome.due - paid;
            if (request.kind == SettlementKind::Instalment) {
                // The instalment is subtracted from the stored FALTA rather than writing rest, so
                // FALTA is adjusted from its own value in the same statement.
                update.add(QStringLiteral("FALTA"), -paid);
            } else {
                RequireNoProblem(ResultProblem(rest, QStringLiteral("O valor que Falta")));
                update.set(QStringLiteral("FALTA"), QVariant::fromValue(rest));
            }
        }
    }
    // Nothing is owed on a closed cheque, whatever FALTA held before.
    if (newSituation != Situation::InSettlement && now.owed.cents() != 0)
        update.set(QStringLiteral("FALTA"), QVariant::fromValue(Money()));

    const std::optional<SituationInfo> next = ReadSituation(tx, newSituation);
    // Checked before the payment row is inserted, so an unregistered situation stops the save
    // before this function writes anything.
    if (!next)
        throw UserError(QStringLiteral("A situação %1 não está cadastrada. Nada foi gravado.").arg(newSituation));
    outcome.situation = *next;

    // Every settlement adds a QUITACAO row. The payment date is also the date of any situation
    // change.
    AddPayment(tx, now.key, request.paymentDate, paid, byEmployee ? request.employee : 0);
    if (newSituation != now.situation) {
        ChequeSituationState before;
        before.situation = now.situation;
        before.depositDate = now.deposit;
        before.alinea = now.alinea;
        // The history row is built from the state being left and the payment date.
        AddSituationHistory(tx, now.key, HistoryRowLeaving(before, request.paymentDate));
        outcome.historyWritten = true;
        update.set(QStringLiteral("CD_SITUACAO"), newSituation);
        update.set(QStringLiteral("D_SITUACAO"), request.paymentDate);
    }
    // Runs after the insert and the history row. It throws when no cheque row changed, so the
    // caller's transaction must not commit.
    update.execute(tx);
    const QString payment = QStringLiteral("QUITACAO");
    AuditChanges paymentRow;
    // The new payment row is audited field by field with empty former values; CD_USUARIO is
    // included only when an employee paid.
    AddAuditChange(paymentRow, payment, QStringLiteral("DT_PAGAMENTO"), {}, request.paymentDate);
    AddAuditChange(paymentRow, payment, QStringLiteral("VALOR"), {}, QVariant::fromValue(paid));
    if (byEmployee)
        AddAuditChange(paymentRow, payment, QStringLiteral("CD_USUARIO"), {}, request.employee);
    AuditChequeChange(tx, AuditAction::Settlement, now, paymentRow);
    return outcome;
}

}  // namespace kestro
