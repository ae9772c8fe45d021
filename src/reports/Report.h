#pragma once

// What a printed report is made of, in millimetres: the paper, and the bands
// that print on it, each a strip of text items. The engine knows nothing of
// windows, tables or databases: the texts are given, and the fields are read
// by name from the rows a section runs over.
//
//     Report r;
//     r.page = {PaperSize::Letter, Orientation::Portrait};
//     r.pageHeader = Band(6, {ReportItem::Text(0, 40, "Data 10/12/26")});
//     r.columnHeader = Band(5, {ReportItem::Text(0, 30, "Cheque"), ...});
//     r.body = {Section(Band(4.5, {ReportItem::Field(0, 30, "NUM_CHEQUE")}), rows)};
//     r.summary = Band(6, {ReportItem::Text(0, 30, "Quantidade:"), ...});

#include "core/ValueFormat.h"
#include "reports/RowCursor.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace kestro::report {

enum class PaperSize { Letter, A4 };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    PaperSize paper = PaperSize::Letter;
    Orientation orientation = Orientation::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    // Width and height of the sheet as it lies (landscape: the long side across).
    QSizeF paperMm() const;
    // Between the left and right margins: what an item of width 0 reaches.
    double contentWidthMm() const;
};

struct TextStyle {
    double pointSize = 8;
    bool bold = false;
    // A name too long for its column ends in "…" where the column ends,
    // rather than running into its neighbour; texts that must print whole
    // (amounts, dates, documents) are never elided.
    bool elide = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// What an item of the summary says of the rows the body printed: nothing
// (a text or field), how many, or what a money field of them adds up to; as
// the lists under a window show them (ListTotalsOf: both blank for a sum of
// nothing).
enum class RowSummary { None, Count, Total };

// One text of a band: fixed, or a field of the row being printed.
struct ReportItem {
    double leftMm = 0;  // from the left margin
    double topMm = 0;  // from the band's top
    double widthMm = 0;  // 0: up to the right margin
    double heightMm = 0;  // 0: down to the band's bottom
    QString text;  // printed as it is when `field` is empty
    QString field;  // the row's value of this field, in `format`
    ValueFormat format = ValueFormat::Text;
    Qt::Alignment alignment = Qt::AlignLeft;
    TextStyle style;
    RowSummary summary = RowSummary::None;  // a Total adds up `field`
    int summarySection = -1;  // the body section summed up; -1: every one

    static ReportItem Text(double leftMm, double widthMm, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
    static ReportItem Field(double leftMm, double widthMm, const QString& field, ValueFormat format = ValueFormat::Text,
                            Qt::Alignment alignment = Qt::AlignLeft);
    // The count, or the total of a money field, of the rows the body printed
    // (of one section, or of all), for the summary band.
    // A count is shown beside the total of `field` as the lists show it
    // (blank when that total is nothing); without a field, always.
    static ReportItem CountOfRows(double leftMm, double widthMm, const QString& field = QString(), int section = -1,
                                  Qt::Alignment alignment = Qt::AlignLeft);
    static ReportItem TotalOfRows(double leftMm, double widthMm, const QString& field, int section = -1,
                                  Qt::Alignment alignment = Qt::AlignLeft);

    ReportItem& size(double pointSize)
    {
        style.pointSize = pointSize;
        return *this;
    }
    ReportItem& bold(bool on = true)
    {
        style.bold = on;
        return *this;
    }
    ReportItem& elided(bool on = true)
    {
        style.elide = on;
        return *this;
    }
    // Moves the item down inside its band and gives it its own height.
    ReportItem& at(double topMm, double heightMm)
    {
        this->topMm = topMm;
        this->heightMm = heightMm;
        return *this;
    }
};

// A collapsed band keeps this much of its place, so that it prints nothing
// visible yet still stands between its neighbours.
inline constexpr double kCollapsedBandHeightMm = 0.1;

// A horizontal strip of the page. A band of height 0 is no band at all.
struct Band {
    double heightMm = 0;
    QList<ReportItem> items;
    bool lineBelow = false;  // a rule across the width under the band
    bool collapsed = false;  // prints nothing, keeps kCollapsedBandHeightMm

    Band() = default;
    Band(double heightMm, QList<ReportItem> items, bool lineBelow = false)
        : heightMm(heightMm)
        , items(std::move(items))
        , lineBelow(lineBelow)
    {
    }

    bool isEmpty() const { return heightMm <= 0; }
    // The height it takes on the page.
    double usedHeightMm() const { return collapsed ? kCollapsedBandHeightMm : heightMm; }
};

// A part of the report's body, in order: a band printed once per row of its
// rows (a detail or sub-detail), or, without rows, once (a spacer). A
// collapsed section prints none of its rows.
struct Section {
    Band band;
    RowSource rows;

    Section() = default;
    Section(Band band, RowSource rows = {})
        : band(std::move(band))
        , rows(std::move(rows))
    {
    }
};

enum class Repeat { EveryPage, FirstPageOnly };

struct Report {
    QString documentName;  // the print job's and the PDF's title
    PageSetup page;
    Band pageHeader;  // top of every page, the first included
    Band title;  // first page, under the page header
    Band columnHeader;  // under the title: on every page, or once
    Repeat columnHeaderRepeat = Repeat::EveryPage;
    QList<Section> body;
    Band summary;  // once, after the last line
};

}  // namespace kestro::report
