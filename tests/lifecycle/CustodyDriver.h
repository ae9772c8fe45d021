#pragma once

// Driving the lifecycle's windows as an operator does: the pop-up menu of a
// list opened with the right button, its items clicked, a choice list
// walked with the arrow keys.

#include <QString>

class QComboBox;
class QMenu;
class QWidget;

namespace kestro {
class Grid;
}

namespace kestro::test {

// A right click on row `row` of the grid, through the window system; the
// pop-up menu that came up (nullptr when none did).
QMenu* RightClickRow(Grid* grid, int row);
// Clicks the item named `name` of an open pop-up menu.
void ClickMenuItem(QMenu* menu, const QString& name);

}  // namespace kestro::test
