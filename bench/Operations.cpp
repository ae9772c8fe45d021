/*
 * Holds the static table of benchmarked operations with their titles and targets, and the lookups
 * over it. AllOperations builds the table once; InfoOf searches it in order and IsConsultation
 * picks out the four consultation operations.
 */
#include "Operations.h"

#include <stdexcept>

namespace kestro::bench {

const std::vector<OperationInfo>& AllOperations()
{
    // A function-local static is built on the first call and then shared. The order of the rows is
    // the order of the table. Titles indented by two spaces show as sub-rows of the row above.
    static const std::vector<OperationInfo> all = {
        {Operation::IdentifyClient, "identify_client", "identify a client at the counter", 20.0, 1.5, true},
        {Operation::FindDocument, "find_document", "  document lookup", 0.0, 0.0, true},
        {Operation::ClientLists, "client_lists", "  both client lists", 0.0, 0.0, true},
        {Operation::ToDepositCount, "to_deposit_count", "  to-deposit count", 0.0, 0.0, true},
        {Operation::SaveCheque, "save_cheque", "save a cheque", 10.0, 0.0, true},
        {Operation::DailyMaintenance, "daily_maintenance", "daily maintenance (moves 1% of the cheques)", 5000.0, 0.0,
         false},
        {Operation::PropertiesSearch, "properties_search", "a client's cheques (properties window)", 20.0, 1.5, false},
        {Operation::SituationChange, "situation_change", "situation change with history and blocking", 20.0, 1.5,
         false},
        {Operation::DepositList, "deposit_list", "deposit desk: the \"&Hoje\" list", 100.0, 1.5, false},
        {Operation::DepositWriteOff, "deposit_write_off", "deposit desk: write off 200 ticked cheques", 1000.0, 1.5,
         false},
        {Operation::ReportPdf, "report_pdf", "cheque report to PDF (per 10 000 lines; bare: its query)", 3000.0, 2.5,
         false},
        {Operation::ConsultFirstRows, "consult_first_rows", "cheque consultation, three criteria: first rows", 200.0,
         1.5, false},
        {Operation::ConsultLarge, "consult_large", "  a filter matching 12% of the cheques", 0.0, 1.5, false},
        {Operation::ValueListTyping, "value_list_typing", "CPF/CNPJ value list as the operator types", 20.0, 1.5,
         true},
        {Operation::DebtSummary, "debt_summary", "a client's debt summary", 50.0, 1.5, true},
        {Operation::AuditedSave, "audited_save", "save a cheque with its audit row (bare: without it)", 10.0, 1.1,
         true},
        {Operation::AuditMonth, "audit_month", "a month of the audit trail, as its window reads it", 200.0, 1.5,
         false},
    };
    return all;
}

bool IsConsultation(Operation operation)
{
    // These four operations are the ones listed under the consultations in the enum.
    return operation == Operation::ConsultFirstRows || operation == Operation::ConsultLarge
        || operation == Operation::ValueListTyping || operation == Operation::DebtSummary;
}

const OperationInfo& InfoOf(Operation operation)
{
    // A linear search; each enumerator appears exactly once in the table.
    for (const OperationInfo& info : AllOperations())
        if (info.operation == operation)
            return info;
    // Only a value outside the enumerators reaches this throw.
    throw std::logic_error("unknown operation");
}

}  // namespace kestro::bench
