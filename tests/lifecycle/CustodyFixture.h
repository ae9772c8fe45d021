#pragma once

// One station working on the cheques in custody, for the lifecycle tests: a
// real database with its staff, the data module, a manager logged in, the
// clock on Thursday 10/12/2026 09:30 and a diesel price of 6,00.

#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "core/ChequeKey.h"
#include "core/Money.h"
#include "core/Session.h"
#include "operations/ChequeLock.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kestro {
class TFrmChqneg;
}

namespace kestro::test {

inline const QDate kToday(2026, 12, 10);
inline const QString kCpfAna = QStringLiteral("52998224725");
inline const QString kCpfAnaMasked = QStringLiteral("529.982.247-25");
inline const QString kCpfBia = QStringLiteral("11144477735");
inline const QString kCpfCaio = QStringLiteral("12345678909");

inline Money Cents(qint64 cents) { return Money::fromCents(cents); }

struct Custody : Station {
    Session session;  // the manager, as the main window hands it to the windows
    int ana = 0;  // ANA SOUZA, the usual drawer
    int bia = 0;  // BIA LIMA, a bearer
    int nextNumber = 100;

    QPointer<TFrmChqneg> properties;

    Custody();
    ~Custody();

    // Opens the properties window, shown and active, as the main window would.
    TFrmChqneg& openProperties();
    // Types `typed` into "Buscar Cliente" (and `from` into "Dt Recbto
    // Inicial") and presses "&Buscar".
    void search(const QString& typed, const QString& from = {});
    // Right-clicks row `row` of the list and clicks the menu item `item`;
    // `inWindow` runs on the window that comes up.
    void command(int row, const QString& item, std::function<void(QWidget* window)> inWindow);

    // A cheque of Ana's (its own bearer) unless `spec` says otherwise;
    // numbered on from 100 when spec.number is left at 1.
    ChequeKey addCheque(ChequeSpec spec = {});
    // The amounts the counter leaves empty.
    void setAmounts(const ChequeKey& key, std::optional<Money> expenses, std::optional<Money> currentValue,
                    std::optional<Money> owed);
    void setLitres(const ChequeKey& key, Money litres);
    int addLocation(const QString& name);

    // The cheque as a window shows it now.
    ChequeState shown(const ChequeKey& key);
    QVariantMap cheque(const ChequeKey& key);
    // The rows of `table` that belong to the cheque, by their key.
    QList<QVariantMap> rowsOf(const QString& table, const ChequeKey& key);
    QVariantMap client(int code);
    // Every row a cheque has outside CHEQUE: history, location history,
    // payments, expenses.
    int dependentRows(const ChequeKey& key);

    // Makes every UPDATE of CHEQUE fail, as a database error would.
    void makeChequeUpdatesFail();
};

}  // namespace kestro::test
