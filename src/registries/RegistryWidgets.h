#pragma once

#include "ui/ErrorHandler.h"
#include "ui/FormKit.h"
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

// Shows rows that do not come from a query: `fields` name the values of
// each row, the grid's columns pick from them.
void ShowRows(Grid* grid, const QStringList& fields, const QList<QList<QVariant>>& rows);

}  // namespace registries
}  // namespace kestro
