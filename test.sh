#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: each fuzz
# target for a few seconds (FUZZ_SECONDS, default 5; longer by hand, see the
# README), then the test programs under CTest, the ones in which several
# stations share a database against a Firebird server of this run's own,
# started here on loopback and stopped at the end whatever happens.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cmake -S fuzz -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j"$(nproc)"

work="$(mktemp -d "${TMPDIR:-/tmp}/kestro-test.XXXXXX")"
cleanup() {
    ./scripts/test-firebird-server.sh stop "$work/server" || true
    rm -rf "$work"
}
trap cleanup EXIT

for target in documents reader_line money dates ini custody filter_value period; do
    # New inputs go to the run's own folder; the seeds in fuzz/corpus stay as they are.
    mkdir -p "$work/fuzz/$target"
    if ! build/fuzz/fuzz_$target -max_total_time="${FUZZ_SECONDS:-5}" -print_final_stats=1 \
        -artifact_prefix="$work/fuzz/$target-" "$work/fuzz/$target" "fuzz/corpus/$target" \
        >"$work/fuzz/$target.log" 2>&1; then
        tail -n 40 "$work/fuzz/$target.log"
        cp "$work"/fuzz/"$target"-* build/fuzz/ 2>/dev/null || true
        echo "fuzz_$target encontrou uma falha; a entrada que a provoca foi copiada para build/fuzz/$target-*"
        exit 1
    fi
    runs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/fuzz/$target.log" | grep -o '[0-9]*$')"
    echo "fuzz_$target: $runs entradas, nenhuma falha"
done

eval "$(./scripts/test-firebird-server.sh start "$work/server")"
echo "Servidor Firebird de testes em $KESTRO_TEST_SERVER"

# Everything a test may need is here (the server, gbak, runuser, a session
# bus): a test that skips fails.
(cd build && KESTRO_SKIPS_FAIL=1 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j1 "$@")
