/*
 * Exposes a D-Bus object at kPath and owns the name kService on the session bus, so other programs
 * can send text messages to this terminal. Start creates the service and registers it. On failure
 * it shows a warning but still returns the service, which then simply receives nothing. Mensagem
 * rejects texts or senders over their length limits, answering a D-Bus caller with kTooLongError.
 * Accepted messages go into one TFrmMsgDestino child window obtained through the main window. The
 * destructor undoes only the registration that succeeded, using the stored connection name.
 */
#include "app/TRemote_DTM.h"

#include "app/Commands.h"
#include "app/TFrmMsgDestino.h"
#include "app/TFrmPrincipal.h"
#include "ui/Prompt.h"

#include <QDBusConnectionInterface>
#include <QDBusError>

namespace kestro {

namespace {
// Counts Unicode code points, not UTF-16 units: a letter followed by one emoji counts 2, where
// QString::size() gives 3.
qsizetype characters(const QString& text) { return text.toUcs4().size(); }
}  // namespace

TRemote_DTM::TRemote_DTM(TFrmPrincipal* main)
    : m_main(main)
{
}

TRemote_DTM::~TRemote_DTM()
{
    // An empty connection name means registration never got as far as the object, so there is
    // nothing to undo.
    if (m_connection.isEmpty())
        return;
    QDBusConnection bus(m_connection);
    bus.unregisterObject(kPath);
    // The service name is released only if this object acquired it, so a name held by another
    // program is never dropped.
    if (m_ownsName)
        bus.unregisterService(kService);
}

QString TRemote_DTM::Register(QDBusConnection bus)
{
    // Every failure message ends with this note that the program keeps working without messages.
    const QString lost = QStringLiteral("\r\rO Kestro funciona normalmente, mas as mensagens enviadas a este terminal "
                                        "não aparecerão aqui.");
    if (!bus.isConnected())
        return QStringLiteral("O serviço de mensagens não pôde ser iniciado: não há barramento de sessão D-Bus "
                              "(%1).")
                   .arg(bus.lastError().message())
            + lost;
    if (!bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots))
        return QStringLiteral("O serviço de mensagens não pôde ser iniciado: o objeto %1 já está registrado.")
                   .arg(kPath)
            + lost;
    // The connection name is stored so the destructor can reach the same bus. It is cleared again
    // if the name cannot be taken.
    m_connection = bus.name();
    if (!bus.registerService(kService)) {
        // The object is unregistered again so that a failed name leaves nothing half-registered.
        // The owner query then tells a name already held by another process apart from any other
        // error.
        bus.unregisterObject(kPath);
        m_connection.clear();
        const QDBusReply<QString> owner = bus.interface()->serviceOwner(kService);
        if (owner.isValid())
            return QStringLiteral("Outro programa já recebe as mensagens deste terminal (o serviço %1 já está em "
                                  "uso; provavelmente outro Kestro aberto nesta mesma sessão).")
                       .arg(kService)
                + lost;
        return QStringLiteral("O serviço de mensagens não pôde ser iniciado: %1").arg(bus.lastError().message())
            + lost;
    }
    m_ownsName = true;
    return {};
}

std::unique_ptr<TRemote_DTM> TRemote_DTM::Start(TFrmPrincipal* main)
{
    auto service = std::make_unique<TRemote_DTM>(main);
    const QString problem = service->Register(QDBusConnection::sessionBus());
    // A non-empty string signals failure. The service is returned either way.
    if (!problem.isEmpty())
        Prompt::Warning(problem);
    return service;
}

QString TRemote_DTM::Problem(const QString& text, const QString& sender)
{
    // The text is checked before the sender, so only the first limit exceeded is reported.
    if (characters(text) > kMaxTextLength)
        return QStringLiteral("O texto da mensagem tem %1 caracteres; o máximo é %2.")
            .arg(characters(text))
            .arg(kMaxTextLength);
    if (characters(sender) > kMaxSenderLength)
        return QStringLiteral("O nome do remetente tem %1 caracteres; o máximo é %2.")
            .arg(characters(sender))
            .arg(kMaxSenderLength);
    return {};
}

void TRemote_DTM::Mensagem(const QString& Texto, const QString& Remetente)
{
    if (const QString problem = Problem(Texto, Remetente); !problem.isEmpty()) {
        // An error reply is sent only for a call that arrived over D-Bus; a direct call just
        // returns.
        if (calledFromDBus())
            sendErrorReply(kTooLongError, problem);
        return;
    }
    show(Texto, Remetente);
}

void TRemote_DTM::show(const QString& text, const QString& sender)
{
    if (!m_main)
        return;
    // created is true when no window was held before this call, so only a newly obtained window
    // gets PlaceFrame and an already open one keeps its place.
    const bool created = !m_window;
    // openWindow opens the child at most once and brings it forward when it is already open.
    m_window = qobject_cast<TFrmMsgDestino*>(m_main->openWindow(QStringLiteral("TFrmMsgDestino"), OpenMode::Child));
    if (!m_window)
        return;
    m_window->ShowMessage(text, sender);
    if (created)
        m_window->PlaceFrame();
}

}  // namespace kestro
