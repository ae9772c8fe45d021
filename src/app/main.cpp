#include "app/TFrmPrincipal.h"
#include "data/Config.h"
#include "data/Tdtm.h"
#include "ui/ErrorHandler.h"
#include "ui/Prompt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    kestro::KestroApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tvKestro"));
    QApplication::setApplicationDisplayName(QStringLiteral("tvKestro"));

    // Brazilian formats and Qt's own Portuguese button texts, whatever the
    // machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator qtTranslation;
    if (qtTranslation.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);

    kestro::InstallMessageBoxes();
    const kestro::KestroConfig config =
        kestro::KestroConfig::load(kestro::KestroConfig::iniPathFromArguments(QApplication::arguments()));
    kestro::SetSupportContact(config.supportContact);

    std::unique_ptr<kestro::Tdtm> dtm;
    try {
        dtm = std::make_unique<kestro::Tdtm>(config);
    } catch (const std::exception& e) {
        // Without a database there is nothing to show: the client's message, then the end.
        kestro::Prompt::Error(kestro::ErrorMessageOf(e));
        return 1;
    }

    kestro::TFrmPrincipal window;
    window.showMaximized();
    const int code = QApplication::exec();
    return code;
}
