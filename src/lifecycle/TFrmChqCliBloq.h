#pragma once

#include "lifecycle/ClientBlockingDialog.h"

namespace kestro {

// The dialog after a change to a situation that blocks the cheque's clients.
class TFrmChqCliBloq : public ClientBlockingDialog {
    Q_OBJECT
public:
    explicit TFrmChqCliBloq(const ChequeKey& cheque, QWidget* parent = nullptr);
};

}  // namespace kestro
