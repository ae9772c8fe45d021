#pragma once

// Moving the physical cheque to another place (TFrmChqLocalDados), in one
// transaction: the location history row for the place it left, dated with
// the move, and the cheque's CD_LOCAL (and OBS when it was changed). Its
// situation and D_SITUACAO stay as they are.

#include "data/Firebird.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kestro {

struct ChequeMove {
    ChequeState shown;  // the cheque as the window showed it
    int location = 0;  // the new CD_LOCAL
    QDate date;  // when it was moved
    std::optional<QString> remark;  // OBS as typed, when the operator changed it
};

void MoveCheque(fb::Transaction& tx, const ChequeMove& move);

// The texts of the location window's refusals.
QString LocationFieldsMissing();  // "Preencha os Campos! (Local,Data)"
QString SameLocationRefusal();  // "Escolha um Outro Local"

}  // namespace kestro
