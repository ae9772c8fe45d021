#pragma once

#include "core/ReturnReasons.h"
#include "data/Firebird.h"

namespace kestro {

// MOTIVO_DEVOLUCAO by code: what the alínea lists offer and the lists show
// beside each code.
QList<ReturnReason> ReadReturnReasons(fb::Transaction& tx);

}  // namespace kestro
