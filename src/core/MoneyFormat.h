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
// An amount in a window's field, status line or message: "R$ " (one blank)
// and the grid's form, "R$ 1.234,56", "R$ 0,50".
QString FormatMoneyAmount(Money value);
// A number the database keeps as floating point (litres, a price) in pt_BR
// with `decimals` places and thousands grouped: 1234.5 with 2 places is
// "1.234,50". Rounded by RoundToPlaces, so that an amount shows the same
// cents here as through Money (1,005 -> "1,01"). Nothing for a number that
// RoundToPlaces cannot hold.
std::optional<QString> FormatQuantity(double value, int decimals);

// A total of the client's debt: "R$ " (one blank) followed by the mask, or
// "R$ 0,00" when there was nothing to add up.
QString FormatDebtTotal(std::optional<Money> sum);

}  // namespace kestro
