/*
 * Runs each suite in the table one after another under a single QCoreApplication, passing all of
 * them the same arguments; the exit code is 1 when any suite reports a failure, 0 otherwise.
 */
#include "CoreTestSuites.h"

#include <QCoreApplication>

using namespace kestro::tests;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using Suite = int (*)(int, char**);
    const Suite suites[] = {
        RunPaymentTermTests,  RunDocumentsTests,        RunChequeReaderTests,
        RunMoneyTests,        RunDatesTests,            RunClockTests,
        RunTextRulesTests,    RunSituationsTests,       RunSituationHistoryTests,
        RunDailyMaintenanceTests, RunSettlementTests, RunCodesTests,
    };
    int failures = 0;
    for (Suite suite : suites)
        failures += suite(argc, argv);
    return failures == 0 ? 0 : 1;
}
