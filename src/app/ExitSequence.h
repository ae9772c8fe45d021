#pragma once

#include <QDate>

class QWidget;

namespace kestro {

class Session;

// What closing the main window does once no child window is open: offer the
// cash closing to the cashier who holds the cash period (whether it is still
// open or was closed earlier today), then run the daily maintenance if this
// is the first exit of the day. True when the main window may close; false
// after an error, which has been shown and of which nothing was kept.
bool RunExitSequence(QWidget* parent, const Session& session);

// Logout and exit both offer the cash closing (TFrmFechaCaixa) when the
// control row's cashier is the user logged in. Reads the control row and
// answers its ULT_DATA, so the exit need not read it twice.
QDate OfferCashClosing(QWidget* parent, const Session& session);

}  // namespace kestro
