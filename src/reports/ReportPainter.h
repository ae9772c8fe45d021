#pragma once

#include "reports/ReportLayout.h"

#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace kestro::report {

// Draws one laid-out page with the sheet's top-left corner at the painter's
// origin, `dotsPerMm` device pixels to the millimetre (more or fewer than the
// device's own for a page shown larger or smaller).
void PaintPage(QPainter& painter, const Page& page, double dotsPerMm);

// Puts the report's paper and orientation on the device, without margins
// (the bands carry their own): a printer, a PDF writer, a preview.
void PreparePagedDevice(QPagedPaintDevice& device, const Report& report);

// Lays the report out and paints it on the device page by page, holding one
// page at a time. `progress` hears of every page painted and returns false
// to cancel (a printer's job is aborted by the caller, which knows it is
// one, before it returns false). Returns the pages painted. Throws
// UserError when the device cannot be painted on (a file that cannot be
// written, a printer that refuses the job).
int RenderReport(QPagedPaintDevice& device, const Report& report,
                 const std::function<bool(int pagesDone)>& progress = {});

// Writes the report to a PDF file; throws UserError when the file cannot be
// written.
int WritePdf(const Report& report, const QString& path);

// A text that printed wider than the cell its layout gave it, so that it ran
// into its neighbour or past the margin: the layout needs a wider column,
// a smaller font or an elided item. Every report printed (RenderReport,
// WritePdf) adds its overflows to a record the engine keeps; screens are
// not measured, their fonts being hinted to the pixel.
struct TextOverflow {
    QString document;  // the report's documentName
    int page = 0;
    BandKind band = BandKind::Detail;
    QString text;
    double textWidthMm = 0;
    double cellWidthMm = 0;
};

// The overflows printed since the last call, oldest first, which empties
// the record. It keeps the first kMaxRecordedOverflows: a column too narrow
// for every row of a long list says so as well with a thousand.
inline constexpr int kMaxRecordedOverflows = 1000;
QList<TextOverflow> TakeTextOverflows();

}  // namespace kestro::report
