#pragma once

#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>

namespace kestro::bench {

// The medians of every benchmark, gathered while they run, rendered as one
// table against the targets once all have run.
class BenchTable {
public:
    // size: "large" or "small", the suffix of the benchmark names.
    void SetSize(const QString& size, qint64 cheques, qint64 maintenanceMoves);
    void SetForcedWrites(bool on) { m_forcedWrites = on; }
    void Record(const QString& benchmark, double medianMs);
    void RecordError(const QString& benchmark, const QString& message);
    bool HasErrors() const { return !m_errors.isEmpty(); }
    QString Render() const;

private:
    double median(const QString& operation, const QString& size) const;  // NaN when not measured

    struct Size {
        qint64 cheques = 0;
        qint64 maintenanceMoves = 0;
    };
    bool m_forcedWrites = true;
    QHash<QString, Size> m_sizes;
    QHash<QString, double> m_medians;
    QHash<QString, QString> m_errors;
};

// Shows Google Benchmark's usual console output and hands every median (or
// the single run, with one repetition) to the table.
class TableCollector : public benchmark::ConsoleReporter {
public:
    TableCollector(BenchTable& table, OutputOptions options)
        : ConsoleReporter(options)
        , m_table(table)
    {
    }
    void ReportRuns(const std::vector<Run>& reports) override;

private:
    BenchTable& m_table;
    QHash<QString, bool> m_haveMedian;
};

}  // namespace kestro::bench
