#pragma once

#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

#include <QString>

namespace kestro {

// "TFrmImpAuditoria": the printed audit trail, "Relatório de Auditoria". US
// Letter, landscape; page header on every page; title with the period on the
// first; the column header on every page; one line per changed value (moment,
// user, station, action, cheque, client, table, row, column, before, after);
// "Quantidade:" once at the end.
struct TFrmImpAuditoria {
    report::RowSource rows;  // fields of ReadAuditLines
    QString period;  // as the window chose it, "01/12/2026 a 31/12/2026"
    QString lb_quant;

    report::Report Layout(const ReportHeading& heading) const;
};

}  // namespace kestro
