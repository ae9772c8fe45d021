#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace kestro {

// The busy cursor over every window for as long as it lives: for work that
// holds the window still for a noticeable time (a write that waits for a
// cheque another station holds). The cursor comes back however the work
// ends, a thrown error included.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kestro
