#pragma once

#include "reports/Report.h"

#include <QDateTime>
#include <QString>

namespace kestro {

// What the top of every printed page says: the station's trade name and the
// moment of the print.
struct ReportHeading {
    QString tradeName;  // EMPRESA.NOMEFANTASIA
    QDateTime now;
};

// The company's trade name from the database and the program's clock.
ReportHeading CurrentReportHeading();

// The page header the reports share: "Data" and the date at the left, the
// trade name centred, "Hora" and the time at the right ("Data:" and "Hora:"
// with `colons`).
report::Band CompanyPageHeader(const report::PageSetup& page, const ReportHeading& heading, bool colons = false);

// Where a column of a printed list goes: its left edge and width in mm.
struct ColumnPlace {
    double left;
    double width;
};
// A column's heading as the lists print it: 8 points, bold.
report::ReportItem ColumnHeading(ColumnPlace place, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
// A field of a detail line: 7.5 points.
report::ReportItem ColumnCell(ColumnPlace place, const QString& field, ValueFormat format = ValueFormat::Text,
                              Qt::Alignment alignment = Qt::AlignLeft);

// The summary line the cheque reports share: "Quantidade:" and the count,
// further right `totalCaption` and the total, as the window shows them.
report::Band QuantityAndTotalSummary(const QString& quantity, const QString& totalCaption, const QString& total,
                                     double totalLeftMm);

}  // namespace kestro
