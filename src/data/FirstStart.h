#pragma once

#include <QString>

namespace kestro {

// An installed program (kestro in /usr/bin) has no writable folder beside
// it, so a station's own files live in the user's folders, created on the
// first start:
//
//   $XDG_CONFIG_HOME/kestro/KESTRO.INI   (~/.config/kestro, 0600)
//   $XDG_DATA_HOME/kestro/KESTRO.FDB     (~/.local/share/kestro, folder 0700)
//   $XDG_DATA_HOME/kestro/backup/        where the backup script writes
//
// A KESTRO.INI beside the program (a build folder, a station set up by
// scripts/setup-station.sh) or named by --ini takes precedence.
QString UserIniPath();
QString UserDataFolder();

// The folder of the backup script: share/kestro beside the installed
// program's bin folder when it is there, else the program's own folder.
QString InstalledScriptsFolder();

// Creates, once, the database (schema and initial rows, no user: the program
// then asks for the first manager), its backup folder and `iniPath` naming
// them, readable by the user only. What exists is left as it is. Throws
// fb::Error when the database cannot be created.
void PrepareUserStation(const QString& iniPath, const QString& dataFolder, const QString& scriptsFolder);

}  // namespace kestro
