/*
 * Reads a RowModel's rows for a report through RowCursor. Each cursor asks the model for a value
 * only as it is read, so an edit made before the print shows in it. A cursor holds only a row
 * number and a copy of the field names.
 */
#include "reports/view/ListRows.h"

#include "ui/RowModel.h"

#include <algorithm>

namespace kestro::report {

namespace {

class ListCursor final : public RowCursor {
public:
    explicit ListCursor(const RowModel& list)
        : m_list(list)
        , m_fields(list.fields())
    {
    }

    int fieldIndex(const QString& name) const override { return FieldIndexIn(m_fields, name); }
    bool next() override { return ++m_row < m_list.rowCount(); }
    QVariant value(int field) const override
    {
        // Checked here because values are fetched by field name: fieldIndex's -1 and any other
        // out-of-range index give an invalid value.
        if (field < 0 || field >= m_fields.size())
            return {};
        return m_list.value(m_row, m_fields.at(field));
    }
    bool seek(qint64 row) override
    {
        m_row = int(std::clamp<qint64>(row, 0, m_list.rowCount())) - 1;
        return true;
    }

private:
    const RowModel& m_list;
    const QStringList m_fields;
    int m_row = -1;
};

}  // namespace

RowSource RowsOfList(const RowModel& list)
{
    return [&list]() -> std::unique_ptr<RowCursor> { return std::make_unique<ListCursor>(list); };
}

}  // namespace kestro::report
