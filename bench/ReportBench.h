#pragma once

#include "data/Firebird.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <optional>

namespace kestro {
class RowModel;
}

namespace kestro::bench {

// The printed cheque list: the latest 10 000 cheques listed as the
// cheques-by-date window lists them (ReadChequesByDate into the window's row
// model, not timed), then laid out by the cheque list report (TFrmChqImp) and
// written to a PDF file; beside it, the same query run bare with every value
// read. Both are timed per 10 000 lines: a smaller database's time is scaled
// up to that many.
class ReportBench {
public:
    static constexpr int kLines = 10000;

    // Reads the working copy the counter benchmarks made; changes nothing.
    explicit ReportBench(const QString& database);
    ~ReportBench();

    int Lines() const;
    void Run(benchmark::State& state, bool bare);

private:
    std::unique_ptr<fb::Attachment> m_db;
    std::unique_ptr<RowModel> m_list;
    QString m_pdf;
};

// The memory a list of 100 000 cheques costs when it is shown and printed:
// a process of its own (kestro-bench --report-memory-probe DATABASE) lists
// them as the cheques-by-date window does, draws every page of their print
// preview, writes their PDF, and prints its peak resident memory in kB.
std::optional<int> RunReportMemoryProbeIfAsked(int argc, char** argv);

// Runs that probe on a copy of `database` and returns the line for the
// results; `ok` is false when the probe failed or passed 200 MB.
QString MeasureReportMemory(const QString& program, const QString& database, bool* ok);

}  // namespace kestro::bench
