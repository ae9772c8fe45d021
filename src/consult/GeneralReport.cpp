#include "consult/GeneralReport.h"

namespace kestro {

GeneralReportSections SectionsOf(const GeneralReportInput& input)
{
    GeneralReportSections s;
    if (!input.bearerQueried) {
        s.drawerRows = true;
        s.quantityCaption1 = QStringLiteral("                   Quantidade:");
        s.quantity1 = input.drawerQuantity;
        s.totalCaption1 = QStringLiteral("          Total ...........");
        s.total1 = input.drawerTotal;
        return s;
    }
    const auto drawerLine = [&] {
        s.quantityCaption1 = QStringLiteral("Quantidade Emitente:");
        s.quantity1 = input.drawerQuantity;
        s.totalCaption1 = QStringLiteral("Total Emitente ....");
        s.total1 = input.drawerTotal;
    };
    const auto bearerLine = [&] {
        s.quantityCaption2 = QStringLiteral("Quantidade Portador:");
        s.quantity2 = input.bearerQuantity;
        s.totalCaption2 = QStringLiteral("Total Portador....");
        s.total2 = input.bearerTotal;
    };
    if (input.drawerRows > 0 && input.bearerRows > 0) {
        s.sectionLabel = QStringLiteral("Emitente");
        s.drawerRows = true;
        s.bearerHeading = QStringLiteral("Portador");
        s.bearerRows = true;
        drawerLine();
        bearerLine();
    } else if (input.drawerRows > 0) {
        s.sectionLabel = QStringLiteral("Emitente");
        s.drawerRows = true;
        s.spacerCollapsed = true;
        drawerLine();
    } else {
        s.sectionLabel = QStringLiteral("Portador");
        s.spacerCollapsed = true;
        s.bearerRows = true;
        bearerLine();
    }
    return s;
}

}  // namespace kestro
