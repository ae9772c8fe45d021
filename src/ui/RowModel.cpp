/*
 * This file presents a RowStore as a table model whose columns are the GridColumns, each mapped by
 * field name to a store field in m_columnField. The map is rebuilt after each change of columns or
 * fields. Rows arrive all at once (show), page by page from a cursor (showPaged, then fetchMore or
 * fetchNextPage), or one at a time (setFields, then appendRow). data() formats cells by their
 * column, setData() parses edited text back through the column, and the blocked rule and column
 * colours decide the foreground.
 */
#include "ui/RowModel.h"

#include "ui/ErrorHandler.h"

#include <QColor>

namespace kestro {

namespace {

// Two values that name the same thing: numbers by value, texts without
// trailing blanks. For keys read back from rows and typed by windows.
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // Two values that both pass IsWholeNumber compare as 64-bit integers, so an int 7 read from a
    // row matches a qlonglong 7 typed by a window.
    if (IsWholeNumber(a) && IsWholeNumber(b))
        return a.toLongLong() == b.toLongLong();
    // When either side is a string, both are compared as text without trailing blanks, so a key
    // read back as "AB  " matches "AB".
    if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString)
        return TrimmedRight(a.toString()) == TrimmedRight(b.toString());
    return a == b;
}

}  // namespace

RowModel::RowModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RowModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    mapColumns();
    endResetModel();
}

void RowModel::mapColumns()
{
    m_columnField.clear();
    // A column whose field is not in the store maps to -1, and RowStore::value returns an invalid
    // value for it.
    for (const GridColumn& c : m_columns)
        m_columnField.append(m_store.fieldIndex(c.field));
}

void RowModel::show(const Rows& rows)
{
    // The new store is filled before the reset begins, so views keep reading the old rows until
    // the swap.
    RowStore store;
    store.reset(rows.fields);
    for (const QList<QVariant>& row : rows.rows)
        store.appendRow(row);
    beginResetModel();
    // Dropping the cursor makes hasMoreRows false, so a view stops asking for pages of a result no
    // longer shown.
    m_cursor.reset();
    m_store = std::move(store);
    mapColumns();
    endResetModel();
}

void RowModel::show(RowStore&& rows)
{
    beginResetModel();
    m_cursor.reset();
    m_store = std::move(rows);
    mapColumns();
    endResetModel();
}

void RowModel::showPaged(std::unique_ptr<QueryCursor> cursor, int pageRows)
{
    beginResetModel();
    m_cursor = std::move(cursor);
    // qMax keeps a zero or negative page size from reading nothing forever.
    m_pageRows = qMax(1, pageRows);
    m_store.reset(m_cursor ? m_cursor->fields() : QStringList());
    mapColumns();
    endResetModel();
    // The first page is read after the reset, as an insert of rows. Nothing here catches a failure
    // from fetch, so it reaches the caller, with the model already reset to no rows.
    if (m_cursor)
        appendPage(m_cursor->fetch(m_pageRows));
}

void RowModel::appendPage(const Rows& page)
{
    // An empty page inserts nothing; beginInsertRows must not be called with a last row before the
    // first.
    if (page.rows.isEmpty())
        return;
    const int first = m_store.rowCount();
    // For example, with 100 rows held, a page of 100 inserts rows 100 to 199.
    beginInsertRows({}, first, first + int(page.rows.size()) - 1);
    for (const QList<QVariant>& row : page.rows)
        m_store.appendRow(row);
    endInsertRows();
}

bool RowModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && hasMoreRows(); }

void RowModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The view asks while it lays itself out or scrolls: a failure is told
    // here, and the list keeps what it has.
    try {
        appendPage(m_cursor->fetch(m_pageRows));
    } catch (const std::exception& e) {
        // The cursor is dropped after a failure, so canFetchMore turns false and the view does not
        // retry the broken read each time it scrolls.
        m_cursor.reset();
        ShowUnhandledError(e);
    }
}

bool RowModel::fetchNextPage(int rows)
{
    if (!hasMoreRows())
        return false;
    // Unlike fetchMore, this has no catch, so a failed read reaches the caller.
    appendPage(m_cursor->fetch(qMax(1, rows)));
    return true;
}

void RowModel::setFields(const QStringList& fields)
{
    beginResetModel();
    m_cursor.reset();
    m_store.reset(fields);
    mapColumns();
    endResetModel();
}

