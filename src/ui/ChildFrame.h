#pragma once

class QWidget;

namespace kestro {

// A child window of the main window that wants the whole room: the first
// time it is shown inside its MDI frame, the frame is maximised. Shown on
// its own (a test), the window stays as it is.
void MaximiseFrameWhenShown(QWidget* window);

// Makes the window the active one again, after a dialog of its own took the
// front: its MDI frame becomes the active child, and the main window active.
void BringChildWindowToFront(QWidget* window);

}  // namespace kestro
