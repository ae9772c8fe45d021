#pragma once

#include "clients/TFrmcadcli1.h"

namespace kestro {

// "Cadastro de Cliente" opened from the old-style entry: the quick
// registration without references, handing the new client back to the
// old-style entry (its host), which offers it for blocking.
class TFrmcadcli2 : public TFrmcadcli1 {
    Q_OBJECT
public:
    explicit TFrmcadcli2(ClientRegistrationHost& host, QWidget* parent = nullptr)
        : TFrmcadcli1(host, ClientFormVariant::QuickFromOldEntry, parent)
    {
        setObjectName(QStringLiteral("Frmcadcli2"));
    }
};

}  // namespace kestro
