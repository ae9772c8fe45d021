/*
 * Turns a list's model into a semicolon-separated CSV file and wires the export command into
 * pop-up menus and buttons. ExportList checks that the list has rows, asks for a path and calls
 * ExportSpreadsheet. ExportSpreadsheet opens a QSaveFile and hands it to WriteSpreadsheet, which
 * writes the title line, then every row already held, then keeps asking the model for further
 * pages and writes each page as it arrives. RowLine formats each shown column's value with
 * SpreadsheetCell and joins the fields with SpreadsheetLine. Failures to open, write or commit
 * become UserError, which the menu command and the button catch through Guarded.
 */
#include "ui/SpreadsheetExport.h"

#include "core/Money.h"
#include "core/UserError.h"
#include "core/ValueFormat.h"
#include "ui/BusyCursor.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIODevice>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>

namespace kestro {

namespace {

// Rows read from the query and written at a time: enough to keep the engine
// and the disk busy, few enough that the text on its way is a few hundred
// kilobytes.
constexpr int kExportPageRows = 1000;

// Written once, in front of the title line, so that the file starts with it.
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Holds column indexes in the model's order, visible columns only; the title line and every row
// use this same list, so their fields stay aligned.
QList<int> ShownColumns(const RowModel& rows)
{
    QList<int> shown;
    for (int c = 0; c < rows.columns().size(); ++c)
        if (rows.columns().at(c).visible)
            shown.append(c);
    return shown;
}

QByteArray TitleLine(const RowModel& rows, const QList<int>& shown)
{
    QStringList titles;
    for (int c : shown)
        titles.append(rows.columns().at(c).title.trimmed());
    return SpreadsheetLine(titles);
}

// Each value is looked up by its column's field, not by its position, so a column shown out of
// field order still gets its own value.
QByteArray RowLine(const RowModel& rows, int row, const QList<int>& shown)
{
    QStringList fields;
    fields.reserve(shown.size());
    for (int c : shown) {
        const GridColumn& column = rows.columns().at(c);
        fields.append(SpreadsheetCell(column, rows.value(row, column.field)));
    }
    return SpreadsheetLine(fields);
}

void Write(QIODevice& out, const QByteArray& bytes)
{
    // A short write counts as a failure, not only -1, so a full disk stops the export.
    if (out.write(bytes) != bytes.size())
        throw UserError(QStringLiteral("Não foi possível gravar a planilha: %1").arg(out.errorString()));
}


}  // namespace

QString SpreadsheetCell(const GridColumn& column, const QVariant& value)
{
    // Invalid and null variants both give an empty field, so a NULL never shows as a zero or a
    // default date.
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.format) {
    case ColumnFormat::Money: {
        const std::optional<Money> amount = MoneyOfValue(value);
        // An amount that MoneyOfValue cannot read falls back to the list's own formatting.
        return amount ? amount->toString() : FormatCell(column, value);
    }
    case ColumnFormat::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // 'f' with column.decimals gives no grouping: 1234.5 with 2 decimals becomes "1234.50",
        // then "1234,50".
        return ok ? QString::number(number, 'f', column.decimals).replace(u'.', u',') : FormatCell(column, value);
    }
    case ColumnFormat::Date:
    case ColumnFormat::DateLong:
        return FormatValue(value, ValueFormat::DateLong);
    case ColumnFormat::DateTime:
        return FormatValue(value, ValueFormat::DateTime);
    case ColumnFormat::Text:
    case ColumnFormat::Integer:
    case ColumnFormat::Time:
        break;
    }
    return FormatCell(column, value);
}

// Example: {"a;b", x"y, "c"} gives "a;b";"x""y";c followed by CR LF.
QByteArray SpreadsheetLine(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(u';');
        const QString& field = fields.at(i);
        const bool quoted = field.contains(u';') || field.contains(u'"') || field.contains(u'\n')
            || field.contains(u'\r');
        if (quoted)
            line.append(u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"');
        else
            line.append(field);
    }
    line.append(QStringLiteral("\r\n"));
    // The line is encoded as UTF-8 here; WriteSpreadsheet adds the byte-order mark once, ahead of
    // the first line.
    return line.toUtf8();
}

qint64 WriteSpreadsheet(RowModel& rows, QIODevice& out)
{
    const QList<int> shown = ShownColumns(rows);
    Write(out, kByteOrderMark + TitleLine(rows, shown));
    // `written` is both the next row to format and the count returned; each pass starts where the
    // last one stopped, so no row is written twice.
    int written = 0;
    const auto writeHeld = [&] {
        QByteArray page;
        for (; written < rows.rowCount(); ++written)
            page.append(RowLine(rows, written, shown));
        Write(out, page);
    };
    writeHeld();
    // Rows held before the call go out first; the loop ends when fetchNextPage reports that
    // nothing more came.
    while (rows.fetchNextPage(kExportPageRows))
        writeHeld();
    return written;
}

qint64 ExportSpreadsheet(RowModel& rows, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(path, file.errorString()));
    // If this throws, commit is never reached and the path keeps its earlier contents.
    const qint64 written = WriteSpreadsheet(rows, file);
    if (!file.commit())
        throw UserError(QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(path, file.errorString()));
    return written;
}

void ExportList(Grid* grid, const QString& suggestedName, QWidget* parent)
{
    // Checked before the dialog, so an empty list never asks for a path.
    if (grid->rows()->rowCount() == 0) {
        Prompt::Information(QStringLiteral("Exportação Impossível! Consulta Sem Resultados"));
        return;
    }
    const QString path = AskPathToSave(parent, QStringLiteral("dlg_exportar"), QStringLiteral("Exportar para Planilha"),
                                       QDir::home().filePath(suggestedName), QStringLiteral("Planilhas CSV (*.csv)"),
                                       QStringLiteral("csv"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    qint64 written = 0;
    {
        // `wait` lives only in this block, so it ends before the final message is shown.
        BusyCursor wait;
        written = ExportSpreadsheet(*grid->rows(), path);
    }
    Prompt::Information(
        QStringLiteral("Planilha gravada: %1 linha(s) em %2").arg(written).arg(QDir::toNativeSeparators(path)));
}

QAction* AddExportCommand(QMenu* menu, Grid* grid, const QString& suggestedName)
{
    QAction* action = menu->addAction(QStringLiteral("Exportar"));
    action->setObjectName(QStringLiteral("mi_exportar"));
    QObject::connect(action, &QAction::triggered, grid,
                     [grid, suggestedName] { Guarded([&] { ExportList(grid, suggestedName, grid->window()); }); });
    // The enabled state is recomputed each time the menu opens, since rows can arrive or vanish
    // between one showing and the next.
    QObject::connect(menu, &QMenu::aboutToShow, action, [action, grid] { action->setEnabled(grid->rows()->rowCount() > 0); });
    return action;
}

QMenu* GiveExportMenu(Grid* grid, const QString& suggestedName)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("pm_exportar"));
    AddExportCommand(menu, grid, suggestedName);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is relative to the viewport, hence the viewport's mapToGlobal.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    return menu;
}

QPushButton* MakeExportButton(Grid* grid, const QString& suggestedName, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("E&xportar"), parent);
    button->setObjectName(QStringLiteral("bt_exportar"));
    QObject::connect(button, &QPushButton::clicked, grid,
                     [grid, suggestedName] { Guarded([&] { ExportList(grid, suggestedName, grid->window()); }); });
    return button;
}

}  // namespace kestro
