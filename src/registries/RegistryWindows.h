#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

namespace kestro {

// The windows of the base registries by class name, for the main window's
// window table: factory(parent, argument). The argument matters only to
// TFrmSuporte (the registry the support login leads to).
using RegistryWindowFactory = std::function<QWidget*(QWidget* parent, const QString& argument)>;
const QList<QPair<QString, RegistryWindowFactory>>& RegistryWindowFactories();
RegistryWindowFactory FindRegistryWindowFactory(const QString& windowClass);

// A registry window that a dialog of this folder opens as a child of the
// main window (the situation registry, after the support login). The main
// window installs how it opens child windows (at most one of each class,
// inside its MDI area); until it does, the window goes into the MDI area
// that `from` belongs to, or stands on its own.
using ChildWindowOpener = std::function<void(const QString& windowClass)>;
void SetChildWindowOpener(ChildWindowOpener opener);
void OpenChildWindow(const QString& windowClass, QWidget* from);

}  // namespace kestro
