#pragma once

#include "core/ValueFormat.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace kestro {

// A column shows its values as the reports print them.
using ColumnFormat = ValueFormat;

// One column of a grid: what it is titled, which field of the rows it shows
// and how. Dates before 1920 show empty, as the old data's zero date must.
struct GridColumn {
    QString title;
    QString field;
    ColumnFormat format = ColumnFormat::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int width = 0;  // pixels; 0 leaves the view's default
    bool visible = true;
    bool editable = false;
    // Places after the comma of a Double column.
    int decimals = 2;
    // When set, the text shown for a value instead of the format's own (the
    // masks a list prescribes, a code turned into words).
    std::function<QString(const QVariant&)> formatter;
    // The colour of the column's text (a date column a search goes by shows
    // in green); invalid: the list's own. A row drawn in red stays red.
    QColor foreground;
};

// The text a cell shows for `value`. NULL shows empty.
QString FormatCell(const GridColumn& column, const QVariant& value);

// What an edited cell's text means for the column's format: a QString for
// Text, qint64, kestro::Money, QDate (null when left empty), QTime, double.
// nullopt when the text is no value of that format.
std::optional<QVariant> ParseCell(const GridColumn& column, const QString& text);

}  // namespace kestro
