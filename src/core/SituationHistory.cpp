#include "core/SituationHistory.h"

#include "core/Dates.h"
#include "core/Situations.h"

namespace kestro {

namespace {

// ALINEA is CHAR(2): the database pads it, the window's edit does not.
QString AlineaKey(const QString& alinea)
{
    QString key = alinea.left(2);
    while (key.endsWith(u' '))
        key.chop(1);
    return key;
}

QString AlineaToSave(const ChequeSituationState& previous, const ChequeSituationState& edited)
{
    return AlineaKey(edited.alinea) == AlineaKey(previous.alinea) ? QString() : edited.alinea;
}

// Only a cleared cheque keeps the deposit it was cleared by; any other new
// situation needs a deposit date of its own (a deposit, or the redeposit of
// a returned cheque) or none.
QDate DepositDateToSave(const ChequeSituationState& previous, const ChequeSituationState& edited)
{
    const bool untouched = edited.depositDate == previous.depositDate;
    return untouched && edited.situation != Situation::Cleared ? QDate() : edited.depositDate;
}

}  // namespace

HistoryRow HistoryRowLeaving(const ChequeSituationState& previous, const QDate& eventDate)
{
    HistoryRow row;
    row.situation = previous.situation;
    row.eventDate = eventDate;
    row.alinea = previous.alinea.left(2);
    row.depositDate = DateOrEmpty(previous.depositDate);
    return row;
}

SituationChangeResult ApplySituationChange(const SituationChangeInput& input)
{
    const ChequeSituationState& previous = input.previous;
    const ChequeSituationState& edited = input.edited;

    SituationChangeResult result;
    result.cheque = edited;
    result.cheque.alinea = AlineaToSave(previous, edited);
    result.cheque.depositDate = DepositDateToSave(previous, edited);
    const QDate eventDate = edited.situation == Situation::InClearing ? result.cheque.depositDate : input.eventDate;
    result.cheque.situationDate = eventDate;
    result.history = HistoryRowLeaving(previous, eventDate);
    result.locationChanged = edited.location != previous.location;
    result.previousLocation = previous.location;
    return result;
}

}  // namespace kestro
