#pragma once

#include "data/Firebird.h"
#include "operations/Users.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestro {

// USUARIO as the user windows see it. The stored password is a hash and
// never leaves the database layer: no row here carries it.

// The levels as the registration lists them, and as the alteration does.
QList<AccessLevel> RegistrationLevels();  // "CX", "GR", "US"
QList<AccessLevel> AlterationLevels();  // "US", "CX", "GR"

// Registers a user: name, login and password upper case, the password stored
// as its hash, the key from the database. Returns the new CD_USUARIO. Every
// field is required (UserError otherwise, nothing written); a login another
// user has is refused (LoginInUse).
int RegisterUser(fb::Transaction& tx, const QString& name, const QString& login, const QString& password,
                 AccessLevel level);

// The first user, by code, whose NOME_USUARIO is exactly `name`.
std::optional<UserRow> FindUserByName(fb::Transaction& tx, const QString& name);

// What the alteration stores. An empty `newPassword` keeps the stored hash;
// a typed one replaces it (blanks only are refused). Name and login may not
// be emptied, and the login may not be another user's (LoginInUse).
struct UserChange {
    int code = 0;
    QString name;
    QString login;
    std::optional<AccessLevel> level;  // none: not chosen, refused
    QString newPassword;
};
void AlterUser(fb::Transaction& tx, const UserChange& change);

// The users whose name begins with `prefix` (all of them for an empty one),
// by code.
QList<UserRow> UsersNamedFrom(fb::Transaction& tx, const QString& prefix);

}  // namespace kestro
