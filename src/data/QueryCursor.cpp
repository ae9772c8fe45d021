/*
 * Keeps a statement and its transaction alive between fetch calls. The two constructors differ
 * only in where the transaction comes from; both then call open, which prepares, binds, records
 * the column names and executes. fetch reads on from where the last call stopped. close runs at
 * the end of the rows or from the destructor, and it releases the query and then the transaction,
 * so atEnd is true afterwards.
 */
#include "data/QueryCursor.h"


namespace kestro {

QueryCursor::QueryCursor(fb::Attachment& attachment, const QString& sql, const QList<QVariant>& values)
    : m_tx(std::make_unique<fb::Transaction>(attachment, fb::TxMode::Read))
{
    open(sql, values);
}

QueryCursor::QueryCursor(std::unique_ptr<fb::Transaction> transaction, const QString& sql,
                         const QList<QVariant>& values)
    : m_tx(std::move(transaction))
{
    open(sql, values);
}

void QueryCursor::open(const QString& sql, const QList<QVariant>& values)
{
    m_query = std::make_unique<fb::Query>(*m_tx, sql);
    for (int i = 0; i < values.size(); ++i)
        m_query->bind(i, values.at(i));
    for (int c = 0; c < m_query->columnCount(); ++c)
        m_fields.append(m_query->columnName(c));
    m_query->execute();
}

QueryCursor::~QueryCursor() { close(); }

Rows QueryCursor::fetch(int max)
{
    Rows out;
    out.fields = m_fields;
    // Once m_query is null the loop doesn't run, and only the field names are returned. With max
    // 50 and 30 rows left, the call gives 30 rows and closes the cursor; the next call gives none.
    while (m_query && out.rows.size() < max) {
        if (!m_query->next()) {
            close();
            break;
        }
        QList<QVariant> row;
        row.reserve(m_fields.size());
        for (int c = 0; c < m_fields.size(); ++c)
            row.append(m_query->value(c));
        out.rows.append(std::move(row));
    }
    return out;
}

void QueryCursor::close()
{
    // The statement goes before the transaction it runs in.
    m_query.reset();
    // The check skips a transaction that is no longer active, and a cursor that was already
    // closed.
    if (m_tx && m_tx->isActive()) {
        try {
            m_tx->commit();
        } catch (const fb::Error&) {
            // A read-only transaction has nothing to lose: its end is all that matters.
        }
    }
    m_tx.reset();
}

}  // namespace kestro
