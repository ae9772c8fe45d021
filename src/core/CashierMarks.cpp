/*
 * Checks whether a cashier mark fits a cheque. Paying and exchanging need a cheque to deposit that
 * is not yet exchanged, undoing payment needs the paid situation, and undoing an exchange needs a
 * cheque to deposit whose TROCADO is anything but "N".
 */
#include "core/CashierMarks.h"

#include "core/Situations.h"

namespace kestro {

bool CashierMarkAllowed(CashierMark mark, int situation, const QString& exchanged)
{
    const bool paid = situation == Situation::PaidAtCashier;
    const bool inPortfolio = situation == Situation::ToDeposit;
    const bool notExchanged = exchanged == kNotExchanged;
    switch (mark) {
    case CashierMark::Pay:
    case CashierMark::Exchange:
        return inPortfolio && notExchanged;
    case CashierMark::UndoPayment:
        return paid;
    case CashierMark::UndoExchange:
        return inPortfolio && !notExchanged;
    }
    return false;
}

}  // namespace kestro
