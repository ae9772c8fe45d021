#pragma once

#include "data/Firebird.h"
#include "operations/ChequeLock.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace kestro::bench {

// The deposit desk (src/operations/DepositDesk.h) on a working copy of a
// generated database: the "&Hoje" listing (the cheques to deposit due
// yesterday and today, and the returned cheques to deposit again) and the
// write-off of 200 ticked cheques in one transaction, each beside the same
// statements run bare. Every write-off is undone after it, untimed, so each
// iteration writes off the same 200 cheques in portfolio.
class DepositBench {
public:
    static constexpr int kTicked = 200;

    DepositBench(const QString& source, const QString& workingCopy, bool forcedWrites);
    ~DepositBench();

    void RunList(benchmark::State& state, bool bare);
    void RunWriteOff(benchmark::State& state, bool bare);

private:
    int writeOff(bool bare);
    void undoWriteOff();

    std::unique_ptr<fb::Attachment> m_db;
    QDate m_today;
    int m_lastHistoryKey = 0;
    // The cheques the operator ticked, as the desk listed them.
    QList<ChequeState> m_ticked;
};

}  // namespace kestro::bench
