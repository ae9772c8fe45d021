/*
 * Creates the stations' server login, makes sure the station role exists, grants that role every
 * user table, sequence and standalone procedure, and finally grants the role to the login. Each of
 * the three steps runs in its own write transaction on the admin attachment, so the user and the
 * role are committed before the grants refer to them. The helper names() collects the first column
 * of a query's rows. The helpers quoted() and literal() escape names and text into statements that
 * are built as strings.
 */
#include "data/StationLogin.h"

#include "data/Transactions.h"

#include <QStringList>

namespace kestro {

namespace {

// Each value is trimmed so that any trailing padding of the name columns does not end up inside
// the quoted identifiers built from it.
QStringList names(fb::Transaction& tx, const QString& sql)
{
    QStringList list;
    fb::Query q(tx, sql);
    q.execute();
    while (q.next())
        list << q.value(0).toString().trimmed();
    return list;
}

// Wraps a name in double quotes, doubling any inner double quote: MY"T becomes "MY""T". A quoted
// name keeps its exact case, so it must match the name as stored.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Wraps text in single quotes, doubling any inner single quote: O'K becomes 'O''K'.
QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

}  // namespace

void CreateStationLogin(fb::Attachment& admin, const QString& login, const QString& password)
{
    const QString role = QString::fromLatin1(kStationRole);
    // Upper-cased so that the quoted name used in create/alter and in the grant matches the
    // exact-case comparison in the lookup below.
    const QString user = login.trimmed().toUpper();
    RunInTransaction(admin, fb::TxMode::Write, [&](fb::Transaction& tx) {
        // Choosing alter when the user is found lets a rerun reset the password instead of failing
        // on an existing user.
        const bool exists =
            !names(tx, QStringLiteral("select SEC$USER_NAME from SEC$USERS where SEC$USER_NAME = '%1'")
                           .arg(QString(user).replace(QLatin1String("'"), QLatin1String("''"))))
                 .isEmpty();
        fb::Query(tx, QStringLiteral("%1 user %2 password %3")
                          .arg(exists ? QStringLiteral("alter") : QStringLiteral("create"), quoted(user),
                               literal(password)))
            .execute();
    });
    // The role is used unquoted here and in the grants, so it is stored under the constant's
    // upper-case spelling.
    RunInTransaction(admin, fb::TxMode::Write, [&](fb::Transaction& tx) {
        if (names(tx, QStringLiteral("select RDB$ROLE_NAME from RDB$ROLES where RDB$ROLE_NAME = '%1'").arg(role))
                .isEmpty())
            fb::Query(tx, QStringLiteral("create role %1").arg(role)).execute();
    });
    // A system flag of 0 or NULL keeps only the database's own objects. Procedures that have a
    // package name are left out.
    RunInTransaction(admin, fb::TxMode::Write, [&](fb::Transaction& tx) {
        const QStringList tables = names(tx, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS "
                                                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        const QStringList sequences = names(tx, QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS "
                                                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        const QStringList procedures = names(tx, QStringLiteral("select RDB$PROCEDURE_NAME from RDB$PROCEDURES "
                                                                "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                                "and RDB$PACKAGE_NAME is null"));
        for (const QString& table : tables)
            fb::Query(tx, QStringLiteral("grant select, insert, update, delete on %1 to role %2")
                              .arg(quoted(table), role))
                .execute();
        for (const QString& sequence : sequences)
            fb::Query(tx, QStringLiteral("grant usage on sequence %1 to role %2").arg(quoted(sequence), role))
                .execute();
        for (const QString& procedure : procedures)
            fb::Query(tx, QStringLiteral("grant execute on procedure %1 to role %2").arg(quoted(procedure), role))
                .execute();
        // The role is granted to the user last, after it holds every privilege.
        fb::Query(tx, QStringLiteral("grant %1 to %2").arg(role, quoted(user))).execute();
    });
}

}  // namespace kestro
