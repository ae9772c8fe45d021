#include "data/Rows.h"

#include "data/Firebird.h"

namespace kestro {

QVariant Rows::value(int row, const QString& field) const
{
    if (row < 0 || row >= rows.size())
        return {};
    for (int column = 0; column < fields.size(); ++column) {
        if (fields.at(column).compare(field, Qt::CaseInsensitive) == 0)
            return rows.at(row).value(column);
    }
    return {};
}

Rows ReadRows(fb::Query& query)
{
    Rows out;
    for (int c = 0; c < query.columnCount(); ++c)
        out.fields.append(query.columnName(c));
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(out.fields.size());
        for (int c = 0; c < out.fields.size(); ++c)
            row.append(query.value(c));
        out.rows.append(std::move(row));
    }
    return out;
}

}  // namespace kestro
