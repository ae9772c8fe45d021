#pragma once

#include "data/Firebird.h"
#include "data/Rows.h"

#include <optional>

namespace kestro {

// PRECO_DIESEL: the price per litre, newest row last, written by the pump
// program where a station has one, by a manager in "Preço do Diesel" or by
// kestro-admin. The entry divides a cheque's value by it to get its litres.

// The newest PRECO, 0 when the table is empty or when that price is not a
// sensible one (IsSensibleDieselPrice): a broken row counts as no price, so
// litres stay NULL instead of being computed from it.
double ReadDieselPrice(fb::Transaction& tx);

// A new row with the next CD_DIESEL, recorded now by `user` (none for a
// tool); a price is never edited, so the rows are its history. Throws
// UserError for a price that is not sensible.
void RecordDieselPrice(fb::Transaction& tx, double price, std::optional<int> user = std::nullopt);

// Every recorded price, newest first: CD_DIESEL, PRECO, DT_REGISTRO,
// NOME_USUARIO (both empty for rows another program wrote).
Rows ReadDieselPriceHistory(fb::Transaction& tx);

}  // namespace kestro
