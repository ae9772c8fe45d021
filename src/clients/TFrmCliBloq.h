/*
 * "Bloqueia Cliente": a ClientSituationDialog given this window's texts and block set to true, so
 * its single "&Bloquear" button blocks the chosen client.
 */
#pragma once

#include "clients/ClientSituationDialog.h"

namespace kestro {

// "Bloqueia Cliente": blocks a client by hand ("&Bloquear").
class TFrmCliBloq : public ClientSituationDialog {
    Q_OBJECT
public:
    explicit TFrmCliBloq(QWidget* parent = nullptr)
        : ClientSituationDialog({QStringLiteral("FrmCliBloq"), QStringLiteral("Bloqueia Cliente"),
                                 QStringLiteral("Bloqueio de  Clientes"), QStringLiteral("&Bloquear"),
                                 QStringLiteral("bt_bloquear")},
                                true, parent)
    {
    }
};

}  // namespace kestro
