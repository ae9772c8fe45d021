#pragma once

#include <vector>

namespace kestro::bench {

enum class Operation {
    IdentifyClient,  // the three below, as the counter runs them when a document is left
    FindDocument,
    ClientLists,
    ToDepositCount,
    SaveCheque,
    DailyMaintenance,
    PropertiesSearch,  // the properties window's list of a client's issued cheques
    SituationChange,  // a return with its history row, then the blocking dialog's reading and blocking
    DepositList,  // the deposit desk's "&Hoje"
    DepositWriteOff,  // "&Baixar" with 200 cheques ticked
    ReportPdf,  // a cheque list laid out and written to PDF, per 10 000 lines
    // The consultations (ConsultBench.h).
    ConsultFirstRows,
    ConsultLarge,
    ValueListTyping,
    DebtSummary,
    // The audit trail (AuditBench.h).
    AuditedSave,
    AuditMonth,
};

// One row of the results table, with what the operation must reach at the
// full size (the project's performance targets). A zero means "no such target".
struct OperationInfo {
    Operation operation;
    const char* name;  // benchmark name, before "/large" or "/small"
    const char* title;  // as the table shows it
    double targetMs;
    double maxBareRatio;  // operation median / bare median
    bool counter;  // the same operation at 1 000 000 cheques takes at most twice its time at 10 000
};

const std::vector<OperationInfo>& AllOperations();
// Run by ConsultBench rather than the counter's bench.
bool IsConsultation(Operation operation);
const OperationInfo& InfoOf(Operation operation);

}  // namespace kestro::bench
