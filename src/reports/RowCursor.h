#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace kestro::report {

// The rows a report section prints, read forwards one at a time, so that a
// list of a hundred thousand rows is never held a second time for its print.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Where a field's value lies in every row (its name in any case); -1 when
    // the rows have no such field: its items print blank.
    virtual int fieldIndex(const QString& name) const = 0;
    // Moves to the next row (the first one on the first call); false after
    // the last.
    virtual bool next() = 0;
    // A value of the current row; invalid for NULL.
    virtual QVariant value(int field) const = 0;
    // Goes to just before row `row` (from 0), so that next() gives that row,
    // without reading the rows before it: a preview turning to a late page.
    // False when this cursor can only read on; it has then not moved.
    virtual bool seek(qint64 row)
    {
        Q_UNUSED(row);
        return false;
    }
};

// Opens the rows from their first one. A report reads its rows once every
// time it is laid out (a preview draws it, the user then prints it), each
// time from a new cursor.
using RowSource = std::function<std::unique_ptr<RowCursor>()>;

// Rows held in memory: small lists and tests.
RowSource RowsInMemory(QStringList fields, QList<QList<QVariant>> rows);

// Looks `name` up in `fields` regardless of case: the cursors' fieldIndex.
int FieldIndexIn(const QStringList& fields, const QString& name);

}  // namespace kestro::report
