#include "app/BackupFailures.h"
#include "app/EndOnSignal.h"
#include "app/TFrmPrincipal.h"
#include "app/TRemote_DTM.h"
#include "data/Config.h"
#include "data/FirstStart.h"
#include "data/Tdtm.h"
#include "ui/ErrorHandler.h"
#include "ui/Prompt.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            std::printf("kestro %s\n", KESTRO_VERSION);
            return 0;
        }
    }
    kestro::KestroApplication app(argc, argv);
    // The application's title. No display name: the desktop would add it to
    // every window's caption ("Kestro — tvKestro").
    QApplication::setApplicationName(QStringLiteral("tvKestro"));

    kestro::InstallMessageBoxes();
    const QString iniPath = kestro::KestroConfig::iniPathFromArguments(QApplication::arguments());
    // The first start of an installed program: the station's database and
    // KESTRO.INI in the user's folders; the program then asks for the first
    // manager.
    if (iniPath == kestro::UserIniPath() && !QFileInfo::exists(iniPath)) {
        try {
            kestro::PrepareUserStation(iniPath, kestro::UserDataFolder(), kestro::InstalledScriptsFolder());
        } catch (const std::exception& e) {
            kestro::Prompt::Error(kestro::ErrorMessageOf(e));
            return 1;
        }
    }
    const kestro::KestroConfig config = kestro::KestroConfig::load(iniPath);
    kestro::SetSupportContact(config.supportContact);

    std::unique_ptr<kestro::Tdtm> dtm;
    try {
        dtm = std::make_unique<kestro::Tdtm>(config);
    } catch (const std::exception& e) {
        // Without a database there is nothing to show: the client's message, then the end.
        kestro::Prompt::Error(kestro::ErrorMessageOf(e));
        return 1;
    }
    // After the first attachment, so that these handlers replace the client
    // library's own.
    kestro::EndOnTerminationSignals();

    kestro::TFrmPrincipal window;
    // Before the window shows: a warning about the service comes up alone,
    // not over the login dialog.
    const auto messageService = kestro::TRemote_DTM::Start(&window);
    kestro::WatchBackupFailures(&window, config);
    // Maximised; the geometry first, for a desktop without a window manager.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    const int code = QApplication::exec();
    return code;
}
