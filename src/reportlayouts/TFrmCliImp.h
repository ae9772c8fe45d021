#pragma once

#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

namespace kestro {

// "TFrmCliImp": the printed client list, "Relatório de Clientes". US Letter,
// portrait; page header ("Data:", "Hora:") on every page; title on the
// first; the heading line once, before the first client; one line per
// client; no totals.
struct TFrmCliImp {
    report::RowSource rows;  // fields of ReadClientReport

    report::Report Layout(const ReportHeading& heading) const;
};

}  // namespace kestro
