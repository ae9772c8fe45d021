#pragma once

#include <QString>

namespace kestro {

// How this process runs the embedded engine. Set once, before the first
// connection, in the environment (FIREBIRD, FIREBIRD_LOCK), so that the
// programs this one starts (gbak in the backup script, gfix) inherit it.
struct EmbeddedEngineSetup {
    // The engine's folder: a private copy of the installed one whose
    // firebird.conf asks for the shared-file mode (SuperClassic), so that
    // several processes (the program, kestro-admin, the backup script's gbak)
    // may have one database file open at the same time.
    QString root;
    // Where processes that share a database file meet: every one of them
    // must use the same folder for that file, or they would not see each
    // other's locks.
    QString lockFolder;
};

// Prepares the engine for `database`, the first database this process opens.
// The first call decides for the whole process: the lock folder is
// LockFolderFor(database), or a private one when `database` is empty or on a
// server. An installation that sets FIREBIRD or FIREBIRD_LOCK itself is left
// alone. Throws fb::Error when a folder cannot be made or is not safe to use.
EmbeddedEngineSetup PrepareEmbeddedEngine(const QString& database = QString());

// The lock folder of a database file: "firebird-lock" beside it, symbolic
// links resolved, so every process that opens the file finds the same one
// whoever started it. Empty for a database on a server or in a folder that
// does not exist. packaging/tvKestroBKP.sh follows the same rule.
QString LockFolderFor(const QString& database);

// A folder of this user's own called `name` in `parent`, mode 0700: created,
// or reused when it is a real folder (not a link) owned by this user that no
// one else may write to. One planted by someone else, a link, or one others
// may write to is never used; a new folder with a unique name is made beside
// it instead. Throws fb::Error when no folder can be made.
QString PrivateFolder(const QString& parent, const QString& name);

}  // namespace kestro
