#pragma once

// The figures of the manager's panel ("Painel"): the custody at a glance.
// Read together, in one transaction, so that the four charts agree with
// each other as far as the transaction's isolation allows.

#include "core/Money.h"
#include "data/Firebird.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kestro {

// Cheques of CHEQUE in one situation.
struct SituationFigure {
    int situation = 0;
    QString name;  // SITUACAO.NOME
    int count = 0;
    Money value;
};

// Cheques to deposit (situation 1) that fall due on one day.
struct DueDayFigure {
    QDate day;
    int count = 0;
    Money value;
};

// Returns in one calendar month: the cheques that went to "Devolvido1" or
// "Devolvido2" in it, against the cheques deposited in it.
struct ReturnMonthFigure {
    QDate month;  // its first day
    int returned = 0;
    Money returnedValue;
    int deposited = 0;

    // Returned per deposited, in percent; nothing for a month without
    // deposits.
    std::optional<double> ratePercent() const;
};

// A drawer and what the drawer's returned, protested, settling and unsolved
// cheques still owe the station (the rest of a cheque being settled).
struct DebtorFigure {
    int client = 0;
    QString name;
    QString document;  // CPF_CNPJ as stored
    int count = 0;
    Money owed;
};

struct CustodyPanelFigures {
    QList<SituationFigure> bySituation;  // situations that have cheques, by code
    QList<DueDayFigure> dueDays;  // the next kDueDays days from today, each one there
    QList<ReturnMonthFigure> returnMonths;  // the last kReturnMonths months, the oldest first
    QList<DebtorFigure> debtors;  // at most kDebtors, the one who owes most first
};

inline constexpr int kDueDays = 7;
inline constexpr int kReturnMonths = 12;
inline constexpr int kDebtors = 10;

// The situations a drawer owes in: returned once or twice, protested, being
// settled, without solution.
const QList<int>& OwingSituations();

// Everything the panel shows, as of `today`, read in the one transaction
// `tx`.
CustodyPanelFigures ReadCustodyPanel(fb::Transaction& tx, const QDate& today);

}  // namespace kestro
