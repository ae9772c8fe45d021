/*
 * Builds the pieces that report layouts share: the page header with date, trade name and time, the
 * quantity-and-total summary line, and column headings and cells placed by ColumnPlace.
 * CurrentReportHeading reads the trade name and the clock once, so every header built from the
 * same ReportHeading shows the same name and moment.
 */
#include "reportlayouts/ReportHeading.h"

#include "core/Clock.h"
#include "core/Dates.h"
#include "data/Tdtm.h"
#include "operations/CompanyRegistry.h"

namespace kestro {

using report::Band;
using report::ReportItem;

ReportHeading CurrentReportHeading()
{
    return {Tdtm::instance().Read([](fb::Transaction& tx) { return CompanyTradeName(tx); }), Now()};
}

Band CompanyPageHeader(const report::PageSetup& page, const ReportHeading& heading, bool colons)
{
    const double width = page.contentWidthMm();
    const QString date = colons ? QStringLiteral("Data:") : QStringLiteral("Data");
    const QString time = colons ? QStringLiteral("Hora:") : QStringLiteral("Hora");
    // The name runs from 45 mm to width minus 45, with equal margins, so it centres on the page:
    // 195.9 mm wide gives 45 to 150.9 mm. The time ends flush at the right edge.
    return Band(7,
                {ReportItem::Text(0, 10, date).size(9),
                 ReportItem::Text(10, 30, FormatDateLong(heading.now.date())).size(9),
                 ReportItem::Text(45, width - 90, heading.tradeName, Qt::AlignHCenter).size(11).bold().elided(),
                 ReportItem::Text(width - 35, 10, time).size(9),
                 ReportItem::Text(width - 25, 25, FormatTime(heading.now.time()), Qt::AlignRight).size(9)},
                true);
}

Band QuantityAndTotalSummary(const QString& quantity, const QString& totalCaption, const QString& total,
                             double totalLeftMm)
{
    // The caption takes 30 mm from totalLeftMm and the total the next 40. With 100, the caption
    // spans 100 to 130 mm and the total 130 to 170 mm.
    return Band(8,
                {ReportItem::Text(0, 24, QStringLiteral("Quantidade:")).size(9).bold().at(2, 6),
                 ReportItem::Text(25, 25, quantity).size(9).bold().at(2, 6),
                 ReportItem::Text(totalLeftMm, 30, totalCaption).size(9).bold().at(2, 6),
                 ReportItem::Text(totalLeftMm + 30, 40, total).size(9).bold().at(2, 6)});
}

report::ReportItem ColumnHeading(ColumnPlace place, const QString& text, Qt::Alignment alignment)
{
    return report::ReportItem::Text(place.left, place.width, text, alignment).size(8).bold();
}

report::ReportItem ColumnCell(ColumnPlace place, const QString& field, ValueFormat format, Qt::Alignment alignment)
{
    return report::ReportItem::Field(place.left, place.width, field, format, alignment).size(7.5);
}

}  // namespace kestro
