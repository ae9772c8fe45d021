#pragma once

#include "data/Firebird.h"

#include <QString>

namespace kestro {

// What KESTRO.INI tells the program. Section "DADOS":
//   SERVIDOR        the database: a plain path (embedded engine) or
//                   "host:/path" / "host/port:/path" (Firebird server)
//   USUARIO, SENHA  login on a Firebird server (defaults SYSDBA / plivorank);
//                   the embedded engine needs no password
//   PASTA           installation folder: backup script and messaging program
//   BACKUP          backup script, relative to PASTA (default tvKestroBKP.sh)
//   MENSAGENS       messaging program, relative to PASTA (default ZARI2)
//   SUPORTE         the support contact line shown under every error
struct KestroConfig {
    QString iniPath;
    QString database;
    QString user;
    QString password;
    QString installFolder;
    QString backupScript;
    QString messagingProgram;
    QString supportContact;

    fb::ConnectParams connectParams() const;
    QString backupScriptPath() const;
    QString messagingProgramPath() const;

    // Reads the file; never fails. An absent file, section or key leaves the
    // value empty, and connecting then fails with the engine's own message.
    static KestroConfig load(const QString& iniPath);
    // KESTRO.INI beside the running executable when there is one, else the
    // user's own (UserIniPath, an installed program).
    static QString defaultIniPath();
    // "--ini PATH" among the arguments, else the default.
    static QString iniPathFromArguments(const QStringList& arguments);
};

}  // namespace kestro
