#!/usr/bin/env bash
# The two-station load once, briefly, against the server test.sh started:
# a fresh database of CHEQUES cheques, two seconds of saves from two stations.
# No figure is judged; the run fails when a cheque is lost or a save fails.
# Without a server (a run by hand) it is skipped (exit code 77).
#   two_stations_smoke.sh GENERATE BENCH WORK CHEQUES
set -euo pipefail
generate="$1" bench="$2" work="$3" cheques="$4"
if [ -z "${KESTRO_TEST_SERVER:-}" ]; then
    echo "no Firebird server for several stations: test.sh starts one (KESTRO_TEST_SERVER)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
"$generate" "$work/load.fdb" --cheques "$cheques" --no-forced-writes >/dev/null
"$bench" --two-stations --db "$work/load.fdb" --seconds 2
