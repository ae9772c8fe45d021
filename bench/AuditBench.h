#pragma once

#include "Operations.h"

#include "data/Firebird.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>
#include <memory>

namespace kestro::bench {

// What the audit trail (src/operations/Audit.h) costs, on the counter's
// working copy through an attachment of its own.
//   AuditedSave: a cheque saved with its audit row, every column of the new
//     row in the trail (the batch entry's save); bare: the same save without
//     the trail, so that the ratio is the trail's price alone.
//   AuditMonth: a month of the trail as the manager's window reads it, every
//     line, after a busy month (kMonthActions actions of three values each)
//     was written into it once, untimed; bare: the same select drained.
class AuditBench {
public:
    static constexpr int kMonthActions = 20'000;

    explicit AuditBench(const QString& workingCopy);
    ~AuditBench();

    void Run(benchmark::State& state, Operation operation, bool bare);

private:
    void runOnce(Operation operation, bool bare);
    void save(bool audited);
    void readMonth(bool bare);
    void writeMonth();

    std::unique_ptr<fb::Attachment> m_db;
    int m_client = 0;
    int m_cashier = 0;
    int m_bank = 0;
    int m_nextNumber = 0;
    QDate m_today;
    bool m_monthWritten = false;
};

}  // namespace kestro::bench
