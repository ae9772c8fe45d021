/*
 * Rows are stored by column: each Column keeps one 64-bit cell per row plus a null flag, and the
 * first value that is not NULL fixes what the cells encode. Latin-1 texts go into one byte buffer,
 * with an offset and a length in the cell, and are shared while few distinct ones appear. A value
 * that does not fit the column's kind turns the whole column into QVariant storage. RowStore keeps
 * the field names with exact and upper-case lookups, and keeps every column at the same row count.
 */
#include "ui/RowStore.h"

#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <bit>
#include <limits>

namespace kestro {

namespace {

constexpr qint64 kMsPerDay = 86'400'000;
// Marks an invalid time or date-time in a cell; decode checks for it before taking the cell as a
// day or milliseconds.
constexpr qint64 kInvalid = std::numeric_limits<qint64>::min();
// A text cell: where its bytes start in the column's buffer (high bits) and
// how many there are (low 24 bits).
constexpr int kLengthBits = 24;
// The longest text a cell can hold is 16,777,215 bytes, and the buffer offset takes the bits above
// the length.
constexpr qint64 kMaxTextLength = (qint64(1) << kLengthBits) - 1;
// Columns of names or remarks are all different; interning them would only
// add a table as big as the texts.
constexpr qsizetype kMaxInterned = 4096;

// Only characters up to U+00FF survive toLatin1 and fromLatin1 unchanged, at one byte each.
bool IsLatin1(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

}  // namespace

// ---- Column ----

RowStore::Column::Kind RowStore::Column::kindOf(const QVariant& value)
{
    const QMetaType type = value.metaType();
    // Money is a registered user type with no fixed id for the switch, so it is matched by its
    // QMetaType first.
    if (type == QMetaType::fromType<Money>())
        return Kind::Money;
    switch (type.id()) {
    case QMetaType::Int:
        return Kind::Int;
    case QMetaType::LongLong:
        return Kind::LongLong;
    case QMetaType::Double:
        return Kind::Double;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QTime:
        return Kind::Time;
    case QMetaType::QDateTime:
        // decode rebuilds a QDateTime in local time, so a UTC or offset date-time stays a QVariant
        // to keep its time spec.
        return value.toDateTime().timeSpec() == Qt::LocalTime ? Kind::DateTime : Kind::Other;
    case QMetaType::QString:
        // A text with a character past U+00FF, for example "€", or one longer than a cell can
        // describe, makes the kind Other.
        return IsLatin1(value.toString()) && value.toString().size() <= kMaxTextLength ? Kind::Text : Kind::Other;
    default:
        return Kind::Other;
    }
}

bool RowStore::Column::fits(const QVariant& value) const
{
    // A NULL fits any column, and an Other column takes any value.
    return !value.isValid() || m_kind == Kind::Other || kindOf(value) == m_kind;
}

qint64 RowStore::Column::encode(const QVariant& value)
{
    switch (m_kind) {
    case Kind::Int:
    case Kind::LongLong:
        return value.toLongLong();
    case Kind::Double:
        // bit_cast keeps every bit of the double, so the value, its sign and any NaN come back
        // exactly.
        return std::bit_cast<qint64>(value.toDouble());
    case Kind::Money:
        return value.value<Money>().cents();
    case Kind::Date:
        return value.toDate().toJulianDay();
    case Kind::Time: {
        const QTime t = value.toTime();
        return t.isValid() ? t.msecsSinceStartOfDay() : kInvalid;
    }
    case Kind::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return kInvalid;
        // For example, 2000-01-01 12:00 is Julian day 2451545, so the cell is 2451545 × 86,400,000
        // + 43,200,000.
        return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
    }
    case Kind::Text: {
        QByteArray bytes = value.toString().toLatin1();
        // A text already interned reuses its earlier cell, so repeated values such as a status
        // share their bytes.
        if (m_interning) {
            const auto found = m_interned.constFind(bytes);
            if (found != m_interned.constEnd())
                return *found;
        }
        // For example, with 10 bytes already in the buffer, "ABC" is appended at offset 10, and
        // the cell is (10 << 24) | 3.
        const qint64 cell = (qint64(m_text.size()) << kLengthBits) | bytes.size();
        m_text.append(bytes);
        if (m_interning) {
            // The first text past 4096 distinct ones ends interning for this column and frees the
            // table. Later texts are always appended, and cells already given out stay valid
            // because the buffer is only appended to.
            if (m_interned.size() < kMaxInterned) {
                m_interned.insert(std::move(bytes), cell);
            } else {
                m_interning = false;
                m_interned = {};
            }
        }
        return cell;
    }
    case Kind::Unset:
    case Kind::Other:
        break;
    }
    return 0;
}

QVariant RowStore::Column::decode(qint64 cell) const
{
    switch (m_kind) {
    case Kind::Int:
        return QVariant(int(cell));
    case Kind::LongLong:
        return QVariant(qlonglong(cell));
    case Kind::Double:
        return QVariant(std::bit_cast<double>(cell));
    case Kind::Money:
        return QVariant::fromValue(Money::fromCents(cell));
    case Kind::Date:
        return QVariant(QDate::fromJulianDay(cell));
    case Kind::Time:
        return QVariant(cell == kInvalid ? QTime() : QTime::fromMSecsSinceStartOfDay(int(cell)));
    case Kind::DateTime: {
        if (cell == kInvalid)
            return QVariant(QDateTime());
        // This is floor division, so a negative cell still yields a time of day in range. For
        // example, cell -1 gives day -1 and 86,399,999 ms.
        const qint64 day = cell >= 0 ? cell / kMsPerDay : -((-cell + kMsPerDay - 1) / kMsPerDay);
        const qint64 ms = cell - day * kMsPerDay;
        return QVariant(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms))));
    }
    case Kind::Text: {
        const qsizetype start = qsizetype(cell >> kLengthBits);
        const qsizetype length = qsizetype(cell & kMaxTextLength);
        return QVariant(QString::fromLatin1(m_text.constData() + start, length));
    }
    case Kind::Unset:
    case Kind::Other:
        break;
    }
    return {};
}

