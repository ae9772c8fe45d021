#pragma once

#include "clients/TFrmcadcli1.h"

namespace kestro {

// "Cadastro de Cliente" opened from the batch entry: the quick registration,
// handing the new client back to the batch (its host) and adding references
// with TFrmCliCadRef_Atualizacao.
class TFrmcadcli_Atualizacao : public TFrmcadcli1 {
    Q_OBJECT
public:
    explicit TFrmcadcli_Atualizacao(ClientRegistrationHost& host, QWidget* parent = nullptr)
        : TFrmcadcli1(host, ClientFormVariant::QuickFromBatch, parent)
    {
        setObjectName(QStringLiteral("Frmcadcli_Atualizacao"));
    }
};

}  // namespace kestro
