#pragma once

#include "lifecycle/TFrmChqQuitDados.h"

namespace kestro {

// "Quitação de Cheques" of the cheque the old-style entry just stored: a
// cheque already paid (7, 8, 10) is refused with "Não é Possível Quitar Este
// Cheque!" and the list keeps its choice; no blocking or release dialog
// follows a settlement (the old-style entry, its host, opens none).
class TFrmChqQuitDados2 : public TFrmChqQuitDados {
    Q_OBJECT
public:
    explicit TFrmChqQuitDados2(CustodyHost& host, QWidget* parent = nullptr)
        : TFrmChqQuitDados(host, parent)
    {
        setObjectName(QStringLiteral("FrmChqQuitDados2"));
    }

protected:
    CustodyDesk desk() const override { return CustodyDesk::OldStyleEntry; }
    bool refusalClearsChoice() const override { return false; }
};

}  // namespace kestro
