#pragma once

#include "ui/GridColumn.h"
#include "ui/RowStore.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kestro {

namespace fb {
class Query;
}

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
    // The model column that shows `field`, -1 when none does.
    int columnOf(const QString& field) const;

    // Runs the query if it has not run yet and reads every row it gives,
    // replacing what the model held. Should the query fail half way, the
    // model keeps its old rows and the error goes on to the caller.
    void load(fb::Query& query);
    // Rows that do not come from a query (a window's row being typed).
    void setFields(const QStringList& fields);
    int appendRow(const QList<QVariant>& values);
    void removeRowAt(int row);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The result's field names, in the query's order.
    QStringList fields() const { return m_store.fields(); }
    bool hasField(const QString& field) const { return m_store.fieldIndex(field) >= 0; }
    // The value as the query gave it (invalid = NULL, or no such row/field).
    // Field names are matched exactly, then regardless of case.
    QVariant value(int row, const QString& field) const;
    // A row's values in the order of fields().
    QList<QVariant> rowValues(int row) const;
    // Changes one value (a field the query did not have is added) and
    // repaints the row; cellEdited is not emitted.
    void setValue(int row, const QString& field, const QVariant& value);
    // The first row whose `field` equals `value` (texts compared without
    // trailing blanks, numbers by value), -1 when none.
    int findRow(const QString& field, const QVariant& value) const;

    // Rows for which the rule answers true are drawn in red.
    void setRowColourRule(std::function<bool(int row)> isRed);
    // Red when the row's situation blocks the client: `resultaField`
    // (trimmed) is "BLOQUEAR".
    void setBlockedRule(const QString& resultaField = QStringLiteral("RESULTA"));
    bool isRed(int row) const;

Q_SIGNALS:
    // The user changed an editable cell; `value` is the typed text read by
    // the column's format (see ParseCell).
    void cellEdited(int row, const QString& field, const QVariant& value);

private:
    void mapColumns();
    void emitRowChanged(int row);

    QList<GridColumn> m_columns;
    QList<int> m_columnField;  // model column -> field index in m_store
    RowStore m_store;
    std::function<bool(int)> m_isRed;
};

// Two values that name the same thing: numbers by value, texts without
// trailing blanks. For keys read back from rows and typed by windows.
bool SameValue(const QVariant& a, const QVariant& b);

}  // namespace kestro
