#pragma once

#include "Operations.h"

#include "data/Firebird.h"
#include "operations/ChequeFilter.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kestro::bench {

// The consultations (src/operations/ChequeSearch.h, ClientLookup.h,
// ClientDebt.h) on the counter's working copy of a generated database,
// through an attachment of their own, and beside each the same SQL run bare.
// They only read.
//
//   consult_first_rows   a three-criteria filter shown: the list's cursor
//                        opened and its first page read, and the count and
//                        total of the whole result (what "&Consultar" waits
//                        for); the filters cycle over a sample of clients
//   consult_large        the same for "Situação = A Depositar", about 12 %
//                        of the cheques (120 000 at the full size): shown
//                        without reading them all
//   value_list_typing    the CPF/CNPJ value list found as the operator types
//                        a prefix of a document or of a name
//   debt_summary         a client's debt by situation and expenses
class ConsultBench {
public:
    ConsultBench(const QString& workingCopy);
    ~ConsultBench();

    void Run(benchmark::State& state, Operation operation, bool bare);
    // Resident memory of the program with the large result shown, as the
    // last run of consult_large measured it; empty before.
    QString MemoryNote() const { return m_memoryNote; }

private:
    void runOperation(Operation operation);
    void runBare(Operation operation);
    const ChequeFilter& nextFilter();

    std::unique_ptr<fb::Attachment> m_db;
    std::vector<ChequeFilter> m_filters;
    ChequeFilter m_large;
    QStringList m_typed;
    std::vector<int> m_clients;
    std::size_t m_next = 0;
    qint64 m_largeCount = 0;
    QString m_memoryNote;
};

}  // namespace kestro::bench
