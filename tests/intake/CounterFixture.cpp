/*
 * Sets up one counter station for the intake tests on top of Station: the constructor fixes the
 * clock, staff and data module, then logs the cashier into the session with a cash date and diesel
 * price. open creates, shows and waits for the entry window, and activate brings it back after a
 * dialog. The add and set helpers forward to Station's database writers with the defaults this
 * fixture uses.
 */
#include "CounterFixture.h"

#include "core/Clock.h"
#include "data/Transactions.h"
#include "intake/TFrmChqInc.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

namespace kestro::test {

Counter::Counter()
{
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    session.logIn(cashier, QStringLiteral("CARLA"), AccessLevel::Cashier);
    session.setCashDate(kCashDate);
    session.setDieselPrice(6.09);
}

// window is a QPointer, so data() is null once the window is gone, and deleting null does nothing.
Counter::~Counter() { delete window.data(); }

TFrmChqInc& Counter::open()
{
    window = new TFrmChqInc(session);
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    // A window that never activates only warns; the test goes on with it.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the entry window did not become active");
    return *window;
}

void Counter::activate()
{
    // Before open has run there is no window, and nothing happens.
    if (!window)
        return;
    // Queued events run first, so a closing dialog is handled before the window is reactivated.
    QApplication::processEvents();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the entry window did not become active");
}

int Counter::addClient(const QString& name, const QString& document, const QString& situation, const QDate& registered,
                       const QString& kind)
{
    return Station::addClient(name, document, situation, registered, kind);
}

void Counter::addCheque(int drawer, int bearer, int number, int bank, int situation, const QDate& received,
                        const QString& plate, Money value)
{
    Station::addCheque({.drawer = drawer,
                        .bearer = bearer,
                        .number = number,
                        .bank = bank,
                        .situation = situation,
                        .value = value,
                        .received = received,
                        .plate = plate});
}

void Counter::addArchivedCheque(int drawer, int bearer, int number, int bank)
{
    // Situation 3, 50.00 in value (5000 cents), received 200 days before kToday, account and
    // branch "1".
    Station::addArchivedCheque({.drawer = drawer,
                                .bearer = bearer,
                                .number = number,
                                .bank = bank,
                                .situation = 3,
                                .value = Money::fromCents(5000),
                                .received = kToday.addDays(-200),
                                .account = QStringLiteral("1"),
                                .branch = QStringLiteral("1")});
}

void Counter::setLimit(int maxToDeposit)
{
    // Only the row with CD_DIAS = 1 changes.
    scalar("update DIAS set DIAS_MAXADEP = :m where CD_DIAS = 1", {{"m", maxToDeposit}});
}

void TypeAndEnter(QWidget* root, const QString& name, const QString& text)
{
    QWidget* w = Find<QWidget>(root, name);
    // An unknown control name is ignored without any error.
    if (!w)
        return;
    TypeText(w, text);
    PressEnter(w);
}

void PasteToWindow(QWidget* window, const QString& text)
{
    // The system clipboard's earlier contents are replaced.
    QGuiApplication::clipboard()->setText(text);
    KeyToWindow(window, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace kestro::test
