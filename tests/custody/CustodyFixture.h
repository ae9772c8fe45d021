#pragma once

// One station looking after the cheques in custody: a real database with a
// manager, a user and two cashiers, the data module, two clients, and the
// clock on Thursday 10/12/2026 09:30. Windows open as the main window opens
// them: inside an MDI area, shown and active.

#include "registries/RegistryFixture.h"
#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "core/ChequeKey.h"
#include "core/Money.h"
#include "core/Session.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace kestro::test {

inline const QDate kToday(2026, 12, 10);  // a Thursday
inline const QDate kYesterday = kToday.addDays(-1);

struct Custody : Station {
    int ana = 0;  // ANA SOUZA, CPF 529.982.247-25
    int bruno = 0;  // BRUNO LIMA, CPF 111.444.777-35
    MainWindowStandIn main;

    Custody();

    // Shows `window` inside the stand-in main window, active, as the menu does.
    template <class Window> Window* open(Window* window)
    {
        if (!main.window.isVisible() && !main.show())
            qWarning("the main window did not become active");
        main.open(window);
        activate(window);
        return window;
    }
    // Makes the window's frame the active child again, with the keyboard.
    void activate(QWidget* window);

    // A cheque of ANA's in `situation`, drawn and borne by her, 100,00 unless
    // told, received two days ago, due `due`.
    ChequeKey addCheque(int number, int situation, const QDate& due, Money value = Money::fromCents(10000));
    ChequeKey add(const ChequeSpec& spec);

    // One CHEQUE row by its key, every column; empty when gone.
    QVariantMap cheque(const ChequeKey& key);
    int historyRows(const ChequeKey& key);
    // Rows of HISTORICO_CHEQUE, HISTORICO_LOCAL, DESPESA and QUITACAO naming the key.
    int dependentRows(const ChequeKey& key);
    // One row in each of the four tables that belong to the cheque.
    void addDependents(const ChequeKey& key);
};

}  // namespace kestro::test
