#pragma once

#include "data/Firebird.h"

#include <limits>

namespace kestro::bench {

// Reads every value of the rows (at most `max`), as a list on screen needs
// them; the bare SQL's side of a comparison. Returns the rows read.
int Drain(fb::Query& q, int max = std::numeric_limits<int>::max());

}  // namespace kestro::bench
