/*
 * Gives a page setup its sheet size as it lies and the width between its margins, and builds
 * report items through factories that each fill only what their kind uses; the count and total
 * factories start from a field item with the integer or money format and then mark the summary
 * kind and the body section summed.
 */
#include "reports/Report.h"

namespace kestro::report {

QSizeF PageSetup::paperMm() const
{
    // Letter is 8.5 × 11 inches, 215.9 × 279.4 mm; any paper that is not A4 gets the Letter size.
    const QSizeF portrait = paper == PaperSize::A4 ? QSizeF(210.0, 297.0) : QSizeF(215.9, 279.4);
    // Landscape swaps the sides, so Letter lies 279.4 mm across and 215.9 mm down.
    return orientation == Orientation::Landscape ? portrait.transposed() : portrait;
}

// A4 portrait with the default 10 mm margins: 210 − 10 − 10 = 190 mm.
double PageSetup::contentWidthMm() const { return paperMm().width() - marginsMm.left() - marginsMm.right(); }

ReportItem ReportItem::Text(double leftMm, double widthMm, const QString& text, Qt::Alignment alignment)
{
    ReportItem item;
    item.leftMm = leftMm;
    item.widthMm = widthMm;
    item.text = text;
    item.alignment = alignment;
    return item;
}

ReportItem ReportItem::Field(double leftMm, double widthMm, const QString& field, ValueFormat format,
                             Qt::Alignment alignment)
{
    ReportItem item;
    item.leftMm = leftMm;
    item.widthMm = widthMm;
    item.field = field;
    item.format = format;
    item.alignment = alignment;
    return item;
}

ReportItem ReportItem::CountOfRows(double leftMm, double widthMm, const QString& field, int section,
                                   Qt::Alignment alignment)
{
    // `field` may be empty here; the layout then prints the bare row count instead of the count
    // that goes with a total.
    ReportItem item = Field(leftMm, widthMm, field, ValueFormat::Integer, alignment);
    item.summary = RowSummary::Count;
    item.summarySection = section;
    return item;
}

ReportItem ReportItem::TotalOfRows(double leftMm, double widthMm, const QString& field, int section,
                                   Qt::Alignment alignment)
{
    ReportItem item = Field(leftMm, widthMm, field, ValueFormat::Money, alignment);
    item.summary = RowSummary::Total;
    item.summarySection = section;
    return item;
}

}  // namespace kestro::report
