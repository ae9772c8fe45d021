#pragma once

#include <QString>

#include <optional>

namespace kestro {

// The price per litre of diesel a station can really be selling at. Anything
// outside it is a slip (a decimal comma in the wrong place, a price typed in
// cents) or a broken row, and dividing a cheque's value by it would store
// litres that mean nothing. Wide enough for decades of inflation.
inline constexpr double kLowestDieselPrice = 0.10;
inline constexpr double kHighestDieselPrice = 100.0;

// Finite and within [kLowestDieselPrice, kHighestDieselPrice]. A price that
// fails is treated as no price at all: the litres of a cheque stay NULL.
bool IsSensibleDieselPrice(double price);

// A price as typed: digits with at most one decimal separator ("," or ".")
// and up to three decimals ("6,459", "6.09", "7"), optionally after "R$".
// Nothing when it is not written that way or not a sensible price, so
// "inf", "1e300" and "0,001" are refused.
std::optional<double> ParseDieselPrice(const QString& text);

// "6,459": three decimals, as the pumps show it.
QString FormatDieselPrice(double price);

// The range in words, for the messages that refuse a price:
// "de R$ 0,10 a R$ 100,00 por litro".
QString SensibleDieselPriceRangeText();

// What refuses a typed price, quoting it as typed: "Preço inválido: \"250\"
// (um preço de R$ 0,10 a R$ 100,00 por litro, exemplo: 6,09)."
QString InvalidDieselPriceMessage(const QString& typed);

}  // namespace kestro
