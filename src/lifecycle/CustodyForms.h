#pragma once

// Small pieces the lifecycle's windows share.

#include "core/Money.h"
#include "operations/LocationRegistry.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QString>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kestro {

class ControlMoves;
class DateEdit;
class Grid;

// The date of something that already happened, as typed into `date`: a text
// that is no date, or a date after today, is told (InvalidDateMessage,
// FutureDateProblem) and the focus goes back to the field. True when the date
// may be saved.
bool AcceptEventDate(DateEdit* date, ControlMoves* moves);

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

// The frame of a dialog over one cheque: `heading`, the cheque's panel, the
// pages and, at the bottom right, "&Salvar" (bt_salvar) and "&Cancelar"
// (bt_cancelar), which it makes and returns.
struct SaveAndCancel {
    QPushButton* save;
    QPushButton* cancel;
};
SaveAndCancel LayOutChequeDialog(QDialog* dialog, const QString& heading, QWidget* panel, QTabWidget* pages);

// A field holding an amount, right-aligned, shown as FormatMoneyAmount
// ("R$ 15,00"). A read-only one takes no focus. In one the operator types
// into, the text stays as typed while it has the focus; on leaving it, an
// amount ("15", "15,00", "1.500") is shown in that form, and a text that is
// no amount stays as typed, for the save to point out.
QLineEdit* MakeAmountEdit(const QString& objectName, bool readOnly, QWidget* parent);

}  // namespace kestro
