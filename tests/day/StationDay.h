#pragma once

// A station living its day through the main window, as its people meet it:
// the window at 1366 x 768, every command taken from its menu or tool bar,
// the keys sent to the window as a person types them and every message box
// coming up for real. The story names each step (DAY_STEP), so that a
// failure says where the day broke.

#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "core/ChequeKey.h"
#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kestro {
class Grid;
class TFrmPrincipal;
}  // namespace kestro

namespace kestro::test {

// The station's day: the first start on Thursday 10/12/2026.
inline const QDate kDay(2026, 12, 10);

struct StationDay : Station {
    // The clients the station brought along from its paper files, and the
    // one the counter registers on the spot.
    struct Client {
        QString name;
        QString document;  // digits only, as stored
        QString typed;  // as the operator types it
        int code = 0;
    };
    Client ana{QStringLiteral("ANA SOUZA"), QStringLiteral("52998224725"), QStringLiteral("529.982.247-25")};
    Client transportes{QStringLiteral("TRANSPORTES RIO PARDO LTDA"), QStringLiteral("11222333000181"),
                       QStringLiteral("11.222.333/0001-81")};
    Client maria{QStringLiteral("MARIA DAS DORES"), QStringLiteral("11144477735"), QStringLiteral("111.444.777-35")};
    Client jose{QStringLiteral("JOSE PEREIRA"), QStringLiteral("12345678909"), QStringLiteral("123.456.789-09")};

    std::unique_ptr<TFrmPrincipal> main;
    QString currentStep;

    StationDay();
    ~StationDay();

    // Starts the program on this station's database: the main window shown
    // at 1366 x 768; `atLogin` runs on the first dialog it shows.
    void startProgram(std::function<void(QWidget* dialog)> atLogin);
    // Starts the program and logs in at the keyboard.
    void startAndLogIn(const QString& login, const QString& password);
    // Gives the keyboard back to the main window (after a dialog).
    void activate();

    // Takes a command from the menu bar or the tool bar, as a click on it.
    void command(const QString& id);
    // The child window a command opened, the active one.
    template <class Window> Window* child()
    {
        QMdiSubWindow* sub = mdiActive();
        return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
    }
    QMdiSubWindow* mdiActive();
    // Closes the active child window from its frame, as the operator does.
    void closeChild();
    int childCount();

    // The cheque taken in today with that number, every column.
    QVariantMap chequeNumbered(int number);
    ChequeKey keyOf(int number);
    QVariantMap client(const QString& document);
    QVariantMap control();

    // The installation's backup script notes each start in this file.
    QString backupMarks;
    QStringList backupStarts() const;
};

// The line a cheque reader types for a cheque of `bank` numbered `number`
// (branch 1234, account 0056789).
QString ReaderLineOf(int bank, int number);

// The row of the grid whose NUM_CHEQUE is `number`, or -1.
int RowOfCheque(Grid* grid, int number);
// A mouse click on the cell's middle.
void ClickCell(Grid* grid, int row, int column);

}  // namespace kestro::test
