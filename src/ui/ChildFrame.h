#pragma once

class QMdiSubWindow;
class QWidget;

namespace kestro {

// A child window of the main window that wants the whole room: the first
// time it is shown inside its MDI frame, the frame is maximised. Shown on
// its own (a test), the window stays as it is.
void MaximiseFrameWhenShown(QWidget* window);

// A child window asked for again comes forward as the operator left it: a
// maximised frame stays maximised, a minimised one comes back to the state
// it had before it was minimised. TrackFrameState must have been called when
// the frame was made, for the state before a minimise to be known.
void TrackFrameState(QMdiSubWindow* frame);
void BringFrameForward(QMdiSubWindow* frame);

// Alt+letter in a child window of the main window goes to the window's own
// control with that mnemonic ("&Cancelar") rather than to the menu bar's
// ("&Cliente"): without this Qt finds the two equal and takes them in turn.
// A letter the window does not use still opens the menu.
void GiveChildMnemonicsPrecedence(QWidget* window);

// Makes the window the active one again, after a dialog of its own took the
// front: its MDI frame becomes the active child, and the main window active.
void BringChildWindowToFront(QWidget* window);

}  // namespace kestro
