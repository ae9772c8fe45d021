#pragma once

#include "intake/TFrmBcoCad.h"

namespace kestro {

// The quick bank registration of the batch entry: abandoned, the batch goes
// back to the bank number with everything typed.
class TFrmBcoCad3 : public TFrmBcoCad {
    Q_OBJECT
public:
    explicit TFrmBcoCad3(ChequeDataHost& host, QWidget* parent = nullptr)
        : TFrmBcoCad(host, parent)
    {
        setObjectName(QStringLiteral("FrmBcoCad3"));
    }
};

}  // namespace kestro
