#pragma once

#include "Operations.h"

#include "data/Firebird.h"
#include "operations/ChequeEntry.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kestro::bench {

// The cheque the benchmarks save as a cashier at the counter: number
// `number` of `client` (drawer and bearer) at `bank`, R$ 350,00 due in
// thirty days, its litres from `dieselPrice`.
NewCheque CounterCheque(int cashier, int client, int number, int bank, const QDate& today, double dieselPrice);

// The counter's operations (src/intake/ChequeEntry.h) on a working copy of a
// generated database, one attachment as the data module holds it, and the
// same statements run bare. Each iteration takes the next of a fixed sample
// of released clients that have cheques, spread over the whole client table.
class CounterBench {
public:
    // Without forced writes the copy measures the engine's work alone, not
    // the disk's flush latency.
    CounterBench(const QString& source, const QString& workingCopy, bool forcedWrites);
    ~CounterBench();

    qint64 ChequeCount() const { return m_cheques; }
    void Run(benchmark::State& state, Operation operation, bool bare);

private:
    struct Client {
        int code;
        QString document;
    };
    const Client& nextClient();
    void runOperation(Operation operation, const Client& client);
    void runBare(Operation operation, const Client& client);

    std::unique_ptr<fb::Attachment> m_db;
    qint64 m_cheques = 0;
    std::vector<Client> m_sample;
    std::size_t m_next = 0;
    int m_cashier = 0;
    int m_bank = 0;
    int m_nextChequeNumber = 0;
    double m_dieselPrice = 0.0;
    QDate m_today;
};

}  // namespace kestro::bench
