#pragma once

#include "ui/ErrorHandler.h"
#include "ui/Guard.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace kestro {

class Grid;

namespace registries {

// The big title of a window, named "lb_titulo".
QLabel* MakeHeading(const QString& text, QWidget* parent);
QPushButton* MakeButton(const QString& text, const QString& objectName, QWidget* parent);

// Puts a dialog in the middle of the screen it is on.
void CentreOnDesktop(QDialog* dialog);

// Shows rows that do not come from a query: `fields` name the values of
// each row, the grid's columns pick from them.
void ShowRows(Grid* grid, const QStringList& fields, const QList<QList<QVariant>>& rows);

// Whether a focus change is the user moving inside the window, as opposed to
// the window losing the focus to another window or a pop-up: only the first
// counts as "leaving" a control.
bool IsMoveInsideWindow(Qt::FocusReason reason);

}  // namespace registries
}  // namespace kestro
