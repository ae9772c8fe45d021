#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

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

// Where the rows of a list too long to be held twice go as they are fetched:
// `begin` once with the field names, then `row` with each row's values in
// field order.
struct RowSink {
    std::function<void(const QStringList& fields)> begin;
    std::function<void(const QList<QVariant>& values)> row;
};

// Hands the executed query's rows to `sink` one at a time.
void StreamRows(fb::Query& query, const RowSink& sink);

// A sink that gathers the rows into `rows`.
RowSink CollectInto(Rows& rows);

}  // namespace kestro
