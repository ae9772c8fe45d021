/*
 * Turns an edit of a cheque's situation into what gets saved: the cheque's new fields, a history
 * row that records the state being left, and whether its location changed. Alíneas are compared
 * through AlineaKey, so the padded column value and the unpadded typed one match.
 * MissingForSituationChange tells which required input the chosen situation still lacks, and
 * ApplySituationChange builds the result from the edit.
 */
#include "core/SituationHistory.h"

#include "core/Dates.h"
#include "core/Situations.h"

namespace kestro {

namespace {

// ALINEA is CHAR(2): the database pads it, the window's edit does not.
QString AlineaKey(const QString& alinea)
{
    // Example: "11" and "11 " both give "11"; "1 " gives "1".
    QString key = alinea.left(2);
    while (key.endsWith(u' '))
        key.chop(1);
    return key;
}

QString AlineaToSave(const ChequeSituationState& previous, const ChequeSituationState& edited)
{
    // An alínea that has not changed comes back empty; only a new one is kept.
    return AlineaKey(edited.alinea) == AlineaKey(previous.alinea) ? QString() : edited.alinea;
}

// Where the cheque goes on by its deposit date, an untouched one stays.
bool GoesOnByDepositDate(int situation, const QString& alineaSaved)
{
    return situation == Situation::Cleared || situation == Situation::InClearing
        || (situation == Situation::Returned1 && IsRedepositAlinea(alineaSaved));
}

QDate DepositDateToSave(const ChequeSituationState& previous, const ChequeSituationState& edited,
                        const QString& alineaSaved)
{
    const bool untouched = edited.depositDate == previous.depositDate;
    // An untouched date is cleared unless the situation goes on by that date.
    return untouched && !GoesOnByDepositDate(edited.situation, alineaSaved) ? QDate() : edited.depositDate;
}

const QString kMissingDateOrAlinea = QStringLiteral("(Data e Nova Alinea)");
const QString kMissingNewDeposit = QStringLiteral("(Nova Data de Depósito)");

}  // namespace

HistoryRow HistoryRowLeaving(const ChequeSituationState& previous, const QDate& eventDate)
{
    HistoryRow row;
    row.situation = previous.situation;
    row.eventDate = eventDate;
    // The history keeps the previous alínea exactly as stored, cut to the column's two characters.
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
    // This must follow the alínea step because it reads the saved alínea. Example: a first return
    // keeping its "11" saves an empty alínea, so an untouched deposit date is cleared as well.
    result.cheque.depositDate = DepositDateToSave(previous, edited, result.cheque.alinea);
    // A cheque in clearing always goes on by its deposit date, so the date saved here is the one
    // edited, and it also serves as the event date.
    const QDate eventDate = edited.situation == Situation::InClearing ? result.cheque.depositDate : input.eventDate;
    result.cheque.situationDate = eventDate;
    result.history = HistoryRowLeaving(previous, eventDate);
    // Whether the location changed is judged on the edit against the previous state, not on the
    // saved fields.
    result.locationChanged = edited.location != previous.location;
    result.previousLocation = previous.location;
    return result;
}

bool IsRedepositAlinea(const QString& alinea) { return AlineaKey(alinea) == QLatin1String("11"); }

std::optional<QString> MissingForSituationChange(const SituationChangeInput& input)
{
    const ChequeSituationState& edited = input.edited;
    switch (edited.situation) {
    // Situation 0 is never accepted.
    case 0:
        return kMissingDateOrAlinea;
    case Situation::InClearing:
        if (!edited.depositDate.isValid())
            return kMissingDateOrAlinea;
        return std::nullopt;
    case Situation::Returned1:
        // Date and alínea are checked before the new deposit date, so when both are missing the
        // first message is the one reported.
        if (!input.eventDate.isValid() || AlineaKey(edited.alinea).isEmpty())
            return kMissingDateOrAlinea;
        if (IsRedepositAlinea(edited.alinea) && !edited.depositDate.isValid())
            return kMissingNewDeposit;
        return std::nullopt;
    case Situation::Returned2:
        // A second return needs an alínea that differs from the one the cheque already holds.
        if (!input.eventDate.isValid() || AlineaKey(edited.alinea).isEmpty()
            || AlineaKey(edited.alinea) == AlineaKey(input.previous.alinea))
            return kMissingDateOrAlinea;
        return std::nullopt;
    default:
        if (!input.eventDate.isValid())
            return kMissingDateOrAlinea;
        return std::nullopt;
    }
}

}  // namespace kestro
