/*
 * Wraps the Firebird OO API in three classes. Attachment owns a connection and a cache of prepared
 * statements; Transaction owns one transaction started on an Attachment; Query prepares SQL inside
 * a Transaction, binds values, executes, and reads rows. Every engine call goes through a per-call
 * Status whose wrapper throws FbException, and guarded or raise turn that into fb::Error carrying
 * the engine's text and codes. Text crosses the connection only as ISO8859_1. A Query keeps
 * references to its Transaction and Attachment, so it must be destroyed before either of them.
 */
#include "data/Firebird.h"

#include <limits>

#include "data/EmbeddedEngine.h"

#include "core/Money.h"
#include "core/TextRules.h"
#include "core/UserError.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace kestro::fb {

namespace {

// SQL dialect 3, passed when connecting and again whenever text is prepared or executed.
constexpr unsigned kDialect = 3;
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetIso8859_1 = 21;
// Both the connection character set and the default set of a newly created database. Every text
// sent is first converted to Latin-1 by toConnectionText.
const char* const kConnectionCharset = "ISO8859_1";

// A text travels as VARYING, whose length is a 16-bit count in front of the
// bytes, inside a field whose own length is 16 bits too: anything longer would
// reach the engine as a different, shorter text.
constexpr qsizetype kMaxWireTextBytes = 0xFFFF - sizeof(quint16);

// The engine counts days from 17 Nov 1858 (modified Julian day 0).
constexpr qint64 kJulianDayOfIscDateZero = 2400001;

// Fetched once per process. PrepareEmbeddedEngine runs before the master interface is obtained, so
// FIREBIRD and FIREBIRD_LOCK are already set. Attachment::open and create call
// PrepareEmbeddedEngine with their own database before anything reaches here. When a connection is
// the first use of the engine, that database therefore decides the lock folder, not this
// empty-argument call.
IMaster* master()
{
    static IMaster* m = [] {
        PrepareEmbeddedEngine();
        return fb_get_master_interface();
    }();
    return m;
}

IUtil* util() { return master()->getUtilInterface(); }

// One status object per call, disposed when the call is done.
class Status {
public:
    Status()
        : m_raw(master()->getStatus())
        , m_wrapper(m_raw)
    {
    }
    // Runs during unwinding too, so the raw status is disposed even when the wrapper has thrown.
    ~Status() { m_raw->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    // Overloads address-of so that writing &st at a call site hands the engine the throwing
    // wrapper. Any engine failure then surfaces as FbException, which guarded or an explicit catch
    // converts into fb::Error.
    ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    IStatus* m_raw;
    ThrowStatusWrapper m_wrapper;
};

// Builds fb::Error from the engine's formatted text, limited to what the 2048-byte buffer holds.
// It walks the status vector as tag/value pairs until isc_arg_end and keeps every value tagged
// isc_arg_gds, in order. The first of those codes becomes Error::code().
[[noreturn]] void raise(const FbException& e)
{
    IStatus* status = e.getStatus();
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, status);
    QList<long> codes;
    for (const intptr_t* p = status->getErrors(); *p != isc_arg_end; p += 2) {
        if (p[0] == isc_arg_gds)
            codes.append(static_cast<long>(p[1]));
    }
    throw Error(QString::fromLatin1(buffer).trimmed(), codes);
}

// Returns f's result and turns FbException into fb::Error. Any other exception raised inside f
// passes through unchanged, such as a UserError or an fb::Error the code throws itself.
template <class F> auto guarded(F&& f)
{
    try {
        return f();
    } catch (const FbException& e) {
        raise(e);
    }
}

// Text that HasLatin1Form rejects raises a UserError naming the first such character. As a result,
// toLatin1 only ever runs on text already accepted.
QByteArray toConnectionText(const QString& text)
{
    if (!HasLatin1Form(text)) {
        throw UserError(QStringLiteral("O texto \"%1\" contém o caractere \"%2\", que o banco de dados não "
                                       "aceita. Corrija o texto e tente novamente.")
                            .arg(text, FirstCharWithoutLatin1Form(text)));
    }
    return text.toLatin1();
}

// Columns in UTF8 or UNICODE_FSS are decoded as UTF-8. Every other character set id, NONE and
// OCTETS included, is decoded as Latin-1.
QString fromEngineText(const char* data, unsigned length, unsigned charset)
{
    if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
        return QString::fromUtf8(data, static_cast<qsizetype>(length));
    return QString::fromLatin1(data, static_cast<qsizetype>(length));
}

// Holds the database parameter block for attaching or creating. The builder is disposed with the
// Dpb, so the pointer from buffer() is valid only while the Dpb lives.
struct Dpb {
    IXpbBuilder* builder;
    explicit Dpb(const ConnectParams& p, bool creating)
    {
        Status st;
        builder = guarded([&] { return util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0); });
        guarded([&] {
            builder->insertString(&st, isc_dpb_user_name, p.user.toUtf8().constData());
            // An empty password is left out of the block altogether.
            if (!p.password.isEmpty())
                builder->insertString(&st, isc_dpb_password, p.password.toUtf8().constData());
            if (!p.role.isEmpty())
                builder->insertString(&st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
            builder->insertString(&st, isc_dpb_lc_ctype, kConnectionCharset);
            builder->insertInt(&st, isc_dpb_sql_dialect, kDialect);
            // Only a new database gets Latin-1 as its default character set, 8192-byte pages, and
            // the forced-writes setting taken from the parameters.
            if (creating) {
                builder->insertString(&st, isc_dpb_set_db_charset, kConnectionCharset);
                builder->insertInt(&st, isc_dpb_page_size, 8192);
                builder->insertInt(&st, isc_dpb_force_write, p.forcedWrites ? 1 : 0);
            }
            return 0;
        });
    }
    ~Dpb() { builder->dispose(); }
    unsigned length()
    {
        Status st;
        return guarded([&] { return builder->getBufferLength(&st); });
    }
    const unsigned char* buffer()
    {
        Status st;
        return guarded([&] { return builder->getBuffer(&st); });
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Attachment

struct Attachment::Impl {
    // Set to null by drop, so the destructor does not detach a database that no longer exists.
    IAttachment* handle = nullptr;
    QString database;
    // Prepared statements kept for reuse, by SQL text. A statement taken out
    // is in use by one Query and comes back when that Query ends.
    QMultiHash<QString, IStatement*> idle;

    // Idle statements are freed before the attachment is detached. Where free or detach throws,
    // release still drops the interface.
    ~Impl()
    {
        for (IStatement* s : std::as_const(idle)) {
            try {
                Status st;
                s->free(&st);
            } catch (const FbException&) {
                s->release();
            }
        }
        if (handle) {
            try {
                Status st;
                handle->detach(&st);
            } catch (const FbException&) {
                handle->release();
            }
        }
    }

    // Hands out a cached statement for this exact SQL text and removes it from the cache, so two
    // live Queries never share one. A null result tells the caller to prepare a new statement.
    IStatement* take(const QString& sql)
    {
        auto it = idle.find(sql);
        if (it == idle.end())
            return nullptr;
        IStatement* s = it.value();
        idle.erase(it);
        return s;
    }

    // Keeps at most one idle statement per text. If two Queries of the same SQL are alive
    // together, each prepares its own statement; the first one returned is cached and the second
    // is freed.
    void giveBack(const QString& sql, IStatement* s)
    {
        if (idle.contains(sql)) {
            Status st;
            try {
                s->free(&st);
            } catch (const FbException&) {
                s->release();
            }
            return;
        }
        idle.insert(sql, s);
    }
};

Attachment::Attachment(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}
Attachment::~Attachment() = default;

const QString& Attachment::database() const { return d->database; }

// Frees the cached statements first, because the attachment they belong to goes away with the
// database. An engine failure while dropping becomes fb::Error, and the handle then stays set.
void Attachment::drop()
{
    for (IStatement* s : std::as_const(d->idle)) {
        try {
            Status st;
            s->free(&st);
        } catch (const FbException&) {
            s->release();
        }
    }
    d->idle.clear();
    Status st;
    try {
        d->handle->dropDatabase(&st);
    } catch (const FbException& e) {
        raise(e);
    }
    d->handle = nullptr;  // a database dropped takes its attachment along
}

// Passes the database name to the engine as UTF-8. The dispatcher is released on both the success
// path and the failure path.
std::unique_ptr<Attachment> Attachment::open(const ConnectParams& params)
{
    PrepareEmbeddedEngine(params.database);
    auto impl = std::make_unique<Impl>();
    impl->database = params.database;
    Dpb dpb(params, false);
    Status st;
    IProvider* provider = master()->getDispatcher();
    try {
        impl->handle = provider->attachDatabase(&st, params.database.toUtf8().constData(), dpb.length(), dpb.buffer());
    } catch (const FbException& e) {
        provider->release();
        raise(e);
    }
    provider->release();
    return std::unique_ptr<Attachment>(new Attachment(std::move(impl)));
}

// Follows the same order as open, but the parameter block also carries the new database's
// character set, page size and forced-writes setting.
std::unique_ptr<Attachment> Attachment::create(const ConnectParams& params)
{
    PrepareEmbeddedEngine(params.database);
    auto impl = std::make_unique<Impl>();
    impl->database = params.database;
    Dpb dpb(params, true);
    Status st;
    IProvider* provider = master()->getDispatcher();
    try {
        impl->handle = provider->createDatabase(&st, params.database.toUtf8().constData(), dpb.length(), dpb.buffer());
    } catch (const FbException& e) {
        provider->release();
        raise(e);
    }
    provider->release();
    return std::unique_ptr<Attachment>(new Attachment(std::move(impl)));
}

// ---------------------------------------------------------------------------
// Transaction

struct Transaction::Impl {
    // Null once the transaction has been committed or rolled back; commit, rollback, isActive and
    // the destructor all test it.
    ITransaction* handle = nullptr;
};

// Snapshot reads one consistent view (concurrency). The other modes read committed data through
// record versions. Write, Read and Snapshot fail at once on a lock conflict (nowait). WriteWait
// waits for a conflicting lock up to lockTimeoutSeconds, which no other mode uses. The parameter
// buffer is disposed on every path.
Transaction::Transaction(Attachment& attachment, TxMode mode, int lockTimeoutSeconds)
    : m_attachment(attachment)
    , m_mode(mode)
    , d(std::make_unique<Impl>())
{
    Status st;
    IXpbBuilder* tpb = guarded([&] { return util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0); });
    try {
        if (mode == TxMode::Snapshot) {
            tpb->insertTag(&st, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
        }
        switch (mode) {
        case TxMode::Write:
            tpb->insertTag(&st, isc_tpb_write);
            tpb->insertTag(&st, isc_tpb_nowait);
            break;
        case TxMode::Read:
        case TxMode::Snapshot:
            tpb->insertTag(&st, isc_tpb_read);
            tpb->insertTag(&st, isc_tpb_nowait);
            break;
        case TxMode::WriteWait:
            tpb->insertTag(&st, isc_tpb_write);
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertInt(&st, isc_tpb_lock_timeout, lockTimeoutSeconds);
            break;
        }
        d->handle = attachment.impl().handle->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    } catch (const FbException& e) {
        tpb->dispose();
        raise(e);
    }
    tpb->dispose();
}

// A transaction still active when destroyed is rolled back, so any work neither committed nor
// rolled back explicitly is discarded.
Transaction::~Transaction()
{
    if (!d->handle)
        return;
    try {
        Status st;
        d->handle->rollback(&st);
        d->handle = nullptr;
    } catch (const FbException&) {
        d->handle->release();
    }
}

// Committing an ended transaction throws. The handle is cleared only after the engine accepts the
// commit, so a failed commit leaves the transaction active for a rollback or for the destructor.
void Transaction::commit()
{
    if (!d->handle)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    Status st;
    guarded([&] {
        d->handle->commit(&st);
        return 0;
    });
    d->handle = nullptr;
}

// Rolling back an ended transaction does nothing.
void Transaction::rollback()
{
    if (!d->handle)
        return;
    Status st;
    guarded([&] {
        d->handle->rollback(&st);
        return 0;
    });
    d->handle = nullptr;
}

bool Transaction::isActive() const { return d->handle != nullptr; }

// ---------------------------------------------------------------------------
// Query

namespace {

// Rewrites ":name" parameters to "?" and records the name of each position.
// Literals, quoted identifiers and comments are left alone.
QString translateParameters(const QString& sql, QStringList& names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A quoted literal or identifier is copied whole. A doubled quote inside it is taken as
        // part of the text, so 'it''s :x' stays one literal and :x inside it is no parameter. An
        // unclosed quote copies the rest of the text.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j - 1;
        } else if (c == u'?') {
            // A plain ? gets an empty name and can only be bound by position.
            names.append(QString());
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// A set null indicator gives an invalid QVariant. The low bit of the type, the nullable flag, is
// masked off before the switch.
QVariant readField(IMessageMetadata* meta, unsigned i, const unsigned char* buffer)
{
    Status st;
    return guarded([&]() -> QVariant {
        if (*reinterpret_cast<const short*>(buffer + meta->getNullOffset(&st, i)))
            return {};
        const unsigned char* p = buffer + meta->getOffset(&st, i);
        const unsigned type = meta->getType(&st, i) & ~1u;
        const int scale = meta->getScale(&st, i);
        // Scale 0 gives the raw integer. Scale -2 gives Money counted in cents, e.g. raw 1234
        // becomes 12.34. Any other scale gives a double divided by ten once per decimal place,
        // e.g. raw 12345 at scale -3 becomes 12.345.
        auto scaled = [scale](qint64 raw) -> QVariant {
            if (scale == 0)
                return raw;
            if (scale == -2)
                return QVariant::fromValue(Money::fromCents(raw));
            double v = static_cast<double>(raw);
            for (int k = 0; k < -scale; ++k)
                v /= 10.0;
            return v;
        };
        switch (type) {
        case SQL_VARYING: {
            unsigned short len;
            // A VARYING value begins with a two-byte byte count, followed by the bytes themselves.
            std::memcpy(&len, p, sizeof len);
            return fromEngineText(reinterpret_cast<const char*>(p + 2), len, meta->getCharSet(&st, i));
        }
        case SQL_TEXT:
            // A CHAR value is read at its full declared length, so any padding the engine stored
            // comes back with it.
            return fromEngineText(reinterpret_cast<const char*>(p), meta->getLength(&st, i), meta->getCharSet(&st, i));
        case SQL_SHORT: {
            short v;
            std::memcpy(&v, p, sizeof v);
            // Unscaled SMALLINT and INTEGER values come back as int, while INT64 always goes
            // through scaled, so an unscaled BIGINT comes back as qint64.
            return scale == 0 ? QVariant(int(v)) : scaled(v);
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            return scale == 0 ? QVariant(int(v)) : scaled(v);
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            return scaled(v);
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, p, sizeof v);
            return double(v);
        }
        case SQL_DOUBLE: {
            double v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, p, sizeof v);
            // Engine date 0 is Julian day 2400001, so a stored 1 reads as 18 Nov 1858.
            return QDate::fromJulianDay(v + kJulianDayOfIscDateZero);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, p, sizeof v);
            // Engine times count tenths of a millisecond. For example, 432000000 becomes 43200000
            // ms, which is 12:00:00.
            return QTime::fromMSecsSinceStartOfDay(static_cast<int>(v / 10));
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, p, sizeof v);
            return QDateTime(QDate::fromJulianDay(v.timestamp_date + kJulianDayOfIscDateZero),
                             QTime::fromMSecsSinceStartOfDay(static_cast<int>(v.timestamp_time / 10)));
        }
        case SQL_BOOLEAN:
            return bool(*p);
        default:
            // An unsupported column type fails when a value is read, not when the statement is
            // prepared.
            throw Error(QStringLiteral("Tipo de coluna não suportado (%1).").arg(type));
        }
    });
}

}  // namespace

