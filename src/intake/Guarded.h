#pragma once

#include "ui/ErrorHandler.h"

#include <exception>

namespace kestro::intake {

// Runs a handler's work and shows what it throws as the global error handler
// does, so a failed operation is reported and the window keeps its state.
// Returns false when the work failed.
template <class Work>
bool Guarded(Work&& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
    } catch (...) {
        ShowUnknownError();
    }
    return false;
}

}  // namespace kestro::intake
