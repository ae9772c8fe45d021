#pragma once

#include "data/Firebird.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kestro::bench {

// The rows of the cheques-by-date window's search over the latest `limit`
// cheques, as the query gives them.
struct ListedCheques {
    QStringList fields;
    QList<QList<QVariant>> rows;
};
ListedCheques ListLatestCheques(fb::Attachment& db, int limit);

// The printed cheque list: the latest 10 000 cheques listed as the
// cheques-by-date window lists them (ReadChequesByDate, held in memory, not
// timed), then laid out by the cheque list report (TFrmChqImp) and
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
    ListedCheques m_list;
    QString m_pdf;
};

// The memory a list of 100 000 cheques costs when it is shown and printed:
// a program of its own (kestro-report-probe DATABASE, beside kestro-bench:
// the only one of them that links the widgets, for the window's list and
// the print preview) lists them as the cheques-by-date window does, shows
// the preview and turns to its last page, writes their PDF, and prints its
// peak resident memory in kB and how long the turn took. This runs it on a
// copy of `database` and returns the lines for the results; `ok` is false
// when the probe failed, passed 200 MB or took 200 ms to turn.
QString MeasureReportMemory(const QString& program, const QString& database, bool* ok);

}  // namespace kestro::bench
