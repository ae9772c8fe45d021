/*
 * Serves rows held in memory through RowCursor and provides the case-insensitive field lookup the
 * cursors share. RowsInMemory stores the fields and rows once in shared read-only storage. Each
 * call of its source opens a new cursor on that same storage, placed before the first row.
 */
#include "reports/RowCursor.h"

#include <algorithm>

namespace kestro::report {

namespace {

class MemoryCursor final : public RowCursor {
public:
    MemoryCursor(std::shared_ptr<const QStringList> fields, std::shared_ptr<const QList<QList<QVariant>>> rows)
        : m_fields(std::move(fields))
        , m_rows(std::move(rows))
    {
    }

    int fieldIndex(const QString& name) const override { return FieldIndexIn(*m_fields, name); }
    bool next() override { return ++m_current < m_rows->size(); }
    QVariant value(int field) const override
    {
        if (m_current < 0 || m_current >= m_rows->size())
            return {};
        // An out-of-range field, such as the -1 from fieldIndex, gives an invalid QVariant.
        return m_rows->at(m_current).value(field);
    }
    bool seek(qint64 row) override
    {
        // Clamps to [0, size] and steps back one, so seek(5) on 3 rows sets m_current to 2 and
        // next() then returns false.
        m_current = std::clamp<qsizetype>(row, 0, m_rows->size()) - 1;
        return true;
    }

private:
    std::shared_ptr<const QStringList> m_fields;
    std::shared_ptr<const QList<QList<QVariant>>> m_rows;
    qsizetype m_current = -1;
};

}  // namespace

int FieldIndexIn(const QStringList& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

RowSource RowsInMemory(QStringList fields, QList<QList<QVariant>> rows)
{
    auto sharedFields = std::make_shared<const QStringList>(std::move(fields));
    auto sharedRows = std::make_shared<const QList<QList<QVariant>>>(std::move(rows));
    return [sharedFields, sharedRows]() -> std::unique_ptr<RowCursor> {
        return std::make_unique<MemoryCursor>(sharedFields, sharedRows);
    };
}

}  // namespace kestro::report
