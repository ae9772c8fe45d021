/*
 * Lists, adds, edits and deletes LOCAL rows. The name and description pass through StoredText,
 * which trims, upper-cases and checks their length, before any write. A deletion is refused,
 * without touching the table, while a cheque or a history row still uses the code.
 */
#include "operations/LocationRegistry.h"

#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/RegistryText.h"

namespace kestro {

namespace {
// The two texts in the exact form they will be written.
struct StoredLocation {
    QString name, description;
};

StoredLocation storedLocation(const LocationRow& row)
{
    // The name is tested for emptiness after normalising, so a name of only spaces is refused as
    // missing.
    StoredLocation s{StoredText(row.name, column::LOCAL::NOME_LOCAL, QStringLiteral("Nome do Local")),
                     StoredText(row.description, column::LOCAL::DESCRICAO_LOCAL, QStringLiteral("Descrição"))};
    if (s.name.isEmpty())
        throw UserError(QStringLiteral("Preencha os Campos! (Nome)"));
    return s;
}
}  // namespace

QList<LocationRow> Locations(fb::Transaction& tx)
{
    QList<LocationRow> rows;
    // The list is ordered by code, so locations appear in the order the database numbered them.
    fb::Query q(tx, "select CD_LOCAL, NOME_LOCAL, DESCRICAO_LOCAL from LOCAL order by CD_LOCAL");
    q.execute();
    while (q.next())
        rows.append({q.integer("CD_LOCAL"), q.text("NOME_LOCAL"), q.text("DESCRICAO_LOCAL")});
    return rows;
}

int InsertLocation(fb::Transaction& tx, const LocationRow& row)
{
    const StoredLocation s = storedLocation(row);
    // The key is left to the trigger, as the registry always did.
    fb::Query q(tx, "insert into LOCAL (NOME_LOCAL, DESCRICAO_LOCAL) values (:nome, :descricao) returning CD_LOCAL");
    // An empty description goes through NullIfEmpty rather than being written as typed.
    q.bind("nome", s.name).bind("descricao", NullIfEmpty(s.description));
    // The returning clause hands back the code the trigger assigned.
    return q.scalar().toInt();
}

void UpdateLocation(fb::Transaction& tx, const LocationRow& row)
{
    const StoredLocation s = storedLocation(row);
    fb::Query q(tx, "update LOCAL set NOME_LOCAL = :nome, DESCRICAO_LOCAL = :descricao where CD_LOCAL = :cd");
    q.bind("nome", s.name).bind("descricao", NullIfEmpty(s.description)).bind("cd", row.code).execute();
    // Zero rows means no location has this code. UserError is thrown so the caller writes nothing.
    if (q.rowsAffected() == 0)
        throw UserError(
            QStringLiteral("O local %1 não existe mais (outro terminal o excluiu). Nada foi gravado.").arg(row.code));
}

DeleteOutcome DeleteLocation(fb::Transaction& tx, int code)
{
    // Cheques are checked before history. A location used by both reports UsedByCheques.
    if (CodeInUse(tx, "CHEQUE", "CD_LOCAL", code))
        return DeleteOutcome::UsedByCheques;
    if (CodeInUse(tx, "HISTORICO_LOCAL", "CD_LOCAL", code))
        return DeleteOutcome::UsedByHistory;
    fb::Query q(tx, "delete from LOCAL where CD_LOCAL = :cd");
    q.bind("cd", code).execute();
    return DeleteOutcome::Deleted;
}

}  // namespace kestro
