#include "ui/Grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace kestro {

Grid::Grid(QWidget* parent)
    : QTableView(parent)
    , m_rows(new RowModel(this))
{
    setModel(m_rows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
}

void Grid::setColumns(const QList<GridColumn>& columns)
{
    m_rows->setColumns(columns);
    bool anyEditable = false;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        setColumnHidden(i, !c.visible);
        // A column is never narrower than its heading: a width chosen for
        // the values must not cut the title above them.
        if (c.width > 0)
            setColumnWidth(i, std::max(c.width, horizontalHeader()->sectionSizeHint(i)));
        anyEditable = anyEditable || c.editable;
    }
    setEditTriggers(anyEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                : QAbstractItemView::NoEditTriggers);
}

void Grid::showRows(const Rows& rows)
{
    m_rows->show(rows);
    if (m_rows->rowCount() > 0)
        selectRow(0);
}

void Grid::showRows(RowStore&& rows)
{
    m_rows->show(std::move(rows));
    if (m_rows->rowCount() > 0)
        selectRow(0);
}

void Grid::showPaged(std::unique_ptr<QueryCursor> cursor)
{
    m_rows->showPaged(std::move(cursor));
    if (m_rows->rowCount() > 0)
        selectRow(0);
}

int Grid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void Grid::selectRow(int row)
{
    if (row < 0 || row >= m_rows->rowCount()) {
        selectionModel()->clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const int column = qMax(0,
                            currentIndex().isValid() && !isColumnHidden(currentIndex().column())
                                ? currentIndex().column()
                                : firstVisibleColumn());
    const QModelIndex index = m_rows->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

int Grid::firstVisibleColumn() const
{
    for (int c = 0; c < m_rows->columnCount(); ++c) {
        if (!isColumnHidden(c))
            return c;
    }
    return 0;
}

bool ReplaceShownRow(Rows& rows, Grid* grid, int row, const Rows& now)
{
    if (now.isEmpty() || now.fields != rows.fields || row < 0 || row >= rows.size())
        return false;
    rows.rows[row] = now.rows.first();
    for (int f = 0; f < now.fields.size(); ++f)
        grid->rows()->setValue(row, now.fields.at(f), now.rows.first().at(f));
    return true;
}

}  // namespace kestro
