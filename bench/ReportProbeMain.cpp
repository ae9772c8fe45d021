// kestro-report-probe DATABASE: the memory a list of 100 000 cheques costs
// when the cheques-by-date window holds it, shows its print preview (browsed
// to the last page) and writes its PDF. Prints the rows listed, the pages
// previewed and written, the peak resident memory in kB, and the
// milliseconds the preview took to turn from its first page to its last. kestro-bench
// runs it in a process of its own, so that nothing its benchmarks held
// counts; it is the one bench program that links the widgets.

#include "ChequeListPrint.h"

#include "data/FbError.h"
#include "data/Transactions.h"
#include "reports/ReportPainter.h"
#include "reports/view/ListRows.h"
#include "reports/view/ReportPreview.h"
#include "ui/RowModel.h"
#include "ui/RowStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

using namespace kestro;
using namespace kestro::bench;

namespace {

constexpr int kMemoryRows = 100000;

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

// The peak of this program's own resident memory (VmHWM). Not getrusage's
// ru_maxrss: Linux carries that over an exec from the process that forked
// it, so the probe would report kestro-bench's own peak whenever that was
// higher.
double PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: kestro-report-probe BANCO\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        fb::ConnectParams params;
        params.database = QString::fromLocal8Bit(argv[1]);
        auto db = fb::Attachment::open(params);
        RowModel list;
        FillList(*db, list, kMemoryRows);
        const report::Report report = ChequeListOf(report::RowsOfList(list), list.rowCount());

        // The preview, shown and browsed to its last page.
        int previewPages = 0;
        double lastPageMs = 0;
        {
            report::ReportPreviewDialog preview(report);
            preview.show();
            QApplication::processEvents();
            QElapsedTimer turning;
            turning.start();
            preview.showPage(preview.pageCount());
            QApplication::processEvents();  // painted
            lastPageMs = turning.nsecsElapsed() / 1e6;
            previewPages = preview.pageCount();
        }
        QTemporaryDir dir;
        const int pdfPages = report::WritePdf(report, dir.filePath(QStringLiteral("memoria.pdf")));
        std::printf("%d %d %d %.0f %.1f\n", list.rowCount(), previewPages, pdfPages, PeakResidentKb(), lastPageMs);
        return 0;
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "kestro-report-probe: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro-report-probe: %s\n", e.what());
    }
    return 1;
}
