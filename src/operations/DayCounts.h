#pragma once

#include "data/Firebird.h"

#include <QTime>
#include <optional>

namespace kestro {

// The DIAS row (CD_DIAS = 1): the day counts of the daily maintenance, the
// "to deposit" limit of cheque entry and the time cheques go to the bank.
struct DayCountRow {
    std::optional<int> devol1;  // DIAS_DEVOL1
    std::optional<int> emComp;  // DIAS_EMCOMP
    std::optional<int> maxADep;  // DIAS_MAXADEP
    QTime bankTime;  // HR_COMP_CHQ, null when not set
};

DayCountRow ReadDayCounts(fb::Transaction& tx);

// Stores all four values in the row CD_DIAS = 1 (creating the row if a
// damaged database lacks it). Every value is required and the counts may
// not be negative: UserError otherwise, nothing written.
void SaveDayCounts(fb::Transaction& tx, const DayCountRow& counts);

}  // namespace kestro
