#include "clients/TFrmcadcli1.h"

#include "clients/ClientForm.h"
#include "clients/ClientRegistrationHost.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/WindowKeys.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

TFrmcadcli1::TFrmcadcli1(ClientRegistrationHost& host, QWidget* parent)
    : TFrmcadcli1(host, ClientFormVariant::QuickFromEntry, parent)
{
}

TFrmcadcli1::TFrmcadcli1(ClientRegistrationHost& host, ClientFormVariant variant, QWidget* parent)
    : QDialog(parent)
    , host_(host)
{
    setObjectName(QStringLiteral("Frmcadcli1"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente"));
    setModal(true);
    m_form = new ClientForm(variant, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    InstallEnterAsTab(this);
    EscapePresses(this, [this] { return m_form->CurrentCancelButton(); });

    connect(m_form, &ClientForm::ClientSaved, this, &TFrmcadcli1::handBack);
    connect(m_form, &ClientForm::Abandoned, this, &TFrmcadcli1::abandon);
    // A panel makes the window larger: it grows round the middle of the screen.
    connect(m_form, &ClientForm::DetailsShown, this, [this] { CentreOnDesktop(this); });
    m_form->StartQuick(host_.QuickRegistrationKind(), host_.CurrentDocument());
    CentreOnDesktop(this);
}

TFrmcadcli1::~TFrmcadcli1()
{
    // Destroyed while still open: nothing registered may stay behind.
    if (!m_finished && m_form->ClientPostedEarly()) {
        try {
            m_form->DiscardPostedClient();
        } catch (...) {
        }
    }
}

void TFrmcadcli1::reject()
{
    if (m_finished) {
        QDialog::reject();
        return;
    }
    // A client stored by "&Mais Campos" goes, with its references; when the
    // database refuses, the window stays so that nothing is left half done.
    if (!m_form->DiscardPostedClient())
        return;
    abandon();
}

void TFrmcadcli1::handBack(int clientCode)
{
    m_finished = true;
    done(QDialog::Accepted);
    host_.BringHostToFront();
    host_.ClientRegistered(clientCode);
}

void TFrmcadcli1::abandon()
{
    if (m_finished)
        return;
    m_finished = true;
    QDialog::done(QDialog::Rejected);
    host_.BringHostToFront();
    host_.RegistrationAbandoned();
}

}  // namespace kestro
