/*
 * Serves the user windows: the level lists, registering, finding by name, altering and listing by
 * name prefix. Registration is handed whole to AddUser. AlterUser validates every field, reads the
 * audit row, updates USUARIO and records the difference between before and after, never the hash.
 * Rows are read through ReadUserRow, so none returned here carries SENHA.
 */
#include "operations/UserRegistry.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Passwords.h"
#include "operations/Audit.h"

namespace kestro {

// The same three levels in two orders, one for each window's list.
QList<AccessLevel> RegistrationLevels() { return {AccessLevel::Cashier, AccessLevel::Manager, AccessLevel::User}; }
QList<AccessLevel> AlterationLevels() { return {AccessLevel::User, AccessLevel::Cashier, AccessLevel::Manager}; }

int RegisterUser(fb::Transaction& tx, const QString& name, const QString& login, const QString& password,
                 AccessLevel level)
{
    // The parameter order differs: AddUser takes the level before the password.
    return AddUser(tx, name, login, level, password);
}

std::optional<UserRow> FindUserByName(fb::Transaction& tx, const QString& name)
{
    fb::Query q(tx,
                "select CD_USUARIO, NOME_USUARIO, LOGIN, NIVEL_ACESSO from USUARIO "
                "where NOME_USUARIO = :nome order by CD_USUARIO");
    q.bind("nome", name).execute();
    // Only the first match, the lowest code, is returned, even when several users share the name.
    if (!q.next())
        return std::nullopt;
    return ReadUserRow(q);
}

void AlterUser(fb::Transaction& tx, const UserChange& change)
{
    // Trimmed before upper-casing, so blanks around name or login are dropped before the size
    // check and the login comparison.
    const QString name = UpperCaseForStorage(change.name.trimmed());
    const QString login = UpperCaseForStorage(change.login.trimmed());
    const QString nothingChanged = QStringLiteral(" Nada foi alterado.");
    if (name.isEmpty())
        throw UserError(QStringLiteral("O nome do usuário não pode ficar vazio.") + nothingChanged);
    if (login.isEmpty())
        throw UserError(QStringLiteral("O login não pode ficar vazio: o usuário não conseguiria mais entrar.")
                        + nothingChanged);
    // Left empty the password stays as it is; typed, it must be more than blanks.
    if (!change.newPassword.isEmpty() && change.newPassword.trimmed().isEmpty())
        throw UserError(QStringLiteral("A senha não pode ser feita só de espaços.") + nothingChanged);
    if (const auto problem = UserColumnsProblem(name, login))
        throw UserError(*problem + nothingChanged);
    // Level is checked after the sizes, so a too-long name is reported before a missing level.
    if (!change.level)
        throw UserError(QStringLiteral("Escolha o nível de acesso (CX, GR ou US).") + nothingChanged);
    // Passing the user's own code lets the user keep its current login.
    CheckLoginIsFree(tx, login, change.code);

    // The password is upper-cased as typed, without trimming, so blanks at its edges become part
    // of it.
    const QString password = UpperCaseForStorage(change.newPassword);
    // Read before the update so that UserAuditChanges can compare it with the row as stored
    // afterwards.
    const AuditRow before = ReadAuditRow(tx, QStringLiteral("USUARIO"), QStringLiteral("CD_USUARIO"), change.code);
    // Two statements, so that an empty password leaves SENHA untouched rather than storing the
    // hash of an empty text.
    fb::Query q(tx,
                password.isEmpty() ? QStringLiteral("update USUARIO set NOME_USUARIO = :nome, LOGIN = :login, "
                                                    "NIVEL_ACESSO = :nivel where CD_USUARIO = :cd")
                                   : QStringLiteral("update USUARIO set NOME_USUARIO = :nome, LOGIN = :login, "
                                                    "NIVEL_ACESSO = :nivel, SENHA = :senha where CD_USUARIO = :cd"));
    q.bind("nome", name).bind("login", login).bind("nivel", ToCode(*change.level)).bind("cd", change.code);
    if (!password.isEmpty())
        q.bind("senha", HashPassword(password));
    q.execute();
    // Zero rows means no user has this code; nothing was written and no audit is recorded.
    if (q.rowsAffected() == 0)
        throw UserError(QStringLiteral("Usuario Não Cadastrado!"));
    RecordAudit(tx, {AuditAction::UserChanged, std::nullopt, 0,
                     UserAuditChanges(tx, change.code, before, !password.isEmpty())});
}

QList<UserRow> UsersNamedFrom(fb::Transaction& tx, const QString& prefix)
{
    QList<UserRow> users;
    fb::Query q(tx,
                "select CD_USUARIO, NOME_USUARIO, LOGIN, NIVEL_ACESSO from USUARIO "
                "where NOME_USUARIO starting with :prefixo order by CD_USUARIO");
    // An empty prefix matches every name under starting with.
    q.bind("prefixo", prefix).execute();
    while (q.next())
        users.append(ReadUserRow(q));
    return users;
}

}  // namespace kestro
