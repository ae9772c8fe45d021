#pragma once

// Moving a cheque in custody to another situation by hand (the situation
// windows, ordinary and advanced), in one transaction: the location history
// row when the cheque changed place, the situation history row, and the
// cheque's own columns, or none of them.
//
// ChangeSituation locks the cheque and refuses (StaleCheque) when it is no
// longer what the window showed; it then checks again what the window
// checks (the situations offered, the fields of the group shown, no event
// date after today), so that it is safe to call without a window.

#include "core/Situations.h"
#include "data/Firebird.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kestro {

enum class SituationChangeKind {
    Ordinary,  // the lifecycle's next steps only, never out of a closed situation
    Advanced,  // any situation but those of a settlement (9, 10), for corrections
};

struct SituationChangeRequest {
    ChequeState shown;  // the cheque as the window showed it
    SituationChangeKind kind = SituationChangeKind::Ordinary;
    int newSituation = 0;
    // The "Data" of the group shown for the new situation. Not read for a
    // deposit (2), whose event date is its deposit date.
    QDate eventDate;
    // D_DEPOSITO and ALINEA as the window now holds them: typed, left as
    // they were, or emptied by the choice of situation.
    QDate depositDate;
    QString alinea;
    int location = 0;  // CD_LOCAL chosen
    // OBS as typed, when the operator changed it; line breaks become blanks.
    std::optional<QString> remark;
};

// A situation as the windows name it and as it acts on the clients.
struct SituationInfo {
    int code = 0;
    QString name;  // SITUACAO.NOME
    BlockingEffect effect = BlockingEffect::None;  // from RESULTA
};

struct SituationChangeOutcome {
    SituationInfo situation;  // the cheque's new situation
    QDate eventDate;  // DT_ACONTECIMENTO and the new D_SITUACAO
    bool locationRowWritten = false;
};

SituationChangeOutcome ChangeSituation(fb::Transaction& tx, const SituationChangeRequest& request);

// Every SITUACAO row by code; one code.
QList<SituationInfo> ReadSituations(fb::Transaction& tx);
std::optional<SituationInfo> ReadSituation(fb::Transaction& tx, int code);

// What the situations a change may lead to are, for the window's list:
// ordinary, OfferedByOrdinaryChange of the previous one; advanced, every
// situation but 9 and 10.
QList<SituationInfo> SituationsOffered(const QList<SituationInfo>& all, int previous, SituationChangeKind kind);

// The refusal of the ordinary change for a cheque already closed, and the
// advanced change's warning for one.
QString OrdinaryChangeRefusal(const QString& situationName);
QString AdvancedChangeWarning(const QString& situationName);

}  // namespace kestro
