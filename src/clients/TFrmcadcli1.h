#pragma once

#include <QDialog>

namespace kestro {

class ClientRegistrationHost;

// Part 3.3: quick client registration opened from the cheque entry. A modal
// dialog run with exec(); it reports to its host through
// ClientRegistrationHost (ClientRegistered / RegistrationAbandoned /
// BringHostToFront).
class TFrmcadcli1 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmcadcli1(ClientRegistrationHost& host, QWidget* parent = nullptr);
    ~TFrmcadcli1() override;

private:
    ClientRegistrationHost& host_;
};

}  // namespace kestro
