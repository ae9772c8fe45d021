#pragma once

#include <QList>

class QWidget;

namespace kestro {

// Enter moves on, as Tab does, in every control of `window` (and of the
// controls it gets later): the focus goes to the next control of the tab
// chain inside the window, wrapping round at its end. On a focused push or
// tool button Enter clicks the button instead; on a check box or radio
// button it moves on like anywhere else. The widgets in `exceptions`, and
// everything inside them, get Enter as usual (a multi-line remark that wants
// its line breaks, a field whose returnPressed does the work). Windows opened
// from this one (dialogs, message boxes) are not affected.
//
// One filter per window, owned by the window; call it once, after the
// window's controls exist.
void InstallEnterAsTab(QWidget* window, const QList<QWidget*>& exceptions = {});

// What Enter does, usable on its own: the next control of the tab chain
// inside `window` after `from`, or nullptr when there is none.
QWidget* NextInTabChain(QWidget* window, QWidget* from);

}  // namespace kestro
