// kestro-bench: times what people wait for, on databases made by
// kestro-generate, and prints one table against the targets.
//
//   kestro-bench --db LARGE.fdb [--small SMALL.fdb] [--repetitions N] [--iterations N]
//                [--no-forced-writes] [Google Benchmark flags]
//   kestro-bench --two-stations --db DB --server HOST/PORT [--password SYSDBA-PASSWORD] [--seconds N]
//
// The second form is the load figure of a shop: two stations saving cheques
// at once through a Firebird server (on a working copy of DB) for N seconds
// (default 10); cheques per second, the 99th-percentile save and whether any
// cheque was lost. Without --server and --password it takes the test run's
// server (KESTRO_TEST_SERVER, KESTRO_TEST_SERVER_PASSWORD).
//
// Each operation is the function the window calls; beside it runs the same
// SQL bare through the Firebird layer, which is the limit the operation can
// approach. The databases given are never changed: the counter operations
// run on a working copy, and every daily maintenance on a fresh copy.

#include "AuditBench.h"
#include "BenchTable.h"
#include "ConsultBench.h"
#include "CounterBench.h"
#include "DepositBench.h"
#include "FileCopy.h"
#include "LifecycleBench.h"
#include "MaintenanceBench.h"
#include "ReportBench.h"
#include "TwoStationLoad.h"

#include "data/FbError.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kestro::bench;

namespace {

struct Settings {
    QString large;
    QString small;
    int repetitions = 5;
    int iterations = 0;  // 0: Google Benchmark decides
    bool forcedWrites = true;
    bool twoStations = false;
    TwoStationLoadSettings load;
};

// Our own flags are taken out; what is left goes to Google Benchmark.
Settings TakeSettings(int& argc, char** argv)
{
    Settings s;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> QString {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return QString::fromLocal8Bit(argv[++i]);
        };
        if (arg == "--db")
            s.large = value();
        else if (arg == "--small")
            s.small = value();
        else if (arg == "--repetitions")
            s.repetitions = value().toInt();
        else if (arg == "--iterations")
            s.iterations = value().toInt();
        else if (arg == "--no-forced-writes")
            s.forcedWrites = false;
        else if (arg == "--two-stations")
            s.twoStations = true;
        else if (arg == "--server")
            s.load.server = value();
        else if (arg == "--password")
            s.load.password = value();
        else if (arg == "--seconds")
            s.load.seconds = value().toInt();
        else
            rest.push_back(argv[i]);
    }
    if (s.twoStations) {
        s.load.database = s.large;
        if (s.load.server.isEmpty()) {
            s.load.server = qEnvironmentVariable("KESTRO_TEST_SERVER");
            s.load.password = qEnvironmentVariable("KESTRO_TEST_SERVER_PASSWORD");
        }
        if (s.load.database.isEmpty() || s.load.server.isEmpty() || s.load.seconds < 1)
            throw std::invalid_argument("--two-stations needs --db DATABASE, --server HOST/PORT and --seconds >= 1");
        return s;
    }
    for (std::size_t i = 0; i < rest.size(); ++i)
        argv[i] = rest[i];
    argc = static_cast<int>(rest.size());
    if (s.large.isEmpty() && s.small.isEmpty())
        throw std::invalid_argument("give --db DATABASE (and optionally --small DATABASE)");
    if (s.repetitions < 1 || s.iterations < 0)
        throw std::invalid_argument("--repetitions must be at least 1 and --iterations at least 0");
    return s;
}

void Configure(benchmark::internal::Benchmark* b, const Settings& s, int fixedIterations = 0, bool manualTime = false)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(s.repetitions);
    if (manualTime)
        b->UseManualTime();
    else
        b->UseRealTime();
    if (s.repetitions > 1)
        b->ReportAggregatesOnly(true);
    const int iterations = fixedIterations ? fixedIterations : s.iterations;
    if (iterations > 0)
        b->Iterations(iterations);
}

