/*
 * Builds the single data module. The constructor refuses a second instance, opens the main
 * attachment, upgrades the schema through it, then opens the list attachment. Only after all of
 * that does it register itself as the object that instance() returns. The message helpers and
 * ClassifyPaymentTerm forward to shared code.
 */
#include "data/Tdtm.h"

#include "core/MessageSeam.h"
#include "core/PaymentTerm.h"
#include "data/Schema.h"

namespace kestro {

namespace {
Tdtm* g_instance = nullptr;
}

Tdtm::Tdtm(const KestroConfig& config)
    : m_config(config)
{
    // If any later step throws, g_instance is still null, so exists() stays false and a new
    // construction can be tried.
    if (g_instance)
        throw fb::Error(QStringLiteral("O módulo de dados já foi criado."));
    m_main = fb::Attachment::open(config.connectParams());
    // Before the second attachment, so that no attachment of ours holds the
    // tables whose columns it widens.
    UpgradeSchema(*m_main);
    m_lists = fb::Attachment::open(config.connectParams());
    g_instance = this;
}

Tdtm::~Tdtm()
{
    // The registration is cleared only when it points at this object.
    if (g_instance == this)
        g_instance = nullptr;
}

Tdtm& Tdtm::instance()
{
    if (!g_instance)
        throw fb::Error(QStringLiteral("O módulo de dados ainda não foi criado."));
    return *g_instance;
}

bool Tdtm::exists() { return g_instance != nullptr; }

void Tdtm::ShowFillFieldsMessage(const QString& list) const
{
    Messages().show(MessageKind::Information, QStringLiteral("Preencha os Campos! ") + list, MessageButtons::Ok);
}

void Tdtm::ShowNothingToPrintMessage() const
{
    Messages().show(MessageKind::Information, QStringLiteral("Impressão Impossível! Consulta Sem Resultados"),
                    MessageButtons::Ok);
}

void Tdtm::ShowNoResultsMessage() const
{
    Messages().show(MessageKind::Information, QStringLiteral("Nenhum Resultado Encontrado!"), MessageButtons::Ok);
}

QString Tdtm::ClassifyPaymentTerm(const QDate& base, const QDate& due) const
{
    return kestro::ClassifyPaymentTerm(base, due);
}

}  // namespace kestro
