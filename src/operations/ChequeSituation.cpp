/*
 * Moves a locked cheque to a situation chosen by hand, and reads the SITUACAO table for the
 * windows. ChangeSituation checks the target with CheckTarget and fills a SituationChangeInput
 * from the stored state and the request. It validates the fields and text lengths, then lets
 * ApplySituationChange work out the new columns and the history row. The writes follow a fixed
 * order: location history when the place changed, the situation history row, one UPDATE naming
 * only changed columns, then the audit. SituationsOffered applies the same two target tests as
 * CheckTarget, so a window's list matches what a save accepts.
 */
#include "operations/ChequeSituation.h"

#include "core/CustodyInput.h"
#include "core/SituationHistory.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/Audit.h"
#include "operations/ChequeHistory.h"
#include "operations/ChequeUpdate.h"

namespace kestro {

namespace {

SituationInfo InfoFrom(const fb::Query& q)
{
    // NOME is trimmed and RESULTA is turned into a BlockingEffect.
    return {q.integer(QStringLiteral("CD_SITUACAO")), q.text(QStringLiteral("NOME")).trimmed(),
            BlockingEffectOf(q.text(QStringLiteral("RESULTA")))};
}

QString NameOf(fb::Transaction& tx, int code)
{
    const std::optional<SituationInfo> info = ReadSituation(tx, code);
    // An unregistered code is named by its number, so the refusal texts still read sensibly.
    return info ? info->name : QString::number(code);
}

QList<int> CodesOf(const QList<SituationInfo>& situations)
{
    QList<int> codes;
    for (const SituationInfo& s : situations)
        codes << s.code;
    return codes;
}

void CheckTarget(fb::Transaction& tx, const ChequeState& now, const SituationChangeRequest& request)
{
    // An advanced change skips the lifecycle rules and refuses only targets that settlement alone
    // sets.
    if (request.kind == SituationChangeKind::Advanced) {
        if (SetOnlyBySettlement(request.newSituation))
            throw UserError(QStringLiteral("A situação ( %1 ) só é dada pela Quitação do cheque, com o seu pagamento. "
                                           "Nada foi gravado.")
                                .arg(NameOf(tx, request.newSituation)));
        return;
    }
    if (RefusesOrdinaryChange(now.situation))
        throw UserError(OrdinaryChangeRefusal(NameOf(tx, now.situation)));
    // The ordinary targets are worked out from the codes registered in SITUACAO at the moment of
    // the save.
    if (!OfferedByOrdinaryChange(now.situation, CodesOf(ReadSituations(tx))).contains(request.newSituation))
        throw UserError(QStringLiteral("Um cheque em ( %1 ) não pode passar para ( %2 ). Nada foi gravado.")
                            .arg(NameOf(tx, now.situation), NameOf(tx, request.newSituation)));
}

ChequeSituationState SituationStateOf(const ChequeState& c)
{
    ChequeSituationState s;
    s.situation = c.situation;
    s.situationDate = c.situationDate;
    s.depositDate = c.deposit;
    s.alinea = c.alinea;
    s.location = c.location;
    return s;
}

}  // namespace

QList<SituationInfo> ReadSituations(fb::Transaction& tx)
{
    fb::Query q(tx, QStringLiteral("select CD_SITUACAO, NOME, RESULTA from SITUACAO order by CD_SITUACAO"));
    q.execute();
    QList<SituationInfo> all;
    while (q.next())
        all << InfoFrom(q);
    return all;
}

std::optional<SituationInfo> ReadSituation(fb::Transaction& tx, int code)
{
    fb::Query q(tx, QStringLiteral("select CD_SITUACAO, NOME, RESULTA from SITUACAO where CD_SITUACAO = :code"));
    q.bind(QStringLiteral("code"), code).execute();
    // No row for the code gives nothing rather than an error.
    if (!q.next())
        return std::nullopt;
    return InfoFrom(q);
}

QList<SituationInfo> SituationsOffered(const QList<SituationInfo>& all, int previous, SituationChangeKind kind)
{
    const QList<int> ordinary = OfferedByOrdinaryChange(previous, CodesOf(all));
    QList<SituationInfo> offered;
    for (const SituationInfo& s : all) {
        // Advanced offers every situation not set only by settlement. Ordinary offers the codes
        // OfferedByOrdinaryChange gives for the previous situation.
        const bool offers = kind == SituationChangeKind::Advanced ? !SetOnlyBySettlement(s.code)
                                                                  : ordinary.contains(s.code);
        if (offers)
            offered << s;
    }
    return offered;
}

QString OrdinaryChangeRefusal(const QString& situationName)
{
    return QStringLiteral("Este Cheque Já foi Baixado como ( ") + situationName + QStringLiteral(" )")
        + QStringLiteral("\r\r") + QStringLiteral("Não é Possíval Mudar de Situação!");
}

QString AdvancedChangeWarning(const QString& situationName)
{
    return QStringLiteral("Este Cheque Já foi Baixado como ( ") + situationName + QStringLiteral(" )!");
}

SituationChangeOutcome ChangeSituation(fb::Transaction& tx, const SituationChangeRequest& request)
{
    const ChequeState now = LockCheque(tx, request.shown.key);
    RequireUnchanged(request.shown, now);
    CheckTarget(tx, now, request);
    const std::optional<SituationInfo> target = ReadSituation(tx, request.newSituation);
    // An unregistered target is refused before any field is checked or anything is written.
    if (!target)
        throw UserError(QStringLiteral("Preencha os Campos! (Data e Nova Alinea)"));

    SituationChangeInput input;
    input.previous = SituationStateOf(now);
    input.edited.situation = request.newSituation;
    input.edited.depositDate = request.depositDate;
    // Trimmed and upper-cased first, so the length test and the comparison with the stored ALINEA
    // both see the value that is saved.
    input.edited.alinea = UpperCaseForStorage(request.alinea.trimmed());
    input.edited.location = request.location;
    input.eventDate = request.eventDate;
    if (const std::optional<QString> missing = MissingForSituationChange(input))
        throw UserError(QStringLiteral("Preencha os Campos! ") + *missing);
    // The location must be a positive CD_LOCAL; 0 is the request's default for none chosen.
    if (request.location <= 0)
        throw UserError(QStringLiteral("Preencha os Campos! (Local)"));
    RequireNoProblem(TextColumnProblem(input.edited.alinea, column::CHEQUE::ALINEA, QStringLiteral("Alínea")));
    QString remark;
    if (request.remark) {
        // Only an edited remark is checked and written. Its lines are joined, trimmed and
        // upper-cased before the length check on OBS.
        remark = UpperCaseForStorage(JoinLines(*request.remark).trimmed());
        RequireNoProblem(TextColumnProblem(remark, column::CHEQUE::OBS, QStringLiteral("Obs")));
    }

    const SituationChangeResult result = ApplySituationChange(input);
    // Checked on the result's event date rather than request.eventDate, because for a deposit the
    // event date is the deposit date.
    RequireNoProblem(FutureDateProblem(result.history.eventDate));

    const ChequeKey& key = now.key;
    SituationChangeOutcome outcome;
    outcome.situation = *target;
    outcome.eventDate = result.history.eventDate;
    if (result.locationChanged) {
        // Location history is written before the situation history, and both carry the result's
        // event date.
        AddLocationHistory(tx, key, result.previousLocation, result.history.eventDate);
        outcome.locationRowWritten = true;
    }
    AddSituationHistory(tx, key, result.history);

    ChequeUpdate update(key);
    // Each column is set only when the result differs from the stored row. Empty dates and an
    // empty alinea are written as NULL.
    if (result.cheque.situation != now.situation)
        update.set(QStringLiteral("CD_SITUACAO"), result.cheque.situation);
    if (result.cheque.situationDate != now.situationDate)
        update.set(QStringLiteral("D_SITUACAO"), DateOrNull(result.cheque.situationDate));
    if (result.cheque.depositDate != now.deposit)
        update.set(QStringLiteral("D_DEPOSITO"), DateOrNull(result.cheque.depositDate));
    if (result.cheque.alinea != now.alinea)
        update.set(QStringLiteral("ALINEA"), NullIfEmpty(result.cheque.alinea));
    if (result.locationChanged)
        update.set(QStringLiteral("CD_LOCAL"), result.cheque.location);
    AuditChanges remarkChange;
    if (request.remark) {
        // The remark change goes into the audit record. OBS is written whenever the operator
        // edited it, even if the text ends up the same.
        AddRemarkChange(remarkChange, tx, key, remark);
        update.set(QStringLiteral("OBS"), NullIfEmpty(remark));
    }
    update.execute(tx);
    // The audit takes the state read under the lock as the cheque's former values.
    AuditChequeChange(tx, AuditAction::SituationChange, now, remarkChange);
    return outcome;
}

}  // namespace kestro
