#pragma once

#include "intake/TFrmChqPasse.h"

namespace kestro {

// The cheque reader of the old-style entry: the counter's window filling the
// old-style entry's cheque; cancelled, the entry's grid takes the keyboard.
class TFrmChqPasse2 : public TFrmChqPasse {
    Q_OBJECT
public:
    explicit TFrmChqPasse2(ChequeDataHost& host, QWidget* parent = nullptr)
        : TFrmChqPasse(host, parent)
    {
        setObjectName(QStringLiteral("FrmChqPasse2"));
    }
};

}  // namespace kestro
