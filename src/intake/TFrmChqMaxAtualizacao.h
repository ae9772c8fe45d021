#pragma once

#include "intake/TFrmChqMax.h"

namespace kestro {

// The "to deposit" limit for the batch entry: the counter's window on the
// batch's state.
class TFrmChqMaxAtualizacao : public TFrmChqMax {
    Q_OBJECT
public:
    explicit TFrmChqMaxAtualizacao(EntryHost& host, QWidget* parent = nullptr)
        : TFrmChqMax(host, parent)
    {
        setObjectName(QStringLiteral("FrmChqMaxAtualizacao"));
    }
};

}  // namespace kestro
