#pragma once

#include "ui/GridColumn.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAction;
class QIODevice;
class QMenu;
class QPushButton;
class QWidget;

namespace kestro {

class Grid;
class RowModel;

// A list written to a file that a Brazilian spreadsheet opens with a double
// click: CSV in UTF-8 with its byte-order mark (without it the spreadsheet
// reads the accents as Windows-1252), ";" between fields since "," is the
// decimal comma, lines ended by CR LF, and a field quoted, its quotes
// doubled, when it holds ";", a quote or a line break. The first line has
// the list's column titles; hidden columns are left out.

// One cell as the file has it: amounts "1234,56" (comma decimals, no
// grouping), dates "dd/mm/aaaa", date and time "dd/mm/aaaa hh:mm", other
// values as the list shows them.
QString SpreadsheetCell(const GridColumn& column, const QVariant& value);
// One line of the file, fields quoted where needed, with its CR LF.
QByteArray SpreadsheetLine(const QStringList& fields);

// Writes the whole result of the list to `out`: the rows it holds and those
// its query has still to give, read into it a page at a time and written as
// they come, so a long result is never held as text. Gives the number of
// rows written; throws what a read fails with, or UserError when the device
// does not take the bytes.
qint64 WriteSpreadsheet(RowModel& rows, QIODevice& out);

// The same into the file `path`, written under a temporary name and renamed
// over `path` only once complete: a failure leaves any earlier file as it
// was, never half of a new one. Throws UserError naming the file.
qint64 ExportSpreadsheet(RowModel& rows, const QString& path);

// The "Exportar" command of a list: asks where to save (a file dialog,
// `dlg_exportar`, `suggestedName` proposed in the home folder), writes the
// file and tells how many rows went into it. A list with no rows is
// "Exportação Impossível! Consulta Sem Resultados".
void ExportList(Grid* grid, const QString& suggestedName, QWidget* parent);

// "Exportar" (`mi_exportar`) at the end of a list's pop-up menu, run on
// `grid` under the error guard, enabled while the list has rows.
QAction* AddExportCommand(QMenu* menu, Grid* grid, const QString& suggestedName);
// A pop-up menu with "Exportar" only, for a list that had none.
QMenu* GiveExportMenu(Grid* grid, const QString& suggestedName);
// The button "E&xportar" (`bt_exportar`) beside a list, where the window has
// room for it.
QPushButton* MakeExportButton(Grid* grid, const QString& suggestedName, QWidget* parent);

}  // namespace kestro