// Per-Query state: the prepared statement, the parameters collected by bind, and the buffer
// holding the current row.
struct Query::Impl {
    Transaction& tx;
    Attachment::Impl& att;
    QString sql;
    // The parameter name for each ? position, in order, empty for a plain ?. Its size fixes how
    // many entries params and bound hold.
    QStringList names;
    QList<QVariant> params;
    // Marks which positions have been given a value. A null QVariant that was bound counts as
    // bound and is sent as NULL.
    QList<bool> bound;

    IStatement* stmt = nullptr;
    IMessageMetadata* outMeta = nullptr;
    IResultSet* cursor = nullptr;
    // Holds the current row. Fetches and singleton executes write into it and readField reads from
    // it, so a value is only valid until the next fetch.
    std::vector<unsigned char> outBuffer;
    bool hasCursor = false;
    bool scrollable = false;
    // A statement without a cursor that has output columns fills this buffer at execute time; the
    // flag lets next() hand that row out exactly once.
    bool pendingRow = false;  // singleton row of RETURNING not yet handed out
    bool onRow = false;
    // Stays false until the first successful execute; next and fetchAt call execute themselves
    // while it is false.
    bool executed = false;
    // Updated only by statements without a cursor.
    qint64 affected = 0;
    QStringList columns;
    // When several columns share an alias, the first one wins.
    QHash<QString, int> columnIndex;

