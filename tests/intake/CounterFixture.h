#pragma once

// One station at the counter for the intake tests: a real database with a
// manager, a user and two cashiers, the data module, a cashier logged in
// with an open cash period, and the clock on Thursday 10/12/2026 09:30.

#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "core/Money.h"
#include "core/Session.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace kestro {
class TFrmChqInc;
}

namespace kestro::test {

inline const QDate kToday(2026, 12, 10);  // a Thursday
inline const QDate kCashDate(2026, 12, 10);

// Valid documents (their check digits fit).
inline const QString kCpfA = QStringLiteral("52998224725");
inline const QString kCpfAMasked = QStringLiteral("529.982.247-25");
inline const QString kCpfB = QStringLiteral("11144477735");
inline const QString kCpfC = QStringLiteral("12345678909");
inline const QString kCpfOnes = QStringLiteral("11111111111");
inline const QString kCnpjA = QStringLiteral("11222333000181");
inline const QString kCnpjAMasked = QStringLiteral("11.222.333/0001-81");

// 341 / branch 1234 / cheque 123 / account 0056789, as a reader types it.
inline const QString kReaderLine = QStringLiteral("341123410010001230200000567891");

struct Counter : Station {
    Session session;  // the cashier logged in, as the main window would hand it
    QPointer<TFrmChqInc> window;

    Counter();
    ~Counter();

    // Opens the entry window, shown and active, as the main window would.
    TFrmChqInc& open();
    // Makes the entry window the active one again (after a dialog).
    void activate();

    // A client registered ten days ago unless told otherwise.
    int addClient(const QString& name, const QString& document, const QString& situation = QStringLiteral("L"),
                  const QDate& registered = kToday.addDays(-10), const QString& kind = QStringLiteral("F"));
    // A cheque already in custody, taken in by the cashier.
    void addCheque(int drawer, int bearer, int number, int bank, int situation, const QDate& received,
                   const QString& plate = {}, Money value = Money::fromCents(10000));
    // A cleared cheque archived long ago.
    void addArchivedCheque(int drawer, int bearer, int number, int bank);
    void setLimit(int maxToDeposit);
};

// Types the text into a control of the entry window and presses Enter in it.
void TypeAndEnter(QWidget* root, const QString& name, const QString& text);
// Puts `text` on the clipboard and pastes it with Ctrl+V into the control
// that has the keyboard in `window`'s window.
void PasteToWindow(QWidget* window, const QString& text);

}  // namespace kestro::test
