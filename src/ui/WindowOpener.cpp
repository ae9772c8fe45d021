/*
 * Holds one process-wide opener, which windows call to open a child window by class name.
 */
#include "ui/WindowOpener.h"

namespace kestro {

namespace {
ChildWindowOpener& installed()
{
    static ChildWindowOpener opener;
    return opener;
}
}  // namespace

void InstallChildWindowOpener(ChildWindowOpener opener) { installed() = std::move(opener); }

QWidget* OpenChildWindow(const QString& windowClass, const QString& argument)
{
    // An empty function gives nullptr instead of throwing std::bad_function_call.
    return installed() ? installed()(windowClass, argument) : nullptr;
}

}  // namespace kestro