// The first value that is not NULL decides what the column holds.
void RowStore::Column::adopt(const QVariant& value)
{
    if (m_kind == Kind::Unset && value.isValid())
        m_kind = kindOf(value);
    // The kind has just become Other after rows that were all NULL: those rows become invalid
    // QVariants, and the cells are dropped.
    if (m_kind == Kind::Other && m_other.empty() && m_size > 0) {
        // Only NULLs so far, kept as cells.
        m_other.resize(size_t(m_size));
        m_cells = {};
    }
    if (!fits(value))
        becomeOther();
}

// A value of another type than the column's so far (rare: a window's own
// setValue): keep every cell as a QVariant from now on.
void RowStore::Column::becomeOther()
{
    std::vector<QVariant> values;
    values.reserve(size_t(m_size));
    // Each old value is read with at() before m_kind changes, because decode depends on the old
    // kind.
    for (qsizetype i = 0; i < m_size; ++i)
        values.push_back(at(i));
    m_kind = Kind::Other;
    m_other = std::move(values);
    m_cells = {};
    m_text = {};
    m_interned = {};
    m_interning = false;
}

void RowStore::Column::append(const QVariant& value)
{
    adopt(value);
    // m_null is kept for every kind, but at() does not read it for an Other column.
    m_null.push_back(!value.isValid());
    if (m_kind == Kind::Other)
        m_other.push_back(value);
    else
        m_cells.push_back(value.isValid() && m_kind != Kind::Unset ? encode(value) : 0);
    ++m_size;
}

void RowStore::Column::appendNulls(qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        append(QVariant());
}

QVariant RowStore::Column::at(qsizetype row) const
{
    if (row < 0 || row >= m_size)
        return {};
    if (m_kind == Kind::Other)
        return m_other[size_t(row)];
    if (m_null[size_t(row)])
        return {};
    return decode(m_cells[size_t(row)]);
}

void RowStore::Column::set(qsizetype row, const QVariant& value)
{
    if (row < 0 || row >= m_size)
        return;
    adopt(value);
    m_null[size_t(row)] = !value.isValid();
    if (m_kind == Kind::Other)
        m_other[size_t(row)] = value;
    else
        m_cells[size_t(row)] = value.isValid() && m_kind != Kind::Unset ? encode(value) : 0;
}

// ---- RowStore ----

void RowStore::reset(const QStringList& fields)
{
    m_fields.clear();
    m_index.clear();
    m_upperIndex.clear();
    m_columns.clear();
    m_rows = 0;
    for (const QString& f : fields)
        addField(f);
}

// Keeps the field names and rebuilds empty columns for them.
void RowStore::clear() { reset(m_fields); }

int RowStore::fieldIndex(const QString& name) const
{
    const auto exact = m_index.constFind(name);
    if (exact != m_index.constEnd())
        return *exact;
    // The upper-case fallback lets "resulta" find "RESULTA". Among names that differ only in case,
    // the first added wins.
    return m_upperIndex.value(name.toUpper(), -1);
}

int RowStore::addField(const QString& name)
{
    const int index = int(m_fields.size());
    m_fields.append(name);
    // For a duplicate name, both maps keep the first field's index, so the later field is reached
    // only by its index.
    if (!m_index.contains(name))
        m_index.insert(name, index);
    if (!m_upperIndex.contains(name.toUpper()))
        m_upperIndex.insert(name.toUpper(), index);
    m_columns.emplace_back();
    // The new column is filled with NULLs for the rows already held, so every column has m_rows
    // cells.
    m_columns.back().appendNulls(m_rows);
    return index;
}

void RowStore::appendRow(const QList<QVariant>& values)
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].append(qsizetype(c) < values.size() ? values.at(qsizetype(c)) : QVariant());
    ++m_rows;
}

QVariant RowStore::value(int row, int field) const
{
    // A field of -1, as the model's map gives for an unknown name, returns an invalid value.
    if (field < 0 || size_t(field) >= m_columns.size())
        return {};
    return m_columns[size_t(field)].at(row);
}

void RowStore::setValue(int row, int field, const QVariant& value)
{
    if (field < 0 || size_t(field) >= m_columns.size())
        return;
    m_columns[size_t(field)].set(row, value);
}

}  // namespace kestro
