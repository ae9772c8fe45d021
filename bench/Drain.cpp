/*
 * Fetches up to max rows and reads every column of each, so the caller also pays for value
 * conversion; returns how many rows were read.
 */
#include "Drain.h"

#include <benchmark/benchmark.h>

#include <QVariant>

namespace kestro::bench {

int Drain(fb::Query& q, int max)
{
    int rows = 0;
    const int columns = q.columnCount();
    // The limit is tested before next(), so no row past max is ever fetched.
    while (rows < max && q.next()) {
        for (int c = 0; c < columns; ++c) {
            QVariant v = q.value(c);
            benchmark::DoNotOptimize(v);
        }
        ++rows;
    }
    return rows;
}

}  // namespace kestro::bench
