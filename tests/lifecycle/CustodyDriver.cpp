/*
 * Drives a Grid's pop-up menu through the window system, as an operator would. RightClickRow
 * clicks a row, or empty space for a negative row, and waits for the menu to become the active
 * pop-up. ClickMenuItem then clicks one of the menu's items, found by its object name.
 */
#include "CustodyDriver.h"

#include "support/WidgetDriver.h"

#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QWindow>

namespace kestro::test {

QMenu* RightClickRow(Grid* grid, int row)
{
    QWidget* top = grid->window();
    const QRect cell = grid->visualRect(grid->model()->index(qMax(row, 0), 0));
    // A negative row clicks near the viewport's corner instead of a cell; qMax keeps the index
    // lookup on row 0 so it stays valid.
    const QPoint at = row < 0 ? QPoint(10, 10) : cell.center();
    QApplication::processEvents();
    // The click is sent to the top window's handle, so the point is mapped from viewport to window
    // coordinates.
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, grid->viewport()->mapTo(top, at));
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    if (!menu)
        qWarning("no pop-up menu came up");
    return menu;
}

void ClickMenuItem(QMenu* menu, const QString& name)
{
    // The loop also finds actions the menu lists but that are not its children; if two share the
    // name, the last one wins.
    QAction* action = menu->findChild<QAction*>(name);
    if (!action) {
        for (QAction* a : menu->actions())
            if (a->objectName() == name)
                action = a;
    }
    if (!action) {
        qWarning("no menu item named %s", qPrintable(name));
        // The menu is closed so the open pop-up does not keep taking the test's later input.
        menu->close();
        return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

}  // namespace kestro::test
