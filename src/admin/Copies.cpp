/*
 * Describes the main window's menus, menu items, tool-bar buttons and each access level's rights
 * as fixed tables. Each accessor builds its list once, as a function-local static, and returns a
 * reference to it. The tables are joined by string: a Command's menu path must equal some
 * MenuDefinition path, and every CommandRight id must be a command id or a menu id. RightFor reads
 * one column of a CommandRight, and UsableWithoutLogin names the ids left usable with nobody
 * logged in.
 */
#include "admin/Copies.h"

#include "core/UserError.h"
#include "data/Transactions.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kestro::admin {

// Pairs each table line with the count line after it. The table line inserts the table at 0 and
// makes it current; the count line overwrites that 0 and clears current, so a count line with no
// pending table is dropped. For example "gbak: restoring data for table CLIENTE" followed by
// "gbak: 12 records restored" gives CLIENTE = 12, and a table with no count line stays at 0.
QMap<QString, qint64> GbakCounts(const QString& verboseOutput)
{
    static const QRegularExpression table(QStringLiteral("^gbak:\\s*(?:writing|restoring) data for table (\\S+)\\s*$"));
    static const QRegularExpression count(QStringLiteral("^gbak:\\s*(\\d+) records (?:written|restored)\\s*$"));
    QMap<QString, qint64> counts;
    QString current;
    for (const QString& line : verboseOutput.split(u'\n')) {
        // Trimming strips a trailing carriage return and leading blanks, which the anchored
        // patterns would otherwise reject.
        const QString l = line.trimmed();
        if (const auto m = table.match(l); m.hasMatch()) {
            current = m.captured(1);
            counts.insert(current, 0);
        } else if (const auto n = count.match(l); n.hasMatch() && !current.isEmpty()) {
            counts.insert(current, n.captured(1).toLongLong());
            current.clear();
        }
    }
    return counts;
}

namespace {

QString gbakProgram()
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty())
        throw UserError(QStringLiteral("gbak não encontrado (pacote firebird3.0-utils)."));
    return gbak;
}

}  // namespace

CopyCheck RestoreAndCompare(const QString& copy, const QString& target, const fb::ConnectParams& login,
                            const QMap<QString, qint64>& expected)
{
    if (!QFile::exists(copy))
        throw UserError(QStringLiteral("A cópia %1 não existe.").arg(copy));
    QProcess gbak;
    // The password travels in the environment, never on the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), login.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), login.password);
    gbak.setProcessEnvironment(env);
    // Merged channels put gbak's error text in the same output as its verbose lines, so both the
    // counts and the failure message come from one read.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // A copy cut short makes gbak ask for the "next volume" on its input.
    gbak.setStandardInputFile(QProcess::nullDevice());
    gbak.start(gbakProgram(), {QStringLiteral("-c"), QStringLiteral("-v"), copy, target});
    gbak.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(gbak.readAll());
    if (gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0) {
        // Both a crash and a non-zero exit count as failure, and the partly restored file is
        // removed before reporting.
        QFile::remove(target);
        // Only the last five output lines go into the message: with twelve lines, mid(7) keeps
        // lines eight to twelve.
        QStringList last = output.trimmed().split(u'\n');
        if (last.size() > 5)
            last = last.mid(last.size() - 5);
        throw UserError(QStringLiteral("A cópia %1 não pôde ser restaurada:\n%2").arg(copy, last.join(u'\n')));
    }
    const QMap<QString, qint64> restored = GbakCounts(output);
    // With no expected counts, the restored file is checked against gbak's own report of this
    // restore.
    const QMap<QString, qint64>& wanted = expected.isEmpty() ? restored : expected;

    CopyCheck check;
    fb::ConnectParams params = login;
    params.database = target;
    auto attachment = fb::Attachment::open(params);
    RunInTransaction(*attachment, fb::TxMode::Read, [&](fb::Transaction& tx) {
        QStringList tables;
        // Lists user tables only, that is non-system relations that are not views; the name is
        // trimmed because the catalogue pads it with blanks.
        fb::Query q(tx, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                       "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                                       "order by 1"));
        q.execute();
        while (q.next())
            tables << q.value(0).toString();
        QStringList seen;
        for (const QString& table : tables) {
            fb::Query c(tx, QStringLiteral("select count(*) from \"%1\"").arg(table));
            c.execute();
            c.next();
            const qint64 rows = c.value(0).toLongLong();
            ++check.tables;
            check.rows += rows;
            seen << table;
            // A table missing from the wanted counts is expected to have 0 rows, which also
            // matches an empty table that gbak gave no count line for.
            const qint64 want = wanted.value(table, 0);
            if (rows != want)
                check.differences << QStringLiteral("tabela %1: %2 linhas na cópia, %3 no banco no momento da cópia")
                                         .arg(table)
                                         .arg(rows)
                                         .arg(want);
        }
        // The second pass reports tables with wanted counts that the restored file does not have.
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            if (!seen.contains(it.key()))
                check.differences
                    << QStringLiteral("tabela %1: ausente na cópia, %2 linhas no banco no momento da cópia")
                           .arg(it.key())
                           .arg(it.value());
        }
    });
    return check;
}

// Excludes this connection and the engine's system attachments; the count comes back as
// RunInTransaction's result.
int OtherAttachments(fb::Attachment& attachment)
{
    return RunInTransaction(attachment, fb::TxMode::Read, [](fb::Transaction& tx) {
        fb::Query q(tx, QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                       "where MON$ATTACHMENT_ID <> current_connection "
                                       "and coalesce(MON$SYSTEM_FLAG, 0) = 0"));
        q.execute();
        q.next();
        return q.value(0).toInt();
    });
}

}  // namespace kestro::admin
