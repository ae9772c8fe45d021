#pragma once

#include "clients/TFrmCliCadRef1.h"

namespace kestro {

// The references window of the batch entry's quick registration: the same
// window, on the client being registered for the batch's cheque.
class TFrmCliCadRef_Atualizacao : public TFrmCliCadRef1 {
    Q_OBJECT
public:
    using TFrmCliCadRef1::TFrmCliCadRef1;
};

}  // namespace kestro
