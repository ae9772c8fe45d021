#pragma once

#include "ui/ErrorHandler.h"

#include <exception>

namespace kestro {

// Runs a button's work and hands any error to the global error handler's
// message, so a failed operation is reported and the window stays usable.
// Returns false when the work failed.
template <class Work> bool Guarded(Work&& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
        return false;
    }
}

}  // namespace kestro
