#pragma once

#include "operations/ChequeFilter.h"

#include <QString>

namespace kestro {

// What "Imprimir" of "Relatórios de Cheques" hands the report
// TFrmChqImpgeral: the filter's description for the title, the conditions
// that read the two lists again whole (the window holds only the rows the
// operator scrolled to), and the window's count and total texts as its
// labels show them.
struct GeneralReportInput {
    QString description;
    bool bearerQueried = false;  // since the window opened or the filter was last cleared
    SqlCondition drawer;
    SqlCondition bearer;
    qint64 drawerRows = 0;
    qint64 bearerRows = 0;
    QString drawerQuantity, drawerTotal;
    QString bearerQuantity, bearerTotal;
};

// The report's sections for the four cases: the bearer list never queried;
// both lists with rows; only the drawer list; only the bearer list.
struct GeneralReportSections {
    QString sectionLabel;  // QRLb_emit, under the title
    bool drawerRows = false;  // SubDetailEmi prints the drawer list (else it collapses)
    bool spacerCollapsed = false;  // SubDetailDistancia: 14 mm, or collapsed
    QString bearerHeading;  // QRLb_port, in the spacer
    bool bearerRows = false;  // SubDetailPor prints the bearer list
    // The summary's two lines: quantity caption, count, total caption, total.
    QString quantityCaption1, quantity1, totalCaption1, total1;
    QString quantityCaption2, quantity2, totalCaption2, total2;
};

GeneralReportSections SectionsOf(const GeneralReportInput& input);

}  // namespace kestro
