/*
 * Reads and writes the SITUACAO registry of cheque situations. Insert and update first pass the
 * row through storedSituation, which fits name and description to their columns and refuses a
 * missing name or result, or a result outside SituationResults, before any statement runs.
 * Database errors from those writes become operator messages through rethrowSituationError.
 * Deletion asks CodeInUse of CHEQUE and then of HISTORICO_CHEQUE, and deletes only when neither
 * names the code.
 */
#include "operations/SituationRegistry.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/RegistryText.h"

namespace kestro {

namespace {
// The three texts as they will be bound; the code is taken from the row unchanged.
struct StoredSituation {
    QString name, description, result;
};

StoredSituation storedSituation(const SituationRow& row)
{
    // Description lines are joined by JoinLines first, so a multi-line description is measured
    // against its column as one text. Result is only trimmed, not upper-cased, so it must match
    // one of SituationResults exactly as listed.
    StoredSituation s{StoredText(row.name, column::SITUACAO::NOME, QStringLiteral("Nome da Situação")),
                      StoredText(JoinLines(row.description), column::SITUACAO::DESCRICAO, QStringLiteral("Descrição")),
                      row.result.trimmed()};
    // Emptiness is tested on the stored form, so a name made only of blanks counts as missing.
    if (s.name.isEmpty() || s.result.isEmpty())
        throw UserError(QStringLiteral("Preencha os Campos! (Código, Nome, Resulta)"));
    if (!SituationResults().contains(s.result))
        throw UserError(
            QStringLiteral("\"%1\" não é um resultado de situação (BLOQUEAR, DESBLOQUEAR ou SEM AÇÃO).").arg(s.result));
    return s;
}

// A duplicate key is reported as the code already taken, and an in-use error as a code change
// blocked by cheques or history. Any other database error is rethrown unchanged.
[[noreturn]] void rethrowSituationError(const fb::Error& e, int code)
{
    if (e.isDuplicateKey())
        throw UserError(QStringLiteral("Já existe uma situação com o código %1. Nada foi gravado.").arg(code));
    if (e.isInUse())
        throw UserError(QStringLiteral("O código desta situação não pode mudar: há cheques ou histórico nela. "
                                       "Nada foi gravado."));
    throw e;
}
}  // namespace

QStringList SituationResults() { return {"BLOQUEAR", "DESBLOQUEAR", QStringLiteral("SEM AÇÃO")}; }

QList<SituationRow> Situations(fb::Transaction& tx)
{
    QList<SituationRow> rows;
    // Ordered by code, so lists show situations in the order of their codes.
    fb::Query q(tx, "select CD_SITUACAO, NOME, DESCRICAO, RESULTA from SITUACAO order by CD_SITUACAO");
    q.execute();
    while (q.next())
        rows.append({q.integer("CD_SITUACAO"), q.text("NOME"), q.text("DESCRICAO"), q.text("RESULTA")});
    return rows;
}

void InsertSituation(fb::Transaction& tx, const SituationRow& row)
{
    // Validation runs before the query, so a refused row never reaches the transaction.
    const StoredSituation s = storedSituation(row);
    try {
        fb::Query q(tx,
                    "insert into SITUACAO (CD_SITUACAO, NOME, DESCRICAO, RESULTA) "
                    "values (:cd, :nome, :descricao, :resulta)");
        q.bind("cd", row.code)
            .bind("nome", s.name)
            .bind("descricao", NullIfEmpty(s.description))
            .bind("resulta", s.result);
        q.execute();
    } catch (const fb::Error& e) {
        rethrowSituationError(e, row.code);
    }
}

void UpdateSituation(fb::Transaction& tx, int originalCode, const SituationRow& row)
{
    const StoredSituation s = storedSituation(row);
    try {
        fb::Query q(tx,
                    "update SITUACAO set CD_SITUACAO = :cd, NOME = :nome, DESCRICAO = :descricao, "
                    "RESULTA = :resulta where CD_SITUACAO = :original");
        q.bind("cd", row.code)
            .bind("nome", s.name)
            .bind("descricao", NullIfEmpty(s.description))
            .bind("resulta", s.result);
        // The original code selects the row, so the code itself may change in the same statement.
        // When cheques or history still use the old code, that change arrives here as isInUse.
        q.bind("original", originalCode).execute();
        // Zero rows affected means no row with originalCode remains, so the update is refused with
        // the operator's message.
        if (q.rowsAffected() == 0)
            throw UserError(
                QStringLiteral("A situação %1 não existe mais (outro terminal a excluiu). Nada foi gravado.")
                    .arg(originalCode));
    } catch (const fb::Error& e) {
        rethrowSituationError(e, row.code);
    }
}

DeleteOutcome DeleteSituation(fb::Transaction& tx, int code)
{
    // Cheques are checked before history, so a code used by both reports UsedByCheques. The delete
    // runs only when neither holds the code.
    if (CodeInUse(tx, "CHEQUE", "CD_SITUACAO", code))
        return DeleteOutcome::UsedByCheques;
    if (CodeInUse(tx, "HISTORICO_CHEQUE", "CD_SITUACAO", code))
        return DeleteOutcome::UsedByHistory;
    fb::Query q(tx, "delete from SITUACAO where CD_SITUACAO = :cd");
    q.bind("cd", code).execute();
    return DeleteOutcome::Deleted;
}

}  // namespace kestro
