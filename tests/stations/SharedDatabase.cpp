/*
 * Takes a comparable snapshot of whole database tables and runs one station as a separate
 * kestro-test-station process. DigestOf reads every named table in one read transaction, turns
 * each row into a sorted line of COLUMN=value pairs joined by '|', and skips the columns listed
 * for that table. differenceFrom then reports the first table and row that differ. StationProcess
 * must be started before any other call, since the other methods use the QProcess that start
 * creates. Its stdout and stderr are gathered into one text by collect while waiting, killing or
 * finishing.
 */
#include "SharedDatabase.h"

#include "core/Money.h"
#include "data/Transactions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTest>

#include <algorithm>

namespace kestro::test {

namespace {
// 300000 ms, five minutes, used for every wait on the child process.
constexpr int kProcessTimeoutMs = 300000;

// Money is written as whole cents and strings in quotes, so a text column that holds NULL differs
// from a real null (written NULL) and from a number.
QString valueText(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("NULL");
    if (v.userType() == qMetaTypeId<Money>())
        return QString::number(v.value<Money>().cents());
    if (v.userType() == QMetaType::QString)
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}
}  // namespace

const QMap<QString, QStringList>& ChequeTables()
{
    // Built once. QMap keeps its keys sorted, so tables are read and compared in name order.
    static const QMap<QString, QStringList> tables = {
        {"CHEQUE", {}},
        {"CHEQUE_PAGO", {}},
        {"HISTORICO_CHEQUE", {"CD_HISTORICO_CHEQUE"}},
        {"RELATORIO", {}},
        {"RELATORIO_CHQ_MAX", {}},
        {"TRANSFERENCIA", {}},
        {"CLIENTE", {}},
    };
    return tables;
}

TableDigest DigestOf(fb::Attachment& attachment, const QMap<QString, QStringList>& tablesWithoutColumns)
{
    TableDigest digest;
    RunInTransaction(attachment, fb::TxMode::Read, [&](fb::Transaction& tx) {
        for (auto it = tablesWithoutColumns.cbegin(); it != tablesWithoutColumns.cend(); ++it) {
            fb::Query q(tx, QStringLiteral("select * from ") + it.key());
            q.execute();
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (int c = 0; c < q.columnCount(); ++c) {
                    // Columns listed for this table are left out of each row line.
                    if (it.value().contains(q.columnName(c)))
                        continue;
                    values << q.columnName(c) + QLatin1Char('=') + valueText(q.value(c));
                }
                rows << values.join(QLatin1Char('|'));
            }
            // Sorting makes the digest independent of the order in which the server returns rows.
            std::sort(rows.begin(), rows.end());
            digest.rows.insert(it.key(), rows);
        }
    });
    return digest;
}

QString TableDigest::differenceFrom(const TableDigest& other) const
{
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        // A table missing from the other digest compares as an empty list. Tables found only in
        // the other digest are never checked.
        const QStringList theirs = other.rows.value(it.key());
        if (it.value() == theirs)
            continue;
        // Runs to the longer list; value(i) past the end gives an empty string. With 3 rows
        // against 2 equal ones, row 2 is reported against an empty line.
        for (qsizetype i = 0; i < std::max(it.value().size(), theirs.size()); ++i) {
            if (it.value().value(i) != theirs.value(i))
                return QStringLiteral("%1 (%2 rows against %3): row %4\n  %5\n  %6")
                    .arg(it.key())
                    .arg(it.value().size())
                    .arg(theirs.size())
                    .arg(i)
                    .arg(it.value().value(i), theirs.value(i));
        }
    }
    return QStringLiteral("no difference");
}

StationProcess::StationProcess(const QString& iniPath, const QDate& today, int user)
    : m_iniPath(iniPath)
    , m_today(today)
    , m_user(user)
{
}

StationProcess::~StationProcess()
{
    // A process still running when the object goes away is killed and waited for.
    if (m_process && m_process->state() != QProcess::NotRunning)
        kill();
}

void StationProcess::start(const QStringList& command, const QString& pauseAt)
{
    // Each start replaces any earlier QProcess and clears the collected output.
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The variable is removed when no pause is asked for, so a value inherited from the test's own
    // environment cannot hold the station.
    if (pauseAt.isEmpty())
        env.remove("KESTRO_TEST_PAUSE_AT");
    else
        env.insert("KESTRO_TEST_PAUSE_AT", pauseAt);
    m_process->setProcessEnvironment(env);
    m_output.clear();
    // The executable is looked up beside the test binary. The fixed options come first and the
    // command last, for example --ini path --today 2026-12-10 --user N exit.
    m_process->start(QDir(QCoreApplication::applicationDirPath()).filePath("kestro-test-station"),
                     QStringList{"--ini", m_iniPath, "--today", m_today.toString(Qt::ISODate), "--user",
                                 QString::number(m_user)}
                         + command);
}

void StationProcess::collect()
{
    m_output += QString::fromUtf8(m_process->readAllStandardOutput());
    m_output += QString::fromUtf8(m_process->readAllStandardError());
}

bool StationProcess::waitUntilPaused()
{
    // qWaitFor keeps processing events between polls, and each poll collects new output so that
    // the pause marker can be seen.
    const bool paused = QTest::qWaitFor(
        [&] {
            collect();
            return m_output.contains(QLatin1String("KESTRO_TEST_PAUSED"))
                || m_process->state() == QProcess::NotRunning;
        },
        kProcessTimeoutMs);
    // False on timeout, and also when the process ended even if the marker was printed.
    return paused && m_process->state() == QProcess::Running;
}

// A newline on the station's standard input releases it from its pause point.
void StationProcess::resume() { m_process->write("\n"); }

void StationProcess::kill()
{
    m_process->kill();
    m_process->waitForFinished(kProcessTimeoutMs);
    collect();
}

int StationProcess::finish()
{
    // Standard input is closed before waiting for the end.
    m_process->closeWriteChannel();
    const bool ended = QTest::qWaitFor(
        [&] {
            collect();
            return m_process->state() == QProcess::NotRunning;
        },
        kProcessTimeoutMs);
    // One more read after the end picks up output written last.
    collect();
    if (!ended || m_process->exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process->exitCode();
}

}  // namespace kestro::test
