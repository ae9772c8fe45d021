#pragma once

#include "core/Money.h"

#include <QString>

#include <optional>

namespace kestro {

// Where a payment by the client leaves a cheque. A payment that does not
// cover what is due leaves it in settlement (9). One that covers it closes
// the cheque as paid after protest (8) when it is protested (6), or when it
// is in settlement and its situation history holds a protest; otherwise as
// paid after return (7).
//
// `historyHoldsProtest`: the cheque has a HISTORICO_CHEQUE row with
// situation 6. Only read for a cheque in settlement: a protested cheque that
// was paid in part is in 9 now, and its history is the only trace left.
int SettlementOutcomeSituation(int previous, bool historyHoldsProtest, bool paymentCoversDue);

// The situation a fully paid cheque ends in (7 or 8), as above.
int PaidSituation(int previous, bool historyHoldsProtest);

// An interest rate in percent, kept exact in ten-thousandths of a percent
// ("2,5" is 25 000), so that the amount due never drifts in binary floating
// point.
class InterestRate {
public:
    static constexpr qint64 kScale = 10'000;

    constexpr InterestRate() = default;
    static constexpr InterestRate fromScaled(qint64 scaled) { return InterestRate(scaled); }

    // Reads a rate as the operator types it into "Juros": "10", "2,5" and
    // "2.5" alike, optionally followed by "%"; an empty text is 0. Nothing
    // for anything else: a negative rate, more than four decimals (a rate is
    // never rounded behind the operator's back), or 1000 % and above.
    static std::optional<InterestRate> parse(const QString& text);

    constexpr qint64 scaled() const { return m_scaled; }
    friend constexpr bool operator==(InterestRate, InterestRate) = default;

private:
    constexpr explicit InterestRate(qint64 scaled)
        : m_scaled(scaled)
    {
    }

    qint64 m_scaled = 0;
};

// The items of a first payment the operator ticked. "Valor" and "Valor
// Atual " exclude each other; "Despesas" comes on top of either.
struct SettlementItems {
    bool value = false;  // the cheque's VALOR
    bool currentValue = false;  // its VALOR_ATUAL
    bool expenses = false;  // its TOTAL_DESPESA
    InterestRate rate;

    // A payment needs the cheque's value or its current value: expenses
    // alone are no settlement.
    bool hasPrincipal() const { return value || currentValue; }
};

// "Sub Total ": the ticked amounts added up.
Money SettlementBase(const SettlementItems& items, Money value, Money currentValue, Money expenses);

// What the client owes: the base plus the rate applied once, rounded to the
// cent (half away from zero). The total shown, the amount compared with the
// payment and the balance left in FALTA are all this one amount, so paying
// what is displayed settles the cheque.
Money AmountDue(Money base, InterestRate rate);

}  // namespace kestro
