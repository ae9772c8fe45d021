/*
 * Benchmarks the cheque report. The latest cheques are read once into memory, then each iteration
 * either lays them out and writes a PDF, or only reruns the reading query. Iteration times are
 * scaled up to kLines lines when fewer were found. MeasureReportMemory runs a separate probe
 * program and turns the five numbers it prints into verdicts on peak memory and on the preview's
 * turn to the last page.
 */
#include "ReportBench.h"

#include "ChequeListPrint.h"

#include "data/Transactions.h"
#include "reports/ReportPainter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace kestro::bench {

namespace {

// Peak resident memory of the probe must stay strictly below this many MB.
constexpr double kMemoryTargetMb = 200.0;
// Turning the preview from the first page to the last must take strictly less than this many ms.
constexpr double kLastPageTargetMs = 200.0;

}  // namespace

ListedCheques ListLatestCheques(fb::Attachment& db, int limit)
{
    ListedCheques list;
    RunInTransaction(db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        // The first callback receives the field names and the second each row's values.
        ReadChequesByDate(tx, LatestCheques(tx, limit),
                          {[&](const QStringList& fields) { list.fields = fields; },
                           [&](const QList<QVariant>& values) {
                               // Rows beyond the limit are dropped, even if the reader yields
                               // more.
                               if (list.rows.size() < limit)
                                   list.rows.append(values);
                           }});
    });
    return list;
}

ReportBench::ReportBench(const QString& database)
{
    fb::ConnectParams params;
    params.database = database;
    m_db = fb::Attachment::open(params);
    // The list is read once here; the timed iterations reuse it from memory.
    m_list = ListLatestCheques(*m_db, kLines);
    // The PDF is written next to the database and removed by the destructor.
    m_pdf = database + QStringLiteral(".report.pdf");
}

ReportBench::~ReportBench() { QFile::remove(m_pdf); }

int ReportBench::Lines() const { return int(m_list.rows.size()); }

void ReportBench::Run(benchmark::State& state, bool bare)
{
    // For example, if the database holds half as many lines as kLines, the scale is 2 and each
    // time is doubled. With no lines at all, the scale stays 1 and nothing is divided by zero.
    const double scale = Lines() > 0 ? double(kLines) / Lines() : 1.0;
    try {
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            if (bare) {
                RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
                    int rows = 0;
                    // Bare: only the query. The rows are counted and not stored, and the
                    // field-name callback is left empty.
                    ReadChequesByDate(tx, LatestCheques(tx, kLines), {{}, [&](const QList<QVariant>& values) {
                                                                          benchmark::DoNotOptimize(values);
                                                                          ++rows;
                                                                      }});
                    benchmark::DoNotOptimize(rows);
                });
            } else {
                const int pages =
                    report::WritePdf(ChequeListOf(report::RowsInMemory(m_list.fields, m_list.rows), Lines()), m_pdf);
                benchmark::DoNotOptimize(pages);
            }
            // State::SetIterationTime replaces the measured time only when the benchmark is
            // registered with manual timing.
            state.SetIterationTime(timer.nsecsElapsed() / 1e9 * scale);
        }
        state.counters["lines"] = Lines();
    } catch (const fb::Error& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

QString MeasureReportMemory(const QString& program, const QString& database, bool* ok)
{
    *ok = false;
    // The probe runs as its own process, so its peak memory is measured apart from this one.
    QProcess probe;
    // The probe's stderr goes straight to ours, and only its stdout is captured for parsing.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(program, {database});
    // Waits with no timeout. A crash or a non-zero exit code is reported as a failure.
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("memory: ERROR the probe failed (%1)\n").arg(probe.errorString());
    const QStringList numbers = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    // Exactly five numbers are expected: cheques listed, pages previewed, pages written, peak
    // resident size and last-page time.
    if (numbers.size() != 5)
        return QStringLiteral("memory: ERROR the probe said nothing\n");
    // The fourth number is divided by 1024 to give MB.
    const double mb = numbers.at(3).toDouble() / 1024.0;
    const double lastPageMs = numbers.at(4).toDouble();
    // Both comparisons are strict, so exactly 200.0 MB or 200.0 ms counts as MISSED.
    const bool memoryOk = mb < kMemoryTargetMb;
    const bool turnOk = lastPageMs < kLastPageTargetMs;
    *ok = memoryOk && turnOk;
    const auto verdict = [](bool met) { return met ? QStringLiteral("ok") : QStringLiteral("MISSED"); };
    return QStringLiteral("memory: %1 cheques listed, %2 pages previewed, %3 pages written to PDF: peak resident "
                          "%4 MB (target < %5 MB) %6\n"
                          "preview: from the first page to the last (page %2) in %7 ms (target < %8 ms) %9\n")
        .arg(numbers.at(0), numbers.at(1), numbers.at(2), QString::number(mb, 'f', 1))
        .arg(kMemoryTargetMb, 0, 'f', 0)
        .arg(verdict(memoryOk))
        .arg(lastPageMs, 0, 'f', 1)
        .arg(kLastPageTargetMs, 0, 'f', 0)
        .arg(verdict(turnOk));
}

}  // namespace kestro::bench
