#pragma once

class QObject;

namespace kestro {

struct KestroConfig;

// Shows the operator each backup that failed: the one a run left since the
// program last looked (cron's too), then each one a run started while the
// program is open leaves. Lives as long as `owner`.
void WatchBackupFailures(QObject* owner, const KestroConfig& config);

}  // namespace kestro
