#pragma once

#include <QString>

namespace kestro {

// Finds a top-level window of the desktop by its exact title and, when asked,
// shows it and brings it back from minimised. Uses the window manager's list
// (EWMH, through wmctrl); without a window manager or wmctrl nothing is
// found, and callers fall back to starting the program.
bool DesktopWindowExists(const QString& title);
bool ActivateDesktopWindow(const QString& title);

}  // namespace kestro
