#pragma once

#include "data/Firebird.h"
#include "data/Rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kestro {

// A SELECT kept open so that its rows are read a page at a time, as a list
// scrolls: a result of a hundred thousand cheques costs what the operator
// has looked at, not the whole result at once. The engine walks (or sorts)
// the result once, when the first page is asked for; every later page only
// reads on.
//
// The cursor runs in a read-only read-committed transaction of its own, the
// one kind that holds back no garbage collection however long a window keeps
// it, and it ends when the last row has been read, or with close() or the
// cursor. Values are bound by position ("?" in the text, first is 0).
class QueryCursor {
public:
    QueryCursor(fb::Attachment& attachment, const QString& sql, const QList<QVariant>& values = {});
    // In a read-only transaction already started (and used for something
    // the rows go with, such as their count), which the cursor now owns.
    QueryCursor(std::unique_ptr<fb::Transaction> transaction, const QString& sql, const QList<QVariant>& values = {});
    ~QueryCursor();
    QueryCursor(const QueryCursor&) = delete;
    QueryCursor& operator=(const QueryCursor&) = delete;

    // The result's field names, in the query's order.
    const QStringList& fields() const { return m_fields; }
    // Every row has been read (or the cursor was closed).
    bool atEnd() const { return !m_query; }
    // Up to `max` further rows; fewer (or none) at the end.
    Rows fetch(int max);
    void close();

private:
    void open(const QString& sql, const QList<QVariant>& values);

    std::unique_ptr<fb::Transaction> m_tx;
    std::unique_ptr<fb::Query> m_query;
    QStringList m_fields;
};

}  // namespace kestro
