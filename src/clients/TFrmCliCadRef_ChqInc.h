#pragma once

#include "clients/TFrmCliCadRef1.h"

namespace kestro {

// The references window of the quick registration opened from the cheque
// entry: the same window, on the client being registered for the cheque.
class TFrmCliCadRef_ChqInc : public TFrmCliCadRef1 {
    Q_OBJECT
public:
    using TFrmCliCadRef1::TFrmCliCadRef1;
};

}  // namespace kestro
