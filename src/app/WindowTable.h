#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kestro {

class Session;

// Creates the window a command opens. `argument` is the command's argument
// (for instance the registry the support login leads to); `session` is the
// main window's, for the windows that work under the user logged in.
using WindowFactory = std::function<QWidget*(QWidget* parent, const QString& argument, Session& session)>;

// The factory of a window class, or an empty function while that window is
// not part of the program yet.
WindowFactory FindWindowFactory(const QString& windowClass);

// Tests and tools may add or replace a factory.
void RegisterWindowFactory(const QString& windowClass, WindowFactory factory);

}  // namespace kestro
