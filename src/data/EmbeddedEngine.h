#pragma once

#include <QString>

namespace kestro {

// The embedded engine normally opens a database file for its own process
// alone, which would keep the backup script's gbak (and a second copy of the
// program on the same machine) away from a database the program has open.
// Before the first connection we point Firebird (the FIREBIRD variable, which
// child processes inherit) at a private copy of its folder whose
// firebird.conf asks for the shared-file mode. An installation that sets
// FIREBIRD itself is left alone. Returns the folder in use ("" when unchanged).
QString PrepareEmbeddedEngine();

}  // namespace kestro
