#pragma once

#include "reports/Report.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>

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
// trade name centred (elided when the 35 characters it may hold are wider
// than the page leaves it), "Hora" and the time at the right ("Data:" and
// "Hora:" with `colons`).
report::Band CompanyPageHeader(const report::PageSetup& page, const ReportHeading& heading, bool colons = false);

// Where a column of a printed list goes: its left edge and width in mm.
struct ColumnPlace {
    double left;
    double width;
};

// Columns side by side from the left margin, `gapMm` apart. Each width is
// what its column must print whole, in the layout's fonts: the widest value
// its database column can hold (a date, an amount up to the column's
// precision, a formatted CNPJ, ten digits of an INTEGER) or its heading,
// whichever is wider. A column of names is given what the page has left and
// its cells are elided ("…") beyond it.
template <std::size_t N>
constexpr std::array<ColumnPlace, N> SideBySide(const std::array<double, N>& widths, double gapMm)
{
    std::array<ColumnPlace, N> places{};
    double left = 0;
    for (std::size_t i = 0; i < N; ++i) {
        places[i] = {left, widths[i]};
        left += widths[i] + gapMm;
    }
    return places;
}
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
