#include "ui/ErrorHandler.h"

#include "core/UserError.h"
#include "data/FbError.h"
#include "data/Tdtm.h"
#include "ui/Locale.h"
#include "ui/Prompt.h"

#include <cstdio>

namespace kestro {

namespace {

QString& ExplicitContact()
{
    static QString contact;
    return contact;
}

bool g_showing = false;

// While one error box is open, an error thrown behind it (a paint handler
// that fails on every repaint) would open box upon box; those go to standard
// error instead.
void Show(const QString& text)
{
    if (g_showing) {
        std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(u'\r', u'\n')));
        return;
    }
    g_showing = true;
    try {
        Prompt::Error(text);
    } catch (...) {
        g_showing = false;
        throw;
    }
    g_showing = false;
}

// Called inside a catch block: shows the exception being handled.
void ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
    } catch (...) {
        ShowUnknownError();
    }
}

}  // namespace

KestroApplication::KestroApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallBrazilianLocale();
}

bool KestroApplication::notify(QObject* receiver, QEvent* event) { return notifyGuarded(*this, receiver, event); }

bool KestroApplication::notifyGuarded(QApplication& app, QObject* receiver, QEvent* event)
{
    try {
        return app.QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void SetSupportContact(const QString& contact) { ExplicitContact() = contact; }

QString SupportContact()
{
    if (!ExplicitContact().isNull())
        return ExplicitContact();
    if (Tdtm::exists())
        return Tdtm::instance().config().supportContact;
    return {};
}

QString ComposeErrorText(const QString& message)
{
    return message + QStringLiteral("\r\r") + QStringLiteral("   Suporte técnico: \r") + SupportContact();
}

QString ErrorMessageOf(const std::exception& error)
{
    if (const auto* user = dynamic_cast<const UserError*>(&error))
        return user->message();
    if (const auto* db = dynamic_cast<const fb::Error*>(&error)) {
        // What the operator is not shown is what support will ask for.
        if (!db->engineText().isEmpty() && db->engineText() != db->message())
            std::fprintf(stderr, "kestro: %s\n", qPrintable(EngineLogLine(*db)));
        return db->message();
    }
    return QString::fromUtf8(error.what());
}

QString EngineLogLine(const fb::Error& error)
{
    return QStringLiteral("erro do banco de dados: %1 (%2)")
        .arg(QString(error.message()).replace(u'\r', u' ').simplified(),
             QString(error.engineText()).replace(u'\n', u' ').simplified());
}

void ShowUnhandledError(const std::exception& error) { Show(ComposeErrorText(ErrorMessageOf(error))); }

QString UnknownErrorText() { return QStringLiteral("Ocorreu um erro inesperado."); }

void ShowUnknownError() { Show(ComposeErrorText(UnknownErrorText())); }

}  // namespace kestro
