#pragma once

#include "Operations.h"

#include "core/ChequeKey.h"
#include "data/Firebird.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace kestro::bench {

// The properties window's operations (src/operations/IssuedCheques.h,
// ChequeSituation.h, ClientBlocking.h) on the counter's working copy, through
// an attachment of their own, and the same statements run bare.
//   PropertiesSearch: the list of a client's issued cheques, for the next of
//     a fixed sample of drawers spread over the client table.
//   SituationChange: a cheque in 1, as the window reads it, returned (4,
//     alínea "12") with its history row, then the blocking dialog: its two
//     clients with their other blocked cheques read, and the drawer blocked. Each iteration
//     takes the next cheque of a sample still in 1; when the sample runs
//     out it is put back in 1 (not timed).
class LifecycleBench {
public:
    explicit LifecycleBench(const QString& workingCopy);
    ~LifecycleBench();

    void Run(benchmark::State& state, Operation operation, bool bare);

private:
    struct Cheque {
        ChequeKey key;
        QDate situationDate;
    };
    void runOnce(Operation operation, bool bare);
    void search(bool bare);
    void changeSituation(bool bare);
    const Cheque& nextCheque();
    void putChequesBack();

    std::unique_ptr<fb::Attachment> m_db;
    std::vector<int> m_drawers;
    std::size_t m_nextDrawer = 0;
    std::vector<Cheque> m_cheques;
    std::size_t m_nextCheque = 0;
    QDate m_today;
};

}  // namespace kestro::bench
