#pragma once

#include "reports/Report.h"

#include "core/Money.h"

#include <QHash>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

namespace kestro::report {

enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Spacer, Summary };

// A text where it prints: millimetres from the sheet's top-left corner.
struct PlacedText {
    QRectF rectMm;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
    TextStyle style;
    BandKind band = BandKind::Detail;
    int section = -1;  // the body section it belongs to; -1 outside the body
    int row = -1;  // the section's row (from 0) it prints; -1 for other bands
};

struct PlacedLine {
    QLineF lineMm;
};

// One laid-out page: what printing it draws, and what tests read.
struct Page {
    int number = 0;  // from 1
    QSizeF paperMm;
    QList<PlacedText> texts;
    QList<PlacedLine> lines;

    // The texts of one kind of band, top to bottom and left to right.
    QStringList textsOf(BandKind band) const;
    // The first text that reads exactly `text`; nullptr when none.
    const PlacedText* find(const QString& text) const;
    // How many rows of the body this page prints.
    int rowCount() const;
};

// Lays the report out page after page, reading its sections' rows as it
// goes, and hands each page to `pageDone` as soon as it is full, so that only
// one page is held at a time. `pageDone` returns false to stop (a cancelled
// print): nothing more is read. Returns how many pages were handed on.
int LayOutReport(const Report& report, const std::function<bool(Page&& page)>& pageDone);

// Every page at once: small reports and tests.
QList<Page> LayOutReport(const Report& report);

// What the body's rows of one section came to: their count and the sums
// the summary asks for, by field name in upper case.
struct SectionFigures {
    qint64 rows = 0;
    QHash<QString, Money> sums;
};

// What one reading of the rows learns without laying anything out: where
// each page starts, and the figures the summary prints. A preview keeps it
// to lay out any page alone, reading only that page's rows.
struct PageIndex {
    // The first band of a page's body: a section, and its row when the
    // section prints rows; the summary's section is the body's size.
    struct Start {
        int section = 0;
        qint64 row = 0;
    };
    QList<Start> starts;  // one per page, from page 1
    QList<SectionFigures> figures;  // one per section of the body

    int pageCount() const { return int(starts.size()); }
};

// How many pages the report takes. The rows are read once but nothing is
// laid out: where a page breaks depends on the bands' heights alone.
int CountPages(const Report& report);
// The same reading, keeping where every page starts and the summary's figures.
PageIndex IndexPages(const Report& report);

// Page `number` (from 1) alone, as LayOutReport lays it out; the rows before
// it are read and passed over. A page of number 0 when there is no such page.
Page LayOutPage(const Report& report, int number);
// The same from the report's index: only the page's own rows are read when
// the rows' cursors can go straight to a row (RowCursor::seek), and the
// summary prints the index's figures.
Page LayOutPage(const Report& report, int number, const PageIndex& index);

}  // namespace kestro::report
