#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace kestro {

// The rows of a query, kept column by column so that a list of a hundred
// thousand cheques costs tens of megabytes, not hundreds: numbers, money,
// dates and times take eight bytes a cell, texts are Latin-1 bytes in one
// buffer per column with repeated values stored once. Values go in and come
// out as the QVariants the Firebird layer gives (invalid = NULL), unchanged.
class RowStore {
public:
    void reset(const QStringList& fields);
    void clear();

    const QStringList& fields() const { return m_fields; }
    // Exact name first, then regardless of case; -1 when absent.
    int fieldIndex(const QString& name) const;
    // A new field, NULL in every row; returns its index.
    int addField(const QString& name);

    int rowCount() const { return m_rows; }
    // One row's values in field order; missing trailing values are NULL.
    void appendRow(const QList<QVariant>& values);

    QVariant value(int row, int field) const;
    void setValue(int row, int field, const QVariant& value);

private:
    class Column {
    public:
        void append(const QVariant& value);
        QVariant at(qsizetype row) const;
        void set(qsizetype row, const QVariant& value);
        void appendNulls(qsizetype count);

    private:
        enum class Kind : quint8 { Unset, Int, LongLong, Double, Money, Date, Time, DateTime, Text, Other };

        static Kind kindOf(const QVariant& value);
        bool fits(const QVariant& value) const;
        qint64 encode(const QVariant& value);
        QVariant decode(qint64 cell) const;
        void adopt(const QVariant& value);
        void becomeOther();

        Kind m_kind = Kind::Unset;
        qsizetype m_size = 0;
        std::vector<bool> m_null;
        std::vector<qint64> m_cells;  // every kind but Other
        std::vector<QVariant> m_other;  // a column of mixed or unusual values
        QByteArray m_text;  // Text: the bytes every cell points into
        QHash<QByteArray, qint64> m_interned;
        bool m_interning = true;
    };

    QStringList m_fields;
    QHash<QString, int> m_index;
    QHash<QString, int> m_upperIndex;
    std::vector<Column> m_columns;
    int m_rows = 0;
};

}  // namespace kestro
