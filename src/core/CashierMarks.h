#pragma once

#include <QString>

namespace kestro {

// What the cashier may do to a cheque taken in yesterday or today, from the
// maintenance of the day's cheques. One mark at a time: a paid cheque cannot
// be exchanged, nor an exchanged one paid, until that mark is undone. None of
// them is a situation change of the lifecycle: no history row, D_SITUACAO
// untouched.
enum class CashierMark {
    Pay,  // paid at the cashier: situation 1 -> 11
    Exchange,  // exchanged for cash at the cashier: TROCADO "N" -> "S"
    UndoPayment,  // 11 -> 1
    UndoExchange,  // TROCADO -> "N"
};

// CHEQUE.TROCADO of a cheque not exchanged; anything else (an old row's
// NULL included) counts as exchanged.
inline const QString kNotExchanged = QStringLiteral("N");
inline const QString kExchanged = QStringLiteral("S");

// Whether a cheque in `situation` with TROCADO `exchanged` (without its
// padding) takes the mark.
bool CashierMarkAllowed(CashierMark mark, int situation, const QString& exchanged);

}  // namespace kestro
