#pragma once

#include "data/Firebird.h"

#include <QString>

namespace kestro {

// The role that holds everything a station needs on a database served by a
// Firebird server: reading and writing every table, taking values from every
// sequence and running every procedure; nothing of the schema's own, no
// user management. The stations' login acts in it (KestroConfig names it in
// the connection of any login other than SYSDBA).
inline constexpr char kStationRole[] = "KESTRO_ESTACAO";

// Makes `login` (or sets its password when it exists) a user of the server
// with `password`, creates the role when missing, grants the role every
// table, sequence and procedure of the database (again, so that a run after
// the schema grew grants what is new) and the role to the login. `admin` is
// an attachment of the administrator (SYSDBA). Throws fb::Error.
void CreateStationLogin(fb::Attachment& admin, const QString& login, const QString& password);

}  // namespace kestro
