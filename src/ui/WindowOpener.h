#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kestro {

// How a window opens a child window of the program by its class name (the
// support login opening the situation registry). The main window installs
// the opener: the window goes into its MDI area, at most one of each class,
// an open one coming forward. The answer is the window, or nullptr when
// nothing was opened. Modal dialogs are simply created and exec()'d.
using ChildWindowOpener = std::function<QWidget*(const QString& windowClass, const QString& argument)>;

void InstallChildWindowOpener(ChildWindowOpener opener);
// Opens through the installed opener; without one (a window tested on its
// own) nothing opens and the answer is nullptr.
QWidget* OpenChildWindow(const QString& windowClass, const QString& argument = {});

}  // namespace kestro
