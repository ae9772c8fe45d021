#include "clients/TFrmCliCad.h"

#include "clients/ClientForm.h"
#include "core/Documents.h"
#include "data/Tdtm.h"
#include "operations/ClientRegistration.h"
#include "ui/EnterAsTab.h"
#include "ui/StatusLine.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace kestro {

TFrmCliCad::TFrmCliCad(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCliCad"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    m_form = new ClientForm(ClientFormVariant::Registration, this);
    m_status = new StatusLine(QStringLiteral("lb_status_cli"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addWidget(m_status);
    // The form starts on the next client at once: the line says which one
    // went in.
    connect(m_form, &ClientForm::ClientSaved, this, &TFrmCliCad::showSaved);
    InstallEnterAsTab(this);
    m_form->FocusName();
}

TFrmCliCad::~TFrmCliCad()
{
    // Destroyed without a close (the program ending): the client stored by
    // "&Mais Campos" must not stay behind either.
    if (m_form->ClientPostedEarly()) {
        try {
            m_form->DiscardPostedClient();
        } catch (...) {
        }
    }
}

void TFrmCliCad::showSaved(int clientCode)
{
    const std::optional<ClientRecord> client = Tdtm::instance().Read(
        [&](fb::Transaction& tx) { return ClientRecordByCode(tx, clientCode); });
    if (!client)
        return;
    m_status->showSaved(
        QStringLiteral("Cliente %1 (%2) salvo").arg(client->name.trimmed(), FormatCpfCnpj(client->document)));
}

void TFrmCliCad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_maximised)
        return;
    m_maximised = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QTimer::singleShot(0, frame, &QWidget::showMaximized);
    m_form->FocusName();
}

void TFrmCliCad::closeEvent(QCloseEvent* event)
{
    // When the client cannot be removed the window stays open, so that the
    // operator can try again instead of leaving it half registered.
    if (!m_form->DiscardPostedClient()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace kestro
