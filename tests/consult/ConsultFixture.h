#pragma once

// One station for the consultation tests: a real database with its staff
// and the data module, the clock on Thursday 10/12/2026 09:30, a second
// location, and helpers that drive the windows with keys as an operator
// does.

#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "operations/ChequeFilter.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace kestro {
class Grid;
}

namespace kestro::test {

inline const QDate kToday(2026, 12, 10);
inline const QString kCpfX = QStringLiteral("52998224725");
inline const QString kCpfY = QStringLiteral("11144477735");
inline const QString kCpfZ = QStringLiteral("12345678909");
inline const QString kCnpjW = QStringLiteral("11222333000181");

struct Consulting : Station {
    int notary = 0;  // the location "CARTÓRIO"

    Consulting();

    // Shows a window as the operator meets it, active, and keeps it until
    // the station goes (deleted before the database).
    template <class Window> Window& open()
    {
        auto* window = new Window;
        show(window);
        return *window;
    }
    void show(QWidget* window);
    // Gives the window its activation back (after a real message box).
    void activate(QWidget* window);
    ~Consulting();

private:
    QList<QPointer<QWidget>> m_windows;
};

// The filter builder, by keys to the window: the criterion chosen in the
// criterion list with the arrows and Enter, its value typed and confirmed
// with Enter, then Enter on "&Monta" (which has the focus by then).
void AddCriterion(QWidget* window, FilterCriterion criterion, const QString& value);
// Only the first two steps: the value is confirmed, "&Monta" not pressed.
void ChooseAndType(QWidget* window, FilterCriterion criterion, const QString& value);
void ClickButton(QWidget* window, const char* name);
// A right click at `at` in `widget`, through the window system as the mouse
// gives it (so the widget gets its context-menu event).
void RightClick(QWidget* widget, const QPoint& at);
QString LabelText(QWidget* window, const char* name);
// The NUM_CHEQUE of every row the grid holds.
QList<int> ChequeNumbers(Grid* grid);

}  // namespace kestro::test
