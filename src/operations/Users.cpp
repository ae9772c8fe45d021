/*
 * Holds the USUARIO rules shared by the user windows and the login: checking a new user, keeping
 * logins apart by query, storing passwords only as hashes of their upper-case form, and
 * authenticating. Each change of a user row (AddUser, SetUserPassword) is followed by RecordAudit
 * in the same transaction. The audit changes come from UserAuditChanges, which compares an
 * AuditRow read before with one read after and replaces any SENHA difference with the word
 * "alterada". Logins shared by several users are still accepted by AuthenticateUser, while
 * SetUserPassword refuses them.
 */
#include "operations/Users.h"

#include "core/TextRules.h"
#include "core/UserError.h"
#include "data/Passwords.h"
#include "operations/Audit.h"

#include <QStringList>

namespace kestro {

LoginInUse::LoginInUse(const QString& login)
    : UserError(QStringLiteral("O login \"%1\" já pertence a outro usuário. Escolha outro login.").arg(login))
{
}

void CheckLoginIsFree(fb::Transaction& tx, const QString& login, int exceptCode)
{
    // Any row with this login and a different code is enough. select first 1 1 yields a value only
    // when such a row exists, so an invalid scalar means the login is free.
    fb::Query q(tx, "select first 1 1 from USUARIO where LOGIN = :login and CD_USUARIO <> :cd");
    q.bind("login", login).bind("cd", exceptCode);
    if (q.scalar().isValid())
        throw LoginInUse(login);
}

std::optional<QString> UserColumnsProblem(const QString& name, const QString& login)
{
    // Name is checked first; its problem is returned without looking at the login.
    if (auto problem = TextColumnProblem(name, kUserNameLength, QStringLiteral("Nome do Usuário")))
        return problem;
    return TextColumnProblem(login, kUserLoginLength, QStringLiteral("Login"));
}

void CheckNewUser(const QString& name, const QString& login, const QString& password)
{
    // A field made only of blanks counts as missing, for each of the three.
    if (name.trimmed().isEmpty() || login.trimmed().isEmpty() || password.trimmed().isEmpty())
        throw UserError(QStringLiteral("Nome, login e senha do usuário são obrigatórios."));
    // Sizes are measured on the values as they will be stored, trimmed and upper case, since that
    // is what the columns hold.
    if (const auto problem = UserColumnsProblem(UpperCaseForStorage(name.trimmed()),
                                                UpperCaseForStorage(login.trimmed())))
        throw UserError(*problem);
}

int AddUser(fb::Transaction& tx, const QString& name, const QString& login, AccessLevel level, const QString& password)
{
    CheckNewUser(name, login, password);
    const QString upperName = UpperCaseForStorage(name.trimmed());
    const QString upperLogin = UpperCaseForStorage(login.trimmed());
    // Upper-cased without trimming, then hashed; SupportLoginAccepted upper-cases a typed password
    // the same way before AuthenticateUser compares it.
    const QString upperPassword = UpperCaseForStorage(password);
    // Checked after validation and before the insert, in the same transaction as the insert.
    CheckLoginIsFree(tx, upperLogin);
    fb::Query q(tx,
                "insert into USUARIO (CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO) "
                "values (1, :nome, :login, :senha, :nivel) returning CD_USUARIO");
    q.bind("nome", upperName)
        .bind("login", upperLogin)
        .bind("senha", HashPassword(upperPassword))
        .bind("nivel", ToCode(level));
    // The new code is read back through returning, as the database stored it.
    const int code = q.scalar().toInt();
    // A new user has no earlier row, so an empty AuditRow is passed as the before-row.
    RecordAudit(tx, {AuditAction::UserCreated, std::nullopt, 0, UserAuditChanges(tx, code, {}, false)});
    return code;
}

int SetUserPassword(fb::Transaction& tx, const QString& login, const QString& password)
{
    const QString upperPassword = UpperCaseForStorage(password);
    // Tested after upper-casing. A password of blanks only is refused; blanks around other
    // characters are kept.
    if (upperPassword.trimmed().isEmpty())
        throw UserError(QStringLiteral("A senha não pode ficar vazia."));
    const QString upperLogin = UpperCaseForStorage(login.trimmed());
    QStringList holders;
    // Holders are gathered in code order, so the refusal names them in that order. Their count
    // decides whether the update may run.
    fb::Query users(tx, "select NOME_USUARIO from USUARIO where LOGIN = :login order by CD_USUARIO");
    users.bind("login", upperLogin).execute();
    while (users.next())
        holders << users.text("NOME_USUARIO");
    // Two or more holders: the refusal comes before the update, so no password changes.
    if (holders.size() > 1)
        throw UserError(
            QStringLiteral("O login %1 pertence a %2 usuários (%3). Nenhuma senha foi alterada: dê um login "
                           "próprio a cada um em \"Usuário\" / \"Alterar\" e tente novamente.")
                .arg(upperLogin)
                .arg(holders.size())
                .arg(holders.join(QStringLiteral(", "))));
    fb::Query q(tx, "update USUARIO set SENHA = :senha where LOGIN = :login returning CD_USUARIO");
    q.bind("senha", HashPassword(upperPassword)).bind("login", upperLogin);
    // An invalid value means no row had the login, hence 0. Past the holders check at most one row
    // matches, so returning yields a single code.
    const QVariant changed = q.scalar();
    if (!changed.isValid())
        return 0;
    const int code = changed.toInt();
    // Nothing but the password changed: the row as it is now is its own "before".
    const AuditRow same = ReadAuditRow(tx, QStringLiteral("USUARIO"), QStringLiteral("CD_USUARIO"), code);
    RecordAudit(tx, {AuditAction::UserChanged, std::nullopt, 0, UserAuditChanges(tx, code, same, true)});
    return 1;
}

AuditChanges UserAuditChanges(fb::Transaction& tx, int code, const AuditRow& before, bool passwordChanged)
{
    const QString table = QStringLiteral("USUARIO");
    const QString row = QStringLiteral("CD_USUARIO %1").arg(code);
    AuditRow after = ReadAuditRow(tx, table, QStringLiteral("CD_USUARIO"), code);
    AuditChanges changes;
    // change is a copy, so its row can be set without touching the list AuditRowChanges returned.
    for (AuditChange change : AuditRowChanges(table, before, after)) {
        // The hash says nothing to a reader and is nobody's business.
        if (change.column == QLatin1String("SENHA"))
            continue;
        change.row = row;
        changes.append(change);
    }
    // The flag, not the row difference, records the password change: an empty old value and the
    // word "alterada" as the new one.
    if (passwordChanged)
        changes.append({table, row, QStringLiteral("SENHA"), {}, QStringLiteral("alterada")});
    return changes;
}

void RecordRefusedLogin(fb::Transaction& tx, const QString& typedLogin)
{
    // Only the typed login goes into the trail, under USUARIO and LOGIN with no row, since no user
    // row was matched.
    RecordAudit(tx, {AuditAction::LoginRefused, std::nullopt, 0,
                     {{QStringLiteral("USUARIO"), {}, QStringLiteral("LOGIN"), {}, typedLogin}}});
}

UserRow ReadUserRow(const fb::Query& q)
{
    UserRow row;
    row.code = q.integer("CD_USUARIO");
    row.name = q.text("NOME_USUARIO");
    row.login = q.text("LOGIN");
    // Trimmed before the lookup, so padding stored with the code does not stop the match. An
    // unknown code leaves the level empty.
    row.level = AccessLevelFromCode(q.text("NIVEL_ACESSO").trimmed());
    return row;
}

std::optional<UserRow> AuthenticateUser(fb::Transaction& tx, const QString& login, const QString& password)
{
    fb::Query q(tx,
                "select CD_USUARIO, NOME_USUARIO, LOGIN, SENHA, NIVEL_ACESSO from USUARIO "
                "where LOGIN = :login order by CD_USUARIO");
    q.bind("login", login).execute();
    // Each row with this login is tried in code order, and the first whose hash matches wins.
    // Users sharing a login are thus told apart by their password.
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
    // True when USUARIO holds at least one row.
    return q.scalar().isValid();
}

}  // namespace kestro
