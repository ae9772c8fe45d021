/*
 * Keeps an optional frozen time behind one mutex. Now returns that time when it is set and the
 * system time otherwise, Today takes Now's date, and the test setters replace or clear the time
 * under the same lock.
 */
#include "core/Clock.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace kestro {

namespace {

QMutex& ClockMutex()
{
    static QMutex mutex;
    return mutex;
}

std::optional<QDateTime>& FrozenNow()
{
    static std::optional<QDateTime> frozen;
    return frozen;
}

}  // namespace

QDateTime Now()
{
    QMutexLocker lock(&ClockMutex());
    const std::optional<QDateTime>& frozen = FrozenNow();
    return frozen ? *frozen : QDateTime::currentDateTime();
}

QDate Today() { return Now().date(); }

void SetClockForTesting(const QDateTime& now)
{
    QMutexLocker lock(&ClockMutex());
    FrozenNow() = now;
}

void ResetClock()
{
    QMutexLocker lock(&ClockMutex());
    FrozenNow().reset();
}

}  // namespace kestro
