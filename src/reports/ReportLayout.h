#pragma once

#include "reports/Report.h"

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

// How many pages the report takes. The rows are read once but nothing is
// laid out: where a page breaks depends on the bands' heights alone.
int CountPages(const Report& report);

// Page `number` (from 1) alone, as LayOutReport lays it out; the rows before
// it are read and passed over. A page of number 0 when there is no such page.
Page LayOutPage(const Report& report, int number);

}  // namespace kestro::report
