/*
 * Replaces the target with a copy of the source, makes it owner read-write, then fsyncs it; any
 * failed step throws std::runtime_error.
 */
#include "FileCopy.h"

#include <QFile>

#include <stdexcept>
#include <unistd.h>

namespace kestro::bench {

void CopyDatabaseFile(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite an existing file, so an old copy is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(("cannot copy " + from + " to " + to).toStdString());
    QFile copy(to);
    if (!copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !copy.open(QIODevice::ReadWrite)
        || ::fsync(copy.handle()) != 0)
        throw std::runtime_error(("cannot write " + to + " to disk").toStdString());
}

}  // namespace kestro::bench
