#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kestro {

// The situation columns of a CHEQUE row. Null dates are empty columns.
struct ChequeSituationState {
    int situation = 0;  // CD_SITUACAO
    QDate situationDate;  // D_SITUACAO
    QDate depositDate;  // D_DEPOSITO
    QString alinea;  // ALINEA
    int location = 0;  // CD_LOCAL
};

// A HISTORICO_CHEQUE row: the situation a cheque left and the date it left
// it. Null dates are written as NULL.
struct HistoryRow {
    int situation = 0;  // CD_SITUACAO
    QDate eventDate;  // DT_ACONTECIMENTO
    QString alinea;  // ALINEA
    QDate depositDate;  // DT_DEPOSITO
};

// What the situation window knows when "&Salvar" passes its checks.
struct SituationChangeInput {
    // The cheque as it was when the window opened.
    ChequeSituationState previous;
    // The cheque as the operator left it: the situation chosen, and the
    // deposit date, alínea and location as they now stand in the window
    // (typed, untouched, or emptied by choosing a situation).
    // edited.situationDate is not read.
    ChequeSituationState edited;
    // The "Data" typed in the group shown for the new situation. Not read
    // for a deposit (situation 2): there the deposit date is the event date.
    QDate eventDate;
};

struct SituationChangeResult {
    HistoryRow history;  // to insert for the cheque
    ChequeSituationState cheque;  // the cheque's columns to save
    bool locationChanged = false;  // a HISTORICO_LOCAL row is due as well,
    int previousLocation = 0;  // for this location, dated history.eventDate
};

// Works out the history row and the cheque's new columns for a situation
// change (ordinary or advanced). What the operator left untouched is not
// carried into the new situation: an unchanged alínea is emptied, and so is
// an unchanged deposit date, except where the cheque goes on by that date: a
// cleared cheque (3) is archived by it, a deposited one (2) and a returned
// one to be deposited again (4 with alínea "11") are moved by the daily
// maintenance by it, and would otherwise stay where they are for good. A
// deposit's event date is its deposit date; every other situation takes the
// date typed for it.
SituationChangeResult ApplySituationChange(const SituationChangeInput& input);

// The fields still missing for the change `input` describes, as the list
// that follows "Preencha os Campos! ": "(Data e Nova Alinea)" when no
// situation was chosen, or the group shown for the new situation lacks its
// date, or a return its alínea (a second return a new one);
// "(Nova Data de Depósito)" for a return with alínea "11" that has no new
// deposit date. Nothing when the change is complete. Only the group of the
// new situation counts: a date typed in a group that is not shown is no
// date of this change.
std::optional<QString> MissingForSituationChange(const SituationChangeInput& input);

// Alínea "11" (insufficient funds, first presentation) sends a returned
// cheque to the bank again.
bool IsRedepositAlinea(const QString& alinea);

// The history row for a cheque leaving `previous` on `eventDate`. The
// previous deposit date goes in only when it is a real date, never the
// zero date of old rows.
HistoryRow HistoryRowLeaving(const ChequeSituationState& previous, const QDate& eventDate);

}  // namespace kestro
