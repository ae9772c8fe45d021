/*
 * Fills a grid from rows built in memory instead of read by a query, and selects the first row
 * when there is one.
 */
#include "registries/RegistryWidgets.h"

#include "ui/Grid.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kestro::registries {

void ShowRows(Grid* grid, const QStringList& fields, const QList<QList<QVariant>>& rows)
{
    grid->rows()->setFields(fields);
    for (const QList<QVariant>& row : rows)
        grid->rows()->appendRow(row);
    if (!rows.isEmpty())
        grid->selectRow(0);
}

}  // namespace kestro::registries
