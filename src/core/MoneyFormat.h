#pragma once

#include "core/Money.h"

#include <QString>

#include <optional>

namespace kestro {

// The "##.#0" mask of the list totals: no grouping, no leading zero, comma
// decimals, two decimals: 1234,50 -> "1234,50", 0,50 -> ",50", 0 -> ",00".
QString FormatMoneyMask(Money value);

// A list's total label: "R$  " (two blanks) followed by the mask.
QString FormatMoneyTotal(Money value);

// Money in grids, as pt_BR shows it: "1.234,56", "0,50".
QString FormatMoneyDisplay(Money value);
// A total of the client's debt: "R$ " (one blank) followed by the mask, or
// "R$ 0,00" when there was nothing to add up.
QString FormatDebtTotal(std::optional<Money> sum);

}  // namespace kestro
