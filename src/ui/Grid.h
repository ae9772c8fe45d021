#pragma once

#include "ui/GridColumn.h"
#include "ui/RowModel.h"

#include <QTableView>

namespace kestro {

// The grid of every list: one row selected at a time, no row numbers, no
// alternating colours, editable only where a column says so. It owns its
// RowModel.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    RowModel* rows() const { return m_rows; }

    // Titles, widths and hidden columns.
    void setColumns(const QList<GridColumn>& columns);
    // Shows the rows an operation has read (the columns pick their fields)
    // and puts the first one current, as a data-aware grid stands on the
    // first record of its dataset.
    void showRows(const Rows& rows);
    void showRows(RowStore&& rows);
    // The same for the rows of an open cursor, read a page at a time as the
    // grid scrolls (RowModel::showPaged).
    void showPaged(std::unique_ptr<QueryCursor> cursor);

    // -1 when the grid has no current row.
    int currentRow() const;
    // Makes `row` current and selected, and scrolls to it; out of range
    // clears the selection.
    void selectRow(int row);

Q_SIGNALS:
    // The current row changed (-1: none); the window shows its details.
    void currentRowChanged(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int firstVisibleColumn() const;
    void fitColumnsLater();
    // Widens the columns whose values (of the rows the view samples) are
    // cut, as far as the grid's width leaves room, the narrowest need
    // first: a short value such as a location shows whole, and a grid
    // that fitted its width gains no scroll bar for a long name, which
    // shows whole in its tooltip instead. Never narrows a column.
    void fitColumnsToValues();

    RowModel* m_rows;
    bool m_fitPending = false;
};

// Puts the one row of `now` (the cheque read again) in place of row `row` of
// `rows` and of the grid that shows them. False, changing nothing, when
// `now` is empty or has other fields: the caller lists everything again.
bool ReplaceShownRow(Rows& rows, Grid* grid, int row, const Rows& now);

}  // namespace kestro
