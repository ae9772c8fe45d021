#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kestro {

// Creates the window a command opens. `argument` is the command's argument
// (for instance the registry the support login leads to).
using WindowFactory = std::function<QWidget*(QWidget* parent, const QString& argument)>;

// The factory of a window class, or an empty function while that window is
// not part of the program yet.
WindowFactory FindWindowFactory(const QString& windowClass);

// Tests and tools may add or replace a factory.
void RegisterWindowFactory(const QString& windowClass, WindowFactory factory);

}  // namespace kestro
