/*
 * Decides which sections of the general report show and which captions its totals carry, from
 * whether the bearer was queried and how many drawer and bearer rows were found. Nothing is read
 * from the database.
 */
#include "consult/GeneralReport.h"

namespace kestro {

GeneralReportSections SectionsOf(const GeneralReportInput& input)
{
    GeneralReportSections s;
    // Without a bearer query the row counts are ignored: only drawer rows show, with the generic
    // captions, and no section label.
    if (!input.bearerQueried) {
        s.drawerRows = true;
        s.quantityCaption1 = QStringLiteral("                   Quantidade:");
        s.totalCaption1 = QStringLiteral("          Total ...........");
        return s;
    }
    const auto drawerLine = [&] {
        s.quantityCaption1 = QStringLiteral("Quantidade Emitente:");
        s.totalCaption1 = QStringLiteral("Total Emitente ....");
    };
    const auto bearerLine = [&] {
        s.quantityCaption2 = QStringLiteral("Quantidade Portador:");
        s.totalCaption2 = QStringLiteral("Total Portador....");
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
