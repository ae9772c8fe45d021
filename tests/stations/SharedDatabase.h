#pragma once

// What the tests of several stations on one database share: a look at whole
// tables to tell that nothing was written, and a station run as a process of
// its own (kestro-test-station).

#include "data/Firebird.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace kestro::test {

// Every row of some tables, each as one line of its values, sorted, table by
// table. Columns whose values come from a sequence are left out where named:
// a sequence moves on also in a transaction that is rolled back.
struct TableDigest {
    QMap<QString, QStringList> rows;

    bool operator==(const TableDigest& other) const { return rows == other.rows; }
    // The first table whose rows differ, with the first row that differs.
    QString differenceFrom(const TableDigest& other) const;
};

// The tables a cheque operation may write to, the cheques' own history keys
// left out.
const QMap<QString, QStringList>& ChequeTables();

TableDigest DigestOf(fb::Attachment& attachment,
                     const QMap<QString, QStringList>& tablesWithoutColumns = ChequeTables());

// One station's operation in a process of its own (see tests/tools). The
// messages the program would show arrive on its standard error.
class StationProcess {
public:
    StationProcess(const QString& iniPath, const QDate& today, int user);
    ~StationProcess();

    // Starts the command; with `pauseAt`, the process stops at that point of
    // the operation (core/PausePoint.h) until resume() or kill().
    void start(const QStringList& command, const QString& pauseAt = {});
    // Waits until the process has reached its pause point; false when it
    // ended instead.
    bool waitUntilPaused();
    void resume();
    // SIGKILL, as a power cut of the program alone, and waits for the end.
    void kill();
    // Waits for the end; the exit code, or -1 after a crash or a timeout.
    int finish();
    QString output() const { return m_output; }

private:
    void collect();

    QString m_iniPath;
    QDate m_today;
    int m_user;
    std::unique_ptr<QProcess> m_process;
    QString m_output;
};

}  // namespace kestro::test