    Impl(Transaction& t, const QString& text)
        : tx(t)
        , att(t.attachment().impl())
        , sql(text)
    {
    }

    void closeCursor()
    {
        if (!cursor)
            return;
        try {
            Status st;
            cursor->close(&st);
        } catch (const FbException&) {
            cursor->release();
        }
        cursor = nullptr;
    }

    IMessageMetadata* buildInput(std::vector<unsigned char>& buffer);
};

Query::Query(Transaction& tx, const QString& sql)
    : d(std::make_unique<Impl>(tx, sql))
{
    // The transaction is checked before any preparing is done.
    if (!tx.isActive())
        throw Error(QStringLiteral("A transação já foi encerrada."));
    const QString translated = translateParameters(sql, d->names);
    d->params.resize(d->names.size());
    d->bound.fill(false, d->names.size());

    // The cache is keyed by the original text, not by the translated one.
    d->stmt = d->att.take(sql);
    if (!d->stmt) {
        Status st;
        // Only text that passes toConnectionText is prepared, so a character outside Latin-1 fails
        // here, before it reaches the engine.
        const QByteArray text = toConnectionText(translated);
        d->stmt = guarded([&] {
            return d->att.handle->prepare(&st, tx.impl().handle, static_cast<unsigned>(text.size()), text.constData(),
                                          kDialect, IStatement::PREPARE_PREFETCH_METADATA);
        });
    }
    Status st;
    guarded([&] {
        d->outMeta = d->stmt->getOutputMetadata(&st);
        d->hasCursor = (d->stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
        const unsigned count = d->outMeta->getCount(&st);
        d->outBuffer.assign(d->outMeta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < count; ++i) {
            // Aliases are stored upper-cased, which makes lookups by name case-insensitive.
            const QString alias = QString::fromUtf8(d->outMeta->getAlias(&st, i)).toUpper();
            d->columns.append(alias);
            if (!d->columnIndex.contains(alias))
                d->columnIndex.insert(alias, static_cast<int>(i));
        }
        return 0;
    });
}

// The cursor is closed before the statement goes back to the cache, so whichever Query takes the
// statement next finds no cursor left open.
Query::~Query()
{
    d->closeCursor();
    if (d->outMeta)
        d->outMeta->release();
    if (d->stmt)
        d->att.giveBack(d->sql, d->stmt);
}

// Sets every position that shares the name and throws if there is none. A later bind of the same
// name replaces the earlier value.
Query& Query::bind(const QString& name, const QVariant& value)
{
    const QString key = name.toUpper();
    bool found = false;
    for (qsizetype i = 0; i < d->names.size(); ++i) {
        if (d->names[i] == key) {
            d->params[i] = value;
            d->bound[i] = true;
            found = true;
        }
    }
    if (!found)
        throw Error(QStringLiteral("Parâmetro \"%1\" inexistente no comando.").arg(name));
    return *this;
}

// Positions are zero-based over all markers, ? and :name alike. In "A = :x AND B = ?", position 1
// is the ?.
Query& Query::bind(int position, const QVariant& value)
{
    if (position < 0 || position >= d->params.size())
        throw Error(QStringLiteral("Parâmetro %1 inexistente no comando.").arg(position));
    d->params[position] = value;
    d->bound[position] = true;
    return *this;
}

// Checks the bindings, measures the texts, describes each value by its own type, and fills the
// buffer. The returned metadata belongs to the caller, which must release it.
IMessageMetadata* Query::Impl::buildInput(std::vector<unsigned char>& buffer)
{
    Status st;
    IMessageMetadata* described = guarded([&] { return stmt->getInputMetadata(&st); });
    const unsigned count = guarded([&] { return described->getCount(&st); });
    // The engine's count of markers must equal the number of positions translateParameters found.
    if (count != static_cast<unsigned>(params.size())) {
        described->release();
        throw Error(QStringLiteral("O comando espera %1 parâmetros e recebeu %2.").arg(count).arg(params.size()));
    }
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (!bound[i]) {
            described->release();
            throw Error(
                QStringLiteral("Parâmetro \"%1\" sem valor.").arg(names[i].isEmpty() ? QString::number(i) : names[i]));
        }
    }
    // With no parameters, the buffer stays empty and execute passes a null message.
    if (count == 0)
        return described;

    // Each value travels in its own type; the engine converts it to the
    // column's type and reports a value that does not fit. A text is measured
    // here first: one longer than its parameter, or than a message can carry,
    // is refused whole rather than cut.
    std::vector<QByteArray> texts(count);
    try {
        for (unsigned i = 0; i < count; ++i) {
            const QVariant& v = params[static_cast<qsizetype>(i)];
            const int id = v.metaType().id();
            if (!v.isValid() || v.isNull() || (id != QMetaType::QString && id != QMetaType::QChar))
                continue;
            texts[i] = toConnectionText(v.toString());
            const unsigned type = described->getType(&st, i) & ~1u;
            // For example, a VARCHAR(40) parameter gives 40 bytes of room. A 41-character text is
            // 41 Latin-1 bytes and is refused. Non-text parameters allow up to kMaxWireTextBytes,
            // 65533.
            const qsizetype room = type == SQL_TEXT || type == SQL_VARYING
                ? std::min<qsizetype>(described->getLength(&st, i), kMaxWireTextBytes)
                : kMaxWireTextBytes;
            if (texts[i].size() > room) {
                const QString name = names[i].isEmpty() ? QString::number(i + 1) : names[i];
                // These codes make Error::isTooLong true, and SizeDetail reads the two sizes back
                // out of this message.
                throw Error(QStringLiteral("O texto do parâmetro \"%1\" tem %2 caracteres; cabem no máximo %3.")
                                .arg(name)
                                .arg(texts[i].size())
                                .arg(room),
                            {isc_arith_except, isc_string_truncation});
            }
        }
    } catch (const FbException& e) {
        described->release();
        raise(e);
    } catch (...) {
        described->release();
        throw;
    }
    // The metadata starts from the engine's description. Each non-null value then gets its own
    // type, and the engine converts it to the column's type at execute.
    IMetadataBuilder* builder = guarded([&] { return described->getBuilder(&st); });
    described->release();
    IMessageMetadata* meta = nullptr;
    try {
        for (unsigned i = 0; i < count; ++i) {
            const QVariant& v = params[static_cast<qsizetype>(i)];
            const bool isNull = !v.isValid() || v.isNull();
            if (isNull)
                continue;  // keep the described type, flagged null below
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
                // Adding 1 marks the type as nullable, so the engine reads the null indicator
                // written below.
                builder->setType(&st, i, SQL_LONG + 1);
                builder->setLength(&st, i, sizeof(ISC_LONG));
                builder->setScale(&st, i, 0);
                break;
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                builder->setType(&st, i, SQL_INT64 + 1);
                builder->setLength(&st, i, sizeof(ISC_INT64));
                builder->setScale(&st, i, 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                builder->setType(&st, i, SQL_DOUBLE + 1);
                builder->setLength(&st, i, sizeof(double));
                builder->setScale(&st, i, 0);
                break;
            case QMetaType::Bool:
                // A bool is sent as a SMALLINT holding 1 or 0.
                builder->setType(&st, i, SQL_SHORT + 1);
                builder->setLength(&st, i, sizeof(short));
                builder->setScale(&st, i, 0);
                break;
            case QMetaType::QString:
            case QMetaType::QChar: {
                builder->setType(&st, i, SQL_VARYING + 1);
                // An empty text still declares one byte of room, while the count written below is
                // 0.
                builder->setLength(&st, i, static_cast<unsigned>(std::max<qsizetype>(texts[i].size(), 1)));
                builder->setCharSet(&st, i, kCharsetIso8859_1);
                break;
            }
            case QMetaType::QDate:
                builder->setType(&st, i, SQL_TYPE_DATE + 1);
                builder->setLength(&st, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QTime:
                builder->setType(&st, i, SQL_TYPE_TIME + 1);
                builder->setLength(&st, i, sizeof(ISC_TIME));
                break;
            case QMetaType::QDateTime:
                builder->setType(&st, i, SQL_TIMESTAMP + 1);
                builder->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                break;
            default:
                // A Money value is sent as cents, an INT64 at scale -2, so 12.34 travels as 1234.
                // Any other custom type is refused.
                if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>()) {
                    builder->setType(&st, i, SQL_INT64 + 1);
                    builder->setLength(&st, i, sizeof(ISC_INT64));
                    builder->setScale(&st, i, -2);
                    break;
                }
                throw Error(QStringLiteral("Tipo de valor não suportado (%1).").arg(QString::fromUtf8(v.typeName())));
            }
        }
        meta = builder->getMetadata(&st);
    } catch (const FbException& e) {
        builder->release();
        raise(e);
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();

    try {
        // Offsets come from the final metadata, whose types follow the values rather than the
        // columns.
        buffer.assign(meta->getMessageLength(&st), 0);
        for (unsigned i = 0; i < count; ++i) {
            const QVariant& v = params[static_cast<qsizetype>(i)];
            unsigned char* p = buffer.data() + meta->getOffset(&st, i);
            short* nullFlag = reinterpret_cast<short*>(buffer.data() + meta->getNullOffset(&st, i));
            bool isNull = !v.isValid() || v.isNull();
            *nullFlag = isNull ? -1 : 0;
            if (isNull)
                continue;
            switch (v.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort: {
                const ISC_LONG x = v.toInt();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long: {
                const ISC_INT64 x = v.toLongLong();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float: {
                const double x = v.toDouble();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case QMetaType::Bool: {
                const short x = v.toBool() ? 1 : 0;
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case QMetaType::QString:
            case QMetaType::QChar: {
                const quint16 len = static_cast<quint16>(texts[i].size());
                std::memcpy(p, &len, sizeof len);
                // The 16-bit count always fits, because each text was checked against
                // kMaxWireTextBytes above.
                std::memcpy(p + 2, texts[i].constData(), len);
                break;
            }
            case QMetaType::QDate: {
                // For example, 18 Nov 1858 is Julian day 2400002, which is sent as 1.
                const ISC_DATE x = static_cast<ISC_DATE>(v.toDate().toJulianDay() - kJulianDayOfIscDateZero);
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case QMetaType::QTime: {
                // Milliseconds times 10 gives the engine's tenths of a millisecond, so 12:00:00 is
                // sent as 432000000.
                const ISC_TIME x = static_cast<ISC_TIME>(v.toTime().msecsSinceStartOfDay()) * 10;
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP x;
                x.timestamp_date = static_cast<ISC_DATE>(dt.date().toJulianDay() - kJulianDayOfIscDateZero);
                x.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
                std::memcpy(p, &x, sizeof x);
                break;
            }
            // Only Money reaches this branch, because every other type was refused while the
            // metadata was built.
            default: {
                const ISC_INT64 x = v.value<Money>().cents();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            }
        }
    } catch (const FbException& e) {
        meta->release();
        raise(e);
    }
    return meta;
}

// Can be called again to rerun the statement with the current bindings. It closes any open cursor
// and clears the row state before building fresh input.
Query& Query::execute()
{
    d->closeCursor();
    d->onRow = false;
    d->pendingRow = false;
    std::vector<unsigned char> inBuffer;
    IMessageMetadata* inMeta = d->buildInput(inBuffer);
    Status st;
    try {
        ITransaction* tx = d->tx.impl().handle;
        // Checked here as well, because the Transaction may have ended after this Query was made.
        if (!tx)
            throw Error(QStringLiteral("A transação já foi encerrada."));
        void* in = inBuffer.empty() ? nullptr : inBuffer.data();
        if (d->hasCursor) {
            d->cursor = d->stmt->openCursor(&st, tx, inMeta, in, d->outMeta,
                                            d->scrollable ? IStatement::CURSOR_TYPE_SCROLLABLE : 0);
        } else {
            // A statement without a cursor that still has output columns delivers its single row
            // now, e.g. an INSERT with RETURNING.
            const bool returnsRow = !d->columns.isEmpty();
            d->stmt->execute(&st, tx, inMeta, in, returnsRow ? d->outMeta : nullptr,
                             returnsRow ? d->outBuffer.data() : nullptr);
            d->pendingRow = returnsRow;
            d->affected = static_cast<qint64>(d->stmt->getAffectedRecords(&st));
        }
    } catch (const FbException& e) {
        inMeta->release();
        raise(e);
    } catch (...) {
        inMeta->release();
        throw;
    }
    inMeta->release();
    d->executed = true;
    return *this;
}

// Runs execute on the first call. At the end of a non-scrollable cursor, the cursor is closed so
// the statement is free again; a scrollable cursor stays open for fetchAt.
bool Query::next()
{
    if (!d->executed)
        execute();
    if (d->pendingRow) {
        d->pendingRow = false;
        d->onRow = true;
        return true;
    }
    if (!d->cursor) {
        d->onRow = false;
        return false;
    }
    Status st;
    const int result = guarded([&] { return d->cursor->fetchNext(&st, d->outBuffer.data()); });
    d->onRow = result == IStatus::RESULT_OK;
    if (!d->onRow && !d->scrollable)
        d->closeCursor();
    return d->onRow;
}

// Takes effect only when the cursor is opened, so it must come before the first execute, next or
// fetchAt.
Query& Query::scrollable()
{
    d->scrollable = true;
    return *this;
}

// Rows are zero-based while fetchAbsolute counts from 1, so row 0 fetches record 1. A row outside
// the int range returns false without asking the engine.
bool Query::fetchAt(qint64 row)
{
    if (!d->executed)
        execute();
    if (!d->scrollable || !d->cursor)
        throw Error(QStringLiteral("Consulta sem cursor navegável."));
    if (row < 0 || row >= std::numeric_limits<int>::max())
        return d->onRow = false;
    Status st;
    const int result
        = guarded([&] { return d->cursor->fetchAbsolute(&st, static_cast<int>(row + 1), d->outBuffer.data()); });
    d->onRow = result == IStatus::RESULT_OK;
    return d->onRow;
}

int Query::columnCount() const { return static_cast<int>(d->columns.size()); }
QString Query::columnName(int column) const { return d->columns.value(column); }
// Returns -1 for a name that is not in the result.
int Query::columnIndex(const QString& name) const { return d->columnIndex.value(name.toUpper(), -1); }

// Values can only be read while the Query is positioned on a row.
QVariant Query::value(int column) const
{
    if (!d->onRow)
        throw Error(QStringLiteral("Nenhuma linha corrente para ler."));
    if (column < 0 || column >= d->columns.size())
        throw Error(QStringLiteral("Coluna %1 inexistente.").arg(column));
    return readField(d->outMeta, static_cast<unsigned>(column), d->outBuffer.data());
}

QVariant Query::value(const QString& column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw Error(QStringLiteral("Coluna \"%1\" inexistente no resultado.").arg(column));
    return value(index);
}

qint64 Query::rowsAffected() const { return d->affected; }

// Always executes anew, read the first column of the first row, and closes the cursor. It returns
// an invalid QVariant when there is no row.
QVariant Query::scalar()
{
    execute();
    if (!next())
        return {};
    QVariant v = value(0);
    d->closeCursor();
    d->onRow = false;
    return v;
}

// Runs the text once, with no Query, no statement cache, no parameter translation and no result. A
// :name in the text is sent to the engine exactly as written.
void ExecuteImmediate(Transaction& tx, const QString& sql)
{
    const QByteArray text = toConnectionText(sql);
    Status st;
    guarded([&] {
        tx.attachment().impl().handle->execute(&st, tx.impl().handle, static_cast<unsigned>(text.size()),
                                               text.constData(), kDialect, nullptr, nullptr, nullptr, nullptr);
        return 0;
    });
}

}  // namespace kestro::fb
