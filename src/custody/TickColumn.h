#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace kestro {

class Grid;

// The tick boxes of a list whose rows the operator picks ("  Depositar"):
// the tick of a row is a field of the grid's rows that no query gives
// (true = ticked), kept by the window until the operator confirms. A click on
// the box, or Space on any column of the current row, turns it over; nothing
// else of the list can be changed.
class TickColumn : public QStyledItemDelegate {
    Q_OBJECT
public:
    TickColumn(Grid* grid, int column, const QString& field);

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void tickAll(bool ticked);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void tickChanged(int row, bool ticked);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    Grid* m_grid;
    int m_column;
    QString m_field;
};

}  // namespace kestro
