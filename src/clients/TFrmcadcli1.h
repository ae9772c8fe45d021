#pragma once

#include "clients/ClientFormVariant.h"

#include <QDialog>

namespace kestro {

class ClientForm;
class ClientRegistrationHost;

// "Cadastro de Cliente" opened from the cheque entry for a document no
// client has: the client registration (ClientForm) with the kind and the
// document fixed by the host. Run with exec(). A stored client is handed back
// with ClientRegistered (its key as the database assigned it); every other
// way out (either "&Cancelar", Escape, the title bar) leaves no client behind
// and reports RegistrationAbandoned. Either way BringHostToFront follows.
class TFrmcadcli1 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmcadcli1(ClientRegistrationHost& host, QWidget* parent = nullptr);
    ~TFrmcadcli1() override;


    ClientForm* form() const { return m_form; }

    // The title bar: as the cancel button of the moment (Escape presses it).
    void reject() override;

protected:
    // The twins of the batch and old-style entries.
    TFrmcadcli1(ClientRegistrationHost& host, ClientFormVariant variant, QWidget* parent);

private:
    void handBack(int clientCode);
    void abandon();

    ClientRegistrationHost& host_;
    ClientForm* m_form;
    bool m_finished = false;
};

}  // namespace kestro
