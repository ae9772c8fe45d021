#pragma once

// Thin RAII layer over the Firebird object API. This header and its .cpp are
// the only places that know Firebird exists; everything above speaks QVariant.
//
// Values: NULL is an invalid QVariant. Integers are int or qint64, text is
// QString, DATE is QDate, TIME is QTime, TIMESTAMP is QDateTime, DOUBLE
// PRECISION is double, and NUMERIC(9,2)/(18,2) travel as kestro::Money (exact
// cents) in both directions.

#include "data/FbError.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

namespace kestro::fb {

struct ConnectParams {
    // A plain path opens the file with the embedded engine; "host:/path" or
    // "host/port:/path" goes to a Firebird server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // The SQL role the attachment acts in (the stations' own login acts in
    // the role that holds its grants); none when empty.
    QString role;
    // Only used when creating a database. Forced writes stay on in production;
    // the test fixture turns them off for speed.
    bool forcedWrites = true;
};

class Transaction;

class Attachment {
public:
    static std::unique_ptr<Attachment> open(const ConnectParams& params);
    // Creates a new dialect-3 database whose default character set is ISO8859_1.
    static std::unique_ptr<Attachment> create(const ConnectParams& params);

    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const QString& database() const;

    // Deletes the database and ends this attachment; nothing else may be
    // attached to it. For a database whose making failed half-way.
    void drop();

    struct Impl;
    Impl& impl() { return *d; }

private:
    explicit Attachment(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

enum class TxMode {
    Write,  // read committed, record version, no wait: a conflict fails at once
    Read,  // read-only read committed
    WriteWait,  // read committed, record version, waits up to a lock timeout
    Snapshot,  // read-only concurrency: the database as it was when it started, however long it runs
};

class Transaction {
public:
    explicit Transaction(Attachment& attachment, TxMode mode = TxMode::Write, int lockTimeoutSeconds = 10);
    ~Transaction();  // rolls back whatever was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const;
    TxMode mode() const { return m_mode; }
    Attachment& attachment() { return m_attachment; }

    struct Impl;
    Impl& impl() { return *d; }

private:
    Attachment& m_attachment;
    TxMode m_mode;
    std::unique_ptr<Impl> d;
};

// One SQL statement with parameters. Parameters are written ":name" (or "?")
// in the text and bound by name or by position; a name may appear several times.
//
//     Query q(tx, "select NOME from CLIENTE where CPF_CNPJ = :doc");
//     q.bind("doc", digits).execute();
//     while (q.next()) use(q.text("NOME"));
//
// For SELECT, next() walks the rows. For INSERT/UPDATE ... RETURNING and
// EXECUTE PROCEDURE the single returned row is available after execute()
// (next() returns true once). For other statements rowsAffected() tells how
// many rows were touched.
class Query {
public:
    Query(Transaction& tx, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(const QString& name, const QVariant& value);
    Query& bind(int position, const QVariant& value);
    Query& execute();
    bool next();
    // Before execute(): a SELECT whose rows can be gone back to (fetchAt),
    // the engine keeping those read. The cursor then stays open after the
    // last row.
    Query& scrollable();
    // Makes row `row` (from 0) of the result the current one; false past the
    // last. Only on a scrollable query.
    bool fetchAt(qint64 row);

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // -1 when absent

    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const { return !value(column).isValid(); }
    QString text(const QString& column) const { return value(column).toString(); }
    int integer(const QString& column) const { return value(column).toInt(); }
    qint64 bigint(const QString& column) const { return value(column).toLongLong(); }
    double real(const QString& column) const { return value(column).toDouble(); }
    QDate date(const QString& column) const { return value(column).toDate(); }
    QDateTime timestamp(const QString& column) const { return value(column).toDateTime(); }

    qint64 rowsAffected() const;

    // Runs the statement and gives the first column of its first row, or an
    // invalid QVariant when there is no row.
    QVariant scalar();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Runs one statement as written, without parameters: schema scripts, whose
// trigger bodies use ":NEW" and must not be read as parameters.
void ExecuteImmediate(Transaction& tx, const QString& sql);

}  // namespace kestro::fb
