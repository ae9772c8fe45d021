/*
 * Rows holds a whole result in memory. StreamRows is the single loop that reads an executed query
 * into a sink, and ReadRows is StreamRows with the CollectInto sink. Both paths therefore give the
 * same field names and value order.
 */
#include "data/Rows.h"

#include "data/Firebird.h"

namespace kestro {

QVariant Rows::value(int row, const QString& field) const
{
    // An out-of-range row gives an invalid QVariant, the same as NULL.
    if (row < 0 || row >= rows.size())
        return {};
    // This is a linear search, and when names repeat the first matching column wins.
    for (int column = 0; column < fields.size(); ++column) {
        if (fields.at(column).compare(field, Qt::CaseInsensitive) == 0)
            return rows.at(row).value(column);
    }
    return {};
}

Rows ReadRows(fb::Query& query)
{
    Rows out;
    StreamRows(query, CollectInto(out));
    return out;
}

void StreamRows(fb::Query& query, const RowSink& sink)
{
    QStringList fields;
    for (int c = 0; c < query.columnCount(); ++c)
        fields.append(query.columnName(c));
    // Either callback may be left empty and is then skipped.
    if (sink.begin)
        sink.begin(fields);
    // The same row buffer is reused for every row, so a sink must copy whatever it keeps, as
    // CollectInto's append does.
    QList<QVariant> row;
    row.reserve(fields.size());
    while (query.next()) {
        row.clear();
        for (int c = 0; c < fields.size(); ++c)
            row.append(query.value(c));
        if (sink.row)
            sink.row(row);
    }
}

RowSink CollectInto(Rows& rows)
{
    // Both lambdas hold `rows` by reference, so the sink must not outlive it.
    return {[&rows](const QStringList& fields) { rows.fields = fields; },
            [&rows](const QList<QVariant>& values) { rows.rows.append(values); }};
}

}  // namespace kestro
