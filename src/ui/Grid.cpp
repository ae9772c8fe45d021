/*
 * Shows the rows of a list in a single-selection table backed by its own RowModel. setColumns
 * applies titles, widths and visibility, and enables editing when any column is editable. showRows
 * and showPaged hand data to the model and make the first row current, and each change of current
 * row is re-emitted as a row number. Column fitting is deferred to a zero-delay timer, and the
 * m_fitPending flag merges the requests that loading, showing and resizing produce into a single
 * pass. Tooltips show the full value of any cell that its column cuts off.
 */
#include "ui/Grid.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTimer>
#include <QToolTip>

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
    // Rows are six pixels taller than one line of the font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // The connection follows setModel because the selection model is created by it; before that,
    // selectionModel() has nothing to connect.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
}

void Grid::setColumns(const QList<GridColumn>& columns)
{
    m_rows->setColumns(columns);
    bool anyEditable = false;
    // Entry i of the list is treated as view column i for hiding and sizing.
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        setColumnHidden(i, !c.visible);
        // A column is never narrower than its heading: a width chosen for
        // the values must not cut the title above them.
        if (c.width > 0)
            setColumnWidth(i, std::max(c.width, horizontalHeader()->sectionSizeHint(i)));
        anyEditable = anyEditable || c.editable;
    }
    fitColumnsLater();
    // Editing is switched on for the whole view when any column is editable, and switched off
    // again when a later set has none.
    setEditTriggers(anyEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                : QAbstractItemView::NoEditTriggers);
}

void Grid::showRows(const Rows& rows)
{
    m_rows->show(rows);
    fitColumnsLater();
    // Selecting row 0 moves the current index, and the constructor's connection then emits
    // currentRowChanged(0).
    if (m_rows->rowCount() > 0)
        selectRow(0);
}

void Grid::showRows(RowStore&& rows)
{
    m_rows->show(std::move(rows));
    fitColumnsLater();
    if (m_rows->rowCount() > 0)
        selectRow(0);
}

void Grid::showPaged(std::unique_ptr<QueryCursor> cursor)
{
    m_rows->showPaged(std::move(cursor));
    fitColumnsLater();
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
    // Any out-of-range row, including -1, clears the selection and the current index, which emits
    // currentRowChanged(-1).
    if (row < 0 || row >= m_rows->rowCount()) {
        selectionModel()->clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    // The current column is kept when it is visible; otherwise the first visible column is used.
    // For example, moving rows while on column 3 stays on column 3.
    const int column = qMax(0,
                            currentIndex().isValid() && !isColumnHidden(currentIndex().column())
                                ? currentIndex().column()
                                : firstVisibleColumn());
    const QModelIndex index = m_rows->index(row, column);
    // Rows together with ClearAndSelect replace the old selection with the whole new row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void Grid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitColumnsLater();
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumnsLater();
}

bool Grid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    // A value its column cuts shows whole where the pointer rests.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect cell = visualRect(index);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = cell;
    // A cell gets a tooltip only when its delegate wants more width than the cell has; a value
    // needing 240 pixels in a 220-pixel column shows one, and an empty spot hides any tooltip
    // already shown.
    if (index.isValid() && itemDelegateForIndex(index)->sizeHint(option, index).width() > cell.width())
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), cell);
    else
        QToolTip::hideText();
    // The event is marked handled, so the view's default tooltip does not replace this one.
    return true;
}

void Grid::fitColumnsLater()
{
    // Coalesced: rows shown, a show and a resize often come together.
    if (m_fitPending)
        return;
    m_fitPending = true;
    // A zero timer runs once the current events are processed; by then a show, a resize and new
    // rows have all been applied.
    QTimer::singleShot(0, this, &Grid::fitColumnsToValues);
}

void Grid::fitColumnsToValues()
{
    // The flag is cleared first, so any request made while fitting schedules a new pass.
    m_fitPending = false;
    // A hidden or empty grid gives nothing to measure; the next show or load asks again.
    if (!isVisible() || m_rows->rowCount() == 0)
        return;
    QHeaderView* header = horizontalHeader();
    int lastVisible = -1;
    for (int c = 0; c < m_rows->columnCount(); ++c) {
        if (!isColumnHidden(c))
            lastVisible = c;
    }
    const bool lastStretches = header->stretchLastSection();
    struct Need {
        int column;
        int extra;
    };
    QList<Need> needs;
    int used = 0;
    for (int c = 0; c <= lastVisible; ++c) {
        if (isColumnHidden(c))
            continue;
        // The width a column wants is the larger of its sampled values and its header title.
        const int wanted = std::max(sizeHintForColumn(c), header->sectionSizeHint(c));
        // The stretching last column is counted at its wanted width, so the other columns grow
        // only if they still leave it that much room.
        if (c == lastVisible && lastStretches) {
            // It takes what the others leave; they may leave it what its
            // values need.
            used += wanted;
            continue;
        }
        used += columnWidth(c);
        if (wanted > columnWidth(c))
            needs.append({c, wanted - columnWidth(c)});
    }
    // Spare space can be negative, and in that case no column is widened.
    int spare = viewport()->width() - used;
    std::sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.extra < b.extra; });
    for (const Need& need : std::as_const(needs)) {
        // Needs are sorted from smallest to largest, so once one does not fit, none of the later
        // ones can. With 50 pixels spare and needs of 10, 30 and 40, the first two are granted and
        // 10 pixels remain.
        if (need.extra > spare)
            break;
        setColumnWidth(need.column, columnWidth(need.column) + need.extra);
        spare -= need.extra;
    }
}

int Grid::firstVisibleColumn() const
{
    for (int c = 0; c < m_rows->columnCount(); ++c) {
        if (!isColumnHidden(c))
            return c;
    }
    // With every column hidden, the answer is still column 0.
    return 0;
}

bool ReplaceShownRow(Rows& rows, Grid* grid, int row, const Rows& now)
{
    // Only the first row of `now` is used, and its fields must match `rows`' fields in the same
    // order.
    if (now.isEmpty() || now.fields != rows.fields || row < 0 || row >= rows.size())
        return false;
    rows.rows[row] = now.rows.first();
    for (int f = 0; f < now.fields.size(); ++f)
        grid->rows()->setValue(row, now.fields.at(f), now.rows.first().at(f));
    return true;
}

}  // namespace kestro
