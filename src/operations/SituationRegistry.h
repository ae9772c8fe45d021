#pragma once

#include "data/Firebird.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestro {

// SITUACAO: the cheque situations, each with its typed code and what entering
// it does to the client (RESULTA).
struct SituationRow {
    int code = 0;
    QString name;
    QString description;
    QString result;
};

QStringList SituationResults();  // "BLOQUEAR", "DESBLOQUEAR", "SEM AÇÃO"

QList<SituationRow> Situations(fb::Transaction& tx);

// Stores a new situation. A code already in use, a missing name or result
// and texts longer than their columns are refused with a UserError.
void InsertSituation(fb::Transaction& tx, const SituationRow& row);
// Rewrites the situation that had `originalCode` (its code may change while
// no cheque uses it).
void UpdateSituation(fb::Transaction& tx, int originalCode, const SituationRow& row);

enum class DeleteOutcome { Deleted, UsedByCheques, UsedByHistory };
// Deletes the situation unless a cheque is in it or a history row names it.
DeleteOutcome DeleteSituation(fb::Transaction& tx, int code);

inline const QString kSituationUsedByCheques = QStringLiteral("Impossivel Excluir! Existe Cheques Nesta Situação");
inline const QString kSituationUsedByHistory = QStringLiteral(
    "Impossivel Excluir! Existe Cheques do Histórico Nesta Situação");

}  // namespace kestro
