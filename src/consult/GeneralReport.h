#pragma once

#include "operations/ChequeFilter.h"

#include <QString>

namespace kestro {

// What "Imprimir" of "Relatórios de Cheques" hands the report
// TFrmChqImpgeral: the filter's description for the title, and the
// conditions that read the two lists again whole (the window holds only the
// rows the operator scrolled to). The counts and totals printed are those of
// the rows printed, not the window's.
struct GeneralReportInput {
    QString description;
    bool bearerQueried = false;  // since the window opened or the filter was last cleared
    SqlCondition drawer;
    SqlCondition bearer;
    qint64 drawerRows = 0;  // as the window last found them; the print looks again
    qint64 bearerRows = 0;
};

// The report's sections for the four cases: the bearer list never queried;
// both lists with rows; only the drawer list; only the bearer list.
struct GeneralReportSections {
    QString sectionLabel;  // QRLb_emit, under the title
    bool drawerRows = false;  // SubDetailEmi prints the drawer list (else it collapses)
    bool spacerCollapsed = false;  // SubDetailDistancia: 14 mm, or collapsed
    QString bearerHeading;  // QRLb_port, in the spacer
    bool bearerRows = false;  // SubDetailPor prints the bearer list
    // The summary's two lines' captions, for the count and total of the
    // drawer rows (line 1) and of the bearer rows (line 2); a line without
    // captions prints nothing.
    QString quantityCaption1, totalCaption1;
    QString quantityCaption2, totalCaption2;
};

GeneralReportSections SectionsOf(const GeneralReportInput& input);

}  // namespace kestro
