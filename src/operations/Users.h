#pragma once

#include "data/Firebird.h"

#include <QString>
#include <optional>

namespace kestro {

struct UserRow {
    int code = 0;
    QString name;
    QString login;
    QString level;  // "GR", "US" or "CX"
};

// Column sizes of USUARIO.
constexpr int kUserNameLength = 40;
constexpr int kUserLoginLength = 10;

bool IsValidAccessLevel(const QString& level);

// What every new user must be, checked before anything is written: a name
// and a login that fit their columns in ISO 8859-1, a known level and a
// password that is more than blanks. Takes the values as typed (they are
// stored upper case); throws UserError with the operator's message.
void CheckNewUser(const QString& name, const QString& login, const QString& level, const QString& password);

// The row a query on USUARIO stands on (CD_USUARIO, NOME_USUARIO, LOGIN,
// NIVEL_ACESSO).
UserRow ReadUserRow(const fb::Query& q);

// Names, logins and passwords are kept in upper case, as the windows type them.
// Returns the new CD_USUARIO.
int AddUser(fb::Transaction& tx, const QString& name, const QString& login, const QString& level,
            const QString& password);

// Replaces the password of every user with this login; returns how many.
int SetUserPassword(fb::Transaction& tx, const QString& login, const QString& password);

// The first user, in CD_USUARIO order, whose login is this one and whose
// stored hash matches the typed password.
std::optional<UserRow> AuthenticateUser(fb::Transaction& tx, const QString& login, const QString& password);

bool HasAnyUser(fb::Transaction& tx);

}  // namespace kestro
