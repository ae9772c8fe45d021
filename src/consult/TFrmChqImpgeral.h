#pragma once

#include "consult/GeneralReport.h"
#include "data/Firebird.h"
#include "reports/Report.h"
#include "reportlayouts/ReportHeading.h"

#include <memory>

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
// database, however little of them the window had scrolled to, in one
// read-only snapshot held while the preview is open: the rows printed, on
// every page and on paper, and the summary's counts and totals (those of the
// rows printed) all come from the same view of the database, whatever other
// stations change meanwhile. A layout made outside the preview reads in a
// snapshot of its own.
class TFrmChqImpgeral {
public:
    static TFrmChqImpgeral& instance();

    void SetUp(const GeneralReportInput& input);

    report::Report Layout(const ReportHeading& heading) const;
    // The print preview, modal until the operator closes it; printing is
    // done from it.
    void Preview(QWidget* parent);

private:
    TFrmChqImpgeral() = default;
    report::RowSource RowsOf(const SqlCondition& condition) const;

    GeneralReportInput m_input;  // its description is qrlb_filtove
    GeneralReportSections m_sections;
    std::shared_ptr<fb::Transaction> m_snapshot;  // while the preview is open
};

}  // namespace kestro
