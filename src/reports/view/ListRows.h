#pragma once

#include "reports/RowCursor.h"

namespace kestro {
class RowModel;
}

namespace kestro::report {

// The rows of a window's list for its report: every row, from the first,
// whatever row the list stands on, as the list holds them now (a value
// corrected in the list prints corrected). The list must outlive the print.
RowSource RowsOfList(const RowModel& list);

}  // namespace kestro::report
