#pragma once

#include "data/Firebird.h"

namespace kestro {

// PRECO_DIESEL: the price per litre the pump program records, newest row
// last. The entry divides a cheque's value by it to get its litres.

// The newest PRECO, 0 when the table is empty or when that price is not a
// sensible one (IsSensibleDieselPrice): a broken row counts as no price, so
// litres stay NULL instead of being computed from it.
double ReadDieselPrice(fb::Transaction& tx);

// A new row with the next CD_DIESEL. Throws UserError for a price that is
// not sensible.
void RecordDieselPrice(fb::Transaction& tx, double price);

}  // namespace kestro
