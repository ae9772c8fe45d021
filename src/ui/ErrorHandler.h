#pragma once

#include <QApplication>
#include <QString>

#include <exception>

namespace kestro {

namespace fb {
class Error;
}

// The application object of the program. Whatever an event handler, a slot
// or a timer throws ends up here instead of ending the program: the error is
// shown in an error box with OK (ComposeErrorText) and the application goes
// on. Its constructor also installs pt_BR (InstallBrazilianLocale).
class KestroApplication : public QApplication {
    Q_OBJECT
public:
    KestroApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What notify() does, on any QApplication: delivers the event and shows
    // whatever the delivery throws (then answers false). Tests run it on the
    // test program's own application.
    static bool notifyGuarded(QApplication& app, QObject* receiver, QEvent* event);
};

// The last line of every error message; by default the data module's
// KESTRO.INI "SUPORTE" value, once the data module exists.
void SetSupportContact(const QString& contact);
QString SupportContact();

// message + "\r\r" + "   Suporte técnico: \r" + contact.
QString ComposeErrorText(const QString& message);

// The text an error carries for the operator: UserError::message(),
// fb::Error::message(), else what() read as UTF-8. The engine's own text of
// a database error, which the operator is not shown, goes to the log
// (standard error: the desktop session's journal) as EngineLogLine.
QString ErrorMessageOf(const std::exception& error);
QString EngineLogLine(const fb::Error& error);

// Prompt::Error(ComposeErrorText(ErrorMessageOf(error))).
void ShowUnhandledError(const std::exception& error);
// For a throw of something that is no std::exception.
void ShowUnknownError();
QString UnknownErrorText();

}  // namespace kestro
