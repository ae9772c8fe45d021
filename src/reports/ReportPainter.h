#pragma once

#include "reports/ReportLayout.h"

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
// to cancel; a cancelled print job is aborted. Returns the pages painted.
// Throws UserError when the device cannot be painted on (a file that
// cannot be written, a printer that refuses the job).
int RenderReport(QPagedPaintDevice& device, const Report& report,
                 const std::function<bool(int pagesDone)>& progress = {});

// Writes the report to a PDF file; throws UserError when the file cannot be
// written.
int WritePdf(const Report& report, const QString& path);

}  // namespace kestro::report
