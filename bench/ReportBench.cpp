#include "ReportBench.h"

#include "core/Clock.h"
#include "data/Transactions.h"
#include "operations/ChequeReports.h"
#include "reports/ReportPainter.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "reportlayouts/TFrmChqImp.h"
#include "ui/RowModel.h"
#include "ui/RowStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kestro::bench {

namespace {

constexpr int kMemoryRows = 100000;
constexpr double kMemoryTargetMb = 200.0;

// The cheques-by-date window's search ("Todos", by receipt date, every user)
// over the period that holds the latest `count` cheques.
ChequesByDateFilter LatestCheques(fb::Transaction& tx, int count)
{
    fb::Query last(tx, "select max(D_RECEBIMENTO) from CHEQUE");
    const QDate to = last.scalar().toDate();
    fb::Query first(tx, "select first 1 skip :skip D_RECEBIMENTO from CHEQUE order by D_RECEBIMENTO desc");
    first.bind("skip", count - 1);
    QDate from = first.scalar().toDate();
    if (!from.isValid())
        from = fb::Query(tx, "select min(D_RECEBIMENTO) from CHEQUE").scalar().toDate();
    return {TermChoice::Both, DateChoice::Received, from, to, 0};
}

// The window's list: the first `limit` rows the search gives, held as the
// grid holds them.
void FillList(fb::Attachment& db, RowModel& list, int limit)
{
    RowStore store;
    RunInTransaction(db, fb::TxMode::Read, [&](fb::Transaction& tx) {
        ReadChequesByDate(tx, LatestCheques(tx, limit),
                          {[&](const QStringList& fields) { store.reset(fields); },
                           [&](const QList<QVariant>& values) {
                               if (store.rowCount() < limit)
                                   store.appendRow(values);
                           }});
    });
    list.show(std::move(store));
}

// The print of the cheques-by-date window.
report::Report ChequeListOf(const RowModel& list)
{
    TFrmChqImp report;
    report.lb_tit = QStringLiteral("Relatório de Cheques Recebidos ");
    report.lb_tipo = QStringLiteral("À Vista/À Prazo");
    report.rec = {QStringLiteral("Recbto"), QStringLiteral("D_RECEBIMENTO"), ValueFormat::Date};
    report.venc = {QStringLiteral("Vencto"), QStringLiteral("D_VENCIMENTO"), ValueFormat::Date};
    report.devol = {QStringLiteral("Litros"), QStringLiteral("LITROS"), ValueFormat::Double};
    report.alinea = {QStringLiteral("Placa"), QStringLiteral("PLACA")};
    report.lb_quant = QString::number(list.rowCount());
    report.lb_total = QStringLiteral("R$  0,00");
    BindChequeReportForDates(report, report::RowsOfList(list));
    return report.Layout({QStringLiteral("POSTO DE MEDIÇÃO"), Now()});
}

double PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);  // kB on Linux
}

}  // namespace

ReportBench::ReportBench(const QString& database)
    : m_list(std::make_unique<RowModel>())
{
    fb::ConnectParams params;
    params.database = database;
    m_db = fb::Attachment::open(params);
    FillList(*m_db, *m_list, kLines);
    m_pdf = database + QStringLiteral(".report.pdf");
}

ReportBench::~ReportBench() { QFile::remove(m_pdf); }

int ReportBench::Lines() const { return m_list->rowCount(); }

void ReportBench::Run(benchmark::State& state, bool bare)
{
    const double scale = Lines() > 0 ? double(kLines) / Lines() : 1.0;
    try {
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            if (bare) {
                RunInTransaction(*m_db, fb::TxMode::Read, [&](fb::Transaction& tx) {
                    int rows = 0;
                    ReadChequesByDate(tx, LatestCheques(tx, kLines), {{}, [&](const QList<QVariant>& values) {
                                                                          benchmark::DoNotOptimize(values);
                                                                          ++rows;
                                                                      }});
                    benchmark::DoNotOptimize(rows);
                });
            } else {
                const int pages = report::WritePdf(ChequeListOf(*m_list), m_pdf);
                benchmark::DoNotOptimize(pages);
            }
            state.SetIterationTime(timer.nsecsElapsed() / 1e9 * scale);
        }
        state.counters["lines"] = Lines();
    } catch (const fb::Error& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

std::optional<int> RunReportMemoryProbeIfAsked(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--report-memory-probe") != 0)
        return std::nullopt;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        fb::ConnectParams params;
        params.database = QString::fromLocal8Bit(argv[2]);
        auto db = fb::Attachment::open(params);
        RowModel list;
        FillList(*db, list, kMemoryRows);
        const report::Report report = ChequeListOf(list);

        // The preview, shown and browsed to its last page.
        int previewPages = 0;
        {
            report::ReportPreviewDialog preview(report);
            preview.show();
            QApplication::processEvents();
            preview.showPage(preview.pageCount());
            QApplication::processEvents();
            previewPages = preview.pageCount();
        }
        QTemporaryDir dir;
        const int pdfPages = report::WritePdf(report, dir.filePath(QStringLiteral("memoria.pdf")));
        std::printf("%d %d %d %.0f\n", list.rowCount(), previewPages, pdfPages, PeakResidentKb());
        return 0;
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "kestro-bench: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro-bench: %s\n", e.what());
    }
    return 1;
}

QString MeasureReportMemory(const QString& program, const QString& database, bool* ok)
{
    *ok = false;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(program, {QStringLiteral("--report-memory-probe"), database});
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("memory: ERROR the probe failed (%1)\n").arg(probe.errorString());
    const QStringList numbers = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() != 4)
        return QStringLiteral("memory: ERROR the probe said nothing\n");
    const double mb = numbers.at(3).toDouble() / 1024.0;
    *ok = mb < kMemoryTargetMb;
    return QStringLiteral("memory: %1 cheques listed, %2 pages previewed, %3 pages written to PDF: peak resident "
                          "%4 MB (target < %5 MB) %6\n")
        .arg(numbers.at(0), numbers.at(1), numbers.at(2), QString::number(mb, 'f', 1))
        .arg(kMemoryTargetMb, 0, 'f', 0)
        .arg(*ok ? QStringLiteral("ok") : QStringLiteral("MISSED"));
}

}  // namespace kestro::bench