int RowModel::appendRow(const QList<QVariant>& values)
{
    const int row = m_store.rowCount();
    beginInsertRows({}, row, row);
    m_store.appendRow(values);
    endInsertRows();
    return row;
}

void RowModel::clear()
{
    // RowStore::clear keeps the same fields, so the column map stays valid and is not rebuilt.
    beginResetModel();
    m_cursor.reset();
    m_store.clear();
    endResetModel();
}

int RowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_store.rowCount(); }

int RowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    // An index past m_columns is refused here; m_columnField always has the same length because
    // mapColumns runs after each change of columns.
    if (!index.isValid() || index.row() >= m_store.rowCount() || index.column() >= m_columns.size())
        return {};
    const GridColumn& column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return FormatCell(column, m_store.value(index.row(), m_columnField.at(index.column())));
    case Qt::EditRole: {
        const QVariant raw = m_store.value(index.row(), m_columnField.at(index.column()));
        // Editors get text, read back by the column's format in setData.
        if (column.format == ColumnFormat::Text)
            return TrimmedRight(raw.toString());
        // Columns with a formatter give their raw value to the editor, and setData stores whatever
        // comes back. Other columns give formatted text that setData parses again.
        return column.formatter ? raw : QVariant(FormatCell(column, raw));
    }
    case Qt::TextAlignmentRole:
        return int(column.alignment);
    case Qt::ForegroundRole:
        // The blocked rule's red overrides a column's own colour.
        if (isRed(index.row()))
            return QColor(Qt::red);
        if (column.foreground.isValid())
            return column.foreground;
        return {};
    default:
        return {};
    }
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RowModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_columns.size() && m_columns.at(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags check rejects invalid indexes and non-editable columns, so m_columns.at below is
    // in range.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const GridColumn& column = m_columns.at(index.column());
    QVariant stored = value;
    // Text is parsed by the column; a parse failure rejects the edit and keeps the old value.
    // Non-text values, and any value for a formatter column, are stored as given.
    if (value.metaType().id() == QMetaType::QString && !column.formatter) {
        const std::optional<QVariant> parsed = ParseCell(column, value.toString());
        if (!parsed)
            return false;
        stored = *parsed;
    }
    setValue(index.row(), column.field, stored);
    return true;
}

QVariant RowModel::value(int row, const QString& field) const { return m_store.value(row, m_store.fieldIndex(field)); }

void RowModel::setValue(int row, const QString& field, const QVariant& value)
{
    if (row < 0 || row >= m_store.rowCount())
        return;
    int f = m_store.fieldIndex(field);
    // The new field is appended to the store, and the map is rebuilt so that a column over that
    // name now finds it. The model's columns are the GridColumns, so no column is inserted.
    if (f < 0) {
        f = m_store.addField(field);
        mapColumns();
    }
    m_store.setValue(row, f, value);
    emitRowChanged(row);
}

int RowModel::findRow(const QString& field, const QVariant& value) const
{
    const int f = m_store.fieldIndex(field);
    if (f < 0)
        return -1;
    // A linear scan that returns the first matching row.
    for (int r = 0; r < m_store.rowCount(); ++r) {
        if (SameValue(m_store.value(r, f), value))
            return r;
    }
    return -1;
}

void RowModel::setColumnForeground(int column, const QColor& colour)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].foreground = colour;
    // With no rows, index(-1, column) would be invalid, so nothing is signalled.
    if (m_store.rowCount() > 0)
        emit dataChanged(index(0, column), index(m_store.rowCount() - 1, column), {Qt::ForegroundRole});
}

void RowModel::setBlockedRule(const QString& resultaField)
{
    m_blockedField = resultaField;
    if (m_store.rowCount() > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_store.rowCount() - 1, int(m_columns.size()) - 1), {Qt::ForegroundRole});
}

bool RowModel::isRed(int row) const
{
    // The field name is matched like value(), regardless of case. The value is trimmed but
    // compared with exact case: " BLOQUEAR " is red, "bloquear" is not.
    return !m_blockedField.isEmpty() && value(row, m_blockedField).toString().trimmed() == QLatin1String("BLOQUEAR");
}

void RowModel::emitRowChanged(int row)
{
    // With no columns there is no valid index to signal.
    if (m_columns.isEmpty())
        return;
    // The whole row: a colour rule may read the changed field.
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

}  // namespace kestro
