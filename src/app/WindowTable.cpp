#include "app/WindowTable.h"

#include <QHash>

namespace kestro {

namespace {
template <class Window>
QWidget* make(QWidget* parent, const QString&)
{
    return new Window(parent);
}

// Every window a menu item or a tool-bar button opens, by class name. Wiring a
// new window is one line here; the command table says how it opens.
QHash<QString, WindowFactory>& factories()
{
    static QHash<QString, WindowFactory> table = {
    };
    return table;
}
}  // namespace

WindowFactory FindWindowFactory(const QString& windowClass) { return factories().value(windowClass); }

void RegisterWindowFactory(const QString& windowClass, WindowFactory factory)
{
    factories().insert(windowClass, std::move(factory));
}

}  // namespace kestro
