#pragma once

#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

#include <QString>

namespace kestro {

// "TFrmChqImpSit": the printed list of the cheques in one situation. A4,
// portrait; the page header on every page; the title "Relatório de cheques
// por Situação = ( name )"; the heading line once, above the first cheque;
// one line per row; "Quantidade:" and "Total  ........" once at the end.
struct TFrmChqImpSit {
    report::RowSource rows;  // fields of ReadChequesInSituation
    QString situationName;
    QString lb_quant;
    QString lb_total;

    report::Report Layout(const ReportHeading& heading) const;
};

}  // namespace kestro
