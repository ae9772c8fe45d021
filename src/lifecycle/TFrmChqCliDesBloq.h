#pragma once

#include "lifecycle/ClientBlockingDialog.h"

namespace kestro {

// The dialog after a change to a situation that releases the cheque's clients.
class TFrmChqCliDesBloq : public ClientBlockingDialog {
    Q_OBJECT
public:
    explicit TFrmChqCliDesBloq(const ChequeKey& cheque, QWidget* parent = nullptr);
};

}  // namespace kestro
