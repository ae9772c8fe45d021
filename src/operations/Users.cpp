#include "operations/Users.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Passwords.h"

namespace kestro {

namespace {

void checkColumn(const QString& text, int size, const QString& label)
{
    if (const auto problem = TextColumnProblem(text, size, label))
        throw UserError(*problem);
}
}  // namespace

void CheckNewUser(const QString& name, const QString& login, const QString& level, const QString& password)
{
    if (name.trimmed().isEmpty() || login.trimmed().isEmpty() || password.trimmed().isEmpty())
        throw UserError(QStringLiteral("Nome, login e senha do usuário são obrigatórios."));
    checkColumn(UpperCaseForStorage(name.trimmed()), kUserNameLength, QStringLiteral("Nome do Usuário"));
    checkColumn(UpperCaseForStorage(login.trimmed()), kUserLoginLength, QStringLiteral("Login"));
    if (!IsValidAccessLevel(level.trimmed().toUpper()))
        throw UserError(QStringLiteral("Nível de acesso inválido: \"%1\" (use GR, US ou CX).").arg(level));
}

bool IsValidAccessLevel(const QString& level)
{
    return level == QLatin1String("GR") || level == QLatin1String("US") || level == QLatin1String("CX");
}

int AddUser(fb::Transaction& tx, const QString& name, const QString& login, const QString& level,
            const QString& password)
{
    CheckNewUser(name, login, level, password);
    const QString upperName = UpperCaseForStorage(name.trimmed());
    const QString upperLogin = UpperCaseForStorage(login.trimmed());
    const QString upperLevel = level.trimmed().toUpper();
    const QString upperPassword = UpperCaseForStorage(password);
    fb::Query q(tx,
                "insert into USUARIO (CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO) "
                "values (1, :nome, :login, :senha, :nivel) returning CD_USUARIO");
    q.bind("nome", upperName).bind("login", upperLogin).bind("senha", HashPassword(upperPassword)).bind("nivel", upperLevel);
    return q.scalar().toInt();
}

int SetUserPassword(fb::Transaction& tx, const QString& login, const QString& password)
{
    const QString upperPassword = UpperCaseForStorage(password);
    if (upperPassword.isEmpty())
        throw UserError(QStringLiteral("A senha não pode ficar vazia."));
    fb::Query q(tx, "update USUARIO set SENHA = :senha where LOGIN = :login");
    q.bind("senha", HashPassword(upperPassword)).bind("login", UpperCaseForStorage(login.trimmed())).execute();
    return static_cast<int>(q.rowsAffected());
}

UserRow ReadUserRow(const fb::Query& q)
{
    UserRow row;
    row.code = q.integer("CD_USUARIO");
    row.name = q.text("NOME_USUARIO");
    row.login = q.text("LOGIN");
    row.level = q.text("NIVEL_ACESSO").trimmed();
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
