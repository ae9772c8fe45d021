#pragma once

#include "data/Firebird.h"
#include "operations/ChequeReports.h"
#include "reports/Report.h"

namespace kestro::bench {

// The cheques-by-date window's search ("Todos", by receipt date, every user)
// over the period that holds the latest `count` cheques.
ChequesByDateFilter LatestCheques(fb::Transaction& tx, int count);

// The print the cheques-by-date window makes of its list of `count` rows.
report::Report ChequeListOf(report::RowSource rows, int count);

}  // namespace kestro::bench
