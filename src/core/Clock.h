#pragma once

#include <QDate>
#include <QDateTime>

namespace kestro {

// The one source of "today" and "now" in the program. Rules that depend on
// the date (yesterday's cash, sixty days after deposit, the first exit of a
// day) read it here so that tests can put the station on any day.
QDate Today();
QDateTime Now();

// Freezes the clock at `now` until ResetClock(). Tests only.
void SetClockForTesting(const QDateTime& now);
void ResetClock();

}  // namespace kestro
