#pragma once

#include "core/Codes.h"
#include "core/UserError.h"
#include "data/ColumnSizes.h"
#include "data/Firebird.h"
#include "operations/Audit.h"

#include <QString>
#include <optional>

namespace kestro {

struct UserRow {
    int code = 0;
    QString name;
    QString login;
    std::optional<AccessLevel> level;  // none when NIVEL_ACESSO holds no known code
};

// Column sizes of USUARIO.
constexpr int kUserNameLength = column::USUARIO::NOME_USUARIO;
constexpr int kUserLoginLength = column::USUARIO::LOGIN;

// The login the operator chose is another user's: no two users share a
// login, or the login could not tell them apart. The windows show it as a
// warning and put the operator back on "Login".
class LoginInUse : public UserError {
public:
    explicit LoginInUse(const QString& login);
};

// Refuses (LoginInUse) a login, as stored, that a user other than
// `exceptCode` already has. A unique index would do it in the database, but
// databases made before this check may hold duplicates that it would refuse.
void CheckLoginIsFree(fb::Transaction& tx, const QString& login, int exceptCode = 0);

// Why a name and a login, as stored (upper case), do not fit USUARIO: a
// character ISO 8859-1 lacks or too long; nothing when they fit.
std::optional<QString> UserColumnsProblem(const QString& name, const QString& login);

// What every new user must be, checked before anything is written: a name
// and a login that fit their columns in ISO 8859-1 and a password that is
// more than blanks. Takes the values as typed (they are stored upper case);
// throws UserError with the operator's message.
void CheckNewUser(const QString& name, const QString& login, const QString& password);

// The row a query on USUARIO stands on (CD_USUARIO, NOME_USUARIO, LOGIN,
// NIVEL_ACESSO).
UserRow ReadUserRow(const fb::Query& q);

// Names, logins and passwords are kept in upper case, as the windows type them.
// A login another user has is refused (LoginInUse). Returns the new CD_USUARIO.
int AddUser(fb::Transaction& tx, const QString& name, const QString& login, AccessLevel level, const QString& password);

// Replaces the password of the user with this login; returns how many were
// changed (0 when no user has it). Where an older database gives the login to
// several users, nothing is changed and the refusal names them.
int SetUserPassword(fb::Transaction& tx, const QString& login, const QString& password);

// The first user, in CD_USUARIO order, whose login is this one and whose
// stored hash matches the typed password (several may share a login only in
// a database made before logins were kept apart).
std::optional<UserRow> AuthenticateUser(fb::Transaction& tx, const QString& login, const QString& password);

bool HasAnyUser(fb::Transaction& tx);

// The trail's values of a user created or changed: name, login and level
// before (`before`, empty for a new user) and as stored now, and, when
// `passwordChanged`, that the password was changed; never the password or
// its hash.
AuditChanges UserAuditChanges(fb::Transaction& tx, int code, const AuditRow& before, bool passwordChanged);

// A login refused at this station: the login typed, never the password.
void RecordRefusedLogin(fb::Transaction& tx, const QString& typedLogin);

}  // namespace kestro
