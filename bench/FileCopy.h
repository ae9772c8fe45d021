#pragma once

#include <QString>

namespace kestro::bench {

// Copies a database file and waits until the copy is on disk: a database
// with forced writes flushes the file at its first write, and the copy's
// own dirty pages must not be counted in whatever is timed next.
void CopyDatabaseFile(const QString& from, const QString& to);

}  // namespace kestro::bench
