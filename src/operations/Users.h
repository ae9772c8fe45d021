#pragma once

#include "data/ColumnSizes.h"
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
constexpr int kUserNameLength = column::USUARIO::NOME_USUARIO;
constexpr int kUserLoginLength = column::USUARIO::LOGIN;

bool IsValidAccessLevel(const QString& level);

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
