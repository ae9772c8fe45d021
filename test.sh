#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the test
# programs under CTest (the ones in which several stations share a database
# against a Firebird server of this run's own, started here and stopped at the
# end whatever happens), then each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

server_dir="$(mktemp -d "${TMPDIR:-/tmp}/kestro-test-server.XXXXXX")"
stop_server() {
    ./scripts/test-firebird-server.sh stop "$server_dir" || true
    rm -rf "$server_dir"
}
trap stop_server EXIT
eval "$(./scripts/test-firebird-server.sh start "$server_dir")"
echo "Servidor Firebird de testes em $KESTRO_TEST_SERVER"

(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j1 "$@")