void RegisterFor(const QString& size, CounterBench& counter, MaintenanceBench& maintenance, LifecycleBench& lifecycle,
                 DepositBench& deposit, ReportBench& report, ConsultBench& consult, AuditBench& audit,
                 const Settings& s)
{
    for (const OperationInfo& info : AllOperations()) {
        const Operation operation = info.operation;
        for (const bool bare : {false, true}) {
            const std::string name = std::string(info.name) + (bare ? "_bare/" : "/") + size.toStdString();
            if (IsConsultation(operation)) {
                Configure(benchmark::RegisterBenchmark(name.c_str(),
                                                       [&consult, operation, bare](benchmark::State& state) {
                                                           consult.Run(state, operation, bare);
                                                       }),
                          s);
            } else if (operation == Operation::ReportPdf) {
                // Timed by itself per 10 000 lines, whatever the database holds.
                Configure(benchmark::RegisterBenchmark(
                              name.c_str(), [&report, bare](benchmark::State& state) { report.Run(state, bare); }),
                          s, 0, true);
            } else if (operation == Operation::DepositList || operation == Operation::DepositWriteOff) {
                Configure(benchmark::RegisterBenchmark(name.c_str(),
                                                       [&deposit, operation, bare](benchmark::State& state) {
                                                           if (operation == Operation::DepositList)
                                                               deposit.RunList(state, bare);
                                                           else
                                                               deposit.RunWriteOff(state, bare);
                                                       }),
                          s);
            } else if (operation == Operation::DailyMaintenance) {
                // One maintenance per fresh copy; the copying is not timed.
                Configure(benchmark::RegisterBenchmark(name.c_str(),
                                                       [&maintenance, bare](benchmark::State& state) {
                                                           maintenance.Run(state, bare);
                                                       }),
                          s, 1);
            } else if (operation == Operation::AuditedSave || operation == Operation::AuditMonth) {
                Configure(benchmark::RegisterBenchmark(name.c_str(),
                                                       [&audit, operation, bare](benchmark::State& state) {
                                                           audit.Run(state, operation, bare);
                                                       }),
                          s);
            } else if (operation == Operation::PropertiesSearch || operation == Operation::SituationChange) {
                Configure(benchmark::RegisterBenchmark(name.c_str(),
                                                       [&lifecycle, operation, bare](benchmark::State& state) {
                                                           lifecycle.Run(state, operation, bare);
                                                       }),
                          s);
            } else {
                Configure(benchmark::RegisterBenchmark(name.c_str(),
                                                       [&counter, operation, bare](benchmark::State& state) {
                                                           counter.Run(state, operation, bare);
                                                       }),
                          s);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The report is written to PDF, which needs fonts; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const Settings settings = TakeSettings(argc, argv);
        if (settings.twoStations) {
            const TwoStationLoadResult result = RunTwoStationLoad(settings.load);
            std::fputs(result.Render().toLocal8Bit().constData(), stdout);
            return result.lost() == 0 && result.refused == 0 && result.total() > 0 ? 0 : 1;
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 2;

        QTemporaryDir work;
        if (!work.isValid())
            throw std::runtime_error("cannot create a working folder");
        std::vector<std::unique_ptr<CounterBench>> counters;
        std::vector<std::unique_ptr<MaintenanceBench>> maintenances;
        std::vector<std::unique_ptr<LifecycleBench>> lifecycles;
        std::vector<std::unique_ptr<AuditBench>> audits;
        std::vector<std::unique_ptr<DepositBench>> deposits;
        std::vector<std::unique_ptr<ReportBench>> reports;
        QString memoryProbeSource;
        std::vector<std::unique_ptr<ConsultBench>> consultations;
        BenchTable table;
        table.SetForcedWrites(settings.forcedWrites);
        auto prepare = [&](const QString& path, const QString& size) {
            if (path.isEmpty())
                return;
            if (!QFileInfo::exists(path))
                throw std::runtime_error(("no database at " + path).toStdString());
            std::fprintf(stderr, "Preparing %s (%s)...\n", qPrintable(size), qPrintable(path));
            counters.push_back(std::make_unique<CounterBench>(path, work.filePath(size + QStringLiteral(".fdb")),
                                                              settings.forcedWrites));
            maintenances.push_back(std::make_unique<MaintenanceBench>(path, work.path(), settings.forcedWrites));
            deposits.push_back(std::make_unique<DepositBench>(
                path, work.filePath(size + QStringLiteral("-deposit.fdb")), settings.forcedWrites));
            reports.push_back(std::make_unique<ReportBench>(work.filePath(size + QStringLiteral(".fdb"))));
            // The consultations only read: they share the counter's working copy.
            consultations.push_back(std::make_unique<ConsultBench>(work.filePath(size + QStringLiteral(".fdb"))));
            table.SetSize(size, counters.back()->ChequeCount(), maintenances.back()->ChequesDue());
            // The properties window works on the counter's working copy.
            lifecycles.push_back(std::make_unique<LifecycleBench>(work.filePath(size + QStringLiteral(".fdb"))));
            // The audit trail's cost on the same working copy.
            audits.push_back(std::make_unique<AuditBench>(work.filePath(size + QStringLiteral(".fdb"))));
            RegisterFor(size, *counters.back(), *maintenances.back(), *lifecycles.back(), *deposits.back(),
                        *reports.back(), *consultations.back(), *audits.back(), settings);
            if (memoryProbeSource.isEmpty())
                memoryProbeSource = path;
        };
        prepare(settings.large, QStringLiteral("large"));
        prepare(settings.small, QStringLiteral("small"));

        // Colours only on a terminal, as Google Benchmark's own reporter does.
        TableCollector collector(table,
                                 isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                        : benchmark::ConsoleReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&collector);
        benchmark::Shutdown();
        std::fputs(table.Render().toLocal8Bit().constData(), stdout);
        const char* sizes[] = {"large", "small"};
        for (std::size_t i = 0; i < consultations.size(); ++i) {
            const QString note = consultations[i]->MemoryNote();
            if (!note.isEmpty())
                std::printf("memory (%s): %s\n", sizes[settings.large.isEmpty() ? 1 : i], qPrintable(note));
        }
        // The memory of a 100 000-row list shown and printed, in a process of
        // its own so that nothing the benchmarks above held counts, on a
        // copy of the first database given.
        const QString probeCopy = work.filePath(QStringLiteral("memory.fdb"));
        CopyDatabaseFile(memoryProbeSource, probeCopy);
        bool memoryOk = false;
        const QString probe = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestro-report-probe"));
        const QString memory = MeasureReportMemory(probe, probeCopy, &memoryOk);
        std::fputs(memory.toLocal8Bit().constData(), stdout);
        return table.HasErrors() || memory.contains(QLatin1String("ERROR")) ? 1 : 0;
    } catch (const kestro::fb::Error& e) {
        std::fprintf(stderr, "kestro-bench: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro-bench: %s\n", e.what());
    }
    return 1;
}
