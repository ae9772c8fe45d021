/*
 * "Desbloqueio de Clientes": the same ClientSituationDialog with its own texts and block set to
 * false, so its single "&Desbloquear" button releases the chosen client.
 */
#pragma once

#include "clients/ClientSituationDialog.h"

namespace kestro {

// "Desbloqueio de Clientes": releases a client by hand ("&Desbloquear").
class TFrmCliDbloq : public ClientSituationDialog {
    Q_OBJECT
public:
    explicit TFrmCliDbloq(QWidget* parent = nullptr)
        : ClientSituationDialog({QStringLiteral("FrmCliDbloq"), QStringLiteral("Desbloqueio de Clientes"),
                                 QStringLiteral("Desbloqueio de  Clientes"), QStringLiteral("&Desbloquear"),
                                 QStringLiteral("bt_desbloquear")},
                                false, parent)
    {
    }
};

}  // namespace kestro
