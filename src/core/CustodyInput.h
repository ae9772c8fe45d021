#pragma once

// What the windows that work on a cheque in custody check in what the
// operator typed, worded once for the window that refuses it and for the
// operation that refuses it again when called without a window.

#include "core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kestro {

// A date on which something already happened (a return, a deposit, a
// payment, an expense, a move) cannot lie after today; nothing when it does
// not (or is empty: whether a date is required is the caller's rule).
std::optional<QString> FutureDateProblem(const QDate& date);

// An amount paid or spent, as typed into `fieldLabel` ("Valor", "Total a
// Pagar"): nullopt `amount` is a text that is no amount. It must be above
// zero and fit NUMERIC(9,2). Nothing when it is a good amount.
std::optional<QString> AmountProblem(const std::optional<Money>& amount, const QString& fieldLabel);

// A sum an operation would write (TOTAL_DESPESA, FALTA, VALOR_ATUAL) that
// does not fit NUMERIC(9,2); nothing when it fits.
std::optional<QString> ResultProblem(Money result, const QString& columnLabel);

// "Juros" that is not a rate InterestRate::parse reads.
QString InvalidInterestMessage();

}  // namespace kestro
