#pragma once

#include "intake/TFrmChqAut.h"

namespace kestro {

// The release of a blocked client for the batch entry: the counter's
// window on the batch's state; the batch, as its host, sets its carried
// client codes and puts the focus on the value.
class TFrmChqAutAtualizacao : public TFrmChqAut {
    Q_OBJECT
public:
    explicit TFrmChqAutAtualizacao(EntryHost& host, QWidget* parent = nullptr)
        : TFrmChqAut(host, parent)
    {
        setObjectName(QStringLiteral("FrmChqAutAtualizacao"));
    }
};

}  // namespace kestro
