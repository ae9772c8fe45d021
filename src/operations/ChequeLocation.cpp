/*
 * Moves a cheque to another CD_LOCAL in the caller's transaction. It locks and re-checks the row,
 * then validates the input. It then writes the history row for the place left, updates CD_LOCAL
 * and, when a remark was given, OBS, and records the audit entry.
 */
#include "operations/ChequeLocation.h"

#include "core/CustodyInput.h"
#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "operations/Audit.h"
#include "operations/ChequeHistory.h"
#include "operations/ChequeUpdate.h"

namespace kestro {

QString LocationFieldsMissing() { return QStringLiteral("Preencha os Campos! ") + QStringLiteral("(Local,Data)"); }

QString SameLocationRefusal() { return QStringLiteral("Escolha um Outro Local"); }

void MoveCheque(fb::Transaction& tx, const ChequeMove& move)
{
    const ChequeState now = LockCheque(tx, move.shown.key);
    RequireUnchanged(move.shown, now);
    // Checked after the lock, so a stale copy is refused before any input error; a location of 0
    // or below, or a null date, counts as missing.
    if (move.location <= 0 || !move.date.isValid())
        throw UserError(LocationFieldsMissing());
    if (move.location == now.location)
        throw UserError(SameLocationRefusal());
    RequireNoProblem(FutureDateProblem(move.date));
    QString remark;
    if (move.remark) {
        remark = UpperCaseForStorage(JoinLines(*move.remark).trimmed());
        RequireNoProblem(TextColumnProblem(remark, column::CHEQUE::OBS, QStringLiteral("Obs")));
    }
    AddLocationHistory(tx, now.key, now.location, move.date);
    ChequeUpdate update(now.key);
    update.set(QStringLiteral("CD_LOCAL"), move.location);
    AuditChanges remarkChange;
    if (move.remark) {
        // Called before update.execute, while the row still holds its old OBS; an empty remark is
        // then stored as NULL.
        AddRemarkChange(remarkChange, tx, now.key, remark);
        update.set(QStringLiteral("OBS"), NullIfEmpty(remark));
    }
    update.execute(tx);
    AuditChequeChange(tx, AuditAction::LocationChange, now, remarkChange);
}

}  // namespace kestro
