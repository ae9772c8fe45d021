/*
 * Builds the test station for a day at the counter and drives the program's main window as its
 * people would, through commands, child windows and the keyboard. The constructor seeds three
 * clients and a backup script that appends one line per run. startProgram or startAndLogIn then
 * creates main, which command, mdiActive, closeChild and childCount all use, so one of them must
 * come first. The row helpers read the database straight with SQL, so a test can check what the
 * windows saved.
 */
#include "StationDay.h"

#include "support/LoginDialog.h"
#include "support/ReaderLines.h"

#include "app/TFrmPrincipal.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>

namespace kestro::test {

StationDay::StationDay()
{
    // The clock is set to 7:30 on kDay before the clients are dated years back from it.
    at(QDateTime(kDay, QTime(7, 30)));
    // What the station kept on paper before: a regular customer, a haulage
    // company that pays by cheque, and a client blocked long ago.
    ana.code = addClient(ana.name, ana.document, QStringLiteral("L"), kDay.addYears(-3));
    transportes.code =
        addClient(transportes.name, transportes.document, QStringLiteral("L"), kDay.addYears(-2), QStringLiteral("J"));
    maria.code = addClient(maria.name, maria.document, QStringLiteral("B"), kDay.addYears(-1));

    // The installation's backup script, standing in for the real one: it
    // only notes that it was started.
    const QString folder = QFileInfo(db.iniPath()).absolutePath();
    // Kept so that backupStarts can read back what the script appends.
    backupMarks = folder + QStringLiteral("/backups.txt");
    QFile script(folder + QStringLiteral("/tvKestroBKP.sh"));
    // If the file cannot be opened, no script is written and backupStarts returns an empty list.
    if (script.open(QIODevice::WriteOnly)) {
        // Each run appends the output of date as one line to backupMarks; the single quotes keep a
        // path with spaces whole.
        script.write(QStringLiteral("#!/bin/sh\ndate >> '%1'\n").arg(backupMarks).toUtf8());
        script.close();
        // Without the owner's execute bit, the script could not be started.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    withDataModule();
    messages.showRealBoxes();
}

StationDay::~StationDay()
{
    // The sub-windows are deleted while main still exists, before main itself is released.
    if (main) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            delete sub;
    }
    main.reset();
}

void StationDay::startProgram(std::function<void(QWidget* dialog)> atLogin)
{
    main = std::make_unique<TFrmPrincipal>();
    // Queued before show, so the handler is already waiting when the login dialog comes up.
    OnNextModal(std::move(atLogin));
    main->resize(1366, 768);
    main->show();
}

void StationDay::startAndLogIn(const QString& login, const QString& password)
{
    startProgram([=](QWidget* dialog) { LogInAtTheKeyboard(dialog, login, password); });
    // On timeout it only warns and carries on, so the failure shows in the steps that follow.
    if (!QTest::qWaitFor([&] { return main->session().isLoggedIn(); }))
        qWarning("nobody could log in");
    activate();
}

void StationDay::activate()
{
    QApplication::processEvents();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get()))
        qWarning("the main window did not become active");
}

void StationDay::command(const QString& id)
{
    QAction* action = main->commandAction(id);
    if (!action) {
        qWarning("no command %s", qPrintable(id));
        return;
    }
    // A disabled command still gets its click after the warning, as a person could still try it.
    if (!action->isEnabled())
        qWarning("the command %s is disabled", qPrintable(id));
    // A tool-bar command is a click on its button; a menu item is chosen
    // from its menu, which triggers it.
    for (QToolBar* bar : main->findChildren<QToolBar*>()) {
        // widgetForAction returns null when a bar has no button for the action; after the last
        // bar, the action is triggered as a menu item.
        if (QWidget* button = bar->widgetForAction(action)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    action->trigger();
}

QMdiSubWindow* StationDay::mdiActive()
{
    // Pending events run first, so a window just opened or closed is already reflected.
    QApplication::processEvents();
    return main->mdiArea()->activeSubWindow();
}

void StationDay::closeChild()
{
    if (QMdiSubWindow* sub = mdiActive())
        sub->close();
    QApplication::processEvents();
}

int StationDay::childCount()
{
    QApplication::processEvents();
    return int(main->mdiArea()->subWindowList().size());
}

QVariantMap StationDay::chequeNumbered(int number)
{
    return row(QStringLiteral("select * from CHEQUE where NUM_CHEQUE = :n"), {{"n", number}});
}

ChequeKey StationDay::keyOf(int number)
{
    const QVariantMap c = chequeNumbered(number);
    // Drawer, bearer, bank and number, read from the cheque's row.
    return {c.value("CD_CLIENTE_EMITENTE").toInt(), c.value("CD_CLIENTE_PORTADOR").toInt(),
            c.value("NUM_BANCO").toInt(), number};
}

QVariantMap StationDay::client(const QString& document)
{
    return row(QStringLiteral("select * from CLIENTE where CPF_CNPJ = :d"), {{"d", document}});
}

QVariantMap StationDay::control() { return row(QStringLiteral("select * from TRANSFERENCIA")); }

QStringList StationDay::backupStarts() const
{
    QFile file(backupMarks);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One entry per start; SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString ReaderLineOf(int bank, int number)
{
    return ReaderLineFor(bank, number);
}

int RowOfCheque(Grid* grid, int number)
{
    // Scans the rows in order and returns the first match.
    for (int row = 0; row < grid->rows()->rowCount(); ++row)
        if (grid->rows()->value(row, QStringLiteral("NUM_CHEQUE")).toInt() == number)
            return row;
    return -1;
}

void ClickCell(Grid* grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // Clicks go to the viewport, the widget that receives mouse events in an item view; visualRect
    // gives the cell in viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace kestro::test
