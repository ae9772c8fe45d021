#include "operations/Users.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Passwords.h"

#include <QStringList>

namespace kestro {

LoginInUse::LoginInUse(const QString& login)
    : UserError(QStringLiteral("O login \"%1\" já pertence a outro usuário. Escolha outro login.").arg(login))
{
}

void CheckLoginIsFree(fb::Transaction& tx, const QString& login, int exceptCode)
{
    fb::Query q(tx, "select first 1 1 from USUARIO where LOGIN = :login and CD_USUARIO <> :cd");
    q.bind("login", login).bind("cd", exceptCode);
    if (q.scalar().isValid())
        throw LoginInUse(login);
}

std::optional<QString> UserColumnsProblem(const QString& name, const QString& login)
{
    if (auto problem = TextColumnProblem(name, kUserNameLength, QStringLiteral("Nome do Usuário")))
        return problem;
    return TextColumnProblem(login, kUserLoginLength, QStringLiteral("Login"));
}

void CheckNewUser(const QString& name, const QString& login, const QString& password)
{
    if (name.trimmed().isEmpty() || login.trimmed().isEmpty() || password.trimmed().isEmpty())
        throw UserError(QStringLiteral("Nome, login e senha do usuário são obrigatórios."));
    if (const auto problem = UserColumnsProblem(UpperCaseForStorage(name.trimmed()),
                                                UpperCaseForStorage(login.trimmed())))
        throw UserError(*problem);
}

int AddUser(fb::Transaction& tx, const QString& name, const QString& login, AccessLevel level, const QString& password)
{
    CheckNewUser(name, login, password);
    const QString upperName = UpperCaseForStorage(name.trimmed());
    const QString upperLogin = UpperCaseForStorage(login.trimmed());
    const QString upperPassword = UpperCaseForStorage(password);
    CheckLoginIsFree(tx, upperLogin);
    fb::Query q(tx,
                "insert into USUARIO (CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO) "
                "values (1, :nome, :login, :senha, :nivel) returning CD_USUARIO");
    q.bind("nome", upperName)
        .bind("login", upperLogin)
        .bind("senha", HashPassword(upperPassword))
        .bind("nivel", ToCode(level));
    return q.scalar().toInt();
}

int SetUserPassword(fb::Transaction& tx, const QString& login, const QString& password)
{
    const QString upperPassword = UpperCaseForStorage(password);
    if (upperPassword.trimmed().isEmpty())
        throw UserError(QStringLiteral("A senha não pode ficar vazia."));
    const QString upperLogin = UpperCaseForStorage(login.trimmed());
    QStringList holders;
    fb::Query users(tx, "select NOME_USUARIO from USUARIO where LOGIN = :login order by CD_USUARIO");
    users.bind("login", upperLogin).execute();
    while (users.next())
        holders << users.text("NOME_USUARIO");
    if (holders.size() > 1)
        throw UserError(
            QStringLiteral("O login %1 pertence a %2 usuários (%3). Nenhuma senha foi alterada: dê um login "
                           "próprio a cada um em \"Usuário\" / \"Alterar\" e tente novamente.")
                .arg(upperLogin)
                .arg(holders.size())
                .arg(holders.join(QStringLiteral(", "))));
    fb::Query q(tx, "update USUARIO set SENHA = :senha where LOGIN = :login");
    q.bind("senha", HashPassword(upperPassword)).bind("login", upperLogin).execute();
    return static_cast<int>(q.rowsAffected());
}

UserRow ReadUserRow(const fb::Query& q)
{
    UserRow row;
    row.code = q.integer("CD_USUARIO");
    row.name = q.text("NOME_USUARIO");
    row.login = q.text("LOGIN");
    row.level = AccessLevelFromCode(q.text("NIVEL_ACESSO").trimmed());
    return row;
}

std::optional<UserRow> AuthenticateUser(fb::Transaction& tx, const QString& login, const QString& password)
{
    fb::Query q(tx,
                "select CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO from USUARIO "
                "where LOGIN = :login order by CD_USUARIO");
    q.bind("login", login).execute();
    while (q.next()) {
        if (VerifyPassword(q.text("SENHA"), password)) {
            return ReadUserRow(q);
        }
    }
    return std::nullopt;
}

bool HasAnyUser(fb::Transaction& tx)
{
    fb::Query q(tx, "select first 1 1 from USUARIO");
    return q.scalar().isValid();
}

}  // namespace kestro
