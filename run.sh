#!/usr/bin/env bash
# Installs what is missing, builds Kestro and starts it on the embedded
# database of this folder. The first run creates data/KESTRO.FDB and
# build/bin/KESTRO.INI pointing at it (scripts/setup-station.sh); the program
# then asks for the first manager. Extra arguments go to the program (for
# instance --ini PATH).
set -euo pipefail
cd "$(dirname "$0")"
here="$(pwd)"

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kestro kestro-admin

./scripts/setup-station.sh "$here" "$here/build/bin"

exec build/bin/kestro "$@"
