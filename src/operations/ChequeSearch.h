#pragma once

// What the cheque consultations run for a filter (operations/ChequeFilter.h):
// the list of matching cheques, read as it scrolls, and its count and total
// from one aggregate query with the same condition; and the value lists the
// criteria choose from.
//
// List fields: every column of CHEQUE, then NOME_BANCO, NOME_SITUACAO,
// RESULTA, NOME_LOCAL, NOME_USUARIO, NOME_EMITENTE, CPF_EMITENTE,
// NOME_PORTADOR, CPF_PORTADOR (the names read from their tables as the query
// runs; NULL when the row is missing). Ordered by NUM_BANCO, then NUM_CHEQUE.

#include "core/Money.h"
#include "data/Firebird.h"
#include "data/QueryCursor.h"
#include "data/Rows.h"
#include "operations/ChequeFilter.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace kestro {

struct SearchTotals {
    qint64 count = 0;
    Money sum;
};

// Up to this many matches the list is sorted by the engine; beyond, it is
// read in the order of the bank-and-number index (INDXNUMCHQ_BANCO), so the
// first page comes without sorting, or holding, the whole result. (Firebird
// 3 walks that index for any filter if it may: for a few matches that is
// the whole index for nothing.)
inline constexpr qint64 kSortedSearchLimit = 2000;

// The statement the list runs for `condition` when `matches` cheques match
// (the benchmarks run it bare); -1 when unknown.
QString ChequeSearchSql(const SqlCondition& condition, qint64 matches = -1);

// How many cheques match and what their values add up to.
SearchTotals TotalChequeSearch(fb::Transaction& tx, const SqlCondition& condition);

// A list on screen: its count and total, then its rows on a cursor of their
// own that hands them over a page at a time, both in one read-only
// transaction (which the cursor keeps).
struct ChequeSearch {
    SearchTotals totals;
    std::unique_ptr<QueryCursor> rows;
};
ChequeSearch RunChequeSearch(fb::Attachment& attachment, const SqlCondition& condition);

// Only the rows (a print reads them all again).
std::unique_ptr<QueryCursor> OpenChequeSearch(fb::Attachment& attachment, const SqlCondition& condition);

// Whether any cheque matches, without reading or counting them.
bool AnyChequeMatches(fb::Transaction& tx, const SqlCondition& condition);

// The texts a value-list criterion offers, in the order of their table's key:
// bank names, situation names, user names, location names. The CPF/CNPJ
// list is found as the operator types (FindClientsStartingWith), never read
// whole: empty here.
QStringList FilterValueList(fb::Transaction& tx, FilterCriterion criterion);

// The key the chosen text stands for: the first row (in key order) whose
// listed column is exactly that text. For a CPF/CNPJ typed with its
// punctuation, its digits as stored also do. Nothing when no row has it
// (mistyped, or deleted meanwhile).
std::optional<int> ResolveFilterValue(fb::Transaction& tx, FilterCriterion criterion, const QString& chosen);

}  // namespace kestro
