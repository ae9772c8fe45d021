#pragma once

class QWidget;

namespace kestro {

// A child window of the main window that wants the whole room: the first
// time it is shown inside its MDI frame, the frame is maximised. Shown on
// its own (a test), the window stays as it is.
void MaximiseFrameWhenShown(QWidget* window);

}  // namespace kestro
