/*
 * Shows backup-failure notices to the operator by watching the notice's folder. Each look takes
 * the notice and shows it; the shared flag makes a look that arrives while a message is already
 * open skip its turn.
 */
#include "app/BackupFailures.h"

#include "operations/CashClosing.h"
#include "ui/Prompt.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

namespace kestro {

void WatchBackupFailures(QObject* owner, const KestroConfig& config)
{
    auto* watcher = new QFileSystemWatcher(owner);
    // Watching the folder catches a notice file that is created after this call.
    watcher->addPath(QFileInfo(BackupFailureNoticePath(config)).absolutePath());
    auto showing = std::make_shared<bool>(false);
    const auto look = [config, showing] {
        // A notice that comes while one is shown waits for the next look.
        if (*showing)
            return;
        const QString notice = TakeBackupFailureNotice(config);
        if (notice.isEmpty())
            return;
        *showing = true;
        Prompt::Error(BackupFailedMessage(notice));
        *showing = false;
    };
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher, look);
    // The first look runs once the event loop starts, so a notice left before launch is shown.
    QTimer::singleShot(0, watcher, look);
}

}  // namespace kestro
