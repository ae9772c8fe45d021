#pragma once

// Whether a window is usable at the size it is shown: every control it
// shows at least as large as its layout's minimum (its minimum size hint,
// or the minimum set on it) and wholly inside the part of the window that
// can be seen (the MDI area's viewport for a child window, the screen for a
// dialog). The test program runs on a 1366 x 768 screen, the stations'.

#include <QStringList>

class QWidget;

namespace kestro::test {

// One line per control that does not fit: window, control, class, what is
// wrong. Empty when every visible control fits.
QStringList MisfitControls(QWidget* window);

// The screen's size the stations have, and the one this program runs on.
inline constexpr int kStationScreenWidth = 1366;
inline constexpr int kStationScreenHeight = 768;

}  // namespace kestro::test
