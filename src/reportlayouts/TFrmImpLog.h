#pragma once

#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

#include <QString>

namespace kestro {

// "TFrmImpLog": the printed consultation log, "Relatório de Incidência de
// Clientes Bloqueados". US Letter, landscape; page header on every page;
// title on the first; the column header on every page; one line per row
// with what the client owes by situation (the releasing manager is not
// printed); "Quantidade:" and "Total  ......." once at the end.
struct TFrmImpLog {
    report::RowSource rows;  // fields of ReadConsultationLog
    QString lb_quant;
    QString lb_total;

    report::Report Layout(const ReportHeading& heading) const;
};

}  // namespace kestro
