/*
 * Delegate for a whole grid that draws and toggles tick boxes in one column and paints every other
 * column the default way. The tick state lives in a field of the grid's rows: isTicked reads it,
 * and setTicked writes it and emits tickChanged. tickAll writes every row without emitting
 * anything. Mouse and key events on the grid turn the tick over for one row.
 */
#include "custody/TickColumn.h"

#include "ui/Grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kestro {

TickColumn::TickColumn(Grid* grid, int column, const QString& field)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
    , m_column(column)
    , m_field(field)
{
    grid->setItemDelegate(this);
}

bool TickColumn::isTicked(int row) const { return m_grid->rows()->value(row, m_field).toBool(); }

void TickColumn::setTicked(int row, bool ticked)
{
    m_grid->rows()->setValue(row, m_field, ticked);
    emit tickChanged(row, ticked);
}

void TickColumn::tickAll(bool ticked)
{
    // No tickChanged is emitted here, unlike setTicked.
    for (int row = 0; row < m_grid->rows()->rowCount(); ++row)
        m_grid->rows()->setValue(row, m_field, ticked);
}

void TickColumn::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != m_column) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem box = option;
    initStyleOption(&box, index);
    // The text is cleared so the cell shows only the box, in the state read from the row's field.
    box.text.clear();
    box.features |= QStyleOptionViewItem::HasCheckIndicator;
    box.checkState = isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &box, painter, widget);
}

bool TickColumn::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the tick cell toggles; a release elsewhere falls
        // through with nothing done.
        if (index.column() != m_column || mouse->button() != Qt::LeftButton
            || !option.rect.contains(mouse->position().toPoint()))
            return false;
        setTicked(index.row(), !isTicked(index.row()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Double clicks on the tick column are consumed so the default handling never acts on
        // them; each click's own release has already toggled.
        return index.column() == m_column;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space or Select toggles the row of the index whatever its column; other keys go
        // unhandled.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        setTicked(index.row(), !isTicked(index.row()));
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

}  // namespace kestro
