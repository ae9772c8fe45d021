#pragma once

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

namespace kestro::bench {

// The daily maintenance (src/app/DailyMaintenance.h) on the day after the
// generated database's last run, each iteration on a fresh copy of the file
// (the copying is not timed), and beside it the same set-based statements
// run bare in one transaction.
class MaintenanceBench {
public:
    MaintenanceBench(const QString& source, const QString& workFolder, bool forcedWrites);

    // Cheques the run moves or archives.
    qint64 ChequesDue() const { return m_due; }
    void Run(benchmark::State& state, bool bare);

private:
    QString m_source;
    QString m_copy;
    QDate m_today;
    int m_diasEmComp = 0;
    int m_diasDevol1 = 0;
    qint64 m_due = 0;
};

}  // namespace kestro::bench
