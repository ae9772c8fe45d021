#pragma once

class QWidget;

namespace kestro {

// What closing the main window does once no child window is open: offer the
// cash closing to the cashier who holds the cash period (whether it is still
// open or was closed earlier today), then run the daily maintenance if this
// is the first exit of the day. True when the main window may close; false
// after an error, which has been shown and of which nothing was kept.
bool RunExitSequence(QWidget* parent);

}  // namespace kestro
