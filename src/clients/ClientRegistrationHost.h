#pragma once

#include "core/Codes.h"

#include <QString>

namespace kestro {

// What the quick client registration (TFrmcadcli1) needs from the window that
// opened it: the cheque entry, and later the batch and old-style entries.
// The registration window never reaches into its host's widgets; it asks and
// reports through this interface.
class ClientRegistrationHost {
public:
    virtual ~ClientRegistrationHost() = default;

    // A natural person for a CPF, a company for a CNPJ.
    virtual PersonKind QuickRegistrationKind() const = 0;
    // The document being registered, digits only.
    virtual QString CurrentDocument() const = 0;

    // The client was stored with this CD_CLIENTE: the host fills the cheque's
    // client fields by its current role and moves its focus on.
    virtual void ClientRegistered(int clientCode) = 0;
    // The registration was cancelled or closed and no client was kept: the
    // host empties the document field of its current role.
    virtual void RegistrationAbandoned() = 0;
    // The registration is done with either way: the host comes to the front.
    virtual void BringHostToFront() = 0;
};

}  // namespace kestro
