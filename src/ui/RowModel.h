#pragma once

#include "data/QueryCursor.h"
#include "data/Rows.h"
#include "ui/GridColumn.h"
#include "ui/RowStore.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kestro {

// The rows of a query as a table model. Every column of the result is kept
// by its field name, shown or not (a grid shows the columns it was given;
// the window reads the keys and the rest through value()). The model's
// columns are the GridColumns, in their order.
class RowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowModel(QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }

    // The rows an operation has read, in place of what the model held.
    void show(const Rows& rows);
    // Rows gathered one by one as a query gives them (a list too long to be
    // held twice on the way), in place of what the model held.
    void show(RowStore&& rows);
    // The rows of an open cursor, in place of what the model held: the first
    // page now, each further one when the view scrolls down to the end of
    // what it has (canFetchMore / fetchMore). A result too long to read at
    // once costs what the operator looks at.
    void showPaged(std::unique_ptr<QueryCursor> cursor, int pageRows = kPageRows);
    static constexpr int kPageRows = 100;
    // Rows the cursor has not handed over yet.
    bool hasMoreRows() const { return m_cursor && !m_cursor->atEnd(); }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads up to `rows` further rows of the cursor into the model, as
    // fetchMore does, but lets a failure reach the caller: whoever needs the
    // whole result (an export) must not take a broken read for its end.
    // False, reading nothing, when every row was already in.
    bool fetchNextPage(int rows);
    // Rows that do not come from a query (a window's row being typed).
    void setFields(const QStringList& fields);
    int appendRow(const QList<QVariant>& values);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The result's field names, in the query's order.
    QStringList fields() const { return m_store.fields(); }
    // The value as the query gave it (invalid = NULL, or no such row/field).
    // Field names are matched exactly, then regardless of case.
    QVariant value(int row, const QString& field) const;
    // Changes one value (a field the query did not have is added) and
    // repaints the row.
    void setValue(int row, const QString& field, const QVariant& value);
    // The first row whose `field` equals `value` (texts compared without
    // trailing blanks, numbers by value), -1 when none.
    int findRow(const QString& field, const QVariant& value) const;

    // The text colour of one column (GridColumn::foreground); an invalid
    // colour gives the column back the list's own.
    void setColumnForeground(int column, const QColor& colour);

    // Rows are drawn in red when their situation blocks the client: the
    // field `resultaField` (trimmed) is "BLOQUEAR".
    void setBlockedRule(const QString& resultaField = QStringLiteral("RESULTA"));
    bool isRed(int row) const;

private:
    void mapColumns();
    void appendPage(const Rows& page);
    void emitRowChanged(int row);

    QList<GridColumn> m_columns;
    QList<int> m_columnField;  // model column -> field index in m_store
    RowStore m_store;
    QString m_blockedField;  // empty: no row is red
    std::unique_ptr<QueryCursor> m_cursor;  // the rows still to come, when paged
    int m_pageRows = kPageRows;
};

}  // namespace kestro
