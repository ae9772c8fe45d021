#pragma once

#include "consult/GeneralReport.h"
#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

class QWidget;

namespace kestro {

// "Relatório de Cheques Geral", the print of the general cheque search:
// created on the first print, then kept and reused while the program runs,
// never shown as a window of its own. Every print sets it up anew from what
// the window hands it (SetUp), so nothing carries over.
//
// Paper: US Letter, landscape. Page header (every page): date, the
// company's trade name, time. Title (first page): the title, the filter's
// description centred under it, and under that the section label
// (QRLb_emit). Column header (every page). Then the drawer section
// (SubDetailEmi), a spacer with the bearer heading (SubDetailDistancia,
// QRLb_port), the bearer section (SubDetailPor), each 4.8 mm a line, a
// collapsed band keeping 0.1 mm; and the summary (QRBand1) with its two
// lines, once at the end. Both lists are read again whole from the
// database, a page of rows at a time, however little of them the window
// had scrolled to.
class TFrmChqImpgeral {
public:
    static TFrmChqImpgeral& instance();

    void SetUp(const GeneralReportInput& input);

    report::Report Layout(const ReportHeading& heading) const;
    // The print preview, modal until the operator closes it; printing is
    // done from it.
    void Preview(QWidget* parent) const;

private:
    TFrmChqImpgeral() = default;

    QString m_description;  // qrlb_filtove
    GeneralReportSections m_sections;
    report::RowSource m_drawerRows;
    report::RowSource m_bearerRows;
};

}  // namespace kestro
