#pragma once

// Small pieces the lifecycle's windows share.

#include "core/Money.h"
#include "operations/LocationRegistry.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QString>

class QComboBox;
class QTabWidget;
class QWidget;

namespace kestro {

class Grid;

// The situation history grid: "Situação", "Alínea", "Até a Data", "Dt
// Deposito" (ReadSituationHistory).
QList<GridColumn> SituationHistoryColumns();
// The location history grid: "Local", "Até a Data" (ReadLocationHistory).
QList<GridColumn> LocationHistoryColumns();

// A read-only grid named `objectName` on a page of its own titled `title`.
Grid* AddGridPage(QTabWidget* pages, const QString& title, const QString& pageName, const QString& objectName,
                  const QList<GridColumn>& columns);

// A list of the LOCAL names, each item carrying its CD_LOCAL, showing
// `visibleRows` rows when dropped down.
QComboBox* MakeLocationList(const QString& objectName, int visibleRows, QWidget* parent);
void FillLocations(QComboBox* list, const QList<LocationRow>& locations);
// Puts the list on `location`; none chosen when it is not in the list.
void ChooseLocation(QComboBox* list, int location);
// The CD_LOCAL chosen, 0 when none.
int ChosenLocation(const QComboBox* list);

// "R$ " and the amount with thousands and two decimals, as the windows show
// read-only amounts.
QString MoneyText(Money value);

}  // namespace kestro
