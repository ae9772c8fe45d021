#pragma once

#include "data/Firebird.h"

namespace kestro {

// PRECO_DIESEL: the price per litre the pump program records, newest row
// last. The entry divides a cheque's value by it to get its litres.

// The newest PRECO, 0 when the table is empty.
double ReadDieselPrice(fb::Transaction& tx);

// A new row with the next CD_DIESEL.
void RecordDieselPrice(fb::Transaction& tx, double price);

}  // namespace kestro
