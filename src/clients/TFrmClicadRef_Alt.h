#pragma once

#include "clients/TFrmCliCadRef1.h"

namespace kestro {

// The references window of the client alteration: the same window, adding
// references to the client being altered. It never shows, changes or
// deletes the references the client already has.
class TFrmClicadRef_Alt : public TFrmCliCadRef1 {
    Q_OBJECT
public:
    using TFrmCliCadRef1::TFrmCliCadRef1;
};

}  // namespace kestro
