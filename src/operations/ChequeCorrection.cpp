/*
 * Turns one row of a cheque list into a correction input whose typed copy starts equal to the
 * shown one, then corrects or deletes that cheque inside the caller's transaction. CorrectCheque
 * trims and checks the typed data, recomputes TIPO, locks the cheque as shown, writes before/after
 * pairs per column and audits them. DeleteCheque locks, asks ChequeDeletionRefusal about the
 * current situation, copies every row it is about to remove into the audit trail, then deletes the
 * dependents before the CHEQUE row.
 */
#include "operations/ChequeCorrection.h"

#include "core/PaymentTerm.h"
#include "core/Situations.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "core/ValueFormat.h"
#include "data/ColumnSizes.h"
#include "operations/Audit.h"
#include "operations/ChequeChanges.h"
#include "operations/ChequeDependents.h"
#include "operations/ChequeEntry.h"
#include "operations/ChequeKeySql.h"
#include "operations/ChequeSituation.h"

namespace kestro {

namespace {

QString Text(const Rows& rows, int row, const char* field)
{
    // Only trailing blanks are cut, so leading spaces from the row survive into the shown data.
    return TrimmedRight(rows.value(row, QLatin1String(field)).toString());
}

void CheckEntryData(const ChequeEntryData& d)
{
    // Missing litres count as an empty field, as do a user code of zero or below and an account or
    // branch that is blank after trimming.
    if (d.account.trimmed().isEmpty() || d.branch.trimmed().isEmpty() || !d.received.isValid() || !d.due.isValid()
        || d.user <= 0 || !d.litres)
        throw UserError(QStringLiteral("Preencha os Campos! "));
    CheckChequeValue(d.value);
    // Zero litres pass; only negative amounts or ones beyond NUMERIC(9,2) are refused.
    if (d.litres->cents() < 0 || !d.litres->fitsNumeric9_2())
        throw UserError(QStringLiteral("Litros Inválido! Digite a quantidade de litros, por exemplo 25,50."));
    RequireNoProblem(TextColumnProblem(d.account, column::CHEQUE::NUM_CONTA, QStringLiteral("Nº Conta")));
    RequireNoProblem(TextColumnProblem(d.branch, column::CHEQUE::NUM_AGENCIA, QStringLiteral("Nº Agencia")));
    RequireNoProblem(TextColumnProblem(d.remark, column::CHEQUE::OBS, QStringLiteral("Obs")));
    RequireNoProblem(TextColumnProblem(d.plate, column::CHEQUE::PLACA, QStringLiteral("Placa")));
}

// An absent amount becomes a null QVariant, so both sides of a LITROS change compare as NULL
// rather than as zero.
QVariant AmountOrNull(const std::optional<Money>& m) { return m ? QVariant::fromValue(*m) : QVariant(); }

}  // namespace

ChequeCorrectionInput ChequeCorrectionAt(const Rows& rows, int row)
{
    ChequeCorrectionInput c;
    c.shown = ChequeStateAt(rows, row);
    c.cashDate = rows.value(row, QStringLiteral("D_CAIXA")).toDate();
    ChequeEntryData& d = c.shownData;
    d.account = Text(rows, row, "NUM_CONTA");
    d.branch = Text(rows, row, "NUM_AGENCIA");
    d.value = c.shown.value;
    d.received = c.shown.received;
    d.due = c.shown.due;
    d.deposit = c.shown.deposit;
    d.user = c.shown.user;
    d.remark = Text(rows, row, "OBS");
    d.paymentTerm = Text(rows, row, "TIPO");
    // When the row gives an invalid QVariant, litres stay empty, and CorrectCheque refuses the
    // correction until litres are supplied.
    const QVariant litres = rows.value(row, QStringLiteral("LITROS"));
    if (litres.isValid())
        d.litres = litres.value<Money>();
    d.plate = Text(rows, row, "PLACA");
    // The typed copy starts identical to the shown data, so every field the operator leaves alone
    // has an equal before and after.
    c.typed = d;
    return c;
}

QString BlockedChequeDeletionMessage()
{
    return QStringLiteral("Cheque Não Pode Ser Apagado !\r\r Deleção Não Executada. Cheque em Situação Bloqueada!");
}

void CorrectCheque(fb::Transaction& tx, const ChequeCorrectionInput& c)
{
    ChequeEntryData typed = c.typed;
    typed.remark = JoinLines(typed.remark).trimmed();
    typed.account = typed.account.trimmed();
    typed.branch = typed.branch.trimmed();
    typed.plate = typed.plate.trimmed();
    // Checking after trimming makes the length limits apply to the text that will actually be
    // stored.
    CheckEntryData(typed);
    // TIPO is the rule's, never a pick that contradicts the dates.
    typed.paymentTerm = ClassifyPaymentTerm(c.cashDate, typed.due);

    LockAsShown(tx, c.shown);
    const ChequeEntryData& s = c.shownData;
    const QList<ColumnChange> changes = {
        {QStringLiteral("NUM_CONTA"), s.account, typed.account},
        {QStringLiteral("NUM_AGENCIA"), s.branch, typed.branch},
        {QStringLiteral("VALOR"), QVariant::fromValue(s.value), QVariant::fromValue(typed.value)},
        {QStringLiteral("D_RECEBIMENTO"), DateOrNull(s.received), DateOrNull(typed.received)},
        {QStringLiteral("D_VENCIMENTO"), DateOrNull(s.due), DateOrNull(typed.due)},
        {QStringLiteral("D_DEPOSITO"), DateOrNull(s.deposit), DateOrNull(typed.deposit)},
        {QStringLiteral("CD_USUARIO"), s.user, typed.user},
        {QStringLiteral("OBS"), s.remark, typed.remark},
        {QStringLiteral("TIPO"), s.paymentTerm, typed.paymentTerm},
        {QStringLiteral("LITROS"), AmountOrNull(s.litres), AmountOrNull(typed.litres)},
        {QStringLiteral("PLACA"), s.plate, typed.plate},
    };
    try {
        UpdateChequeColumns(tx, c.shown.key, changes);
    } catch (const StaleCheque&) {
        // The row no longer matches what the list showed; the error names the cheque by its key.
        throw ChequeChangedMeanwhile(c.shown.key);
    }
    const AuditChanges corrected = AuditColumnChanges(changes);
    // Nothing is recorded when AuditColumnChanges yields no entries.
    if (!corrected.isEmpty())
        RecordAudit(tx, {AuditAction::Correction, c.shown.key, 0, corrected});
}

std::optional<QString> ChequeDeletionRefusal(fb::Transaction& tx, const ChequeKey& key, int situation)
{
    const std::optional<SituationInfo> info = ReadSituation(tx, situation);
    Q_UNUSED(key);
    // A situation that ReadSituation does not find allows the deletion, as does any effect other
    // than Block.
    if (info && info->effect == BlockingEffect::Block)
        return BlockedChequeDeletionMessage();
    return std::nullopt;
}

void DeleteCheque(fb::Transaction& tx, const ChequeState& shown)
{
    // The refusal is judged on the situation read under the lock, not on the one the list showed.
    const ChequeState now = LockAsShown(tx, shown);
    if (const std::optional<QString> refusal = ChequeDeletionRefusal(tx, shown.key, now.situation))
        throw UserError(*refusal);
    // Everything the deletion takes along stays readable in the trail: the
    // cheque row, its payments (the record of money received), expenses and
    // both histories.
    AuditChanges removed;
    // These rows are read before anything is deleted, since afterwards they are gone; the CHEQUE
    // row itself is among them.
    for (const char* table : {"CHEQUE", "QUITACAO", "DESPESA", "HISTORICO_CHEQUE", "HISTORICO_LOCAL"})
        removed += AuditRowsRemoved(tx, QLatin1String(table), shown.key);
    // The dependents go first, and this call throws UserError before deleting anything when an
    // archived cheque shares the key.
    DeleteChequeDependents(tx, shown.key);
    fb::Query q(tx, QStringLiteral("delete from CHEQUE where ") + ChequeKeyCondition());
    BindChequeKey(q, shown.key).execute();
    RecordAudit(tx, {AuditAction::Deletion, shown.key, 0, removed});
}

}  // namespace kestro
