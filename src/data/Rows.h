#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kestro {

namespace fb {
class Query;
}

// What a query hands a list: the result's field names and its rows, each
// row's values in field order as the Firebird layer gives them (an invalid
// QVariant is NULL). Operations return it; a window's Grid shows it.
struct Rows {
    QStringList fields;
    QList<QList<QVariant>> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    int size() const { return int(rows.size()); }
    // The value of `field` (its name in any case) in `row`; invalid when
    // NULL, or when there is no such row or field.
    QVariant value(int row, const QString& field) const;
};

// Every row the executed query gives, with its field names.
Rows ReadRows(fb::Query& query);

}  // namespace kestro
