/*
 * Switches the process to the pt_BR locale and loads Qt's own pt_BR translation, attempting this
 * only once per process and remembering whether the translation loaded.
 */
#include "ui/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestro {

bool InstallBrazilianLocale()
{
    static bool done = false;
    static bool loaded = false;
    // Without an application instance, the call returns false without setting `done`, so a call
    // made after the application exists still installs the locale.
    if (done || !QCoreApplication::instance())
        return loaded;
    done = true;
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // The translator is parented to the application, so an installed translator lives as long as
    // the application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    loaded = translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return loaded;
}

}  // namespace kestro
