#include "clients/TFrmcadcli1.h"

#include "clients/ClientRegistrationHost.h"

namespace kestro {

TFrmcadcli1::TFrmcadcli1(ClientRegistrationHost& host, QWidget* parent)
    : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("Frmcadcli1"));
}

TFrmcadcli1::~TFrmcadcli1() = default;

}  // namespace kestro
