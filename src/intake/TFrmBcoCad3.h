#pragma once

#include "intake/TFrmBcoCad.h"

namespace kestro {

// The quick bank registration of the batch entry: abandoned, it restarts the
// batch's cheque with the batch's own StartNewCheque, so the values of the
// ticked boxes stay.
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
