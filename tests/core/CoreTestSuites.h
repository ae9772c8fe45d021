#pragma once

// Each suite is a Qt Test class in its own file; main() runs them all so the
// folder builds into one test executable.
namespace kestro::tests {

int RunPaymentTermTests(int argc, char** argv);
int RunDocumentsTests(int argc, char** argv);
int RunChequeReaderTests(int argc, char** argv);
int RunMoneyTests(int argc, char** argv);
int RunDatesTests(int argc, char** argv);
int RunClockTests(int argc, char** argv);
int RunTextRulesTests(int argc, char** argv);
int RunSituationsTests(int argc, char** argv);
int RunSituationHistoryTests(int argc, char** argv);
int RunDailyMaintenanceTests(int argc, char** argv);
int RunSettlementTests(int argc, char** argv);
int RunCodesTests(int argc, char** argv);

} // namespace kestro::tests
